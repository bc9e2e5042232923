// Narrow text shown or used through the wide Win32 calls.
#pragma once

#include <string>
#include <string_view>

// The text read in the given code page; empty when it cannot be converted
// (with MB_ERR_INVALID_CHARS among the flags, also when it is not valid there).
std::wstring WideFromCodePage(std::string_view text, unsigned codePage, unsigned long flags = 0);

// Texts stored as code page 932 bytes, so that they read right whatever the
// system's code page.
std::wstring WideFromCp932(const std::string& text);
