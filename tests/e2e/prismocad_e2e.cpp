// What is special to prismocad.spi, through its exports as a viewer uses
// it; what every deliverable does alike is in plugins_e2e.cpp.
#include "tests/e2e/e2e_harness.h"

namespace {

// A 2D outline (passed over) beside one 3DFACE quad, with CR LF line ends.
const char kDrawing[] =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "0\r\nPOLYLINE\r\n66\r\n1\r\n70\r\n1\r\n0\r\nVERTEX\r\n10\r\n0\r\n20\r\n0\r\n70\r\n0\r\n"
    "0\r\nVERTEX\r\n10\r\n5\r\n20\r\n5\r\n70\r\n0\r\n0\r\nSEQEND\r\n"
    "0\r\n3dface\r\n8\r\n0\r\n10\r\n-1\r\n20\r\n-1\r\n30\r\n0\r\n11\r\n1\r\n21\r\n-1\r\n31\r\n0\r\n"
    "12\r\n1\r\n22\r\n1\r\n32\r\n0\r\n13\r\n-1\r\n23\r\n1\r\n33\r\n0\r\n"
    "0\r\nENDSEC\r\n0\r\nEOF\r\n";

}  // namespace

E2E_TEST(prismocad, RecognitionByExtensionAlone) {
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    // The file is never opened.
    CHECK_EQ(plugin.IsSupported("Z:/no/such/MODEL.DXF", 0), 1);
    CHECK_EQ(plugin.IsSupported("Z:/no/such/model.dxf.bak", 0), 0);
    CHECK_EQ(plugin.IsSupported("Z:/no/such/model.dwg", 0), 0);
    const std::string notDxf = WriteTempFile("not_a_drawing.dxf", "hello\n");
    CHECK_EQ(plugin.IsSupportedByHead(notDxf), 1);
}

E2E_TEST(prismocad, OutlinePassedOverBesideAFace) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "quad.dxf", kDrawing);
    REQUIRE(picture.result == kSusieSuccess);
    CHECK(picture.CountNot(kBackground) > 5000);
}

E2E_TEST(prismocad, FailureResults) {
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    std::string withoutBreak = kDrawing;
    withoutBreak.resize(withoutBreak.size() - 2);  // "EOF" without its line break
    const ReceivedPicture cut = RequestPictureFromMemory(plugin, Bytes(withoutBreak));
    CHECK_EQ(cut.result, kSusieNotReadable);
    CHECK(cut.headerNull && cut.pixelNull);
}

E2E_TEST(prismocad, CorpusFiles) {
    REQUIRE_CORPUS();
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    // PinkEggFromLW.dxf lists each corner's codes last to first; points.dxf
    // holds no surface.
    CheckCorpusFiles(plugin, {
        {"dxf/wuson.dxf", kSusieSuccess},
        {"dxf/lineTest.dxf", kSusieSuccess},
        {"dxf/PinkEggFromLW.dxf", kSusieSuccess},
        {"dxf/points.dxf", kSusieNotReadable},
    });
}
