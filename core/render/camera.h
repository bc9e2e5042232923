// The camera every picture is drawn through: a 40-degree field of view from
// the fit's distance on the z axis, looking down it with y up.
#pragma once

#include <array>

#include "core/model/view_fitting.h"

constexpr double kFieldOfView = 40.0;

// The projection gluPerspective and gluLookAt give GL for the fit and the
// picture's aspect, as one column-major matrix (for work done outside GL).
std::array<double, 16> CameraProjection(const ViewFit& fit, int32_t width, int32_t height);
