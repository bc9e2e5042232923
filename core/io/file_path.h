// A file's name as the platform opens it: UTF-16 on Windows, so that a name
// no code page holds still opens through the wide entry points; the bytes of
// the name elsewhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
using PathChar = wchar_t;
constexpr PathChar kPathSeparator = L'\\';
#else
using PathChar = char;
constexpr PathChar kPathSeparator = '/';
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

// A name written inside a file (bytes): on Windows read as UTF-8, or in the
// system code page where it is not valid UTF-8; the bytes themselves elsewhere.
FilePath PathFromFileText(std::string_view text);

// The folder part of a path, up to and with its last separator (on Windows a
// drive-relative "C:name" gives "C:"); empty when the path names none.
FilePath FolderOf(const FilePath& path);

// Whether `part`, one part of a relative name, names an ordinary file: not a
// device (NUL, COM1.txt on Windows) and nothing the file system refuses.
bool IsPlainNamePart(const FilePath& part);

// Whether a path leads off this machine or into a device namespace
// (\\server\share, \\.\, \\?\UNC\ on Windows).
bool IsNetworkOrDevicePath(const FilePath& path);

// The first `limit` bytes of a regular file. False, with nothing read, for a
// folder, a device or a pipe (never opened, so never waited on) and for a
// file that cannot be read.
bool ReadRegularFile(const FilePath& path, size_t limit, std::vector<uint8_t>& bytes);
