// A file's name as the platform opens it: UTF-16 on Windows, so that a name
// no code page holds still opens through the wide entry points; the bytes of
// the name elsewhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#ifdef _WIN32
using PathChar = wchar_t;
#else
using PathChar = char;
#endif
using FilePath = std::basic_string<PathChar>;

// A name from a narrow entry point, read as the platform's file functions
// read narrow names (on Windows, the ANSI or OEM code page they use); a
// host's null name is an empty one.
FilePath HostPath(const char* name);
#ifdef _WIN32
FilePath HostPath(const wchar_t* name);  // from a wide entry point
#endif

// The name's extension, lower-case, with its dot (".mqo"); empty when the
// last component has none. Characters outside ASCII never match a format's.
std::string LowerPathExtension(const FilePath& path);

// Opens the file for binary reading; null when it cannot be opened.
std::FILE* OpenFileStream(const FilePath& path);
// The size of an open file, leaving its position; 0 when unknown.
uint64_t FileStreamBytes(std::FILE* file);
