// The chunk walks of the two forms, after the 12-byte form header.
#pragma once

#include <cstdint>

#include "core/model/model_geometry.h"
#include "readers/lwo/lwo_block_reader.h"

// False when a chunk of an unknown id cannot be skipped.
bool ReadLwobChunks(LwoBlockReader& reader, ModelGeometry& model);

// Never fails: an incomplete file yields what it holds.
void ReadLwo2Chunks(LwoBlockReader& reader, ModelGeometry& model);

constexpr uint32_t ChunkId(const char (&id)[5]) {
    return uint32_t(uint8_t(id[0])) << 24 | uint32_t(uint8_t(id[1])) << 16 | uint32_t(uint8_t(id[2])) << 8 |
           uint32_t(uint8_t(id[3]));
}

// Points are stored with z pointing away from the viewer. `data` is a part
// of `input`, told how far the points have been read.
inline void AppendPoints(ByteSpan data, const InputSource& input, ModelGeometry& model) {
    const size_t count = data.size() / 12;
    ReserveMore(model.vertices, count);
    for (const uint8_t* p = data.data(); p != data.data() + count * 12; p += 12) {
        AppendVertex(model, {LoadBeFloat(p), LoadBeFloat(p + 4), -LoadBeFloat(p + 8)});
        input.PassedAt(p);
    }
}
