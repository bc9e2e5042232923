// Inserts placed: every copy of a block's faces put into the model where
// its inserts say, in the colours they come to there.
#pragma once

#include "readers/dxf/dxf_block_graph.h"
#include "readers/dxf/dxf_paint.h"

struct DxfInsertSources {
    const DxfBlockStore& store;
    const std::vector<int32_t>& levelsToFace;  // from PrepareBlockGraph
    const std::vector<DxfInsert>& drawingInserts;
};

// Places the inserts of the drawing itself, and within their blocks the
// nested ones, up to kMaxNesting levels deep. The model ends with at most
// `maxFaces` faces (and four corners a face) but for those it held already:
// placing stops at the first block whose faces would pass that, and what was
// placed stays; a 32-bit process places fewer, as many as its address space
// can spare. The arrays are sized once, before placing.
void PlaceInserts(const DxfInsertSources& sources, uint64_t maxFaces, DxfPainter& painter, DxfModelColors& colors,
                  ModelGeometry& model);
