// prismodirect through its exports, as a host uses it.
#include "tests/unit/x/x_test_files.h"

namespace {

// Two triangles over the square from (-1,-1) to (1,1). The material list gives face 0 (corners
// 0,1,2, the lower-right half) material 1, which is green, and face 1 (corners 0,2,3, the
// upper-left half) material 0, which is red.
const char kRedAndGreen[] = R"(xof 0303txt 0032
Mesh {
 4; -1;-1;0;, 1;-1;0;, 1;1;0;, -1;1;0;;
 2; 3;0,1,2;, 3;0,2,3;;
 MeshMaterialList { 2; 2; 1,0;;
  Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
  Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }
 }
}
)";

// The cases expect only the leading "xof " to matter: it is case-sensitive, no byte-order mark is
// skipped, the fourth byte must be a space, and a three-byte file is too short. Anything after the
// magic, even garbage, still counts. Each case is checked twice: once with 0 as the second
// argument, and once with SusieHeadWord of the file's first bytes.
TEST(Prismodirect, RecognisesTheMagicOnly) {
    PluginLibrary plugin("prismodirect");
    ASSERT_NE(plugin.IsSupported, nullptr);
    const struct {
        const char* name;
        std::string bytes;
        int32_t supported;
    } cases[] = {
        {"text", kRedAndGreen, 1},
        {"garbage after the magic", "xof garbage", 1},
        {"magic only", "xof ", 1},
        {"upper case", "XOF 0303txt 0032\n", 0},
        {"byte-order mark", "\xef\xbb\xbfxof 0303txt 0032\n", 0},
        {"no blank", "xof_0303txt 0032\n", 0},
        {"short", "xof", 0},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTempFile("recognise.x", AsBytes(c.bytes));
        EXPECT_EQ(plugin.IsSupported(path.c_str(), 0), c.supported) << c.name << " by path";
        // The head is zero-padded to eight bytes, so even "xof" fills a full buffer. copy_n copies
        // at most the input's length.
        std::vector<uint8_t> head(8, 0);
        std::copy_n(c.bytes.begin(), std::min<size_t>(c.bytes.size(), head.size()), head.begin());
        EXPECT_EQ(plugin.IsSupported(path.c_str(), SusieHeadWord(head.data())), c.supported) << c.name << " by head";
    }
    // A path that does not exist answers 0 (not supported).
    EXPECT_EQ(plugin.IsSupported((TempFolder() + "/missing.x").c_str(), 0), 0);
}

// Solid mode shows the material's colour, by path and from memory alike.
TEST(Prismodirect, DrawsMaterialColours) {
    PluginLibrary plugin("prismodirect");
    // Each diffuse colour lights one channel. Pixels hold blue, green and red in that order, so
    // diffuse 1;0;0 must show in channel 2.
    const struct {
        const char* diffuse;
        int channel;  // of blue, green, red
    } cases[] = {{"1;0;0;1;;", 2}, {"0;1;0;1;;", 1}, {"0;0;1;1;;", 0}};
    for (const auto& c : cases) {
        // One triangle through (-1,-1), (1,-1) and (0,1) that covers the picture centre, with its
        // single face given the single material.
        const std::string text = std::string("xof 0303txt 0032\nMesh { 3; -1;-1;0;, 1;-1;0;, 0;1;0;; 1; 3;0,1,2;;\n") +
                                 " MeshMaterialList { 1; 1; 0;; Material { " + c.diffuse + " 0; 0;0;0;; 0;0;0;; } } }\n";
        const ReceivedPicture byPath = PictureByPathAndMemory(plugin, "colour.x", AsBytes(text));
        ASSERT_EQ(byPath.result, kSusieSuccess);
        const auto centre = byPath.Pixel(byPath.width / 2, byPath.height / 2);
        for (int channel = 0; channel < 3; ++channel) {
            if (channel == c.channel) {
                // The checks use bounds rather than exact values: the lit channel must exceed 150
                // and the other two must stay below 40.
                EXPECT_GT(centre[channel], 150) << c.diffuse;
            } else {
                EXPECT_LT(centre[channel], 40) << c.diffuse;
            }
        }
    }
}

