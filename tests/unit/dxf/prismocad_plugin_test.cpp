// prismocad through its exports.
#include "tests/support/test_support.h"
#include "tests/unit/dxf/dxf_fixture_pictures.h"
#include "tests/unit/dxf/dxf_test_text.h"

namespace {

TEST(Prismocad, RecognisesByExtensionAlone) {
    PluginLibrary plugin("prismocad");
    ASSERT_NE(plugin.IsSupported, nullptr);
    const std::vector<uint8_t> head(16, 0);
    const SusieWord headPointer = SusieHeadWord(head.data());
    struct Case {
        const char* fileName;
        int32_t supported;
    };
    for (const Case& c : {Case{"MODEL.DXF", 1}, Case{"dir.v2/model.dxf", 1}, Case{"model.dxf.bak", 0},
                          Case{"model.dwg", 0}, Case{"dxf", 0}, Case{"a.dxf/model", 0}}) {
        // Nothing is opened: the files do not exist.
        EXPECT_EQ(plugin.IsSupported(c.fileName, 0), c.supported) << c.fileName;
        EXPECT_EQ(plugin.IsSupported(c.fileName, headPointer), c.supported) << c.fileName << " with a head";
    }
}

TEST(Prismocad, PicturesOfSurfacesOnly) {
    PluginLibrary plugin("prismocad");
    const Point3f a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0};
    const std::string outline = Polyline(0, PositionVertices(4, 0));
    const std::string withFace = Drawing(outline + Face3d({a, b, c}));
    const ReceivedPicture byPath = PictureByPathAndMemory(plugin, "outline_and_face.dxf", AsBytes(withFace));
    ASSERT_EQ(byPath.result, kSusieSuccess);
    const std::array<uint8_t, 3> background = byPath.Pixel(0, 0);
    EXPECT_GT(byPath.CountNot(background), 1000) << "the face is drawn";

    EXPECT_EQ(RequestPictureFromMemory(plugin, AsBytes(Drawing(outline))).result, kSusieNotReadable) << "an outline alone";
    EXPECT_EQ(RequestPictureFromMemory(plugin, AsBytes(withFace.substr(0, withFace.size() - 1))).result, kSusieNotReadable)
        << "EOF without a line break";
    EXPECT_EQ(RequestPicture(plugin, TempFolder() + "/missing.dxf").result, kSusieOpenFailed);
}

// A drawing of tests/fixtures/dxf by path and as a memory image.
ReceivedPicture FixturePicture(PluginLibrary& plugin, const std::string& name) {
    const std::vector<uint8_t> bytes = ReadFileBytes(FixturePath("dxf/" + name));
    EXPECT_FALSE(bytes.empty()) << name;
    return PictureByPathAndMemory(plugin, name, bytes);
}

TEST(Prismocad, PicturesInTheDrawingsColours) {
    PluginLibrary plugin("prismocad");
    const ReceivedPicture picture = FixturePicture(plugin, "colours.dxf");
    ASSERT_EQ(picture.result, kSusieSuccess);
    for (const SquareColor& square : kColourSquares) EXPECT_GT(picture.CountWhere(square.is), kColourSquarePixels) << square.way;
}

TEST(Prismocad, PicturesOfInsertedBlocks) {
    PluginLibrary plugin("prismocad");
    const ReceivedPicture picture = FixturePicture(plugin, "inserts.dxf");
    ASSERT_EQ(picture.result, kSusieSuccess);
    EXPECT_GT(picture.CountWhere(IsRed), kInsertsRedPixels);
    EXPECT_GT(picture.CountWhere(IsGreen), kInsertsGreenPixels);
}

}  // namespace
