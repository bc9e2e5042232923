// Real files drawn right through the plug-ins: 3D Studio files that begin
// otherwise than 3D Studio's own, long object names, concave polygons,
// mirrored Metasequoia objects and faces without a colour.
#include <cstring>

#include "tests/e2e/e2e_harness.h"

namespace {

std::string U16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string U32(uint32_t v) { return U16(uint16_t(v)) + U16(uint16_t(v >> 16)); }
std::string F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return U32(bits);
}
std::string Chunk(uint16_t id, const std::string& content) { return U16(id) + U32(uint32_t(6 + content.size())) + content; }

// A square object of the given name, its editor beginning with `first`.
std::string StudioFile(const std::string& first, const std::string& name) {
    const std::string vertices = U16(4) + F32(0) + F32(0) + F32(0) + F32(1) + F32(0) + F32(0) + F32(1) + F32(1) + F32(0) + F32(0) + F32(1) + F32(0);
    const std::string faces = U16(2) + U16(0) + U16(1) + U16(2) + U16(7) + U16(0) + U16(2) + U16(3) + U16(7);
    const std::string object = Chunk(0x4000, name + '\0' + Chunk(0x4100, Chunk(0x4110, vertices) + Chunk(0x4120, faces)));
    return Chunk(0x4D4D, Chunk(0x0002, U32(3)) + Chunk(0x3D3D, first + object));
}

const char kMqoHeader[] = "Metasequoia Document\nFormat Text Ver 1.0\n\n";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

ReceivedPicture PictureOf(SpiPlugin& plugin, const std::string& name, const std::string& text) {
    const ReceivedPicture byPath = RequestPicture(plugin, WriteTempFile(name, text));
    CHECK_EQ(byPath.result, 0);
    CHECK(RequestPictureFromMemory(plugin, Bytes(text)).pixels == byPath.pixels);
    return byPath;
}

}  // namespace

E2E_TEST(drawing, StudioFilesOfOtherLayouts) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismostudio");
    REQUIRE(plugin.Loaded());
    const struct {
        const char* name;
        std::string file;
    } files[] = {
        {"master_scale.3ds", StudioFile(Chunk(0x0100, F32(1)), "Square")},
        {"material.3ds", StudioFile(Chunk(0xAFFF, Chunk(0xA000, std::string("Red") + '\0')), "Square")},
        {"long_name.3ds", StudioFile(Chunk(0x3D3E, U32(3)), "A_name_of_24_characters_")},
    };
    for (const auto& f : files) {
        const std::string path = WriteTempFile(f.name, f.file);
        CHECK_RECOGNITION(plugin, path, 1);
        const ReceivedPicture picture = PictureOf(plugin, f.name, f.file);
        CHECK(picture.CountNot(kBackground) > 5000);
    }
}

// A face without a colour of its own is drawn in the object colour, whether
// it comes before or after a coloured one.
E2E_TEST(drawing, FacesWithoutAColourInTheObjectColour) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismoseq");
    REQUIRE(plugin.Loaded());
    const std::string materials = "Material 1 {\n\t\"red\" col(1 0 0 1)\n}\n";
    const std::string vertices = "\tvertex 6 {\n\t\t-2 -1 0\n\t\t0 -1 0\n\t\t0 1 0\n\t\t-2 1 0\n\t\t2 -1 0\n\t\t2 1 0\n\t}\n";
    for (const std::string faces : {"\t\t4 V(0 1 2 3) M(0)\n\t\t4 V(1 4 5 2)\n", "\t\t4 V(1 4 5 2)\n\t\t4 V(0 1 2 3) M(0)\n"}) {
        const std::string text =
            kMqoHeader + materials + "Object \"two\" {\n" + vertices + "\tface 2 {\n" + faces + "\t}\n}\nEof\n";
        const ReceivedPicture picture = PictureOf(plugin, "two_quads.mqo", text);
        const auto left = picture.Pixel(100, 120), right = picture.Pixel(220, 120);
        CHECK(left[2] > 150 && left[1] < 40 && left[0] < 40);
        CHECK(right[0] == right[1] && right[1] == right[2] && right[2] > 150);
    }
}

