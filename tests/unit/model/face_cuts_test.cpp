// Concave faces are filled as their outlines say: the cut triangles cover
// exactly the face's area, and the picture equals that of the same shape
// built from triangles by hand.
#include "core/model/face_cuts.h"

#include <cmath>

#include "core/model/view_fitting.h"
#include "core/render/render_picture.h"
#include "readers/obj/obj_reader.h"
#include "tests/support/test_support.h"

namespace {

using Outline = std::vector<std::pair<float, float>>;
using Triangles = std::vector<std::array<std::pair<float, float>, 3>>;

struct Shape {
    const char* name;
    Outline outline;      // counter-clockwise, in the z = 0 plane
    Triangles byHand;     // the same area, cut another way
};

// Rectangles as two triangles each.
Triangles Boxes(std::initializer_list<std::array<float, 4>> boxes) {
    Triangles triangles;
    for (const auto& [x0, y0, x1, y1] : boxes) {
        triangles.push_back({{{x0, y0}, {x1, y0}, {x1, y1}}});
        triangles.push_back({{{x0, y0}, {x1, y1}, {x0, y1}}});
    }
    return triangles;
}

// A star is seen whole from its centre: the fan from there covers it.
Shape Star() {
    Shape star{"star", {}, {}};
    for (int k = 0; k < 10; ++k) {
        const double angle = 0.3 + k * 3.14159265358979 / 5, radius = k % 2 ? 0.4 : 1.0;
        star.outline.push_back({float(radius * std::cos(angle)), float(radius * std::sin(angle))});
    }
    for (size_t k = 0; k < star.outline.size(); ++k) {
        star.byHand.push_back({{{0, 0}, star.outline[k], star.outline[(k + 1) % star.outline.size()]}});
    }
    return star;
}

std::vector<Shape> Shapes() {
    return {
        {"U", {{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}},
         Boxes({{-1, -1, 1, -0.5f}, {-1, -0.5f, -0.5f, 1}, {0.5f, -0.5f, 1, 1}})},
        {"L", {{-1, -1}, {1, -1}, {1, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}},
         Boxes({{-1, -1, 1, -0.5f}, {-1, -0.5f, -0.5f, 1}})},
        Star(),
        {"comb", {{-1, -1}, {1, -1}, {1, 1}, {0.6f, 1}, {0.6f, 0}, {0.2f, 0}, {0.2f, 1}, {-0.2f, 1}, {-0.2f, 0},
                  {-0.6f, 0}, {-0.6f, 1}, {-1, 1}},
         Boxes({{-1, -1, 1, 0}, {-1, 0, -0.6f, 1}, {-0.2f, 0, 0.2f, 1}, {0.6f, 0, 1, 1}})},
        // A square ring, its hole joined to the outside by a cut whose two
        // sides share their corners.
        {"ring", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, 0}, {-0.5f, 0}, {-0.5f, 0.5f}, {0.5f, 0.5f},
                  {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0}, {-1, 0}},
         Boxes({{-1, -1, 1, -0.5f}, {-1, 0.5f, 1, 1}, {-1, -0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 1, 0.5f}})},
    };
}

ModelGeometry OutlineModel(const Outline& outline, bool clockwise = false) {
    ModelGeometry model;
    std::vector<int32_t> corners;
    for (const auto& [x, y] : outline) {
        corners.push_back(model.VertexCount());
        AppendVertex(model, {x, y, 0});
    }
    if (clockwise) std::reverse(corners.begin(), corners.end());
    AppendFace(model, corners, -1);
    return model;
}

ModelGeometry TriangleModel(const Triangles& triangles) {
    ModelGeometry model;
    for (const auto& triangle : triangles) {
        const int32_t first = model.VertexCount();
        for (const auto& [x, y] : triangle) AppendVertex(model, {x, y, 0});
        const int32_t corners[] = {first, first + 1, first + 2};
        AppendFace(model, corners, -1);
    }
    return model;
}

double OutlineArea(const Outline& outline) {
    double twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const auto& [x0, y0] = outline[i];
        const auto& [x1, y1] = outline[(i + 1) % outline.size()];
        twice += double(x0) * y1 - double(x1) * y0;
    }
    return twice / 2;
}

