// PLY scans: our parser and reader against the Open Asset Import Library on
// a generated surface of about 1M triangles over 500K vertices, stored as
// binary little-endian and as ASCII, and with vertex colours against the
// same surface without; then the whole native GetPicture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include "bench/bench_support.h"
#include "bench/grid_inputs.h"
#include "readers/ply/ply_reader.h"

#ifdef PRISMO_HAVE_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#endif

namespace {

// As the plug-in reads a file: streamed, not mapped.
size_t ReadOurs(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    InputSource input;
    input.file = file;
    input.fromFile = true;
    ModelGeometry model;
    const bool read = ReadPlyModel(input, model);
    std::fclose(file);
    return read ? model.faces.size() : 0;
}

void Compare(const char* label, const std::string& path, int runs) {
    const uint64_t bytes = FileBytes(path);
    std::printf("%s (%.1f MB, %zu triangles read)\n", label, double(bytes) / 1e6, ReadOurs(path));
    PrintThroughput("read the file's bytes (floor)", ReadBytesMs(path, runs), bytes);
#ifdef PRISMO_HAVE_ASSIMP
    const PairedTimes times = PairedMedians(runs, [&] { ReadOurs(path); }, [&] { AssimpFaceCount(path); });
    PrintPaired("prismoscan ReadPlyModel", "assimp ReadFile", times, bytes);
#else
    PrintThroughput("prismoscan ReadPlyModel", MedianMs(runs, [&] { ReadOurs(path); }), bytes,
                    "(assimp not found: no baseline)");
    PrintThroughput("prismoscan ReadPlyModel, processor time", MedianCpuMs(runs, [&] { ReadOurs(path); }), bytes);
#endif
}

}  // namespace

int main() {
    const std::string binary = BinaryScanPath();
    const std::string ascii = AsciiScanPath();

    // Peak memory first, while this process is still small: each child
    // starts from a copy of it.
    std::printf("peak resident memory of a child process\n");
    PrintFigure("doing nothing", PeakMemoryMbInChild([] {}), "MB");
    PrintFigure("GetPicture of the binary scan", PeakMemoryMbInChild([&] { NativeGetPicture("prismoscan", binary); }), "MB");
    PrintFigure("ReadPlyModel of the binary scan", PeakMemoryMbInChild([&] { ReadOurs(binary); }), "MB");
#ifdef PRISMO_HAVE_ASSIMP
    PrintFigure("assimp ReadFile of the binary scan", PeakMemoryMbInChild([&] { AssimpFaceCount(binary); }), "MB");
#endif

    Compare("binary little-endian scan", binary, 9);
    Compare("ASCII scan", ascii, 5);

    // Colours cost only where a file has them: the same surface with a colour
    // at each vertex, read and drawn in turns with the colourless one.
    const std::string coloured = ColouredScanPath();
    std::printf("vertex colours: the binary scan with uchar red, green, blue (%.1f MB)\n",
                double(FileBytes(coloured)) / 1e6);
    PrintPaired("coloured ReadPlyModel", "colourless ReadPlyModel",
                PairedMedians(9, [&] { ReadOurs(coloured); }, [&] { ReadOurs(binary); }), FileBytes(coloured),
                "the colourless");

    std::printf("whole native GetPicture (read, fit, render 320x240)\n");
    NativeGetPicture("prismoscan", binary);  // loads the plug-in and the renderer
    PrintFigure("binary scan", MedianMs(5, [&] { NativeGetPicture("prismoscan", binary); }), "ms");
    PrintFigure("ASCII scan", MedianMs(5, [&] { NativeGetPicture("prismoscan", ascii); }), "ms");
    const PairedTimes pictures = PairedMedians(
        5, [&] { NativeGetPicture("prismoscan", coloured); }, [&] { NativeGetPicture("prismoscan", binary); });
    PrintFigure("coloured binary scan", pictures.oursMs, "ms");
    std::printf("  (%.2fx the colourless scan's speed, median of turns)\n", pictures.ratio);
    return 0;
}
