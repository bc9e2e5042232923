#include "tools/prismo/host_paths.h"

FilePath ToolPath(const std::string& utf8) { return utf8; }

std::string Utf8Name(const FilePath& path) { return path; }

std::FILE* OpenToolFile(const std::string& utf8, const char* mode) { return std::fopen(utf8.c_str(), mode); }

void RemoveToolFile(const std::string& utf8) { std::remove(utf8.c_str()); }

int32_t IsSupportedByName(const SusieExports& plugin, const std::string& utf8, SusieWord second) {
    return plugin.IsSupported(utf8.c_str(), second);
}

int32_t GetPictureByName(const SusieExports& plugin, const std::string& utf8, SusieHandle* header,
                         SusieHandle* pixels) {
    return plugin.GetPicture(utf8.c_str(), 0, 0, header, pixels, nullptr, 0);
}
