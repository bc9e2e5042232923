#include "core/render/subpixel_cull.h"

#include <cmath>
#include <limits>

namespace {

// GL implementations snap corners to a sub-pixel grid (Mesa to 1/256 of a
// pixel, others coarser); a box widened by this still holds every centre a
// snapped triangle could reach.
constexpr float kSnapMargin = 1.0f / 16.0f;

}  // namespace

SubpixelCull::SubpixelCull(const ModelGeometry& model, const std::array<double, 16>& projection,
                           const double modelView[16], int32_t width, int32_t height)
    : points_(model.vertices.size()), width_(float(width)), height_(float(height)) {
    // The whole transform, column-major: clip = projection * modelView * v.
    double m[16];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelView[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    }
    const double halfWidth = width / 2.0, halfHeight = height / 2.0;
    for (size_t i = 0; i < model.vertices.size(); ++i) {
        const Point3f& v = model.vertices[i];
        const double x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
        const double y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
        const double z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
        const double w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        if (!(w > 0) || !(z >= -w && z <= w)) {
            points_[i] = {std::numeric_limits<float>::quiet_NaN(), 0};
            continue;
        }
        points_[i] = {float((x / w + 1.0) * halfWidth), float((y / w + 1.0) * halfHeight)};
    }
}

bool SubpixelCull::Misses(int32_t a, int32_t b, int32_t c) const {
    const Projected &p = points_[size_t(a)], &q = points_[size_t(b)], &r = points_[size_t(c)];
    if (std::isnan(p.x) || std::isnan(q.x) || std::isnan(r.x)) return false;
    // Pixel centres lie at i + 0.5: the first and last inside the box.
    const auto noCentre = [](float low, float high, float size) {
        const float first = std::ceil(low - kSnapMargin - 0.5f), last = std::floor(high + kSnapMargin - 0.5f);
        return first > last || last < 0 || first > size - 1;
    };
    return noCentre(std::fmin(p.x, std::fmin(q.x, r.x)), std::fmax(p.x, std::fmax(q.x, r.x)), width_) ||
           noCentre(std::fmin(p.y, std::fmin(q.y, r.y)), std::fmax(p.y, std::fmax(q.y, r.y)), height_);
}
