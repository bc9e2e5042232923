#include "core/io/read_progress.h"

ReadProgress::ReadProgress(uint64_t inputBytes, Listener listener, void* context)
    : total_(inputBytes), listener_(listener), context_(context) {
    next_ = listener && inputBytes > 0 ? StepStart(1) : UINT64_MAX;
}

// The first position of a step: ceil(step * total / kSteps), without the
// product overflowing for any input size.
uint64_t ReadProgress::StepStart(int32_t step) const {
    const uint64_t whole = total_ / kSteps * uint64_t(step);
    const uint64_t part = (total_ % kSteps * uint64_t(step) + kSteps - 1) / kSteps;
    return whole + part;
}

void ReadProgress::Step(uint64_t position) {
    if (!listener_ || total_ == 0) return;  // nobody to tell, or nothing to read
    // The last step belongs to the finished picture, not to reading.
    int32_t step = done_;
    while (step + 1 < kSteps && position >= StepStart(step + 1)) ++step;
    next_ = step + 1 < kSteps ? StepStart(step + 1) : UINT64_MAX;
    if (step == done_) return;
    done_ = step;
    if (!listener_(context_, step)) throw ReadCancelled{};
}
