#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/io/file_path.h"
#include "core/io/text_input.h"

FilePath HostPath(const char* name) { return name ? name : ""; }

std::string LowerPathExtension(const FilePath& path) { return LowerExtension(path); }

std::FILE* OpenFileStream(const FilePath& path) { return std::fopen(path.c_str(), "rb"); }

uint64_t FileStreamBytes(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && status.st_size > 0 ? uint64_t(status.st_size) : 0;
}

FilePath PathFromFileText(std::string_view text) { return FilePath(text); }

FilePath FolderOf(const FilePath& path) {
    const size_t last = path.rfind('/');
    return last == FilePath::npos ? FilePath() : path.substr(0, last + 1);
}

bool IsPlainNamePart(const FilePath& part) { return !part.empty() && part.find('\0') == FilePath::npos; }

bool IsNetworkOrDevicePath(const FilePath&) { return false; }

bool ReadRegularFile(const FilePath& path, size_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    struct stat status;
    // Looked at before opening: opening a FIFO waits for a writer, and a
    // device may act on being opened.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return false;
    // Still a regular file once open: the name may have been replaced between.
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (regular) {
        bytes.resize(std::min(uint64_t(status.st_size), uint64_t(limit)));
        size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
            if (got <= 0) break;
            filled += size_t(got);
        }
        bytes.resize(filled);
    }
    close(descriptor);
    return regular;
}
