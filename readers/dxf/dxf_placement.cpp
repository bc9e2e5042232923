#include "readers/dxf/dxf_placement.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

DxfVector Cross(const DxfVector& a, const DxfVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

DxfVector Normalized(const DxfVector& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 && std::isfinite(length) ? DxfVector{v.x / length, v.y / length, v.z / length} : DxfVector{0, 0, 1};
}

DxfVector Translation(const DxfPlacement& placement) { return {placement.m[3], placement.m[7], placement.m[11]}; }

}  // namespace

Point3f DxfPlacement::Apply(const Point3f& p) const {
    const auto row = [&](int r) { return m[4 * r] * p.x + m[4 * r + 1] * p.y + m[4 * r + 2] * p.z + m[4 * r + 3]; };
    return {float(row(0)), float(row(1)), float(row(2))};
}

DxfVector DxfPlacement::Turn(const DxfVector& v) const {
    const auto row = [&](int r) { return m[4 * r] * v.x + m[4 * r + 1] * v.y + m[4 * r + 2] * v.z; };
    return {row(0), row(1), row(2)};
}

DxfPlacement DxfPlacement::After(const DxfPlacement& inner) const {
    DxfPlacement out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = c == 3 ? m[4 * r + 3] : 0;
            for (int k = 0; k < 3; ++k) sum += m[4 * r + k] * inner.m[4 * k + c];
            out.m[4 * r + c] = sum;
        }
    }
    return out;
}

std::array<DxfVector, 3> ArbitraryAxes(DxfVector extrusion) {
    const DxfVector n = Normalized(extrusion);
    // Near the world z axis the x axis is taken from the world y axis.
    constexpr double kNear = 1.0 / 64;
    const DxfVector worldAxis = std::fabs(n.x) < kNear && std::fabs(n.y) < kNear ? DxfVector{0, 1, 0} : DxfVector{0, 0, 1};
    const DxfVector ax = Normalized(Cross(worldAxis, n));
    const DxfVector ay = Normalized(Cross(n, ax));
    return {ax, ay, n};
}

DxfPlacement PlaceInsertCell(const DxfInsertGeometry& insert, double columnOffset, double rowOffset) {
    const double angle = insert.rotationDegrees * kPi / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    const DxfVector& k = insert.scale;
    const DxfVector& b = insert.basePoint;
    // In the insert's object coordinates: q = insertion + R (S (p - base) + cell).
    const double local[12] = {
        c * k.x, -s * k.y, 0,   insert.insertion.x + c * (columnOffset - k.x * b.x) - s * (rowOffset - k.y * b.y),
        s * k.x, c * k.y,  0,   insert.insertion.y + s * (columnOffset - k.x * b.x) + c * (rowOffset - k.y * b.y),
        0,       0,        k.z, insert.insertion.z - k.z * b.z,
    };
    const std::array<DxfVector, 3> axes = ArbitraryAxes(insert.extrusion);
    DxfPlacement placement;
    // World = local x along ax, y along ay, z along the extrusion.
    for (int r = 0; r < 3; ++r) {
        const double ax[3] = {axes[0].x, axes[0].y, axes[0].z};
        const double ay[3] = {axes[1].x, axes[1].y, axes[1].z};
        const double az[3] = {axes[2].x, axes[2].y, axes[2].z};
        for (int col = 0; col < 4; ++col) {
            placement.m[4 * r + col] = ax[r] * local[col] + ay[r] * local[4 + col] + az[r] * local[8 + col];
        }
    }
    return placement;
}

DxfInsertCells::DxfInsertCells(const DxfInsertGeometry& insert, double columnSpacing, double rowSpacing)
    : first_(PlaceInsertCell(insert, 0, 0)) {
    const DxfVector origin = Translation(first_);
    const DxfVector column = Translation(PlaceInsertCell(insert, columnSpacing, 0));
    const DxfVector row = Translation(PlaceInsertCell(insert, 0, rowSpacing));
    columnStep_ = {column.x - origin.x, column.y - origin.y, column.z - origin.z};
    rowStep_ = {row.x - origin.x, row.y - origin.y, row.z - origin.z};
}

DxfPlacement DxfInsertCells::Cell(uint64_t column, uint64_t row) const {
    DxfPlacement cell = first_;
    const double c = double(column), r = double(row);
    cell.m[3] += c * columnStep_.x + r * rowStep_.x;
    cell.m[7] += c * columnStep_.y + r * rowStep_.y;
    cell.m[11] += c * columnStep_.z + r * rowStep_.z;
    return cell;
}

DxfInsertCells DxfInsertCells::Within(const DxfPlacement& outer) const {
    DxfInsertCells placed;
    placed.first_ = outer.After(first_);
    placed.columnStep_ = outer.Turn(columnStep_);
    placed.rowStep_ = outer.Turn(rowStep_);
    return placed;
}
