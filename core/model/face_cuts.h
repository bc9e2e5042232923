// The faces that a fan from the first corner would fill wrongly (concave
// ones), cut into triangles that cover exactly their outline. Made once per
// picture: one pass over the faces, the triangles of all cut faces in one
// pool, so a model of millions of faces costs no allocation per face.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/model_geometry.h"

// A face of more corners than this keeps the fan: clipping costs the square
// of the corners, and real outlines stay far below it.
constexpr int32_t kMaxCutCorners = 1024;

struct FaceCut {
    uint32_t face;         // position in the model's face list
    uint32_t firstCorner;  // in FaceCuts::corners, three per triangle
    uint32_t cornerCount;  // 0 when the corners all lie on one line
    float normal[3];       // of the face's best-fitting plane, as its corner order turns
};

struct FaceCuts {
    std::vector<FaceCut> cuts;      // in face order
    std::vector<int32_t> corners;  // vertex indices of the cut faces' triangles
};

// Every face of four or more corners that is not convex in its best-fitting
// plane, cut by ear clipping, its triangles turning as the face does.
FaceCuts CutConcaveFaces(const ModelGeometry& model);
