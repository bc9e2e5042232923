// The data objects of a .x body (the bytes after the header, expanded when
// compressed): every Mesh, inside and outside Frames, with the frames'
// matrices applied and the meshes' materials. Templates and data objects of
// other kinds are skipped whole.
#pragma once

#include <string_view>

#include "core/io/byte_input.h"
#include "core/io/reader_input.h"
#include "readers/x/x_model_builder.h"

// Tells the input how far the parse has come: a position in the body stands
// for its share of the input's bytes after the header, so that an expanded
// body counts by its compressed bytes.
class XBodyProgress {
public:
    XBodyProgress() = default;  // tells nobody
    XBodyProgress(const InputSource& input, size_t bodyStart, size_t bodyBytes)
        : input_(&input),
          bodyStart_(bodyStart),
          scale_(bodyBytes ? double(input.bytes.size() - bodyStart) / double(bodyBytes) : 0) {}

    void Parsed(size_t bodyPosition) const {
        if (input_ && input_->progress) input_->Passed(bodyStart_ + uint64_t(double(bodyPosition) * scale_));
    }

private:
    const InputSource* input_ = nullptr;
    size_t bodyStart_ = 0;
    double scale_ = 0;
};

// False when the body is not well formed; the builder may hold part of it.
bool ParseXText(std::string_view body, XModelBuilder& builder, const XBodyProgress& progress = {});
bool ParseXBinary(ByteSpan body, bool doubleFloats, XModelBuilder& builder, const XBodyProgress& progress = {});
