// The model's vertices in window coordinates, projected once per picture
// with the transform GL is given, for the work done before drawing: which
// triangles reach a pixel, which edges are shorter than one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/model_geometry.h"

class ScreenProjection {
public:
    struct Point {
        float x, y;   // window coordinates: pixel centres at i + 0.5
        float depth;  // window depth, 0 near to 1 far
    };

    // `projection` and `modelView` as GL has them (column-major), for a
    // viewport of `width` x `height` at the origin.
    ScreenProjection(const ModelGeometry& model, const std::array<double, 16>& projection, const double modelView[16],
                     int32_t width, int32_t height);

    const Point& At(int32_t vertex) const { return points_[size_t(vertex)]; }
    // Behind the eye or outside the near and far planes: GL clips what
    // touches it, so nothing here may be decided from it.
    bool Clipped(int32_t vertex) const { return points_[size_t(vertex)].x != points_[size_t(vertex)].x; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    std::vector<Point> points_;  // x is NaN for a clipped vertex
    int32_t width_, height_;
};
