// 3D Studio chunk files: the vertex and face lists of the triangle meshes
// of the editor's objects, drawn without their materials.
#pragma once

#include "core/model/model_geometry.h"
#include "readers/common/reader_input.h"

// A main chunk (0x4D4D) whose first sub-chunk is the version, the editor or
// the keyframer; where the editor begins with the mesh version at byte 28,
// that version is 2 to 127.
bool Recognize3ds(const RecognitionInput& input);

// 0 when the walk of the chunk tree completes; 1 when the data runs out or a
// chunk's length does not fit its container.
int32_t Read3dsModel(const InputSource& input, ModelGeometry& model);
