// What is special to prismoscan.spi, through its exports as a viewer uses
// it; what every deliverable does alike is in plugins_e2e.cpp.
#include "tests/e2e/e2e_harness.h"

namespace {

const std::string kTriangleHeader =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
    "element face 1\nproperty list uchar int vertex_indices\nend_header\n";

}  // namespace

E2E_TEST(prismoscan, Recognition) {
    SpiPlugin plugin("prismoscan");
    REQUIRE(plugin.Loaded());
    // The whole header is read by path; a memory head holds only 2000 bytes of it.
    const std::string longHeader =
        WriteTempFile("long.ply", "ply\nformat ascii 1.0\ncomment " + std::string(1000, 'a') + "\ncomment " +
                                      std::string(1000, 'b') + "\nend_header\n");
    CHECK_EQ(plugin.IsSupported(longHeader.c_str(), 0), 1);
    CHECK_EQ(plugin.IsSupportedByHead(longHeader), 0);
    const std::string crlf = WriteTempFile("crlf.ply", "ply\r\nformat ascii 1.0\r\nend_header\r\n");
    CHECK_RECOGNITION(plugin, crlf, 0);
}

// A real scan, streamed from its file in blocks, draws as its memory image
// does.
E2E_TEST(prismoscan, ScanStreamedFromItsFile) {
    REQUIRE_CORPUS();
    DeleteSettingsKeys();
    SpiPlugin plugin("prismoscan");
    REQUIRE(plugin.Loaded());
    const std::string path = CorpusPath("ply/Wuson.ply");
    const ReceivedPicture byPath = RequestPicture(plugin, path);
    REQUIRE(byPath.result == kSusieSuccess);
    CHECK(byPath.CountNot(kBackground) > 3000);
    CheckSamePictureEveryWay(plugin, path, byPath);
}

// Failing to read leaves the host's slots untouched, as failing to open
// does; a model without faces nulls them.
E2E_TEST(prismoscan, FailureResults) {
    SpiPlugin plugin("prismoscan");
    REQUIRE(plugin.Loaded());
    const std::string badIndex = kTriangleHeader + "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n";
    const ReceivedPicture outside = RequestPicture(plugin, WriteTempFile("outside.ply", badIndex));
    CHECK_EQ(outside.result, kSusieNotReadable);
    CHECK(!outside.headerSlotTouched && !outside.pixelSlotTouched);
    const ReceivedPicture outsideInMemory = RequestPictureFromMemory(plugin, Bytes(badIndex));
    CHECK_EQ(outsideInMemory.result, kSusieNotReadable);
    CHECK(!outsideInMemory.headerSlotTouched && !outsideInMemory.pixelSlotTouched);

    const std::string cloud = "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\n"
                              "property float z\nend_header\n1 2 3\n";
    // A point cloud is drawn as its points.
    const ReceivedPicture points = RequestPictureFromMemory(plugin, Bytes(cloud));
    CHECK_EQ(points.result, kSusieSuccess);
    CHECK_EQ(points.CountNot(kBackground), int64_t(1));
}

E2E_TEST(prismoscan, CorpusFiles) {
    REQUIRE_CORPUS();
    SpiPlugin plugin("prismoscan");
    REQUIRE(plugin.Loaded());
    // cube.ply names its lists "vertex_index"; points.ply has no faces (drawn as points).
    CheckCorpusFiles(plugin, {
        {"ply/Wuson.ply", kSusieSuccess},
        {"ply/cube_binary.ply", kSusieSuccess},
        {"ply/cube_uv.ply", kSusieSuccess},
        {"ply/float-color.ply", kSusieSuccess},
        {"ply/cube_binary_header_with_RN_newline.ply", kSusieSuccess},
        {"ply/cube.ply", kSusieSuccess},
        {"ply/points.ply", kSusieSuccess},
        {"invalid/crash-30d6d0f7c529b3b66b4131700b7a4580cd7082df.ply", kSusieNotReadable},
        {"invalid/empty.ply", kSusieNotReadable},
    });
}
