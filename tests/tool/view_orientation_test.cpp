// Named views and turns as view matrices: which side of the model faces the
// camera (+z after the matrix) and which way is up (+y).
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tools/prismo/view_orientation.h"

namespace {

using Vector = std::array<double, 3>;

Vector Apply(const ViewMatrix& m, const Vector& v) {
    Vector out{};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) out[row] += m[k * 4 + row] * v[k];
    }
    return out;
}

ViewMatrix View(const char* name) {
    ViewMatrix view{};
    EXPECT_TRUE(NamedView(name, view)) << name;
    return view;
}

void ExpectNear(const ViewMatrix& a, const ViewMatrix& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-12) << "element " << i;
}

struct SideCase {
    const char* view;
    Vector facing;  // the model's axis that ends up pointing at the camera
    Vector up;      // the model's axis that ends up pointing up
};

TEST(ViewOrientation, NamedViewsShowTheirSideExactly) {
    const Vector x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, minusX{-1, 0, 0}, minusY{0, -1, 0}, minusZ{0, 0, -1};
    for (const SideCase& c : {SideCase{"front", z, y}, SideCase{"back", minusZ, y}, SideCase{"left", minusX, y},
                              SideCase{"right", x, y}, SideCase{"top", y, minusZ}, SideCase{"bottom", minusY, z}}) {
        const ViewMatrix view = View(c.view);
        EXPECT_EQ(Apply(view, c.facing), z) << c.view;
        EXPECT_EQ(Apply(view, c.up), y) << c.view;
        EXPECT_EQ(view[15], 1.0);
    }
    ViewMatrix unknown{};
    EXPECT_FALSE(NamedView("side", unknown));
}

TEST(ViewOrientation, IsoLooksAlongTheCubeDiagonalWithUpKeptUp) {
    const ViewMatrix iso = View("iso");
    const double third = 1 / std::sqrt(3.0);
    const Vector diagonal = Apply(iso, {third, third, third});
    EXPECT_NEAR(diagonal[0], 0, 1e-12);
    EXPECT_NEAR(diagonal[1], 0, 1e-12);
    EXPECT_NEAR(diagonal[2], 1, 1e-12);
    const Vector up = Apply(iso, {0, 1, 0});
    EXPECT_NEAR(up[0], 0, 1e-12);
    EXPECT_GT(up[1], 0.8);
    // The three faces seen show equally.
    EXPECT_NEAR(Apply(iso, {1, 0, 0})[2], third, 1e-12);
    EXPECT_NEAR(Apply(iso, {0, 1, 0})[2], third, 1e-12);
}

TEST(ViewOrientation, TurnsMoveTheCameraAfterTheView) {
    ExpectNear(TurnView(View("front"), 90, 0), View("right"));
    ExpectNear(TurnView(View("front"), 0, 90), View("top"));
    ExpectNear(TurnView(View("right"), 90, 0), View("back"));
    ExpectNear(TurnView(TurnView(View("left"), 0, 30), 0, 60), TurnView(View("left"), 0, 90));
    // About the screen's axes, whatever the view before: a yaw keeps every
    // point at its height on the screen, a pitch at its place across.
    const ViewMatrix iso = View("iso"), yawed = TurnView(iso, 70, 0), pitched = TurnView(iso, 0, 25);
    for (const Vector& point : {Vector{1, 0, 0}, Vector{0, 1, 0}, Vector{0.3, -2, 5}}) {
        EXPECT_NEAR(Apply(yawed, point)[1], Apply(iso, point)[1], 1e-12);
        EXPECT_NEAR(Apply(pitched, point)[0], Apply(iso, point)[0], 1e-12);
    }
}

}  // namespace
