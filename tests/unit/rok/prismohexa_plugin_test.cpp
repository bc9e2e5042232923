// prismohexa through its exports.
#include "tests/support/test_support.h"
#include "tests/support/rok_writer.h"

namespace {

TEST(Prismohexa, RecognisesByPathAndByHead) {
    PluginLibrary plugin("prismohexa");
    ASSERT_NE(plugin.IsSupported, nullptr);
    for (const auto& [name, text, supported] : {std::tuple{"square.rok", RedSquare(), 1},
                                                std::tuple{"square.txt", RedSquare(), 1},  // no extension test
                                                std::tuple{"crlf.rok", RedSquare("\r\n"), 0}}) {
        const std::string path = WriteTempFile(name, AsBytes(text));
        EXPECT_EQ(plugin.IsSupported(path.c_str(), 0), supported) << name << " by path";
        std::vector<uint8_t> head(2000, 0);
        std::copy_n(text.begin(), std::min<size_t>(text.size(), head.size()), head.begin());
        EXPECT_EQ(plugin.IsSupported(name, SusieHeadWord(head.data())), supported)
            << name << " by head";
    }
    EXPECT_EQ(plugin.IsSupported((TempFolder() + "/missing.rok").c_str(), 0), 0);
}

// Solid mode draws the face in its palette colour, by path and from memory.
TEST(Prismohexa, DrawsPaletteColours) {
    PluginLibrary plugin("prismohexa");
    const std::string text = RedSquare();
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "red.rok", AsBytes(text));
    ASSERT_EQ(picture.result, kSusieSuccess);
    ExpectClearlyRed(picture.Pixel(picture.width / 2, picture.height / 2));
}

TEST(Prismohexa, ResultCodes) {
    PluginLibrary plugin("prismohexa");
    EXPECT_EQ(RequestPicture(plugin, TempFolder() + "/missing.rok").result, kSusieOpenFailed);
    EXPECT_EQ(RequestPictureFromMemory(plugin, AsBytes("ROKU3\r")).result, kSusieNotReadable) << "not a ROK model";
    std::string badPalette = RedSquare();
    badPalette.replace(badPalette.find("FACE0\r4\r1\r"), 10, "FACE0\r4\r14\r");
    EXPECT_EQ(RequestPictureFromMemory(plugin, AsBytes(badPalette)).result, kSusieNotReadable) << "palette number 14";
}

}  // namespace
