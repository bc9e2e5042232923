#include "readers/ply/ply_reader.h"

#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/unit/ply/ply_test_support.h"

namespace {

using Faces = std::vector<std::vector<int32_t>>;

const std::string kFourVertices = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";
const std::string kVertexXyz = "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n";

std::string AsciiPly(const std::string& declarations, const std::string& body) {
    return PlyHeader("ascii", declarations) + body;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    bool read;
    size_t vertices;
    Faces faces;
};

class PlyReaderBothForms : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(PlyReaderBothForms, BuildsTheModel) {
    const ReaderCase& c = GetParam();
    for (const ReadOutcome& outcome : {ReadAsFile(ReadPlyModel, AsBytes(c.bytes)), ReadAsMemory(ReadPlyModel, AsBytes(c.bytes))}) {
        EXPECT_EQ(outcome.ok, c.read);
        if (!c.read) continue;
        EXPECT_EQ(outcome.model.vertices.size(), c.vertices);
        EXPECT_EQ(FaceCorners(outcome.model), c.faces);
        for (const FaceRecord& face : outcome.model.faces) EXPECT_EQ(face.materialIndex, -1);
    }
}

const std::string kFaceList = "element face 2\nproperty list uchar int vertex_indices\n";
const std::string kStrips = "element tristrips 1\nproperty list int int vertex_indices\n";
const std::string kSevenVertices =
    "element vertex 7\nproperty float x\nproperty float y\nproperty float z\n";
const std::string kSevenBody = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n2 0 0\n3 0 0\n2 1 0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlyReaderBothForms,
    ::testing::Values(
        ReaderCase{"triangle_and_quad", AsciiPly(kVertexXyz + kFaceList, kFourVertices + "3 0 1 2\n4 0 1 2 3\n"), true, 4,
                   {{0, 1, 2}, {0, 1, 2, 3}}},
        ReaderCase{"strip_with_restart", AsciiPly(kSevenVertices + kStrips, kSevenBody + "8 0 1 2 3 -1 4 5 6\n"), true, 7,
                   {{0, 1, 2}, {3, 2, 1}, {4, 5, 6}}},
        ReaderCase{"strip_alternates_winding",
                   AsciiPly(kSevenVertices + kStrips, kSevenBody + "6 1 2 3 4 5 6\n"), true, 7,
                   {{1, 2, 3}, {4, 3, 2}, {3, 4, 5}, {6, 5, 4}}},
        ReaderCase{"short_strips_and_joints",
                   AsciiPly(kSevenVertices + "element tristrips 2\nproperty list int int vertex_indices\n",
                            kSevenBody + "2 0 1\n5 0 1 1 -1 2\n"),
                   true, 7, {{0, 1, 1}}},
        ReaderCase{"faces_and_strips",
                   AsciiPly(kSevenVertices + "element face 1\nproperty list uchar int vertex_indices\n" + kStrips,
                            kSevenBody + "3 6 5 4\n3 0 1 2\n"),
                   true, 7, {{6, 5, 4}, {0, 1, 2}}},
        ReaderCase{"small_and_empty_faces", AsciiPly(kVertexXyz + "element face 3\nproperty list uchar int vertex_indices\n",
                                                     kFourVertices + "0\n1 3\n2 0 1\n"),
                   true, 4, {{3}, {0, 1}}},
        ReaderCase{"float_indices_truncate",
                   AsciiPly(kVertexXyz + "element face 1\nproperty list uchar float vertex_indices\n", kFourVertices + "3 0.5 1.99 2.9\n"),
                   true, 4, {{0, 1, 2}}},
        ReaderCase{"other_properties_and_elements_dropped",
                   AsciiPly("element material 1\nproperty uchar red\n" + kVertexXyz + "property float nx\n" +
                                "element face 1\nproperty uchar flags\nproperty list uchar int vertex_indices\nproperty float q\n",
                            "9\n0 0 0 1\n1 0 0 1\n1 1 0 1\n0 1 0 1\n7 3 3 2 1 0.5\n"),
                   true, 4, {{3, 2, 1}}},
        ReaderCase{"index_equal_to_vertex_count", AsciiPly(kVertexXyz + kFaceList, kFourVertices + "3 0 1 2\n3 1 2 4\n"), false, 0, {}},
        ReaderCase{"negative_face_index", AsciiPly(kVertexXyz + kFaceList, kFourVertices + "3 0 1 2\n3 -1 2 3\n"), false, 0, {}},
        ReaderCase{"strip_index_past_the_vertices", AsciiPly(kSevenVertices + kStrips, kSevenBody + "3 0 1 7\n"), false, 0, {}},
        ReaderCase{"faces_without_vertex_element",
                   AsciiPly("element face 1\nproperty list uchar int vertex_indices\n", "3 0 0 0\n"), false, 0, {}},
        ReaderCase{"vertex_without_x",
                   AsciiPly("element vertex 3\nproperty float y\nproperty float z\n" + kFaceList, "0 0\n1 0\n0 1\n3 0 1 2\n"), false,
                   0, {}},
        ReaderCase{"point_cloud", AsciiPly(kVertexXyz, kFourVertices), true, 4, {}},
        // Many writers name the corner list "vertex_index".
        ReaderCase{"vertex_index_singular",
                   AsciiPly(kVertexXyz + "element face 2\nproperty list uchar int vertex_index\n",
                            kFourVertices + "3 0 1 2\n4 0 1 2 3\n"),
                   true, 4, {{0, 1, 2}, {0, 1, 2, 3}}},
        ReaderCase{"scalar_vertex_indices",
                   AsciiPly(kVertexXyz + "element face 2\nproperty int vertex_indices\n" +
                                "element tristrips 1\nproperty int vertex_indices\n",
                            kFourVertices + "0\n2\n1\n"),
                   true, 4, {}},
        ReaderCase{"vertex_index_binary",
                   PlyBytes().Text(PlyHeader("binary_little_endian", kVertexXyz + "element face 1\nproperty list uchar int vertex_index\n"))
                       .Value<float>(0).Value<float>(0).Value<float>(0).Value<float>(1).Value<float>(0).Value<float>(0)
                       .Value<float>(1).Value<float>(1).Value<float>(0).Value<float>(0).Value<float>(1).Value<float>(0)
                       .Value<uint8_t>(3).Value<int32_t>(3).Value<int32_t>(1).Value<int32_t>(2).Bytes(),
                   true, 4, {{3, 1, 2}}},
        ReaderCase{"vertex_indices_wins_over_vertex_index",
                   AsciiPly(kVertexXyz + "element face 1\nproperty list uchar int vertex_index\nproperty list uchar int vertex_indices\n",
                            kFourVertices + "3 0 1 2\n3 3 2 1\n"),
                   true, 4, {{3, 2, 1}}},
        ReaderCase{"body_ends_early", AsciiPly(kVertexXyz + kFaceList, kFourVertices + "3 0 1 2\n"), false, 0, {}},
        ReaderCase{"lying_list_length",
                   PlyBytes().Text(PlyHeader("binary_little_endian", kVertexXyz + "element face 1\nproperty list uint int vertex_indices\n"))
                       .Value<float>(0).Value<float>(0).Value<float>(0).Value<float>(1).Value<float>(0).Value<float>(0)
                       .Value<float>(1).Value<float>(1).Value<float>(0).Value<float>(0).Value<float>(1).Value<float>(0)
                       .Value<uint32_t>(4000000000u).Value<int32_t>(0).Value<int32_t>(1).Value<int32_t>(2).Bytes(),
                   false, 0, {}},
        ReaderCase{"not_ply", "solid cube\nfacet normal 0 0 1\n", false, 0, {}},
        ReaderCase{"header_fails", "ply\nformat ascii 2.0\nend_header\n", false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlyReader, VertexIsCompletedByItsZ) {
    ASSERT_TRUE(ReadAsMemory(ReadPlyModel, AsBytes(AsciiPly("element vertex 1\nproperty float x\nproperty float y\nproperty float z\n",
                                                          "7 8 9\n"))).ok);
    const auto outcome = ReadAsMemory(ReadPlyModel, AsBytes(AsciiPly(
        "element vertex 2\nproperty double z\nproperty float x\nproperty float y\n", "1 2 3\n4 5 6\n")));
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.model.vertices.size(), 2u);
    EXPECT_EQ(outcome.model.vertices[0].x, 0.0f) << "nothing of the request before";
    EXPECT_EQ(outcome.model.vertices[0].z, 1.0f);
    EXPECT_EQ(outcome.model.vertices[1].x, 2.0f) << "the second vertex carries the first one's x and y";
    EXPECT_EQ(outcome.model.vertices[1].y, 3.0f);
    EXPECT_EQ(outcome.model.vertices[1].z, 4.0f);
}

// One cube in the three storage formats.
TEST(PlyReader, StorageFormatsGiveTheSameModel) {
    const std::string declarations =
        "element vertex 4\nproperty double x\nproperty float y\nproperty int16 z\n"
        "element face 2\nproperty list uint8 uint32 vertex_indices\n";
    const double coordinates[4][3] = {{0.1, -2.5, 3}, {1e-3, 7, -4}, {123.456, 0, 0}, {-1, 1, 32767}};
    std::string ascii = PlyHeader("ascii", declarations);
    PlyBytes little(false), big(true);
    little.Text(PlyHeader("binary_little_endian", declarations));
    big.Text(PlyHeader("binary_big_endian", declarations));
    for (const auto& v : coordinates) {
        ascii += std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(int(v[2])) + "\n";
        for (PlyBytes* bytes : {&little, &big}) bytes->Value<double>(std::stod(std::to_string(v[0]))).Value<float>(float(v[1])).Value<int16_t>(int16_t(v[2]));
    }
    ascii += "3 0 1 2\n4 3 2 1 0\n";
    for (PlyBytes* bytes : {&little, &big}) {
        bytes->Value<uint8_t>(3).Value<uint32_t>(0).Value<uint32_t>(1).Value<uint32_t>(2);
        bytes->Value<uint8_t>(4).Value<uint32_t>(3).Value<uint32_t>(2).Value<uint32_t>(1).Value<uint32_t>(0);
    }
    const ReadOutcome fromAscii = ReadAsFile(ReadPlyModel, AsBytes(ascii));
    ASSERT_TRUE(fromAscii.ok);
    EXPECT_EQ(FaceCorners(fromAscii.model), (Faces{{0, 1, 2}, {3, 2, 1, 0}}));
    EXPECT_EQ(fromAscii.model.vertices[3].z, 32767.0f);
    EXPECT_EQ(fromAscii.model.vertices[2].x, 123.456f);
    for (const std::string& binary : {little.Bytes(), big.Bytes()}) {
        EXPECT_TRUE(SameModel(fromAscii.model, ReadAsFile(ReadPlyModel, AsBytes(binary)).model));
        EXPECT_TRUE(SameModel(fromAscii.model, ReadAsMemory(ReadPlyModel, AsBytes(binary)).model));
    }
}

// Vertex and face colours: 0-255 in integer properties, 0-1 in floating
// ones, "diffuse_" names too; a colourless file gets no colour array.
TEST(PlyReader, Colours) {
    using Colors = std::vector<VertexColor>;
    const std::string xyz = "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n";
    const std::string triangle = "element face 1\nproperty list uchar int vertex_indices\n";
    const struct {
        const char* name;
        std::string bytes;
        Colors vertexColors;
        std::vector<RgbColor> faceColors;  // of faces with a colour of their own
    } cases[] = {
        {"uchar vertex colours",
         AsciiPly(xyz + "property uchar red\nproperty uchar green\nproperty uchar blue\n" + triangle,
                  "0 0 0 255 0 0\n1 0 0 0 128 0\n0 1 0 0 0 7\n3 0 1 2\n"),
         {{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 7, 255}}, {}},
        {"float colours before the coordinates",
         AsciiPly("element vertex 3\nproperty float red\nproperty float green\nproperty float blue\n"
                  "property float x\nproperty float y\nproperty float z\n" + triangle,
                  "1 0.5 0 0 0 0\n0 0 1 1 0 0\n2 -1 0.25 0 1 0\n3 0 1 2\n"),
         {{255, 128, 0, 255}, {0, 0, 255, 255}, {255, 0, 64, 255}}, {}},
        {"diffuse names, red alone",
         AsciiPly(xyz + "property uchar diffuse_red\n" + triangle, "0 0 0 9\n1 0 0 8\n0 1 0 7\n3 0 1 2\n"),
         {{9, 0, 0, 255}, {8, 0, 0, 255}, {7, 0, 0, 255}}, {}},
        {"face colours after the list",
         AsciiPly(xyz + "element face 2\nproperty list uchar int vertex_indices\nproperty uchar red\nproperty uchar green\n"
                        "property uchar blue\n", "0 0 0\n1 0 0\n0 1 0\n3 0 1 2 255 0 0\n3 2 1 0 0 0 255\n"),
         {}, {{1, 0, 0}, {0, 0, 1}}},
        {"colourless", AsciiPly(xyz + triangle, "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), {}, {}},
    };
    for (const auto& c : cases) {
        for (const ReadOutcome& outcome : {ReadAsFile(ReadPlyModel, AsBytes(c.bytes)), ReadAsMemory(ReadPlyModel, AsBytes(c.bytes))}) {
            ASSERT_TRUE(outcome.ok) << c.name;
            EXPECT_EQ(outcome.model.vertexColors, c.vertexColors) << c.name;
            std::vector<RgbColor> faceColors;
            for (const FaceRecord& face : outcome.model.faces) {
                if (face.materialIndex >= 0) faceColors.push_back(outcome.model.Color(face));
            }
            EXPECT_EQ(faceColors, c.faceColors) << c.name;
        }
    }
    // Binary: the same colours in either byte order.
    const std::string declarations = xyz + "property uchar red\nproperty uchar green\nproperty uchar blue\n" + triangle;
    for (bool bigEndian : {false, true}) {
        PlyBytes bytes(bigEndian);
        bytes.Text(PlyHeader(bigEndian ? "binary_big_endian" : "binary_little_endian", declarations));
        for (int v = 0; v < 3; ++v) {
            bytes.Value<float>(float(v == 1)).Value<float>(float(v == 2)).Value<float>(0);
            bytes.Value<uint8_t>(uint8_t(10 * v)).Value<uint8_t>(uint8_t(20 * v)).Value<uint8_t>(uint8_t(30 * v));
        }
        bytes.Value<uint8_t>(3).Value<int32_t>(0).Value<int32_t>(1).Value<int32_t>(2);
        const ReadOutcome outcome = ReadAsMemory(ReadPlyModel, AsBytes(bytes.Bytes()));
        ASSERT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.model.vertexColors, (Colors{{0, 0, 0, 255}, {10, 20, 30, 255}, {20, 40, 60, 255}}));
    }
}

struct CorpusCase {
    const char* file;
    bool read;
    size_t vertices, faces;
};

// Real files from other tools, with the counts their headers declare.
TEST(PlyReader, CorpusFiles) {
    PRISMO_REQUIRE_CORPUS();
    const CorpusCase cases[] = {
        {"ply/Wuson.ply", true, 11184, 3732},
        {"ply/cube_binary.ply", true, 8, 12},
        {"ply/cube_uv.ply", true, 24, 6},
        {"ply/float-color.ply", true, 3, 1},
        {"ply/cube.ply", true, 8, 6},    // its lists are named "vertex_index"
        {"ply/points.ply", true, 4, 0},  // a point cloud
        // "end_header" is followed by CR LF; the body starts after both.
        {"ply/cube_binary_header_with_RN_newline.ply", true, 8, 12},
        {"invalid/crash-30d6d0f7c529b3b66b4131700b7a4580cd7082df.ply", false, 0, 0},
        {"invalid/empty.ply", false, 0, 0},
    };
    for (const CorpusCase& c : cases) {
        const std::string path = CorpusPath(c.file);
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        const ReadOutcome memory = ReadAsMemory(ReadPlyModel, bytes);
        const ReadOutcome file = ReadAsFile(ReadPlyModel, bytes);
        for (const ReadOutcome* outcome : {&memory, &file}) {
            EXPECT_EQ(outcome->ok, c.read) << c.file;
            if (!c.read) continue;
            EXPECT_EQ(outcome->model.vertices.size(), c.vertices) << c.file;
            EXPECT_EQ(outcome->model.faces.size(), c.faces) << c.file;
        }
        EXPECT_TRUE(SameModel(memory.model, file.model)) << c.file;
    }
}

TEST(PlyReader, CrLfHeaderGivesTheSameCube) {
    PRISMO_REQUIRE_CORPUS();
    const ReadOutcome crlf = ReadAsMemory(ReadPlyModel, ReadFileBytes(CorpusPath("ply/cube_binary_header_with_RN_newline.ply")));
    const ReadOutcome plain = ReadAsMemory(ReadPlyModel, ReadFileBytes(CorpusPath("ply/cube_binary.ply")));
    EXPECT_TRUE(crlf.ok);
    EXPECT_TRUE(SameModel(crlf.model, plain.model));
}

TEST(PlyReader, CorpusRecognition) {
    PRISMO_REQUIRE_CORPUS();
    for (const char* file : {"ply/Wuson.ply", "ply/cube.ply", "ply/cube_binary.ply", "ply/points.ply",
                             "ply/cube_binary_header_with_RN_newline.ply"}) {
        const std::vector<uint8_t> bytes = ReadFileBytes(CorpusPath(file));
        EXPECT_TRUE(RecognizePly({bytes, true})) << file;
    }
    for (const char* file : {"invalid/crash-30d6d0f7c529b3b66b4131700b7a4580cd7082df.ply", "invalid/empty.ply",
                             "obj/box.obj"}) {
        const std::vector<uint8_t> bytes = std::filesystem::exists(CorpusPath(file)) ? ReadFileBytes(CorpusPath(file)) : std::vector<uint8_t>{};
        EXPECT_FALSE(RecognizePly({bytes, true})) << file;
    }
}

}  // namespace
