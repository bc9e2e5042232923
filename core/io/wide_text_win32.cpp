#include "core/io/wide_text_win32.h"

#include <windows.h>

std::wstring WideFromCodePage(std::string_view text, unsigned codePage, unsigned long flags) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::wstring WideFromCp932(const std::string& text) { return WideFromCodePage(text, 932); }
