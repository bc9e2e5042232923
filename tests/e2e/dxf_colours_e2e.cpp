// prismocad.spi draws a drawing's colours and its inserted blocks, as the
// native plug-in does (tests/unit/dxf/prismocad_plugin_test.cpp).
#include "tests/e2e/e2e_harness.h"
#include "tests/unit/dxf/dxf_fixture_pictures.h"

namespace {

// A drawing of tests/fixtures/dxf by path and as a memory image, with the
// start settings.
ReceivedPicture FixturePicture(SpiPlugin& plugin, const std::string& name) {
    DeleteSettingsKeys();
    const std::string drawing = Text(ReadFileBytes(FixturePath("dxf/" + name)));
    CHECK(!drawing.empty());
    return PictureByPathAndMemory(plugin, name, drawing);
}

}  // namespace

E2E_TEST(dxf_colours, EachWayOfStatingAColour) {
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = FixturePicture(plugin, "colours.dxf");
    REQUIRE(picture.result == kSusieSuccess);
    for (const SquareColor& square : kColourSquares) {
        FailureContext context(square.way);
        CHECK(picture.CountWhere(square.is) > kColourSquarePixels);
    }
}

E2E_TEST(dxf_colours, BlocksWhereInsertsPlaceThem) {
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = FixturePicture(plugin, "inserts.dxf");
    REQUIRE(picture.result == kSusieSuccess);
    CHECK(picture.CountWhere(IsRed) > kInsertsRedPixels);
    CHECK(picture.CountWhere(IsGreen) > kInsertsGreenPixels);
}
