#include "core/render/subpixel_cull.h"

#include <cmath>

namespace {

// GL implementations snap corners to a sub-pixel grid (Mesa to 1/256 of a
// pixel, others coarser); a box widened by this still holds every centre a
// snapped triangle could reach.
constexpr float kSnapMargin = 1.0f / 16.0f;

// No pixel centre (i + 0.5, i from 0 to size - 1) between low and high.
bool NoCentre(float low, float high, int32_t size) {
    const float first = std::ceil(low - kSnapMargin - 0.5f), last = std::floor(high + kSnapMargin - 0.5f);
    return first > last || last < 0 || first > float(size - 1);
}

}  // namespace

bool MissesPixelCentres(const ScreenProjection& screen, int32_t a, int32_t b, int32_t c) {
    if (screen.Clipped(a) || screen.Clipped(b) || screen.Clipped(c)) return false;
    const ScreenProjection::Point &p = screen.At(a), &q = screen.At(b), &r = screen.At(c);
    return NoCentre(std::fmin(p.x, std::fmin(q.x, r.x)), std::fmax(p.x, std::fmax(q.x, r.x)), screen.Width()) ||
           NoCentre(std::fmin(p.y, std::fmin(q.y, r.y)), std::fmax(p.y, std::fmax(q.y, r.y)), screen.Height());
}
