// Stanford PLY: the vertices' x, y, z, the "face" lists and the "tristrips"
// strips of "vertex_indices"; everything else is read and dropped.
#pragma once

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"

// Recognised when the input starts with the magic and its header parses.
bool RecognizePly(const RecognitionInput& input);

// Reads the open `input.file` when there is one, else the bytes; false
// when the input cannot be opened or read.
bool ReadPlyModel(const InputSource& input, ModelGeometry& model);
