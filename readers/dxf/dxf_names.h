// Layer and block names, numbered in the order they are first met.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class DxfNameTable {
public:
    // The number of the name a value holds, as DxfNameKey compares names; a
    // name not met before gets the next number.
    int32_t Number(std::string_view value) { return IsLast(value) ? lastNumber_ : LookUp(value); }
    int32_t Count() const { return int32_t(numbers_.size()); }

private:
    // Compared by hand: the names are short, a library call costs more.
    bool IsLast(std::string_view value) const {
        if (lastNumber_ < 0 || value.size() != lastValue_.size()) return false;
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] != lastValue_[i]) return false;
        }
        return true;
    }
    int32_t LookUp(std::string_view value);

    std::unordered_map<std::string, int32_t> numbers_;
    std::string key_;
    // Entity after entity names the same layer: the last value asked for,
    // as written, is answered without a look-up.
    std::string lastValue_;
    int32_t lastNumber_ = -1;
};
