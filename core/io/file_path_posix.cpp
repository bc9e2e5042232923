#include <sys/stat.h>

#include "core/io/file_path.h"
#include "core/io/text_input.h"

FilePath HostPath(const char* name) { return name ? name : ""; }

std::string LowerPathExtension(const FilePath& path) { return LowerExtension(path); }

std::FILE* OpenFileStream(const FilePath& path) { return std::fopen(path.c_str(), "rb"); }

uint64_t FileStreamBytes(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && status.st_size > 0 ? uint64_t(status.st_size) : 0;
}
