#include <gtest/gtest.h>

#include <vector>

#include "core/io/read_progress.h"

namespace {

struct Listened {
    std::vector<int32_t> steps;
    int32_t stopAt = ReadProgress::kSteps;  // never, unless lowered
};

bool Listen(void* context, int32_t done) {
    auto* listened = static_cast<Listened*>(context);
    listened->steps.push_back(done);
    return done < listened->stopAt;
}

// Reading a whole input a byte (or a thousandth) at a time: steps rise, end
// at the last reading step (the final one belongs to the finished picture),
// and an input of at least 64 bytes has every step told once.
TEST(ReadProgress, StepsRiseToTheLastReadingStep) {
    for (uint64_t total : {uint64_t(1), uint64_t(10), uint64_t(63), uint64_t(64), uint64_t(1000), uint64_t(1) << 40}) {
        Listened listened;
        ReadProgress progress(total, Listen, &listened);
        const uint64_t move = total / 1000 + 1;
        for (uint64_t position = 0; position <= total; position += move) progress.Passed(position);
        progress.Passed(total);
        ASSERT_FALSE(listened.steps.empty()) << total;
        EXPECT_EQ(listened.steps.back(), ReadProgress::kSteps - 1) << total;
        for (size_t i = 1; i < listened.steps.size(); ++i) EXPECT_GT(listened.steps[i], listened.steps[i - 1]) << total;
        if (total >= uint64_t(ReadProgress::kSteps)) {
            EXPECT_EQ(listened.steps.size(), size_t(ReadProgress::kSteps - 1)) << total;
        }
    }
}

TEST(ReadProgress, JumpsTellOnlyWhereTheReaderLanded) {
    Listened listened;
    ReadProgress progress(6400, Listen, &listened);
    progress.Passed(50);    // within the first step: nothing
    progress.Passed(3200);  // half way
    progress.Passed(3000);  // backwards: nothing
    progress.Passed(1u << 30);  // past the end: the last reading step
    EXPECT_EQ(listened.steps, (std::vector<int32_t>{32, 63}));
}

TEST(ReadProgress, AStopUnwindsTheReader) {
    Listened listened;
    listened.stopAt = 10;
    ReadProgress progress(640, Listen, &listened);
    progress.Passed(90);
    EXPECT_THROW(progress.Passed(100), ReadCancelled);
    EXPECT_EQ(listened.steps, (std::vector<int32_t>{9, 10}));
}

TEST(ReadProgress, NobodyListeningCostsNothing) {
    ReadProgress silent;
    silent.Passed(UINT64_MAX);
    ReadProgress empty(0, Listen, nullptr);  // an empty input has no steps to tell
    empty.Passed(UINT64_MAX);
}

}  // namespace
