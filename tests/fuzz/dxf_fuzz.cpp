#include "readers/dxf/dxf_reader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Placed inserts stop at 4096 faces here: the plug-in's own cap would pass
// the fuzzer's memory limit, and a nest of arrays is to hit the cap fast.
bool ReadWithFuzzCap(const InputSource& input, ModelGeometry& model) { return ReadDxfModelCapped(input, model, 4096); }

}  // namespace

// Both input forms; the reader itself never makes a face that names a
// vertex outside the list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(ReadWithFuzzCap, data, size, {.bothForms = true, .cornersInside = true});
    return 0;
}
