// Names of files as the tool takes them (UTF-8, from a command line that is
// wide on Windows) and as it hands them on: to the system, and to plug-ins
// through their wide forms where they have them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/io/file_path.h"
#include "core/susie/susie_api.h"

FilePath ToolPath(const std::string& utf8);
std::string Utf8Name(const FilePath& path);
// Opens a file by its UTF-8 name; null when it cannot be opened.
std::FILE* OpenToolFile(const std::string& utf8, const char* mode);
// The whole file, or its first `limit` bytes; false when it cannot be opened.
bool ReadToolFile(const std::string& utf8, std::vector<uint8_t>& bytes, size_t limit = SIZE_MAX);
// False when the whole of it cannot be written; no file is left then.
bool WriteToolFile(const std::string& utf8, const std::string& bytes);
void RemoveToolFile(const std::string& utf8);

// IsSupported and GetPicture of a file named by its UTF-8 name.
int32_t IsSupportedByName(const SusieExports& plugin, const std::string& utf8, SusieWord second);
int32_t GetPictureByName(const SusieExports& plugin, const std::string& utf8, SusieHandle* header,
                         SusieHandle* pixels);
