#include "readers/dxf/dxf_names.h"

#include "readers/dxf/dxf_pairs.h"

int32_t DxfNameTable::LookUp(std::string_view value) {
    DxfNameKey(value, key_);
    const auto entry = numbers_.try_emplace(key_, Count()).first;
    lastValue_.assign(value);
    lastNumber_ = entry->second;
    return lastNumber_;
}
