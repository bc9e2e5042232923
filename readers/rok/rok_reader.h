// Rokkaku Daioh .rok models: points, edges and faces made of edges, with
// the colours of the palette that follows the geometry.
#pragma once

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"

// "ROKU4", then "POINT" right after the fifteenth carriage return; the head's
// last byte is not examined.
bool RecognizeRok(const RecognitionInput& input);

// True when the input ran through (a first line other than "ROKU4" reads
// nothing), false when the geometry is malformed.
bool ReadRokModel(const InputSource& input, ModelGeometry& model);
