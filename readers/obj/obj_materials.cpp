#include "readers/obj/obj_materials.h"

#include "core/io/text_input.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsCSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
    return text;
}

// "Kd r g b"; "Kd r" stands for a grey. The "spectral" and "xyz" forms give
// no colour.
bool ReadDiffuse(std::string_view rest, RgbColor& color) {
    float values[3];
    size_t count = 0;
    while (count < 3) {
        const size_t used = ParseCFloat(rest, values[count]);
        if (used == 0) break;
        rest.remove_prefix(used);
        ++count;
    }
    if (count == 0) return false;
    color = count == 3 ? RgbColor{values[0], values[1], values[2]} : RgbColor{values[0], values[0], values[0]};
    return true;
}

}  // namespace

bool IsKeywordLine(std::string_view line, std::string_view keyword) {
    line = Trimmed(line);
    // A longer word that begins with the keyword is another keyword.
    return line.starts_with(keyword) && (line.size() == keyword.size() || IsCSpace(line[keyword.size()]));
}

std::string_view NameAfterKeyword(std::string_view line, std::string_view keyword) {
    if (!IsKeywordLine(line, keyword)) return {};
    return Trimmed(Trimmed(line).substr(keyword.size()));
}

void ReadMaterialLibrary(std::string_view text, ObjMaterials& materials) {
    std::string current;
    bool named = false;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with("newmtl")) {
            const std::string_view name = NameAfterKeyword(line, "newmtl");
            named = !name.empty();
            current.assign(name);
        } else if (named && line.starts_with("Kd") && line.size() > 2 && IsCSpace(line[2])) {
            RgbColor color;
            if (ReadDiffuse(line.substr(2), color)) materials.insert_or_assign(current, color);
        }
    }
}
