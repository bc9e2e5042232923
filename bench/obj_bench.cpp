// OBJ: a height field of about 1,000,000 triangles over 500,000 vertices,
// from the file's bytes to the picture, against tinyobjloader's parse; and
// the same field coloured by materials against it.
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "bench/grid_inputs.h"
#include "core/io/file_bytes.h"
#include "core/model/view_fitting.h"
#include "core/render/render_picture.h"
#include "readers/obj/obj_reader.h"

#ifdef PRISMO_HAVE_TINYOBJLOADER
#include <tiny_obj_loader.h>
#endif

namespace {

ModelGeometry Parse(const std::string& path) {
    MappedFile file;
    file.Open(path.c_str());
    InputSource input{nullptr, file.Bytes(), true, ForgetMappedBytes};
    ModelGeometry model;
    ReadObjModel(input, model);
    return model;
}

#ifdef PRISMO_HAVE_TINYOBJLOADER
void TinyObjParse(const std::string& path) {
    tinyobj::attrib_t attributes;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning, error;
    tinyobj::LoadObj(&attributes, &shapes, &materials, &warning, &error, path.c_str(), nullptr, false);
}
#endif

}  // namespace

int main() {
    const std::string path = HeightFieldObjPath();
    const uint64_t bytes = FileBytes(path);
    // Each in a child of its own, forked before this process holds a model or
    // starts Mesa's threads (a forked child would count the one and lack the
    // other).
    const double peak = PeakMemoryMbInChild([&] { NativeGetPicture("prismofront", path); });
    PrintFigure("peak memory of one whole GetPicture", peak, "MB (file pages and Mesa included)");
    PrintFigure("peak memory of reading the model", PeakMemoryMbInChild([&] { Parse(path); }),
                "MB (file pages included)");
#ifdef PRISMO_HAVE_TINYOBJLOADER
    PrintFigure("peak memory of tinyobjloader's parse", PeakMemoryMbInChild([&] { TinyObjParse(path); }), "MB");
#endif
    const ModelGeometry model = Parse(path);
    std::printf("OBJ height field: %.1f MB, %d vertices, %d faces\n", double(bytes) / 1e6, model.VertexCount(),
                model.FaceCount());

    const double floor = ReadBytesMs(path, 5);
    PrintThroughput("read the file's bytes (floor)", floor, bytes);
    const double ours = MedianMs(5, [&] { Parse(path); });
    PrintThroughput("prismo OBJ reader into the model", ours, bytes);
#ifdef PRISMO_HAVE_TINYOBJLOADER
    const double baseline = MedianMs(3, [&] { TinyObjParse(path); });
    char ratio[64];
    std::snprintf(ratio, sizeof ratio, "(prismo is %.2fx)", baseline / ours);
    PrintThroughput("tinyobjloader LoadObj, no triangulation", baseline, bytes, ratio);
#else
    std::printf("  tinyobjloader not installed (libtinyobjloader-dev): no baseline\n");
#endif
    ModelGeometry fitted = model;
    PrintFigure("fitting", MedianMs(5, [&] { fitted = model; FitModel(fitted); }), "ms (with a copy of the model)");
    RenderSettings settings;
    ApplyAttachDefaults(settings);
    fitted = model;
    const ViewFit fit = FitModel(fitted);
    PrintFigure("rendering 320 x 240 solid", MedianMs(5, [&] {
        PictureBlocks blocks;
        if (RenderPicture(fitted, fit, settings, blocks) == kSusieSuccess) {
            FreeBlock(blocks.header);
            FreeBlock(blocks.pixels);
        }
    }), "ms");
    PrintFigure("whole native GetPicture", MedianMs(5, [&] { NativeGetPicture("prismofront", path); }), "ms");

    // Materials cost only where a file names them: the same field in eight
    // bands of `usemtl`, its library beside it, in turns with the plain one.
    const std::string coloured = ColouredHeightFieldObjPath();
    std::printf("materials: the field in eight usemtl bands, with its library\n");
    PrintPaired("banded OBJ reader (no folder, no library)", "plain OBJ reader",
                PairedMedians(5, [&] { Parse(coloured); }, [&] { Parse(path); }), FileBytes(coloured), "the plain");
    const PairedTimes pictures = PairedMedians(
        5, [&] { NativeGetPicture("prismofront", coloured); }, [&] { NativeGetPicture("prismofront", path); });
    PrintFigure("whole native GetPicture, library read, faces coloured", pictures.oursMs, "ms");
    std::printf("  (%.2fx the plain field's speed, median of turns)\n", pictures.ratio);
    return 0;
}
