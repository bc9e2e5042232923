#include "core/render/camera.h"

#include <cmath>

std::array<double, 16> CameraProjection(const ViewFit& fit, int32_t width, int32_t height) {
    constexpr double kPi = 3.14159265358979323846;
    const double f = 1.0 / std::tan(kFieldOfView / 2.0 * kPi / 180.0);
    const double aspect = double(width) / double(height);
    const double nearPlane = fit.nearPlane, farPlane = fit.farPlane;
    const double depth = (farPlane + nearPlane) / (nearPlane - farPlane);
    const double offset = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    // The perspective, then the look-at: a move of -cameraDistance along z
    // (the look-at turns nothing, looking down -z with y up).
    const double d = fit.cameraDistance;
    return {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, depth, -1, 0, 0, offset - depth * d, d};
}
