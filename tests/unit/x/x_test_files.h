// Builds small .x inputs for the tests: text, binary token streams and their
// MSZIP-compressed forms.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "readers/x/x_reader.h"
#include "tests/support/test_support.h"

// Copies the characters byte for byte, with no terminator added.
inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Prepends the 16-character text header and a newline, so XText("Mesh{...}") yields "xof 0303txt
// 0032\nMesh{...}".
inline std::vector<uint8_t> XText(std::string_view body) {
    return Bytes(std::string("xof 0303txt 0032\n").append(body));
}

// The binary token stream, token by token.
class XBinaryWriter {
public:
    // The header is exactly 16 characters. Its last four follow doubleFloats, matching how Floats
    // writes each value.
    explicit XBinaryWriter(bool doubleFloats = false) : doubleFloats_(doubleFloats) {
        const char* header = doubleFloats ? "xof 0303bin 0064" : "xof 0303bin 0032";
        bytes_.assign(header, header + 16);
    }
    // Every token starts with a 16-bit little-endian code. Name writes code 1, then a 32-bit
    // length, then the characters without a terminator.
    XBinaryWriter& Token(uint16_t code) {
        Put16(code);
        return *this;
    }
    XBinaryWriter& Name(std::string_view name) {
        Put16(1);
        Put32(uint32_t(name.size()));
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        return *this;
    }
    // Braces are tokens 10 and 11.
    XBinaryWriter& Open() { return Token(10); }
    XBinaryWriter& Close() { return Token(11); }
    // An integer list is code 6, a 32-bit count, then each value as 32 bits little-endian.
    XBinaryWriter& Integers(std::vector<uint32_t> values) {
        Put16(6);
        Put32(uint32_t(values.size()));
        for (uint32_t v : values) Put32(v);
        return *this;
    }
    // A float list is code 7, a count, then each value. In single mode a value is narrowed to
    // float and written as 4 bytes. In double mode it takes 8 bytes, low word first.
    XBinaryWriter& Floats(std::vector<double> values) {
        Put16(7);
        Put32(uint32_t(values.size()));
        for (double v : values) {
            if (doubleFloats_) {
                uint64_t bits;
                std::memcpy(&bits, &v, 8);
                Put32(uint32_t(bits));
                Put32(uint32_t(bits >> 32));
            } else {
                const float f = float(v);
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                Put32(bits);
            }
        }
        return *this;
    }
    // Appends bytes with no code or count, so a test can place anything in the stream.
    XBinaryWriter& Raw(std::vector<uint8_t> raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    // Little-endian: 0x0102 is written as 02 01. Put32 writes the low half first.
    void Put16(uint16_t v) {
        bytes_.push_back(uint8_t(v));
        bytes_.push_back(uint8_t(v >> 8));
    }
    void Put32(uint32_t v) {
        Put16(uint16_t(v));
        Put16(uint16_t(v >> 16));
    }
    bool doubleFloats_;
    std::vector<uint8_t> bytes_;
};

// The compressed form of an uncompressed .x file: its header with "tzip" or
// "bzip", the stated size (the whole uncompressed file, as writers count it)
// and blocks of at most `blockBytes`, each deflated with the output before it
// as dictionary.
inline std::vector<uint8_t> CompressX(const std::vector<uint8_t>& file, size_t blockBytes = 32768) {
    // Assumes the file has at least its 16-byte header. Bytes 8 to 11 become "bzip" when byte 8 is
    // 'b' and "tzip" otherwise, followed by the total size as 4 little-endian bytes.
    std::vector<uint8_t> out(file.begin(), file.begin() + 16);
    std::memcpy(out.data() + 8, file[8] == 'b' ? "bzip" : "tzip", 4);
    const uint32_t total = uint32_t(file.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(total >> shift));
    // Blocks cover the file after the header, each at most blockBytes long. Windows bits of
    // -MAX_WBITS make raw deflate with no zlib wrapper.
    for (size_t start = 16; start < file.size(); start += blockBytes) {
        const size_t size = std::min(blockBytes, file.size() - start);
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // The dictionary is up to 32768 bytes of the uncompressed file just before the block. The
        // first block (start 16) gets none; with the default size, the second gets 32768.
        const size_t dictionary = std::min<size_t>(start - 16, 32768);
        if (dictionary > 0) deflateSetDictionary(&stream, file.data() + start - dictionary, uInt(dictionary));
        // Room for the worst-case deflate output, plus two bytes for the "CK" mark in front of it.
        std::vector<uint8_t> packed(deflateBound(&stream, uLong(size)) + 2);
        packed[0] = 'C';
        packed[1] = 'K';
        stream.next_in = const_cast<Bytef*>(file.data() + start);
        stream.avail_in = uInt(size);
        stream.next_out = packed.data() + 2;
        stream.avail_out = uInt(packed.size() - 2);
        deflate(&stream, Z_FINISH);
        // avail_out is what deflate left unfilled, so erasing that tail leaves "CK" plus the
        // packed data.
        packed.erase(packed.end() - stream.avail_out, packed.end());
        deflateEnd(&stream);
        // Each block is preceded by two 16-bit little-endian sizes: the uncompressed size, then
        // the packed size including "CK".
        for (uint32_t v : {uint32_t(size), uint32_t(packed.size())}) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

// Runs ReadXModel on the bytes as an in-memory input.
inline ReadOutcome ReadX(const std::vector<uint8_t>& bytes) { return ReadAsMemory(ReadXModel, bytes); }
