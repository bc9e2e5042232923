// The Susie import plug-in interface ("00IN"), as seen by both sides: the
// plug-ins export these functions, hosts call them. One declaration serves
// both widths: what a 64-bit host passes as pointer-sized is pointer-sized
// here, and the same type is 32 bits in a 32-bit process.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/susie/susie_result.h"

#ifdef _WIN32
#include <windows.h>
#define SUSIE_API __stdcall
using SusieHandle = HANDLE;
using SusieWindow = HWND;
#else
#define SUSIE_API
using SusieHandle = void*;
using SusieWindow = void*;
#endif

// IsSupported's second argument: below 65536 a file handle, else the address
// of the file's head.
using SusieWord = uintptr_t;
inline SusieWord SusieHeadWord(const void* head) { return reinterpret_cast<SusieWord>(head); }

// The lengths of GetPictureInfo, GetPicture and GetPreview, and the datum
// handed back to the progress callback.
using SusieLength = intptr_t;

// Returns non-zero to cancel the request.
using SusieProgress = int32_t(SUSIE_API*)(int32_t done, int32_t total, SusieLength datum);

// The host's picture-info record. 32-bit hosts declare it packed (26 bytes,
// the text handle at 22); 64-bit hosts align the handle (32 bytes, at 24).
#if defined(_WIN32) && !defined(_WIN64)
#pragma pack(push, 1)
#else
#pragma pack(push, 8)
#endif
struct SusiePictureInfo {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    uint16_t horizontalDensity;
    uint16_t verticalDensity;
    int16_t colorDepth;
    SusieHandle textInformation;
};
#pragma pack(pop)
static_assert(sizeof(void*) != 4 || sizeof(SusiePictureInfo) == 26);
static_assert(sizeof(void*) != 8 || sizeof(SusiePictureInfo) == 32);

// Low three bits of GetPicture's flags: zero names a file, anything else a
// memory image.
constexpr uint32_t kSusieInputMask = 7;

// The narrow functions name files in the system's code page, the wide ones
// (suffix W) in UTF-16; memory images are the same for both.
template <typename Char>
struct SusieFunctions {
    using GetPluginInfo = int32_t(SUSIE_API*)(int32_t infoNumber, Char* buffer, int32_t length);
    using IsSupported = int32_t(SUSIE_API*)(const Char* fileName, SusieWord second);
    using GetPictureInfo = int32_t(SUSIE_API*)(const Char* source, SusieLength length, uint32_t flags,
                                               SusiePictureInfo* info);
    using GetPicture = int32_t(SUSIE_API*)(const Char* source, SusieLength length, uint32_t flags,
                                           SusieHandle* header, SusieHandle* pixels, SusieProgress progress,
                                           SusieLength datum);
};
using ConfigurationDlgFunction = int32_t(SUSIE_API*)(SusieWindow parent, int32_t function);

// The exports of a loaded plug-in, as a host holds them: the six every
// plug-in has, and the wide forms where it has them.
struct SusieExports {
    SusieFunctions<char>::GetPluginInfo GetPluginInfo = nullptr;
    SusieFunctions<char>::IsSupported IsSupported = nullptr;
    SusieFunctions<char>::GetPictureInfo GetPictureInfo = nullptr;
    SusieFunctions<char>::GetPicture GetPicture = nullptr;
    SusieFunctions<char>::GetPicture GetPreview = nullptr;
    ConfigurationDlgFunction ConfigurationDlg = nullptr;

    SusieFunctions<wchar_t>::GetPluginInfo GetPluginInfoW = nullptr;
    SusieFunctions<wchar_t>::IsSupported IsSupportedW = nullptr;
    SusieFunctions<wchar_t>::GetPictureInfo GetPictureInfoW = nullptr;
    SusieFunctions<wchar_t>::GetPicture GetPictureW = nullptr;
    SusieFunctions<wchar_t>::GetPicture GetPreviewW = nullptr;

    bool HasWideForms() const {
        return GetPluginInfoW && IsSupportedW && GetPictureInfoW && GetPictureW && GetPreviewW;
    }

    // The identity text of an info number, as GetPluginInfo gives it.
    std::string Info(int32_t number) const {
        char buffer[256] = {};
        const int32_t length = GetPluginInfo(number, buffer, sizeof buffer);
        // A plug-in's count is not trusted beyond the buffer it was given.
        return std::string(buffer, size_t(std::clamp<int32_t>(length, 0, int32_t(sizeof buffer))));
    }

    // Looks each export up with `find(name)` (the platform's symbol lookup,
    // returning an address or null); false when one of the six is missing,
    // and then `missing` names the first. The wide forms are optional.
    template <typename Find>
    bool Bind(Find find, const char** missing = nullptr) {
        bool complete = true;
        const auto bind = [&](auto& slot, const char* name, bool required) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(find(name));
            if (!required) return;
            if (!slot && complete && missing) *missing = name;
            complete = complete && slot;
        };
        bind(GetPluginInfo, "GetPluginInfo", true);
        bind(IsSupported, "IsSupported", true);
        bind(GetPictureInfo, "GetPictureInfo", true);
        bind(GetPicture, "GetPicture", true);
        bind(GetPreview, "GetPreview", true);
        bind(ConfigurationDlg, "ConfigurationDlg", true);
        bind(GetPluginInfoW, "GetPluginInfoW", false);
        bind(IsSupportedW, "IsSupportedW", false);
        bind(GetPictureInfoW, "GetPictureInfoW", false);
        bind(GetPictureW, "GetPictureW", false);
        bind(GetPreviewW, "GetPreviewW", false);
        return complete;
    }
};
