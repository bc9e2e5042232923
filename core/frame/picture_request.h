// A picture request, from the input to the two handles handed to the host,
// whichever entry point (narrow or wide) it came through.
#pragma once

#include "core/io/byte_input.h"
#include "core/io/file_path.h"
#include "core/susie/susie_api.h"

struct PictureRequest {
    bool fromFile = false;
    FilePath path;   // in file mode; empty when the host named none
    ByteSpan image;  // in memory mode
    SusieHandle* headerSlot = nullptr;
    SusieHandle* pixelSlot = nullptr;
    SusieProgress progress = nullptr;
    SusieLength progressDatum = 0;
};

// GetPicture's arguments as a request: with any of the low three flag bits
// set, `source` is a memory image of `length` bytes, else a file's name.
template <typename Char>
PictureRequest MakePictureRequest(const Char* source, SusieLength length, uint32_t flags,
                                  SusieHandle* headerSlot, SusieHandle* pixelSlot, SusieProgress progress,
                                  SusieLength datum) {
    PictureRequest request;
    request.fromFile = (flags & kSusieInputMask) == 0;
    if (request.fromFile) {
        request.path = HostPath(source);
    } else if (source && length > 0) {
        request.image = ByteSpan(reinterpret_cast<const uint8_t*>(source), size_t(length));
    }
    request.headerSlot = headerSlot;
    request.pixelSlot = pixelSlot;
    request.progress = progress;
    request.progressDatum = datum;
    return request;
}

// GetPicture's result. Every path leaves no model behind, and nothing throws
// into the host.
SusieResult RunPictureRequest(const PictureRequest& request) noexcept;

// GetPicture of either entry point.
template <typename Char>
SusieResult AnswerPictureRequest(const Char* source, SusieLength length, uint32_t flags, SusieHandle* headerSlot,
                             SusieHandle* pixelSlot, SusieProgress progress, SusieLength datum) noexcept {
    try {
        return RunPictureRequest(
            MakePictureRequest(source, length, flags, headerSlot, pixelSlot, progress, datum));
    } catch (...) {  // no memory even for the file's name
        return kSusieNoMemory;
    }
}
