#include "core/io/sibling_file.h"

#include <new>

namespace {

bool IsNameSeparator(PathChar c) { return c == '/' || c == '\\'; }

bool IsDriveLetter(PathChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The parts of a name, empty ones and "." dropped; of an absolute name only
// the last.
std::vector<FilePath> NameParts(const FilePath& name) {
    const bool drive = name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0]);
    const bool absolute = drive || (!name.empty() && IsNameSeparator(name[0]));
    std::vector<FilePath> parts;
    FilePath part;
    for (size_t i = drive ? 2 : 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsNameSeparator(name[i])) {
            part += name[i];
            continue;
        }
        if (!part.empty() && part != FilePath(1, '.')) parts.push_back(part);
        part.clear();
    }
    if (absolute && parts.size() > 1) parts.erase(parts.begin(), parts.end() - 1);
    return parts;
}

}  // namespace

bool ReadSiblingFile(const FilePath& input, std::string_view name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const std::vector<FilePath> parts = NameParts(PathFromFileText(name));
    if (parts.empty()) return false;
    FilePath path = FolderOf(input);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!IsPlainNamePart(parts[i])) return false;
        if (i > 0) path += kPathSeparator;
        path += parts[i];
    }
    return !IsNetworkOrDevicePath(path) && ReadRegularFile(path, kSiblingFileLimit, bytes);
}

SiblingReader SiblingsOf(FilePath input) {
    return [input = std::move(input)](std::string_view name, std::vector<uint8_t>& bytes) {
        try {
            return ReadSiblingFile(input, name, bytes);
        } catch (const std::bad_alloc&) {
            bytes.clear();
            return false;
        }
    };
}
