// Which triangles can reach a pixel: under GL's rasterisation rules a
// triangle whose screen box holds no pixel centre makes no fragment, so
// leaving it out changes no pixel. A model of a million triangles, each far
// smaller than a pixel, then costs GL only the few that do.
#pragma once

#include <cstdint>

#include "core/render/screen_projection.h"

// True when the triangle's box, widened by a little more than GL's sub-pixel
// snapping moves a corner, holds no pixel centre of the viewport. A triangle
// with a clipped corner is never left out.
bool MissesPixelCentres(const ScreenProjection& screen, int32_t a, int32_t b, int32_t c);
