#include <windows.h>
#include <io.h>

#include "core/io/file_path.h"
#include "core/io/text_input.h"
#include "core/io/wide_text_win32.h"

FilePath HostPath(const char* name) {
    if (!name) return {};
    // The code page CreateFileA itself would read the name in.
    return WideFromCodePage(name, AreFileApisANSI() ? CP_ACP : CP_OEMCP);
}

FilePath HostPath(const wchar_t* name) { return name ? name : L""; }

std::string LowerPathExtension(const FilePath& path) {
    std::string ascii(path.size(), '?');
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] < 0x80) ascii[i] = char(path[i]);
    }
    return LowerExtension(ascii);
}

std::FILE* OpenFileStream(const FilePath& path) { return _wfopen(path.c_str(), L"rb"); }

uint64_t FileStreamBytes(std::FILE* file) {
    const int64_t size = _filelengthi64(_fileno(file));
    return size > 0 ? uint64_t(size) : 0;
}
