// Small text helpers shared by the line-based readers.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/io/byte_input.h"

// The C library's isspace in the "C" locale, without its locale lookup.
inline bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What C text mode ("r", "rt") reads from these bytes: every carriage return
// that is followed by a line feed is dropped, so Linux and Windows builds
// read the same text from the same file.
std::string FoldTextMode(ByteSpan bytes);

// The lower-cased extension of a path, dot included ("" when there is none).
std::string LowerExtension(std::string_view path);

// A plain decimal ("-12.375", "+0.5", "3", "5.") at the start of `text`:
// an optional sign, digits with an optional point, no exponent, at most 15
// significant digits; correctly rounded. Returns the characters used, 0 for
// anything else (an exponent, more digits, hexadecimal, inf, nan), which is
// left to the general parsers below.
size_t ParsePlainDecimal(std::string_view text, float& out);

// Parses a C-style floating-point number ("%g" of scanf: leading white space,
// sign, decimal or hexadecimal digits, exponent, inf, nan) at the start of
// `text`. Returns the number of characters used, 0 when there is no number.
size_t ParseCFloat(std::string_view text, float& out);
size_t ParseCDouble(std::string_view text, double& out);

// atoi/strtol-like: optional white space and sign, then decimal digits.
// Returns the number of characters used, 0 when no digit was found (out = 0).
// Values beyond the range saturate, as strtol's do at its limits.
// ParseCInt64 is defined here so that the readers' loops over millions of
// numbers inline it.
size_t ParseCInt(std::string_view text, int32_t& out);
inline size_t ParseCInt64(std::string_view text, int64_t& out) {
    out = 0;
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !IsAsciiDigit(text[i])) return 0;
    // Past 2^63 the magnitude stays there: beyond every int64 but the lowest.
    constexpr uint64_t kSaturated = uint64_t(1) << 63;
    uint64_t magnitude = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        magnitude = magnitude <= kSaturated / 10 ? magnitude * 10 + uint64_t(text[i] - '0') : kSaturated;
    }
    if (negative) {
        out = magnitude >= kSaturated ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    } else {
        out = magnitude >= kSaturated ? std::numeric_limits<int64_t>::max() : int64_t(magnitude);
    }
    return i;
}

