// GetPluginInfoW: the identity texts in UTF-16. (The wide forms of the
// exports that take a file's name are made beside the narrow ones.)
#include <cwchar>

#include "core/frame/exports.h"
#include "core/io/wide_text_win32.h"

PRISMO_EXPORT int32_t SUSIE_API GetPluginInfoW(int32_t infoNumber, wchar_t* buffer, int32_t length) {
    if (!buffer || length < 1) return 0;
    try {
        const char* text = IdentityText(infoNumber);
        if (!text) return 0;
        // The texts are code page 932 whatever the system's own (a format
        // name may be Japanese).
        const std::wstring wide = WideFromCp932(text);
        std::wcsncpy(buffer, wide.c_str(), size_t(length));
        buffer[length - 1] = L'\0';
        return int32_t(std::wcslen(buffer));
    } catch (...) {
        return 0;
    }
}
