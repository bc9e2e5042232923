// What is special to prismodirect.spi, through its exports as a viewer uses
// it; what every deliverable does alike is in plugins_e2e.cpp.
#include <cstring>

#include "tests/e2e/e2e_harness.h"

namespace {

// Two squares side by side, red on the left and green on the right; the
// file lists the green one first.
const char kTwoSquares[] =
    "xof 0303txt 0032\r\n"
    "Frame squares {\r\n"
    " FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, -1,0,0,1;; }\r\n"
    " Mesh {\r\n"
    "  8; 0;-1;0;, 2;-1;0;, 2;1;0;, 0;1;0;, -2;-1;0;, 0;-1;0;, 0;1;0;, -2;1;0;;\r\n"
    "  2; 4;0,1,2,3;, 4;4,5,6,7;;\r\n"
    "  MeshMaterialList { 2; 2; 1,0;;\r\n"
    "   Material { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\r\n"
    "   Material { 0.0;1.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\r\n"
    "  }\r\n"
    " }\r\n"
    "}\r\n";

}  // namespace

E2E_TEST(prismodirect, Recognition) {
    SpiPlugin plugin("prismodirect");
    REQUIRE(plugin.Loaded());
    const struct {
        const char* name;
        std::string bytes;
        int32_t supported;
    } cases[] = {
        {"squares.x", kTwoSquares, 1},
        {"garbage.x", "xof garbage", 1},
        {"upper.x", "XOF 0303txt 0032\r\n", 0},
        {"bom.x", "\xef\xbb\xbfxof 0303txt 0032\r\n", 0},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTempFile(c.name, c.bytes);
        CHECK_RECOGNITION(plugin, path, c.supported);
    }
}

// Solid mode shows each material's colour, by path and by memory image.
E2E_TEST(prismodirect, MaterialColours) {
    StoreStartSettings("prismodirect");
    SpiPlugin plugin("prismodirect");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "squares.x", kTwoSquares);
    REQUIRE(picture.result == kSusieSuccess);
    CHECK_EQ(picture.bitCount, 24);
    const int32_t y = picture.height / 2;
    CHECK(IsRed(picture.Pixel(picture.width / 2 - picture.width / 8, y)));
    CHECK(IsGreen(picture.Pixel(picture.width / 2 + picture.width / 8, y)));
    CHECK(picture.CountWhere(IsRed) > 3000);
    CHECK(picture.CountWhere(IsGreen) > 3000);
}

// Every failure to read is the loader failure with the slots untouched; a
// file without a face is not readable, with both slots null.
E2E_TEST(prismodirect, FailureResults) {
    SpiPlugin plugin("prismodirect");
    REQUIRE(plugin.Loaded());
    const std::string garbage = WriteTempFile("garbage.x", "xof garbage");
    for (const ReceivedPicture& picture : {RequestPicture(plugin, garbage), RequestPictureFromMemory(plugin, ReadFileBytes(garbage))}) {
        CHECK_EQ(picture.result, kSusieLoaderFailed);
        CHECK(!picture.headerSlotTouched && !picture.pixelSlotTouched);
    }
    const std::string noFace = WriteTempFile("noface.x", "xof 0303txt 0032\r\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 0; }\r\n");
    // Vertices without faces are drawn as points.
    const ReceivedPicture points = RequestPicture(plugin, noFace);
    CHECK_EQ(points.result, kSusieSuccess);
    CHECK(points.CountNot(kBackground) >= 1);
}

E2E_TEST(prismodirect, CorpusFiles) {
    REQUIRE_CORPUS();
    StoreStartSettings("prismodirect");
    SpiPlugin plugin("prismodirect");
    REQUIRE(plugin.Loaded());
    const char* files[] = {"test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x", "test.x", "anim_test.x",
                           "kwxport_test_cubewithvcolors.x", "BCN_Epileptic.X", "fromtruespace_bin32.x"};
    std::vector<uint8_t> cube;
    for (const char* name : files) {
        const std::string path = CorpusPath(std::string("x/") + name);
        CHECK_EQ(plugin.IsSupported(path.c_str(), 0), 1);
        const ReceivedPicture byPath = RequestPicture(plugin, path);
        const ReceivedPicture byMemory = RequestPictureFromMemory(plugin, ReadFileBytes(path));
        if (byPath.result != kSusieSuccess || byMemory.result != kSusieSuccess || byPath.pixels != byMemory.pixels ||
            byPath.CountNot(kBackground) < 1000) {
            RecordFailure(__FILE__, __LINE__, std::string(name) + " gave " + std::to_string(byPath.result) + " by path, " +
                                                  std::to_string(byMemory.result) + " by memory");
        }
        // The three encodings of the cube draw the same picture.
        if (std::strncmp(name, "test_cube_", 10) == 0) {
            if (cube.empty()) cube = byPath.pixels;
            CHECK(byPath.pixels == cube);
        }
    }
}