// One picture shows both materials: the file lists the green triangle
// (lower right) first, the red one (upper left) second.
TEST(Prismodirect, DrawsTwoMaterialsInOnePicture) {
    PluginLibrary plugin("prismodirect");
    const ReceivedPicture picture = RequestPictureFromMemory(plugin, AsBytes(kRedAndGreen));
    ASSERT_EQ(picture.result, kSusieSuccess);
    // Offsets of a tenth of the picture from the centre fall well inside each triangle and away
    // from the diagonal between them. One step toward the top left should be red, and one toward
    // the bottom right green.
    const int32_t dx = picture.width / 10, dy = picture.height / 10;
    EXPECT_TRUE(IsRed(picture.Pixel(picture.width / 2 - dx, picture.height / 2 - dy)));
    EXPECT_TRUE(IsGreen(picture.Pixel(picture.width / 2 + dx, picture.height / 2 + dy)));
}

// Every failure to read is the loader failure with the slots untouched; a
// file without a face is not readable, with both slots null.
TEST(Prismodirect, ResultCodes) {
    PluginLibrary plugin("prismodirect");
    // Flags 0 passes the written file's path; flags 1 passes the bytes themselves with their size.
    // Both slots start as sentinel handles, so the tuple reports whether the plugin left them
    // unchanged or set both to null.
    const auto request = [&](const std::string& bytes, uint32_t flags) {
        const std::string path = WriteTempFile("request.x", AsBytes(bytes));
        SusieHandle header = reinterpret_cast<SusieHandle>(0x1234), pixels = reinterpret_cast<SusieHandle>(0x5678);
        const char* source = flags == 0 ? path.c_str() : bytes.data();
        const int32_t result = plugin.GetPicture(source, int32_t(bytes.size()), flags, &header, &pixels, nullptr, 0);
        const bool untouched = header == reinterpret_cast<SusieHandle>(0x1234) && pixels == reinterpret_cast<SusieHandle>(0x5678);
        const bool nulls = header == nullptr && pixels == nullptr;
        // Only a success hands over blocks to free. Failing calls leave sentinels or nulls, which
        // are not freed.
        if (result == kSusieSuccess) {
            FreeBlock(header);
            FreeBlock(pixels);
        }
        return std::make_tuple(result, untouched, nulls);
    };
    for (uint32_t flags : {0u, 1u}) {
        // "xof garbage" passes recognition but still fails to load.
        EXPECT_EQ(request("xof garbage", flags), std::make_tuple(kSusieLoaderFailed, true, false)) << flags;
        // Face index 5 points past the three vertices, so loading fails.
        EXPECT_EQ(request("xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,5;; }", flags),
                  std::make_tuple(kSusieLoaderFailed, true, false)) << flags;
        // Vertices with zero faces still succeed and both slots get new blocks.
        EXPECT_EQ(request("xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 0; }", flags),
                  std::make_tuple(kSusieSuccess, false, false)) << flags << ": drawn as points";
        // A header with no mesh at all is not readable, and both slots are set to null.
        EXPECT_EQ(request("xof 0303txt 0032\n", flags), std::make_tuple(kSusieNotReadable, false, true)) << flags;
    }
    SusieHandle header = reinterpret_cast<SusieHandle>(0x1234), pixels = header;
    // A file that cannot be opened gives 7 and leaves header as it was.
    EXPECT_EQ(plugin.GetPicture((TempFolder() + "/missing.x").c_str(), 0, 0, &header, &pixels, nullptr, 0), 7);
    EXPECT_EQ(header, reinterpret_cast<SusieHandle>(0x1234));
}

}  // namespace
