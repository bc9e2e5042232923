// The wide forms of the exports: paths in UTF-16, so that files whose names
// no code page holds open; identity texts in UTF-16 too. Memory images and
// results are exactly those of the narrow forms.
#include <cwchar>

#include "core/frame/exports.h"
#include "core/frame/picture_request.h"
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

PRISMO_EXPORT int32_t SUSIE_API IsSupportedW(const wchar_t* fileName, SusieWord second) {
    try {
        return RecognizeFile(HostPath(fileName), second);
    } catch (...) {
        return 0;
    }
}

PRISMO_EXPORT int32_t SUSIE_API GetPictureInfoW(const wchar_t*, SusieLength, uint32_t, SusiePictureInfo* info) {
    return FillPictureInfo(info);
}

PRISMO_EXPORT int32_t SUSIE_API GetPictureW(const wchar_t* source, SusieLength length, uint32_t flags,
                                            SusieHandle* headerSlot, SusieHandle* pixelSlot,
                                            SusieProgress progress, SusieLength datum) {
    return AnswerPictureRequest(source, length, flags, headerSlot, pixelSlot, progress, datum);
}

PRISMO_EXPORT int32_t SUSIE_API GetPreviewW(const wchar_t*, SusieLength, uint32_t, SusieHandle*, SusieHandle*,
                                            SusieProgress, SusieLength) {
    return kSusieNotImplemented;
}
