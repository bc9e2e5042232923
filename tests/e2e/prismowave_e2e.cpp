// What is special to prismowave.spi, through its exports as a viewer uses
// it; what every deliverable does alike is in plugins_e2e.cpp.
#include "tests/e2e/e2e_harness.h"
#include "tests/support/lwo_builder.h"

namespace {

bool Reddish(std::array<uint8_t, 3> bgr) { return bgr[2] > 2 * bgr[1] && bgr[2] > 2 * bgr[0]; }
bool Bluish(std::array<uint8_t, 3> bgr) { return bgr[0] > 2 * bgr[1] && bgr[0] > 2 * bgr[2]; }

}  // namespace

E2E_TEST(prismowave, Recognition) {
    SpiPlugin plugin("prismowave");
    REQUIRE(plugin.Loaded());
    // The form size is not looked at, even when it holds line feeds.
    const std::string lwob = WriteTempFile("b.lwo", "FORM\n\n\n\nLWOB" + Chunk("PNTS", ""));
    CHECK_RECOGNITION(plugin, lwob, 1);
    const std::string other = WriteTempFile("ilbm.lwo", "FORM" + Be32(4) + "ILBM");
    CHECK_RECOGNITION(plugin, other, 0);
    CHECK_EQ(plugin.IsSupported(WriteTempFile("short.lwo", std::string("FORM\0\0\0\4LWO", 11)).c_str(), 0), 0);
}

E2E_TEST(prismowave, SolidPictureShowsBothSurfaceColours) {
    DeleteSettingsKeys();
    StoreStartSettings("prismowave");
    SpiPlugin plugin("prismowave");
    REQUIRE(plugin.Loaded());
    const ReceivedPicture picture = PictureByPathAndMemory(plugin, "two_surfaces.lwo", TwoSurfaceFile());
    REQUIRE(picture.result == kSusieSuccess);
    CHECK_EQ(picture.bitCount, 24);
    CHECK_EQ(picture.Pixel(0, 0), kBackground);
    CHECK(Reddish(picture.Pixel(picture.width * 3 / 8, picture.height / 2)));
    CHECK(Bluish(picture.Pixel(picture.width * 5 / 8, picture.height / 2)));
    CHECK(picture.CountWhere(Reddish) > 5000);
    CHECK(picture.CountWhere(Bluish) > 5000);
}

E2E_TEST(prismowave, CorpusByPathAndByMemory) {
    REQUIRE_CORPUS();
    DeleteSettingsKeys();
    StoreStartSettings("prismowave");
    SpiPlugin plugin("prismowave");
    REQUIRE(plugin.Loaded());
    struct Expected {
        const char* file;
        int64_t drawnAtLeast;
    };
    // The two concave polygons lie in a plane seen edge-on from the front;
    // lwo2_concave_polygon.lwo also assigns its polygon a surface without a
    // colour, which must not refuse the file.
    const Expected files[] = {
        {"lwob_ConcavePolygon.lwo", 0}, {"lwob_sphere_with_mat_gloss_10pc.lwo", 5000}, {"lwo2_Subdivision.lwo", 5000},
        {"lwo2_UglyVertexColors.lwo", 5000}, {"lwo2_boxuv.lwo", 5000}, {"lwo2_concave_polygon.lwo", 0},
        {"lwo2_hierarchy.lwo", 5000}, {"lwo2_simple_cube.lwo", 5000}, {"lwo2_sphere_with_gradient.lwo", 5000},
    };
    for (const Expected& expected : files) {
        const std::string path = CorpusPath(std::string("lwo/") + expected.file);
        CHECK_EQ(plugin.IsSupportedByHead(path), 1);
        const ReceivedPicture byPath = RequestPicture(plugin, path);
        const ReceivedPicture byMemory = RequestPictureFromMemory(plugin, ReadFileBytes(path));
        if (byPath.result != kSusieSuccess || byMemory.result != kSusieSuccess || byPath.pixels != byMemory.pixels ||
            byPath.CountNot(kBackground) < expected.drawnAtLeast) {
            RecordFailure(__FILE__, __LINE__, std::string(expected.file) + " gave " + std::to_string(byPath.result) +
                                                  " by path, " + std::to_string(byMemory.result) + " by memory, " +
                                                  std::to_string(byPath.CountNot(kBackground)) + " pixels drawn");
        }
    }
}

E2E_TEST(prismowave, FailureResults) {
    SpiPlugin plugin("prismowave");
    REQUIRE(plugin.Loaded());
    // An LWOB chunk that cannot be skipped fails a memory image; the file
    // renders what came before it, as a seek past the end succeeds.
    const std::string cut = Form("LWOB", Chunk("PNTS", Points({0, 0, 0, 1, 0, 0, 0, 1, 0})) + Chunk("POLS", Words({3, 0, 1, 2, 0})) +
                                             "CRVS" + Be32(1000));
    const ReceivedPicture fromMemory = RequestPictureFromMemory(plugin, Bytes(cut));
    CHECK_EQ(fromMemory.result, kSusieNotReadable);
    CHECK(fromMemory.headerNull && fromMemory.pixelNull);
    CHECK_EQ(RequestPicture(plugin, WriteTempFile("cut.lwo", cut)).result, kSusieSuccess);

    // Points without polygons are drawn as points.
    const ReceivedPicture noPolygons = RequestPictureFromMemory(plugin, Bytes(Form("LWO2", Chunk("PNTS", Points({0, 0, 0})))));
    CHECK_EQ(noPolygons.result, kSusieSuccess);
    CHECK_EQ(noPolygons.CountNot(kBackground), int64_t(1));
}
