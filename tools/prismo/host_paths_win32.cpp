#include <windows.h>

#include "tools/prismo/host_paths.h"

namespace {

// For plug-ins without the wide forms: the name as the system code page
// spells it, which holds only some names.
std::string AnsiName(const std::wstring& wide) {
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string ansi(size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), length, nullptr, nullptr);
    ansi.resize(size_t(length - 1));
    return ansi;
}

}  // namespace

FilePath ToolPath(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (length <= 1) return {};
    FilePath wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    wide.resize(size_t(length - 1));
    return wide;
}

std::string Utf8Name(const FilePath& path) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(size_t(length - 1));
    return utf8;
}

std::FILE* OpenToolFile(const std::string& utf8, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(ToolPath(utf8).c_str(), wideMode.c_str());
}

int32_t IsSupportedByName(const SusieExports& plugin, const std::string& utf8, SusieWord second) {
    if (plugin.HasWideForms()) return plugin.IsSupportedW(ToolPath(utf8).c_str(), second);
    return plugin.IsSupported(AnsiName(ToolPath(utf8)).c_str(), second);
}

int32_t GetPictureByName(const SusieExports& plugin, const std::string& utf8, SusieHandle* header,
                         SusieHandle* pixels) {
    if (plugin.HasWideForms()) return plugin.GetPictureW(ToolPath(utf8).c_str(), 0, 0, header, pixels, nullptr, 0);
    return plugin.GetPicture(AnsiName(ToolPath(utf8)).c_str(), 0, 0, header, pixels, nullptr, 0);
}
