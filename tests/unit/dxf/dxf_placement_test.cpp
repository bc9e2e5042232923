#include "readers/dxf/dxf_placement.h"

#include "tests/support/test_support.h"

namespace {

void ExpectPoint(const Point3f& actual, const Point3f& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

TEST(DxfPlacement, InsertsMoveScaleTurnAndRepeat) {
    DxfInsertGeometry moved;
    moved.basePoint = {1, 1, 0};
    moved.insertion = {10, 20, 30};
    ExpectPoint(PlaceInsertCell(moved, 0, 0).Apply({2, 1, 0}), {11, 20, 30}, "base point to insertion point");

    DxfInsertGeometry turned;
    turned.rotationDegrees = 90;
    turned.scale = {2, 3, 4};
    ExpectPoint(PlaceInsertCell(turned, 0, 0).Apply({1, 1, 1}), {-3, 2, 4}, "scaled, then turned about z");
    // Array cells lie along the turned axes and are not scaled.
    ExpectPoint(PlaceInsertCell(turned, 5, 7).Apply({0, 0, 0}), {-7, 5, 0}, "cell (5, 7) of the array");
}

// The arbitrary axis rule: near the world z axis, x comes from world y.
TEST(DxfPlacement, ExtrusionDirections) {
    const struct {
        const char* name;
        DxfVector extrusion;
        Point3f x, y, z;  // where the object's axes land
    } cases[] = {
        {"up", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"down mirrors x", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"along world x", {3, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"zero counts as up", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        DxfInsertGeometry insert;
        insert.extrusion = c.extrusion;
        const DxfPlacement placement = PlaceInsertCell(insert, 0, 0);
        ExpectPoint(placement.Apply({1, 0, 0}), c.x, c.name);
        ExpectPoint(placement.Apply({0, 1, 0}), c.y, c.name);
        ExpectPoint(placement.Apply({0, 0, 1}), c.z, c.name);
    }
}

TEST(DxfPlacement, NestedInsertsCompose) {
    DxfInsertGeometry inner, outer;
    inner.insertion = {1, 0, 0};
    outer.rotationDegrees = 90;
    outer.insertion = {0, 0, 5};
    const DxfPlacement both = PlaceInsertCell(outer, 0, 0).After(PlaceInsertCell(inner, 0, 0));
    ExpectPoint(both.Apply({1, 0, 0}), {0, 2, 5}, "inner first, then outer");
}

// Cells stepped from the first are the cells placed one by one, also inside
// an outer insert.
TEST(DxfPlacement, ArrayCellsStepFromTheFirst) {
    DxfInsertGeometry insert;
    insert.basePoint = {1, 2, 3};
    insert.insertion = {-4, 5, 6};
    insert.scale = {2, 0.5, 3};
    insert.rotationDegrees = 33;
    insert.extrusion = {1, 2, 2};
    DxfInsertGeometry outer;
    outer.insertion = {3, 0, 1};
    outer.rotationDegrees = -70;
    outer.extrusion = {0, 1, 0};
    const DxfPlacement outerPlacement = PlaceInsertCell(outer, 0, 0);
    const DxfInsertCells cells(insert, 1.5, -2.5);
    const DxfInsertCells nested = cells.Within(outerPlacement);
    for (uint64_t column : {0, 1, 7}) {
        for (uint64_t row : {0, 3}) {
            const DxfPlacement one = PlaceInsertCell(insert, 1.5 * double(column), -2.5 * double(row));
            const DxfPlacement both = outerPlacement.After(one);
            for (int k = 0; k < 12; ++k) {
                EXPECT_NEAR(cells.Cell(column, row).m[k], one.m[k], 1e-9) << column << ", " << row;
                EXPECT_NEAR(nested.Cell(column, row).m[k], both.m[k], 1e-9) << column << ", " << row << " nested";
            }
        }
    }
}

}  // namespace