// A U-shaped face fills exactly what the same U cut into rectangles fills.
E2E_TEST(drawing, ConcavePolygonAsItsTriangles) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismofront");
    REQUIRE(plugin.Loaded());
    const std::string corners = "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv 0.5 1 0\nv 0.5 -0.5 0\nv -0.5 -0.5 0\nv -0.5 1 0\nv -1 1 0\n";
    const ReceivedPicture u = PictureOf(plugin, "u.obj", corners + "f 1 2 3 4 5 6 7 8\n");
    // The same corners, and the U as three rectangles of two triangles.
    const std::string byHand = corners + "v 1 -0.5 0\nv -1 -0.5 0\n" +
                               "f 1 2 9\nf 1 9 10\nf 10 6 7\nf 10 7 8\nf 5 9 3\nf 5 3 4\n";
    const ReceivedPicture triangles = PictureOf(plugin, "u_triangles.obj", byHand);
    CHECK(u.pixels == triangles.pixels);
    CHECK(u.Pixel(160, 100) == kBackground);  // inside the U's opening
}

// A scan's vertex colours reach the picture: a square whose corners are all
// pure blue is drawn blue, lit; its face colour, where given, wins.
E2E_TEST(drawing, ScanColours) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismoscan");
    REQUIRE(plugin.Loaded());
    const std::string header = "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                               "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    const std::string corners = "-1 -1 0 0 0 255\n1 -1 0 0 0 255\n1 1 0 0 0 255\n-1 1 0 0 0 255\n";
    const ReceivedPicture blue = PictureOf(plugin, "blue.ply", header + "element face 1\nproperty list uchar int vertex_indices\n"
                                                                        "end_header\n" + corners + "4 0 1 2 3\n");
    const auto centre = blue.Pixel(160, 120);
    CHECK(centre[0] > 150 && centre[1] < 40 && centre[2] < 40);
    const ReceivedPicture red = PictureOf(plugin, "red_face.ply", header + "element face 1\nproperty list uchar int vertex_indices\n"
                                          "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n" + corners +
                                          "4 0 1 2 3 255 0 0\n");
    const auto face = red.Pixel(160, 120);
    CHECK(face[2] > 150 && face[1] < 40 && face[0] < 40);
    // Without faces: one-pixel points in their colours.
    const ReceivedPicture points = PictureOf(plugin, "points.ply", header + "end_header\n" + corners);
    CHECK_EQ(points.CountNot(kBackground), int64_t(4));
}

// An object stored as a half with mirroring on draws as both halves written out.
E2E_TEST(drawing, MirroredObjectAsBothHalves) {
    DeleteSettingsKeys();
    SpiPlugin plugin("prismoseq");
    REQUIRE(plugin.Loaded());
    const std::string half = "\tvertex 4 {\n\t\t0 -1 0\n\t\t2 -1 1\n\t\t2 1 1\n\t\t0 1 0\n\t}\n\tface 1 {\n\t\t4 V(0 1 2 3)\n\t}\n";
    const ReceivedPicture mirrored =
        PictureOf(plugin, "mirrored.mqo", kMqoHeader + std::string("Object \"m\" {\n\tmirror 1\n\tmirror_axis 1\n") + half + "}\nEof\n");
    const std::string whole = "\tvertex 8 {\n\t\t0 -1 0\n\t\t2 -1 1\n\t\t2 1 1\n\t\t0 1 0\n\t\t0 -1 0\n\t\t-2 -1 1\n\t\t-2 1 1\n\t\t0 1 0\n\t}\n"
                              "\tface 2 {\n\t\t4 V(0 1 2 3)\n\t\t4 V(7 6 5 4)\n\t}\n";
    const ReceivedPicture written = PictureOf(plugin, "both_halves.mqo", kMqoHeader + std::string("Object \"w\" {\n") + whole + "}\nEof\n");
    CHECK(mirrored.pixels == written.pixels);
    CHECK(mirrored.Pixel(100, 120) != kBackground && mirrored.Pixel(220, 120) != kBackground);
}
