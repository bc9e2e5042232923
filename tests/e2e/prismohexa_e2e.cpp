// What is special to prismohexa.spi, through its exports as a viewer uses
// it; what every deliverable does alike is in plugins_e2e.cpp.
#include "tests/e2e/e2e_harness.h"
#include "tests/support/rok_writer.h"

// Rokkaku Daioh ends lines with CR alone; a file of CR LF lines is not one.
E2E_TEST(prismohexa, Recognition) {
    SpiPlugin plugin("prismohexa");
    REQUIRE(plugin.Loaded());
    const std::string crlfPath = WriteTempFile("crlf.rok", RedSquare("\r\n"));
    CHECK_RECOGNITION(plugin, crlfPath, 0);
}

// Solid mode draws the face in its palette colour.
E2E_TEST(prismohexa, PaletteColourByPathAndByMemory) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismohexa");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "red.rok", RedSquare());
    REQUIRE(picture.result == kSusieSuccess);
    CHECK(IsRed(picture.Pixel(picture.width / 2, picture.height / 2)));
}

E2E_TEST(prismohexa, FailureResults) {
    SpiPlugin plugin("prismohexa");
    REQUIRE(plugin.Loaded());
    std::string badPalette = RedSquare();
    badPalette.replace(badPalette.find("FACE0\r4\r1\r"), 10, "FACE0\r4\r14\r");
    const ReceivedPicture refused = RequestPictureFromMemory(plugin, Bytes(badPalette));
    CHECK_EQ(refused.result, kSusieNotReadable);
    CHECK(refused.headerNull && refused.pixelNull);
}
