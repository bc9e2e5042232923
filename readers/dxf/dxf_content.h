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
class DxfColorRuns {
public:
    const std::vector<DxfColorRun>& Runs() const { return runs_; }

    // The faces from `firstFace` on have `color`.
    void Note(size_t firstFace, DxfColorRef color) {
        if (continues_ && color == runs_.back().color) return;
        runs_.push_back({uint32_t(firstFace), color});
        continues_ = true;
    }
    // The next face starts a run of its own: the first of a block.
    void Break() { continues_ = false; }
    // Forgets the runs from `count` on (a polyline passed over).
    void Truncate(size_t count) {
        runs_.resize(count);
        continues_ = false;
    }

private:
    std::vector<DxfColorRun> runs_;
    bool continues_ = false;  // the next face may join the last run
};

struct DxfContent {
    ModelGeometry& geometry;
    DxfColorRuns& colors;
    std::vector<DxfInsert>& inserts;
};
