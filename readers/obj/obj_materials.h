// Wavefront material libraries (.mtl): each "newmtl" name with the diffuse
// colour of its "Kd" line; everything else of a material is passed over.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/model/model_geometry.h"

using ObjMaterials = std::map<std::string, RgbColor, std::less<>>;

// Adds the library's materials that have a "Kd" colour; a name defined
// again takes its later colour. Never fails: what does not parse is passed
// over.
void ReadMaterialLibrary(std::string_view text, ObjMaterials& materials);

// Whether the line, its leading blanks dropped, is the keyword followed by a
// blank or by nothing.
bool IsKeywordLine(std::string_view line, std::string_view keyword);

// The name after a keyword ("newmtl", "usemtl", ...), its surrounding blanks
// dropped; empty when there is none.
std::string_view NameAfterKeyword(std::string_view line, std::string_view keyword);
