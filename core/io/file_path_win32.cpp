#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cwctype>

#include "core/io/file_path.h"
#include "core/io/text_input.h"
#include "core/io/wide_text_win32.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// CON, PRN, AUX, NUL, COM0-9, LPT0-9 (and the superscript digits), CONIN$ and
// CONOUT$ name devices in every folder, whatever extension follows, and
// trailing blanks and dots are ignored.
bool IsDeviceName(const FilePath& part) {
    std::wstring base = part.substr(0, part.find(L'.'));
    while (!base.empty() && (base.back() == L' ' || base.back() == L'.')) base.pop_back();
    for (wchar_t& c : base) c = wchar_t(std::towupper(c));
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
        base == L"CONOUT$") {
        return true;
    }
    const bool numbered = base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT"));
    const wchar_t digit = numbered ? base[3] : 0;
    return numbered && ((digit >= L'0' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3);
}

}  // namespace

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

FilePath PathFromFileText(std::string_view text) {
    const std::wstring utf8 = WideFromCodePage(text, CP_UTF8, MB_ERR_INVALID_CHARS);
    return utf8.empty() ? WideFromCodePage(text, CP_ACP) : utf8;
}

FilePath FolderOf(const FilePath& path) {
    const size_t last = path.find_last_of(L"\\/");
    if (last != FilePath::npos) return path.substr(0, last + 1);
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : FilePath();
}

bool IsPlainNamePart(const FilePath& part) {
    if (part.empty() || IsDeviceName(part)) return false;
    // A colon would name a drive or an alternate data stream.
    return std::none_of(part.begin(), part.end(), [](wchar_t c) { return c < 32 || std::wcschr(L"<>:\"|?*", c); });
}

bool IsNetworkOrDevicePath(const FilePath& path) {
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return false;
    // Only \\?\X:\..., a local drive's long form, stays on this machine.
    const bool longLocal = path.size() >= 7 && path[2] == L'?' && IsSeparator(path[3]) && std::iswalpha(path[4]) &&
                           path[5] == L':' && IsSeparator(path[6]);
    return !longLocal;
}

bool ReadRegularFile(const FilePath& path, size_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        return false;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    // A disk file once open: a pipe or a character device is not read.
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
    if (regular) {
        bytes.resize(size_t(std::min<uint64_t>(uint64_t(size.QuadPart), limit)));
        size_t filled = 0;
        while (filled < bytes.size()) {
            DWORD got = 0;
            const DWORD ask = DWORD(std::min<size_t>(bytes.size() - filled, size_t(1) << 20));
            if (!ReadFile(file, bytes.data() + filled, ask, &got, nullptr) || got == 0) break;
            filled += got;
        }
        bytes.resize(filled);
    }
    CloseHandle(file);
    return regular;
}
