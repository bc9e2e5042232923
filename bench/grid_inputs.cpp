// The large inputs the benchmarks share: surfaces of about a million
// triangles over half a million vertices, generated once and cached.
#include "bench/grid_inputs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "bench/bench_support.h"

namespace {

constexpr int kFieldSide = 708;  // 708 x 708 vertices: 501,264 vertices, 998,818 triangles
constexpr int kScanSide = 708;   // 501,264 vertices, 999,698 triangles

constexpr int kMaterialBands = 8;
constexpr char kFieldLibrary[] = "heightfield_coloured.mtl";

// `materialBands` > 0 names a material before each band of rows.
std::string HeightFieldObj(int materialBands) {
    std::string text;
    text.reserve(48u << 20);
    char line[96];
    if (materialBands > 0) text += std::string("mtllib ") + kFieldLibrary + "\n";
    for (int j = 0; j < kFieldSide; ++j) {
        for (int i = 0; i < kFieldSide; ++i) {
            const double x = i / double(kFieldSide - 1) * 2 - 1, z = j / double(kFieldSide - 1) * 2 - 1;
            const double y = 0.2 * std::sin(5 * x) * std::cos(4 * z);
            text.append(line, size_t(std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x, y, z)));
        }
    }
    const int rowsPerBand = materialBands > 0 ? (kFieldSide - 1 + materialBands - 1) / materialBands : 0;
    for (int j = 0; j + 1 < kFieldSide; ++j) {
        if (rowsPerBand > 0 && j % rowsPerBand == 0) {
            text.append(line, size_t(std::snprintf(line, sizeof line, "usemtl band%d\n", j / rowsPerBand)));
        }
        for (int i = 0; i + 1 < kFieldSide; ++i) {
            const int a = j * kFieldSide + i + 1, b = a + 1, c = a + kFieldSide + 1, d = a + kFieldSide;
            text.append(line, size_t(std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, d, c, a, c, b)));
        }
    }
    return text;
}

std::string FieldLibrary() {
    std::string text;
    char line[96];
    for (int band = 0; band < kMaterialBands; ++band) {
        const float shade = band / float(kMaterialBands - 1);
        text.append(line, size_t(std::snprintf(line, sizeof line, "newmtl band%d\nKd %.3f 0.5 %.3f\n", band, shade,
                                                1 - shade)));
    }
    return text;
}

std::string ScanHeader(const char* storage, bool coloured = false) {
    const int triangles = 2 * (kScanSide - 1) * (kScanSide - 1);
    return std::string("ply\nformat ") + storage + " 1.0\ncomment generated wavy surface\nelement vertex " +
           std::to_string(kScanSide * kScanSide) + "\nproperty float x\nproperty float y\nproperty float z\n" +
           (coloured ? "property uchar red\nproperty uchar green\nproperty uchar blue\n" : "") + "element face " +
           std::to_string(triangles) + "\nproperty list uchar int vertex_indices\nend_header\n";
}

float Height(int row, int column) { return 0.05f * std::sin(row * 0.05f) * std::cos(column * 0.07f); }

template <typename OnVertex, typename OnTriangle>
void WalkScan(OnVertex onVertex, OnTriangle onTriangle) {
    for (int row = 0; row < kScanSide; ++row) {
        for (int column = 0; column < kScanSide; ++column) onVertex(column / float(kScanSide), row / float(kScanSide), Height(row, column));
    }
    for (int row = 0; row + 1 < kScanSide; ++row) {
        for (int column = 0; column + 1 < kScanSide; ++column) {
            const int corner = row * kScanSide + column;
            onTriangle(corner, corner + 1, corner + kScanSide);
            onTriangle(corner + 1, corner + kScanSide + 1, corner + kScanSide);
        }
    }
}

template <typename T>
void Append(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof raw);
    out.append(raw, sizeof raw);
}

std::string BinaryScan() {
    std::string out = ScanHeader("binary_little_endian");
    WalkScan([&](float x, float y, float z) { Append(out, x), Append(out, y), Append(out, z); },
             [&](int32_t a, int32_t b, int32_t c) { Append(out, uint8_t(3)), Append(out, a), Append(out, b), Append(out, c); });
    return out;
}

std::string ColouredScan() {
    std::string out = ScanHeader("binary_little_endian", true);
    WalkScan(
        [&](float x, float y, float z) {
            Append(out, x), Append(out, y), Append(out, z);
            Append(out, uint8_t(x * 255)), Append(out, uint8_t(128)), Append(out, uint8_t(y * 255));
        },
        [&](int32_t a, int32_t b, int32_t c) { Append(out, uint8_t(3)), Append(out, a), Append(out, b), Append(out, c); });
    return out;
}

std::string AsciiScan() {
    std::string out = ScanHeader("ascii");
    char line[96];
    WalkScan([&](float x, float y, float z) { out.append(line, size_t(std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", x, y, z))); },
             [&](int32_t a, int32_t b, int32_t c) { out.append(line, size_t(std::snprintf(line, sizeof line, "3 %d %d %d\n", a, b, c))); });
    return out;
}

}  // namespace

std::string HeightFieldObjPath() {
    return CachedInput("heightfield.obj", [] { return HeightFieldObj(0); });
}

std::string ColouredHeightFieldObjPath() {
    CachedInput(kFieldLibrary, FieldLibrary);
    return CachedInput("heightfield_coloured.obj", [] { return HeightFieldObj(kMaterialBands); });
}
std::string BinaryScanPath() { return CachedInput("scan_1m_binary_le.ply", BinaryScan); }
std::string AsciiScanPath() { return CachedInput("scan_1m_ascii.ply", AsciiScan); }
std::string ColouredScanPath() { return CachedInput("scan_1m_coloured.ply", ColouredScan); }
