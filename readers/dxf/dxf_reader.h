// ASCII DXF drawings: the surfaces of 3DFACE entities and of polyface,
// polygon-mesh and closed 3D POLYLINE entities, in the drawing itself and
// in the blocks its INSERTs place, in their colours. Recognised by extension
// only.
#pragma once

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"

// Placed inserts stop adding faces at this total.
constexpr uint64_t kDxfMaxFaces = uint64_t(1) << 26;

// Walks the group pairs up to the required "EOF" record; false for a
// malformed drawing or an input that ends first. A file is read as C text
// mode reads it.
bool ReadDxfModel(const InputSource& input, ModelGeometry& model);

// The same with another cap on the faces placed inserts may bring the model
// to (a fuzzer's memory limit asks for a lower one).
bool ReadDxfModelCapped(const InputSource& input, ModelGeometry& model, uint64_t maxFaces);
