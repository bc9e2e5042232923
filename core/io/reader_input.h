// What a reader is given: the input of a picture request, or the head of a
// file for recognition.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "core/io/byte_input.h"
#include "core/io/read_progress.h"

// Fills `bytes` with the file that a model names beside itself (an OBJ's
// material library); false, with `bytes` empty, when there is none to read.
using SiblingReader = std::function<bool(std::string_view name, std::vector<uint8_t>& bytes)>;

// In file mode `bytes` holds the whole file, unless the plug-in streams the
// open `file` itself; `fromFile` tells the two forms apart where a format
// defines them to read differently (a last line without a line end, say).
struct InputSource {
    std::FILE* file = nullptr;  // in file mode, for a plug-in that streams it; else null
    ByteSpan bytes;
    bool fromFile = false;
    // Set when `bytes` are a mapped file: lets a reader that goes through
    // them once drop the pages it has passed from memory (they are read
    // again from the file should the reader come back to them).
    void (*forgetBytes)(ByteSpan passed) = nullptr;
    ReadProgress* progress = nullptr;  // null: nobody asked
    // Set in file mode (see core/io/sibling_file.h); a memory image has no
    // folder, so nothing beside it is read.
    SiblingReader readSibling = nullptr;

    // Forgets the bytes before `position` (a reader calls this now and then).
    void ForgetBefore(size_t position) const {
        if (forgetBytes) forgetBytes(bytes.first(position));
    }
    // The reader has passed `position` bytes of its input (of `bytes`, or of
    // `file`); may throw ReadCancelled.
    void Passed(uint64_t position) const {
        if (progress) progress->Passed(position);
    }
    // The same, by where in `bytes` the reader is.
    void PassedAt(const uint8_t* at) const {
        if (progress) progress->Passed(uint64_t(at - bytes.data()));
    }
    // The file `name` beside the input, through `readSibling`.
    bool ReadSibling(std::string_view name, std::vector<uint8_t>& bytes) const {
        bytes.clear();
        return readSibling && readSibling(name, bytes);
    }
};

// The head that recognition examines: bytes from the host's buffer, or the
// first bytes of the file, read as the plug-in asks.
struct RecognitionInput {
    ByteSpan head;
    bool fromFile = false;
};
