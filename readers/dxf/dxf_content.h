// What the entities of the drawing itself, or of one block definition, come
// to: faces in a geometry, the colours the drawing states for them, and the
// inserts among them.
#pragma once

#include <vector>

#include "readers/dxf/dxf_insert.h"

struct DxfColorRun {
    uint32_t firstFace;
    DxfColorRef color;
};

// The stated colours of a geometry's faces, a run of faces at a time: a run
// lasts up to the next one (or the end of its block).
struct DxfColorRuns {
    std::vector<DxfColorRun> runs;
    size_t blockStart = 0;  // runs before it belong to earlier blocks

    // The faces from `firstFace` on have `color`.
    void Note(size_t firstFace, DxfColorRef color) {
        if (runs.size() > blockStart && runs.back().color == color) return;
        runs.push_back({uint32_t(firstFace), color});
    }
};

struct DxfContent {
    ModelGeometry& geometry;
    DxfColorRuns& colors;
    std::vector<DxfInsert>& inserts;
};
