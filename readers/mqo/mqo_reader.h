// Metasequoia documents: the objects' vertices (text or raw "BVertex"
// blocks) and their triangles and quadrilaterals, coloured by material.
#pragma once

#include "core/io/reader_input.h"
#include "core/model/model_geometry.h"

// The first line is exactly "Metasequoia Document" (the ".mqo" extension is
// tested before, by name).
bool RecognizeMqo(const RecognitionInput& input);

// Reads every object of the document into one model; never fails (always
// true). From a memory image a last line without a line feed is not read.
bool ReadMqoModel(const InputSource& input, ModelGeometry& model);