// Signed areas: a triangle turned the other way would cancel one turned right.
double CutArea(const ModelGeometry& model, const FaceCuts& cuts) {
    double twice = 0;
    for (size_t k = 0; k + 2 < cuts.corners.size(); k += 3) {
        const Point3f &a = model.vertices[cuts.corners[k]], &b = model.vertices[cuts.corners[k + 1]],
                      &c = model.vertices[cuts.corners[k + 2]];
        twice += (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    }
    return twice / 2;
}

std::vector<uint8_t> Picture(ModelGeometry model, int32_t mode = kSolid, const double* view = nullptr) {
    RenderSettings settings;
    ApplyAttachDefaults(settings);
    if (view) std::copy(view, view + 16, settings.viewMatrix);
    settings.width = 121;
    settings.height = 97;
    settings.mode = mode;
    PictureBlocks blocks;
    const ViewFit fit = FitModel(model);
    EXPECT_EQ(RenderPicture(model, fit, settings, blocks), kSusieSuccess);
    const auto* p = static_cast<const uint8_t*>(LockBlock(blocks.pixels));
    std::vector<uint8_t> pixels(p, p + BlockSize(blocks.pixels));
    FreeBlock(blocks.header);
    FreeBlock(blocks.pixels);
    return pixels;
}

TEST(FaceCuts, CutsCoverExactlyTheOutline) {
    for (const Shape& shape : Shapes()) {
        for (bool clockwise : {false, true}) {
            const ModelGeometry model = OutlineModel(shape.outline, clockwise);
            const FaceCuts cuts = CutConcaveFaces(model);
            ASSERT_EQ(cuts.cuts.size(), 1u) << shape.name;
            const double area = OutlineArea(shape.outline);
            EXPECT_NEAR(CutArea(model, cuts), clockwise ? -area : area, 1e-6) << shape.name << " clockwise " << clockwise;
        }
    }
}

TEST(FaceCuts, PictureEqualsTheShapeDrawnAsTriangles) {
    for (const Shape& shape : Shapes()) {
        const std::vector<uint8_t> byHand = Picture(TriangleModel(shape.byHand));
        for (bool clockwise : {false, true}) {
            const std::vector<uint8_t> cut = Picture(OutlineModel(shape.outline, clockwise));
            size_t differing = 0;
            for (size_t i = 0; i < cut.size(); ++i) differing += cut[i] != byHand[i];
            EXPECT_EQ(differing, 0u) << shape.name << " clockwise " << clockwise;
        }
    }
}

TEST(FaceCuts, ConvexAndDegenerateFaces) {
    struct Case {
        const char* name;
        Outline outline;
        size_t cuts;
        size_t corners;
    };
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0, 0},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 0},
        {"square with a corner on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 0},
        {"all on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1, 0},
        {"a repeated corner", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 0},
        // A star drawn in one stroke turns one way all along, yet winds twice.
        {"pentagram", {{1, 0}, {-0.81f, 0.59f}, {0.31f, -0.95f}, {0.31f, 0.95f}, {-0.81f, -0.59f}}, 1, 9},
    };
    for (const Case& c : cases) {
        const FaceCuts cuts = CutConcaveFaces(OutlineModel(c.outline));
        EXPECT_EQ(cuts.cuts.size(), c.cuts) << c.name;
        EXPECT_EQ(cuts.corners.size(), c.corners) << c.name;
    }
    // A face on one line adds nothing to the picture.
    EXPECT_EQ(Picture(OutlineModel({{0, 0}, {1, 1}, {2, 2}, {3, 3}})), Picture(OutlineModel({{0, 0}, {1, 1}, {2, 2}})));
}

// Outline modes draw the face's own edges, not the cuts.
TEST(FaceCuts, OutlinesFollowTheFace) {
    const Shape u = Shapes()[0];
    for (int32_t mode : {kWireframe, kHiddenLine}) {
        const std::vector<uint8_t> outlined = Picture(OutlineModel(u.outline), mode);
        ModelGeometry edges;
        for (const auto& [x, y] : u.outline) AppendVertex(edges, {x, y, 0});
        // Each edge as a face of two corners' worth: a sliver triangle
        // outlines as the edge and its return.
        for (int32_t k = 0; k < int32_t(u.outline.size()); ++k) {
            const int32_t corners[] = {k, (k + 1) % int32_t(u.outline.size()), k};
            AppendFace(edges, corners, -1);
        }
        EXPECT_EQ(outlined, Picture(edges, mode)) << "mode " << mode;
    }
}

// The corpus's ring (one polygon, its hole joined by a cut) lies in an
// x plane: turned a quarter about y it faces the view and shows its hole.
TEST(FaceCuts, CorpusRingShowsItsHole) {
    PRISMO_REQUIRE_CORPUS();
    const ReadOutcome ring = ReadAsMemory(ReadObjModel, ReadFileBytes(CorpusPath("obj/concave_polygon.obj")));
    ASSERT_TRUE(ring.ok);
    const double quarterAboutY[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const std::vector<uint8_t> pixels = Picture(ring.model, kSolid, quarterAboutY);
    const auto at = [&](int32_t x, int32_t y) {
        const size_t offset = size_t(97 - 1 - y) * 364 + size_t(x) * 3;  // rows of 121 pixels, padded
        return std::array<uint8_t, 3>{pixels[offset], pixels[offset + 1], pixels[offset + 2]};
    };
    const std::array<uint8_t, 3> background = {102, 76, 0};
    // A thin ring: drawn on either side of the hole, not across it.
    int left = 0, hole = 0, right = 0;
    for (int32_t x = 0; x < 121; ++x) (x < 40 ? left : x <= 80 ? hole : right) += at(x, 48) != background;
    EXPECT_GT(left, 0);
    EXPECT_EQ(hole, 0);
    EXPECT_GT(right, 0);
}

}  // namespace
