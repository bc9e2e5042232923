#include <windows.h>

#include "core/io/wide_text_win32.h"
#include "tools/prismo/host_paths.h"

namespace {

std::string Narrow(const std::wstring& wide, UINT codePage) {
    const int length = WideCharToMultiByte(codePage, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(size_t(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(size_t(length - 1));
    return narrow;
}

// For plug-ins without the wide forms: the name as the system code page
// spells it, which holds only some names.
std::string AnsiName(const std::wstring& wide) { return Narrow(wide, CP_ACP); }

}  // namespace

FilePath ToolPath(const std::string& utf8) { return WideFromCodePage(utf8, CP_UTF8); }

std::string Utf8Name(const FilePath& path) { return Narrow(path, CP_UTF8); }

std::FILE* OpenToolFile(const std::string& utf8, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(ToolPath(utf8).c_str(), wideMode.c_str());
}

void RemoveToolFile(const std::string& utf8) { _wremove(ToolPath(utf8).c_str()); }

int32_t IsSupportedByName(const SusieExports& plugin, const std::string& utf8, SusieWord second) {
    if (plugin.HasWideForms()) return plugin.IsSupportedW(ToolPath(utf8).c_str(), second);
    return plugin.IsSupported(AnsiName(ToolPath(utf8)).c_str(), second);
}

int32_t GetPictureByName(const SusieExports& plugin, const std::string& utf8, SusieHandle* header,
                         SusieHandle* pixels) {
    if (plugin.HasWideForms()) return plugin.GetPictureW(ToolPath(utf8).c_str(), 0, 0, header, pixels, nullptr, 0);
    return plugin.GetPicture(AnsiName(ToolPath(utf8)).c_str(), 0, 0, header, pixels, nullptr, 0);
}
