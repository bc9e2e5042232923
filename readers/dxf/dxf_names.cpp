#include "readers/dxf/dxf_names.h"

#include "readers/dxf/dxf_pairs.h"

int32_t DxfNameTable::Number(std::string_view value) {
    if (lastNumber_ >= 0 && value == lastValue_) return lastNumber_;
    DxfNameKey(value, key_);
    const auto entry = numbers_.try_emplace(key_, Count()).first;
    lastValue_.assign(value);
    lastNumber_ = entry->second;
    return lastNumber_;
}
