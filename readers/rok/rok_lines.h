// The lines of a .rok file: ended by CR or LF (each alone), at most 127
// characters kept; file and memory image read alike.
#pragma once

#include <string_view>

#include "core/io/byte_input.h"
#include "core/io/read_progress.h"

class RokLineReader {
public:
    // `progress`, when set, is told the position of every line read.
    explicit RokLineReader(ByteSpan bytes, ReadProgress* progress = nullptr)
        : text_(reinterpret_cast<const char*>(bytes.data())), size_(bytes.size()), progress_(progress) {}

    // False at the end of the input. Characters of a line beyond the 127th
    // are passed over with it.
    bool Next(std::string_view& line);

private:
    const char* text_;
    size_t size_;
    ReadProgress* progress_;
    size_t position_ = 0;
};
