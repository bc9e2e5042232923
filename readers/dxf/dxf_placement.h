// Where an INSERT puts its block: the block's points, taken relative to its
// base point, scaled, turned about the insert's z axis, moved to the
// insertion point (one copy per cell of a column and row array), all in the
// insert's object coordinate system, which its extrusion direction gives.
#pragma once

#include <array>

#include "core/model/model_geometry.h"

struct DxfVector {
    double x = 0, y = 0, z = 0;
};

// An affine map: the first three columns turn and scale, the last moves.
struct DxfPlacement {
    std::array<double, 12> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};  // rows of (a b c d)

    Point3f Apply(const Point3f& p) const;
    // A direction turned and scaled, not moved.
    DxfVector Turn(const DxfVector& v) const;
    // This placement after `inner`: a point is placed by `inner` first.
    DxfPlacement After(const DxfPlacement& inner) const;
};

struct DxfInsertGeometry {
    DxfVector basePoint;  // of the block
    DxfVector insertion{0, 0, 0};
    DxfVector scale{1, 1, 1};
    double rotationDegrees = 0;
    DxfVector extrusion{0, 0, 1};
};

// The placement of the cell at (column, row) of the insert's array; spacing
// runs along the insert's turned x and y axes and is not scaled.
DxfPlacement PlaceInsertCell(const DxfInsertGeometry& insert, double columnOffset, double rowOffset);

// The placements of all cells of an insert's array: the first cell's moved
// by whole column and row steps, so that the turn is worked out once.
class DxfInsertCells {
public:
    DxfInsertCells(const DxfInsertGeometry& insert, double columnSpacing, double rowSpacing);
    DxfPlacement Cell(uint64_t column, uint64_t row) const;
    // The cells of an insert nested in a block that `outer` places: cell by
    // cell, outer.After(Cell(column, row)).
    DxfInsertCells Within(const DxfPlacement& outer) const;

private:
    DxfInsertCells() = default;

    DxfPlacement first_;
    DxfVector columnStep_, rowStep_;
};

// The object coordinate system's axes for an extrusion direction, by the
// arbitrary axis rule; a zero direction counts as +z.
std::array<DxfVector, 3> ArbitraryAxes(DxfVector extrusion);
