// The triangles a face is filled with: its cut when it is concave, else the
// fan from its first corner, which is how GL fills a polygon.
#pragma once

#include <span>

#include "core/model/face_cuts.h"
#include "core/model/model_geometry.h"

// Unnormalised a x b with a = R - Q, b = P - Q over the first three corners.
inline void FaceNormal(const ModelGeometry& model, std::span<const int32_t> corners, float normal[3]) {
    const Point3f& p = model.vertices[corners[0]];
    const Point3f& q = model.vertices[corners[1]];
    const Point3f& r = model.vertices[corners[2]];
    const float ax = r.x - q.x, ay = r.y - q.y, az = r.z - q.z;
    const float bx = p.x - q.x, by = p.y - q.y, bz = p.z - q.z;
    normal[0] = ay * bz - az * by;
    normal[1] = az * bx - ax * bz;
    normal[2] = ax * by - ay * bx;
}

// Calls `triangle(a, b, c, normal)` with the vertex indices of each triangle
// of face `faceIndex` (three or more corners) and the face's normal.
// `nextCut` walks the cuts, which are in face order, as the faces go by.
template <typename Triangle>
void ForEachFillTriangle(const ModelGeometry& model, const FaceCuts& cuts, size_t& nextCut, size_t faceIndex,
                         Triangle triangle) {
    if (nextCut < cuts.cuts.size() && cuts.cuts[nextCut].face == faceIndex) {
        const FaceCut& cut = cuts.cuts[nextCut++];
        const int32_t* corner = cuts.corners.data() + cut.firstCorner;
        for (uint32_t k = 0; k + 3 <= cut.cornerCount; k += 3) triangle(corner[k], corner[k + 1], corner[k + 2], cut.normal);
        return;
    }
    const std::span<const int32_t> corners = model.Corners(model.faces[faceIndex]);
    float normal[3];
    FaceNormal(model, corners, normal);
    for (size_t k = 1; k + 1 < corners.size(); ++k) triangle(corners[0], corners[k], corners[k + 1], normal);
}
