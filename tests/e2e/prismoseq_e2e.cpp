// What is special to prismoseq.spi, through its exports as a viewer uses
// it; what every deliverable does alike is in plugins_e2e.cpp.
#include "tests/e2e/e2e_harness.h"

namespace {

const char kRedSquare[] =
    "Metasequoia Document\r\nFormat Text Ver 1.1\r\n\r\n"
    "Material 1 {\r\n\t\"red\" shader(3) vcol(1) col(1.000 0.000 0.000 1.000)\r\n}\r\n"
    "Object \"square\" {\r\n\tvertex 4 {\r\n\t\t-1 -1 0\r\n\t\t1 -1 0\r\n\t\t1 1 0\r\n\t\t-1 1 0\r\n\t}\r\n"
    "\tface 1 {\r\n\t\t4 V(0 1 2 3) M(0)\r\n\t}\r\n}\r\nEof\r\n";

}  // namespace

E2E_TEST(prismoseq, Recognition) {
    SpiPlugin plugin("prismoseq");
    REQUIRE(plugin.Loaded());
    const std::string upper = WriteTempFile("square.MQO", kRedSquare);
    CHECK_RECOGNITION(plugin, upper, 1);
    const std::string otherName = WriteTempFile("square.txt", kRedSquare);
    CHECK_RECOGNITION(plugin, otherName, 0);
    const std::string blank = WriteTempFile("blank.mqo", "Metasequoia Document \r\nEof\r\n");
    CHECK_RECOGNITION(plugin, blank, 0);
}

// A face of material colour (1, 0, 0) is drawn red, by path and by memory.
E2E_TEST(prismoseq, MaterialColours) {
    DeleteSettingsKeys();
    StoreStartSettings("prismoseq");
    SpiPlugin plugin("prismoseq");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "red.mqo", kRedSquare);
    REQUIRE(picture.result == kSusieSuccess);
    CHECK(IsRed(picture.Pixel(picture.width / 2, picture.height / 2)));
    CHECK(picture.CountWhere(IsRed) > 5000);
}

E2E_TEST(prismoseq, CorpusFiles) {
    REQUIRE_CORPUS();
    DeleteSettingsKeys();
    StoreStartSettings("prismoseq");
    SpiPlugin plugin("prismoseq");
    REQUIRE(plugin.Loaded());
    const char* rendered[] = {"single_object.mqo", "single_material.mqo", "multiple_materials.mqo", "multiple_objects.mqo",
                              "single_object_with_bvertex.mqo"};
    for (const char* name : rendered) {
        const std::string path = CorpusPath(std::string("mqo/") + name);
        CHECK_RECOGNITION(plugin, path, 1);
        const ReceivedPicture byPath = RequestPicture(plugin, path);
        const ReceivedPicture byMemory = RequestPictureFromMemory(plugin, ReadFileBytes(path));
        if (byPath.result != kSusieSuccess || byMemory.result != kSusieSuccess || byPath.pixels != byMemory.pixels) {
            RecordFailure(__FILE__, __LINE__, std::string(name) + " gave " + std::to_string(byPath.result) + " by path, " +
                                                  std::to_string(byMemory.result) + " by memory");
        }
    }
    // A document without objects: nothing readable.
    const ReceivedPicture simple = RequestPicture(plugin, CorpusPath("mqo/simple.mqo"));
    CHECK_EQ(simple.result, kSusieNotReadable);
    CHECK(simple.headerNull && simple.pixelNull);
}

E2E_TEST(prismoseq, FailureResults) {
    SpiPlugin plugin("prismoseq");
    REQUIRE(plugin.Loaded());
    const std::string text = "Metasequoia Document\nObject \"a\" {\n\tvertex 1 {\n\t\t0 0 0\n\t}\n}\n";
    // A vertex without faces is drawn as a point.
    const ReceivedPicture points = RequestPictureFromMemory(plugin, Bytes(text));
    CHECK_EQ(points.result, kSusieSuccess);
    CHECK_EQ(points.CountNot(kBackground), int64_t(1));
}
