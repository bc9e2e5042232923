#include "tools/prismo/view_orientation.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The elevation at which a cube's three faces seen show as equal.
const double kIsometricPitch = std::atan(1.0 / std::sqrt(2.0)) * 180.0 / kPi;

ViewMatrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

ViewMatrix Multiply(const ViewMatrix& a, const ViewMatrix& b) {
    ViewMatrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) product[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
        }
    }
    return product;
}

// A rotation of `degrees` about the x axis (axis 0) or the y axis (axis 1),
// counter-clockwise looking down the axis. Right angles come out exact.
ViewMatrix Rotation(int axis, double degrees) {
    const double turns = degrees / 90.0;
    const bool quarter = turns == std::round(turns);
    const int steps = quarter ? ((int(turns) % 4) + 4) % 4 : 0;
    const double c = quarter ? (steps == 0 ? 1 : steps == 2 ? -1 : 0) : std::cos(degrees * kPi / 180.0);
    const double s = quarter ? (steps == 1 ? 1 : steps == 3 ? -1 : 0) : std::sin(degrees * kPi / 180.0);
    ViewMatrix m = Identity();
    if (axis == 0) {  // y' = c y - s z, z' = s y + c z
        m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
    } else {  // x' = c x + s z, z' = -s x + c z
        m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
    }
    return m;
}

}  // namespace

ViewMatrix TurnView(const ViewMatrix& view, double yaw, double pitch) {
    // The camera going right is the model turning left; the camera going
    // up tips the model's top towards it.
    return Multiply(Rotation(0, pitch), Multiply(Rotation(1, -yaw), view));
}

bool NamedView(const std::string& name, ViewMatrix& out) {
    struct Named {
        const char* name;
        double yaw, pitch;
    };
    static const Named kViews[] = {{"front", 0, 0},   {"back", 180, 0}, {"left", -90, 0}, {"right", 90, 0},
                                   {"top", 0, 90},    {"bottom", 0, -90}, {"iso", 45, kIsometricPitch}};
    for (const Named& view : kViews) {
        if (name == view.name) {
            out = TurnView(Identity(), view.yaw, view.pitch);
            return true;
        }
    }
    return false;
}
