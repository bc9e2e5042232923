// ASCII DXF drawings: the surfaces of 3DFACE entities and of polyface,
// polygon-mesh and closed 3D POLYLINE entities. Recognised by extension only.
#pragma once

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"

// Walks the group pairs up to the required "EOF" record; false for a
// malformed drawing or an input that ends first. A file is read as C text
// mode reads it.
bool ReadDxfModel(const InputSource& input, ModelGeometry& model);
