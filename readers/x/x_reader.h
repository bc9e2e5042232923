// DirectX .x files: text, binary and MSZIP-compressed, 32- or 64-bit floats.
#pragma once

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"

// The first four bytes are "xof "; nothing after them is looked at.
bool RecognizeX(const RecognitionInput& input);

// Appends the positions of every mesh in file order and their triangles,
// grouped by material; false for input that is not a readable .x file.
bool ReadXModel(const InputSource& input, ModelGeometry& model);
