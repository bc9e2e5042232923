// prismocad.spi draws a drawing's colours and its inserted blocks, as the
// native plug-in does (tests/unit/dxf/prismocad_plugin_test.cpp).
#include "tests/e2e/e2e_harness.h"
#include "tests/unit/dxf/dxf_fixture_pictures.h"

namespace {

std::string Fixture(const std::string& name) { return Text(ReadFileBytes(SamplePath("../tests/fixtures/dxf/" + name))); }

}  // namespace

E2E_TEST(dxf_colours, EachWayOfStatingAColour) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    const std::string drawing = Fixture("colours.dxf");
    REQUIRE(!drawing.empty());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "colours.dxf", drawing);
    REQUIRE(picture.result == kSusieSuccess);
    for (const SquareColor& square : kColourSquares) {
        FailureContext context(square.way);
        CHECK(picture.CountWhere(square.is) > kColourSquarePixels);
    }
}

E2E_TEST(dxf_colours, BlocksWhereInsertsPlaceThem) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismocad");
    REQUIRE(plugin.Loaded());
    const std::string drawing = Fixture("inserts.dxf");
    REQUIRE(!drawing.empty());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "inserts.dxf", drawing);
    REQUIRE(picture.result == kSusieSuccess);
    CHECK(picture.CountWhere(IsRed) > kInsertsRedPixels);
    CHECK(picture.CountWhere(IsGreen) > kInsertsGreenPixels);
}
