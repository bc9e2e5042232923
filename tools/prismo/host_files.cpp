#include <memory>

#include "tools/prismo/host_paths.h"

namespace {
struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

bool ReadToolFile(const std::string& utf8, std::vector<uint8_t>& bytes, size_t limit) {
    const std::unique_ptr<std::FILE, Closer> file(OpenToolFile(utf8, "rb"));
    if (!file) return false;
    bytes.clear();
    uint8_t block[65536];
    while (bytes.size() < limit) {
        const size_t read = std::fread(block, 1, std::min(sizeof block, limit - bytes.size()), file.get());
        if (read == 0) break;
        bytes.insert(bytes.end(), block, block + read);
    }
    return true;
}

bool WriteToolFile(const std::string& utf8, const std::string& bytes) {
    std::FILE* file = OpenToolFile(utf8, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) == 0 && written) return true;
    RemoveToolFile(utf8);  // no half-written file is left behind
    return false;
}
