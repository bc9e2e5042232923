// How blocks insert one another, made ready for placing once the whole
// drawing is read (a block may be defined after an insert names it).
#pragma once

#include "readers/dxf/dxf_blocks.h"

// Levels of nesting are counted from 1, a block the drawing itself inserts;
// blocks deeper than this are not drawn.
constexpr int32_t kMaxNesting = 16;
constexpr int32_t kNoFace = 1 << 30;

// Turns every insert's block name into the block's first definition, or -1
// (not drawn) for an unknown name or an insert that would bring a block back
// into itself, directly or through other blocks. Orders each block's inserts
// by how deep below them the first face lies, nearest first, so that placing
// can stop at the first one too deep. Returns, per block, the levels of
// nesting below it before a face is reached: 0 for a block with faces of its
// own, kNoFace when none is.
std::vector<int32_t> PrepareBlockGraph(DxfBlockStore& store, std::vector<DxfInsert>& drawingInserts);
