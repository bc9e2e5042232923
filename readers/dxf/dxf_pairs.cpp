#include "readers/dxf/dxf_pairs.h"

#include "core/io/text_input.h"

namespace {

constexpr int32_t kFirstLongValueCode = 1000;

// A line is C text: it ends at its first zero byte. The number parsers stop
// there by themselves; a word needs the test.
bool EndsWord(char c) { return c == '\0' || IsCSpace(c); }

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// A group code as writers put it, a few digits after blanks, read without the
// general parser (a code line comes every other line); anything else, a sign
// say, goes to it.
int32_t GroupCode(std::string_view line) {
    constexpr size_t kShortDigits = 5;
    size_t at = 0;
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t first = at;
    int32_t code = 0;
    while (at < line.size() && at - first < kShortDigits && IsAsciiDigit(line[at])) code = code * 10 + (line[at++] - '0');
    const bool shortNumber = at > first && (at == line.size() || !IsAsciiDigit(line[at]));
    return shortNumber ? code : DxfDecimal(line);
}

}  // namespace

bool DxfPairs::ReadCode(int32_t& code) {
    std::string_view line;
    if (!lines_.ReadDxfLine(line)) return false;
    code = GroupCode(line);
    return true;
}

bool DxfPairs::ReadValue(int32_t code, std::string_view& value) {
    if (!lines_.ReadDxfLine(value)) return false;
    if (code >= kFirstLongValueCode) lines_.SkipDxfLineRest();
    return true;
}

bool DxfNameIs(std::string_view value, std::string_view keyword) {
    size_t start = 0;
    while (start < value.size() && IsCSpace(value[start])) ++start;
    size_t end = start;
    while (end < value.size() && !EndsWord(value[end])) ++end;
    if (end - start != keyword.size()) return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        if (UpperAscii(value[start + i]) != keyword[i]) return false;
    }
    return true;
}

void DxfNameKey(std::string_view value, std::string& key) {
    value = value.substr(0, value.find('\0'));
    size_t start = 0, end = value.size();
    while (start < end && IsCSpace(value[start])) ++start;
    while (end > start && IsCSpace(value[end - 1])) --end;
    key.assign(value.substr(start, end - start));
    for (char& c : key) c = UpperAscii(c);
}

bool ConvertDxfFloat(std::string_view value, float& out) { return ParseCFloat(value, out) > 0; }

bool ConvertDxfInt(std::string_view value, int32_t& out) { return ParseCInt(value, out) > 0; }

void TakeDxfFloat(std::string_view value, float& field) {
    float parsed;
    if (ConvertDxfFloat(value, parsed)) field = parsed;
}

void TakeDxfInt(std::string_view value, int32_t& field) {
    int32_t parsed;
    if (ConvertDxfInt(value, parsed)) field = parsed;
}

int32_t DxfDecimal(std::string_view value) {
    int32_t number = 0;
    ParseCInt(value, number);
    return number;
}
