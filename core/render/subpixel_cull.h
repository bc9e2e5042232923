// Which triangles can reach a pixel: under GL's rasterisation rules a
// triangle whose screen box holds no pixel centre makes no fragment, so
// leaving it out changes no pixel. A model of a million triangles, each far
// smaller than a pixel, then costs GL only the few that do. The vertices are
// projected once per picture, with the transform GL is given.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/model_geometry.h"
#include "core/model/view_fitting.h"

class SubpixelCull {
public:
    // `projection` and `modelView` as GL has them (column-major), for a
    // viewport of `width` x `height` at the origin.
    SubpixelCull(const ModelGeometry& model, const std::array<double, 16>& projection, const double modelView[16],
                 int32_t width, int32_t height);

    // True when the triangle's box, widened by a little more than GL's
    // sub-pixel snapping moves a corner, holds no pixel centre of the
    // viewport. A triangle with a corner behind the eye or outside the near
    // and far planes is never left out.
    bool Misses(int32_t a, int32_t b, int32_t c) const;

private:
    struct Projected {
        float x, y;  // window coordinates; x is NaN for a corner GL must clip
    };
    std::vector<Projected> points_;
    float width_, height_;
};
