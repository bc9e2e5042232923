// Wavefront OBJ: vertex lines ("v x y z"), face lines ("f a b c ...") and the
// diffuse colours of their materials ("mtllib", "usemtl").
#pragma once

#include <string_view>

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"
#include "readers/obj/obj_material_use.h"

// Recognised when some complete line, before any line of another kind, is a
// vertex line with three numbers.
bool RecognizeObj(const RecognitionInput& input);

// Takes what one line holds: a vertex or a face into the model, a material's
// use or library names into `materials`, or nothing.
void ParseObjLine(std::string_view line, ModelGeometry& model, ObjMaterialUse& materials);

// Walks the lines of a file (every line, the last one too) or of a memory
// image (only lines followed by a line end), then colours the faces from the
// material libraries beside a file; never fails (always true).
bool ReadObjModel(const InputSource& input, ModelGeometry& model);
