// How far a reader has come through its input, passed on to whoever asked
// (the host's progress callback) in steps of 1/64 of the input. A caller that
// asks to stop makes the report throw ReadCancelled, which unwinds the
// reader: readers keep everything they hold in owning objects, as they must
// for running out of memory anyway.
#pragma once

#include <cstdint>

struct ReadCancelled {};

class ReadProgress {
public:
    static constexpr int32_t kSteps = 64;
    // Returns false to cancel; `done` counts steps of kSteps.
    using Listener = bool (*)(void* context, int32_t done);

    ReadProgress() = default;  // reports nothing, at the cost of one comparison
    ReadProgress(uint64_t inputBytes, Listener listener, void* context);

    // The reader has passed the first `position` bytes of its input.
    void Passed(uint64_t position) {
        if (position >= next_) Step(position);
    }

private:
    void Step(uint64_t position);
    uint64_t StepStart(int32_t step) const;

    uint64_t total_ = 0;
    uint64_t next_ = UINT64_MAX;
    int32_t done_ = 0;
    Listener listener_ = nullptr;
    void* context_ = nullptr;
};
