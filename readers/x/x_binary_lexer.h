// Tokens of the binary form of a .x body: 2-byte token codes, some followed
// by their data (a name's characters, a number list).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/io/byte_input.h"
#include "readers/x/x_token.h"

class XBinaryLexer {
public:
    XBinaryLexer(ByteSpan body, bool doubleFloats) : body_(body), doubleFloats_(doubleFloats) {}

    // A number list that is being read counts as one Number token.
    XToken Peek();
    bool Take(XToken kind);
    bool TakeName(std::string_view& name);
    // The next number of the current list, or of the next integer token or list.
    bool ReadUint(uint32_t& value) { return listLeft_ > 0 ? ReadListEntry(value) : ReadFromNextToken(value); }
    bool ReadFloat(float& value) { return listLeft_ > 0 ? ReadListEntry(value) : ReadFromNextToken(value); }
    // Skips one token with its data; the rest of a list being read is one token.
    void SkipToken();
    size_t RemainingBytes() const { return body_.size() - position_; }

private:
    struct Token {
        uint16_t code = 0;
        size_t size = 0;  // bytes of the token with its data
    };
    bool Measure(Token& token) const;
    void StartList();
    // The next entry of the list being read; a float list gives no integers.
    bool ReadListEntry(uint32_t& value) {
        if (listOfFloats_) return false;
        value = LoadLe32(body_.data() + position_);
        position_ += 4;
        --listLeft_;
        return true;
    }
    bool ReadListEntry(float& value) {
        const uint8_t* here = body_.data() + position_;
        value = !listOfFloats_ ? float(LoadLe32(here))
                : doubleFloats_ ? float(DoubleFromBits(LoadLe64(here)))
                                : LoadLeFloat(here);
        position_ += EntryBytes();
        --listLeft_;
        return true;
    }
    size_t EntryBytes() const { return listOfFloats_ && doubleFloats_ ? 8 : 4; }
    template <typename Number>
    bool ReadFromNextToken(Number& value);

    ByteSpan body_;
    bool doubleFloats_;
    size_t position_ = 0;
    uint32_t listLeft_ = 0;  // numbers of the current list still to read
    bool listOfFloats_ = false;
};
