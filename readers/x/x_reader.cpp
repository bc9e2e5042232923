#include "readers/x/x_reader.h"

#include <cstring>
#include <vector>

#include "core/io/text_input.h"
#include "readers/x/mszip.h"
#include "readers/x/x_header.h"
#include "readers/x/x_parser.h"

bool RecognizeX(const RecognitionInput& input) {
    return input.head.size() >= 4 && std::memcmp(input.head.data(), "xof ", 4) == 0;
}

bool ReadXModel(const InputSource& input, ModelGeometry& model) {
    XHeader header;
    if (!ParseXHeader(input.bytes, header)) return false;
    ByteSpan body = input.bytes.subspan(kXHeaderBytes);
    std::vector<uint8_t> expanded;
    if (header.compressed) {
        if (!ExpandMsZip(body, expanded)) return false;
        body = expanded;
    }
    XModelBuilder builder(model);
    const XBodyProgress progress(input, kXHeaderBytes, body.size());
    const bool parsed = header.binary ? ParseXBinary(body, header.doubleFloats, builder, progress)
                                      : ParseXText(AsText(body), builder, progress);
    if (!parsed) return false;
    builder.Finish();
    return true;
}
