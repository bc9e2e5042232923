// Progress and cancel through the native plug-ins' GetPicture, as a host
// with a progress bar and a cancel button uses them.
#include <vector>

#include "core/susie/picture_block.h"
#include "core/susie/susie_api.h"
#include "tests/support/test_support.h"

namespace {

constexpr int32_t kSteps = 64;

// What the host's callback saw; the datum handed to the plug-in points here.
struct ProgressLog {
    std::vector<std::pair<int32_t, int32_t>> calls;
    int32_t cancelAt = -1;  // the first numerator at or above this cancels
    bool datumIntact = true;
};

int32_t SUSIE_API Record(int32_t done, int32_t total, SusieLength datum) {
    auto* log = reinterpret_cast<ProgressLog*>(datum);
    log->calls.emplace_back(done, total);
    return log->cancelAt >= 0 && done >= log->cancelAt ? 1 : 0;
}

struct Outcome {
    int32_t result;
    SusieHandle header, pixels;
};

Outcome RequestWithProgress(PluginLibrary& plugin, const std::string& path, ProgressLog& log) {
    void* const marker = &log;
    Outcome outcome{-1, marker, marker};
    outcome.result = plugin.GetPicture(path.c_str(), 0, 0, &outcome.header, &outcome.pixels, Record,
                                       reinterpret_cast<SusieLength>(&log));
    return outcome;
}

void Release(const Outcome& outcome) {
    if (outcome.result != kSusieSuccess) return;
    FreeBlock(outcome.header);
    FreeBlock(outcome.pixels);
}

// 0 of 64 first, 64 of 64 last, steps rising in between, some of them while
// the file was read.
void ExpectWholeProgress(const ProgressLog& log, const std::string& what) {
    ASSERT_GE(log.calls.size(), 3u) << what << ": no step while reading";
    EXPECT_EQ(log.calls.front(), std::make_pair(0, kSteps)) << what;
    EXPECT_EQ(log.calls.back(), std::make_pair(kSteps, kSteps)) << what;
    for (size_t i = 1; i < log.calls.size(); ++i) {
        EXPECT_GT(log.calls[i].first, log.calls[i - 1].first) << what << " call " << i;
        EXPECT_EQ(log.calls[i].second, kSteps) << what;
    }
}

std::string SourcePath(const char* relative) { return std::string(PRISMO_SOURCE_DIR) + "/" + relative; }

TEST(Progress, EveryReaderReportsFromStartToPicture) {
    struct Case {
        const char* plugin;
        std::string path;
    };
    std::vector<Case> cases = {
        {"prismofront", SourcePath("tests/fixtures/obj/terrain.obj")},
        {"prismoseq", SourcePath("tests/fixtures/mqo/cube.mqo")},
        {"prismocad", SourcePath("tests/fixtures/dxf/cube.dxf")},
        {"prismoscan", SourcePath("tests/fixtures/ply/cube.ply")},
        {"prismodirect", SourcePath("tests/fixtures/x/cube.x")},
        {"prismodirect", FixturePath("x/frames_materials_tzip.x")},
        {"prismohexa", FixturePath("rok/square_with_palette.rok")},
    };
    if (CorpusAvailable()) {
        cases.push_back({"prismostudio", CorpusPath("3ds/fels.3ds")});
        cases.push_back({"prismowave", CorpusPath("lwo/lwo2_sphere_with_gradient.lwo")});
        cases.push_back({"prismowave", CorpusPath("lwo/lwob_sphere_with_mat_gloss_10pc.lwo")});
    }
    for (const Case& c : cases) {
        PluginLibrary plugin(c.plugin);
        ProgressLog log;
        const Outcome outcome = RequestWithProgress(plugin, c.path, log);
        EXPECT_EQ(outcome.result, kSusieSuccess) << c.path;
        ExpectWholeProgress(log, c.path);
        Release(outcome);
    }
    if (!CorpusAvailable()) GTEST_SKIP() << "3DS and LWO unchecked: corpus folder absent: " << CorpusPath("");
}

TEST(Progress, CancelAtAnyStepLeavesNothing) {
    PluginLibrary plugin("prismofront");
    const std::string terrain = SourcePath("tests/fixtures/obj/terrain.obj");
    const ReceivedPicture before = RequestPicture(plugin, terrain);
    ASSERT_EQ(before.result, kSusieSuccess);
    // Before reading, while reading, and once the picture is made.
    for (int32_t cancelAt : {0, 1, kSteps / 2, kSteps}) {
        ProgressLog log;
        log.cancelAt = cancelAt;
        const Outcome outcome = RequestWithProgress(plugin, terrain, log);
        EXPECT_EQ(outcome.result, kSusieCancelled) << "cancel at " << cancelAt;
        EXPECT_EQ(outcome.header, nullptr) << "cancel at " << cancelAt;
        EXPECT_EQ(outcome.pixels, nullptr) << "cancel at " << cancelAt;
        // The cancelling call is the last one.
        ASSERT_FALSE(log.calls.empty());
        EXPECT_GE(log.calls.back().first, cancelAt);
        for (size_t i = 0; i + 1 < log.calls.size(); ++i) EXPECT_LT(log.calls[i].first, cancelAt);
    }
    // Nothing of a cancelled model survives into the next picture.
    EXPECT_EQ(RequestPicture(plugin, terrain).pixels, before.pixels);
}

TEST(Progress, MemoryImagesReportAndCancelAlike) {
    PluginLibrary plugin("prismofront");
    const std::vector<uint8_t> image = ReadFileBytes(SourcePath("tests/fixtures/obj/terrain.obj"));
    ProgressLog log;
    SusieHandle header = &log, pixels = &log;
    ASSERT_EQ(plugin.GetPicture(reinterpret_cast<const char*>(image.data()), SusieLength(image.size()), 1, &header,
                                &pixels, Record, reinterpret_cast<SusieLength>(&log)),
              0);
    ExpectWholeProgress(log, "memory image");
    Release({0, header, pixels});

    ProgressLog cancelling;
    cancelling.cancelAt = 8;
    EXPECT_EQ(plugin.GetPicture(reinterpret_cast<const char*>(image.data()), SusieLength(image.size()), 1, &header,
                                &pixels, Record, reinterpret_cast<SusieLength>(&cancelling)),
              1);
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(pixels, nullptr);
}

// A file that cannot be opened is reported as such, before any progress.
TEST(Progress, UnopenableFileAsksNothing) {
    PluginLibrary plugin("prismofront");
    ProgressLog log;
    EXPECT_EQ(RequestWithProgress(plugin, "/no/such/model.obj", log).result, kSusieOpenFailed);
    EXPECT_TRUE(log.calls.empty());
}

}  // namespace
