// The large inputs the benchmarks share, generated on first use into the
// benchmark data folder; each returns the file's path.
#pragma once

#include <string>

// OBJ: a height field of 998,818 triangles over 501,264 vertices.
std::string HeightFieldObjPath();
// The same field in bands of eight materials (`usemtl`), their library
// written beside it.
std::string ColouredHeightFieldObjPath();
// PLY: a wavy surface of 999,698 triangles over 501,264 vertices.
std::string BinaryScanPath();
std::string AsciiScanPath();
// The binary surface with a colour (uchar red, green, blue) at each vertex.
std::string ColouredScanPath();
