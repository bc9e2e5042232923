#include "readers/obj/obj_reader.h"
#include "tests/fuzz/fuzz_support.h"

// The memory image, then the same bytes as a file whose every material
// library is those bytes again: one input drives the faces, their materials
// and the library read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(ReadObjModel, data, size);
    const std::vector<uint8_t> image(data, data + size);
    InputSource input;
    input.bytes = image;
    input.fromFile = true;
    input.readSibling = [&image](std::string_view, std::vector<uint8_t>& bytes) {
        bytes = image;
        return true;
    };
    ModelGeometry model;
    CheckModel(model, ReadObjModel(input, model), {});
    CheckCuts(model);
    RecognitionInput head;
    head.head = ByteSpan(data, size);
    RecognizeObj(head);
    return 0;
}
