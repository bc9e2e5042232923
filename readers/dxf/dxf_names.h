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
    int32_t Number(std::string_view value);
    int32_t Count() const { return int32_t(numbers_.size()); }

private:
    std::unordered_map<std::string, int32_t> numbers_;
    std::string key_;
    // Entity after entity names the same layer: the last value asked for,
    // as written, is answered without a look-up.
    std::string lastValue_;
    int32_t lastNumber_ = -1;
};
