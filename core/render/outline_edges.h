// What the outline modes draw of the faces' edges: each distinct edge once
// (not once per face that shares it), and the edges shorter than a pixel,
// of which a dense mesh has millions, merged into the pixels they touch.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/model_geometry.h"
#include "core/render/screen_projection.h"

struct OutlineParts {
    std::vector<int32_t> lines;                  // vertex pairs, each edge once
    std::vector<ScreenProjection::Point> dots;  // pixel centres at the nearest depth of their short edges
};

// One sweep over the faces to sort the edges, one to gather the long ones;
// sized once per picture (a count per vertex, a slot per long edge, a depth
// per pixel), nothing per face.
OutlineParts CollectOutlines(const ModelGeometry& model, const ScreenProjection& screen);
