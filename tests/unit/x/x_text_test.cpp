// What the text form puts into the model: positions, fanned triangles,
// materials grouped in ascending order, frame matrices.
#include "tests/unit/x/x_test_files.h"

namespace {

// Has no header; XText adds it. Both faces use material 0, which is red.
const char kRedQuadAsTriangles[] = R"(
Mesh square {
 4;
 0.0;0.0;0.0;,
 1.0;0.0;0.0;,
 1.0;1.0;0.0;,
 0.0;1.0;0.0;;
 2;
 3;0,1,2;,
 3;0,2,3;;
 MeshMaterialList {
  1;
  2;
  0,
  0;;
  Material red {
   1.000000;0.000000;0.000000;1.000000;;
   0.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
  }
 }
}
)";

constexpr RgbColor kRed{1, 0, 0};
constexpr RgbColor kGreen{0, 1, 0};

// Asserts every face has material 1. The file's single material 0 appears in the model as 1, since
// the cases below use -1 for a face without a material.
std::vector<RgbColor> FaceColors(const ModelGeometry& model) {
    std::vector<RgbColor> colors;
    for (const FaceRecord& face : model.faces) {
        EXPECT_EQ(face.materialIndex, 1);
        colors.push_back(model.Color(face));
    }
    return colors;
}

TEST(XText, OneRedMeshFromFileAndMemory) {
    // Reading the same bytes from a file and from memory must give an identical model.
    const auto file = ReadAsFile(ReadXModel, XText(kRedQuadAsTriangles));
    const auto memory = ReadX(XText(kRedQuadAsTriangles));
    ASSERT_TRUE(memory.ok);
    ASSERT_TRUE(file.ok);
    EXPECT_TRUE(SameModel(file.model, memory.model));
    ASSERT_EQ(memory.model.vertices.size(), 4u);
    EXPECT_EQ(memory.model.vertices[2].x, 1.0f);
    EXPECT_EQ(memory.model.vertices[2].y, 1.0f);
    // Faces keep the corner order the file gives them.
    EXPECT_EQ(FaceCorners(memory.model), (std::vector<std::vector<int32_t>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(FaceColors(memory.model), (std::vector<RgbColor>{kRed, kRed}));
}

// Faces are grouped by material number, ascending and stable within a
// group, whatever order the file lists them in.
TEST(XText, TwoMaterialsGrouped) {
    // Materials 1,0,1,0: faces 1 and 3 (material 0, red) come first, as {1,2,3} and {3,0,1}. Faces
    // 0 and 2 (green) follow, in file order.
    const auto outcome = ReadX(XText(R"(
Mesh {
 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
 4; 3;0,1,2;, 3;1,2,3;, 3;2,3,0;, 3;3,0,1;;
 MeshMaterialList { 2; 4; 1,0,1,0;;
  Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
  Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }
 }
})"));
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(FaceCorners(outcome.model), (std::vector<std::vector<int32_t>>{{1, 2, 3}, {3, 0, 1}, {0, 1, 2}, {2, 3, 0}}));
    EXPECT_EQ(FaceColors(outcome.model), (std::vector<RgbColor>{kRed, kRed, kGreen, kGreen}));
    // The frame's pass over the faces, which compacts the index pool in
    // face order, keeps the regrouped faces as they are.
    ModelGeometry checked = outcome.model;
    // The pass drops nothing and changes nothing.
    EXPECT_EQ(DropFacesOutsideVertices(checked), 0u);
    EXPECT_TRUE(SameModel(checked, outcome.model));
}

// Polygons become fans around their first corner; each triangle keeps its
// polygon's material; polygons of fewer than three corners add nothing.
TEST(XText, PolygonsCutIntoFans) {
    // Polygon 0 (four corners, red) becomes {0,1,2} and {0,2,3}. Polygon 1 (two corners) adds
    // nothing. Polygon 2 (five corners, green) becomes {4,0,1}, {4,1,2} and {4,2,3}. Polygon 3
    // (red) stays {4,1,2}. Grouping puts the three red triangles before the green ones.
    const auto outcome = ReadX(XText(R"(
Mesh {
 5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;2;2;;
 4; 4;0,1,2,3;, 2;0,1;, 5;4,0,1,2,3;, 3;4,1,2;;
 MeshMaterialList { 2; 4; 0,0,1,0;;
  Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
  Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }
 }
})"));
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(FaceCorners(outcome.model),
              (std::vector<std::vector<int32_t>>{{0, 1, 2}, {0, 2, 3}, {4, 1, 2}, {4, 0, 1}, {4, 1, 2}, {4, 2, 3}}));
    EXPECT_EQ(FaceColors(outcome.model), (std::vector<RgbColor>{kRed, kRed, kRed, kGreen, kGreen, kGreen}));
}

// Normals, texture coordinates, colours and other data never reach the model.
TEST(XText, OnlyPositionsReachTheModel) {
    // A template, a Header, GUIDs, per-vertex data blocks and an AnimationSet all surround the
    // mesh. Only the positions 1 to 9 and the one face survive.
    const auto outcome = ReadX(XText(R"(
template Unused { <00000000-0000-0000-0000-000000000000> DWORD n; }
Header { 1; 0; 1; }
Mesh m { <11111111-2222-3333-4444-555555555555>
 3; 1;2;3;, 4;5;6;, 7;8;9;;
 1; 3;0,1,2;;
 MeshNormals { 3; 0;0;1;, 0;0;1;, 0;0;1;; 1; 3;0,1,2;; }
 MeshTextureCoords { 3; 0;0;, 1;0;, 0;1;; }
 MeshVertexColors { 3; 0;1;0;0;1;;, 1;0;1;0;1;;, 2;0;0;1;1;;; }
 VertexDuplicationIndices { 3; 3; 0, 1, 2; }
 DeclData { 1; 2;0;3;0;; 9; 1,2,3,4,5,6,7,8,9; }
}
AnimationSet { Animation { { m } AnimationKey { 0; 1; 0; 4; 1; 2; 3; 4;;; } } }
)"));
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.model.vertices.size(), 3u);
    EXPECT_EQ(outcome.model.vertices[1].x, 4.0f);
    EXPECT_EQ(outcome.model.vertices[2].z, 9.0f);
    EXPECT_EQ(FaceCorners(outcome.model), (std::vector<std::vector<int32_t>>{{0, 1, 2}}));
    // A mesh without a MeshMaterialList leaves its faces at -1.
    EXPECT_EQ(outcome.model.faces[0].materialIndex, -1) << "no material list";
}

// The separators, comments and line ends that exporters write.
TEST(XText, SpellingsOfTheSameMesh) {
    // The reference spelling, with no whitespace at all.
    const ReadOutcome reference = ReadX(XText("Mesh{3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;}"));
    ASSERT_TRUE(reference.ok);
    // The spellings vary whitespace, CRLF line ends, "//" and "#" comments (even ones holding
    // braces), mesh names, and blanks or commas in place of semicolons. They also cover upper case
    // "MESH" inside an unknown block, number forms such as +0.0e0, .0, 0. and 10e-1 (which is 1),
    // and extra semicolons.
    const char* spellings[] = {
        "Mesh {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n}\n",
        "Mesh {\r\n 3;\r\n 0;0;0;,\r\n 1;0;0;,\r\n 0;1;0;;\r\n 1;\r\n 3;0,1,2;;\r\n}\r\n",
        "// comment { \n# another }\nMesh named { // counts\n 3; 0 0 0 1 0 0 0 1 0 1 3 0 1 2 }",
        "Mesh { 3, 0,0,0, 1,0,0, 0,1,0, 1, 3, 0,1,2 }",
        "frame { MESH { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }",
        "Mesh { 3;// vertices\n 0;0;0//first\n 1;0;0 0;1;0 1 3 0 1 2//last\n}",
        "Mesh { 3; +0.0e0;0;0;, 1e0;0;.0;, 0.;10e-1;0;; 1; 3;0;1;2;;; }",
    };
    for (const char* text : spellings) {
        const ReadOutcome outcome = ReadX(XText(text));
        EXPECT_TRUE(outcome.ok) << text;
        EXPECT_TRUE(SameModel(outcome.model, reference.model)) << text;
    }
}

// Lists the material index of every face in model order, and the colours of only those faces whose
// index is not -1.
struct MaterialCase {
    const char* name;
    const char* text;
    std::vector<int32_t> materialIndices;
    std::vector<RgbColor> colors;  // of the faces with a material
};

class XMaterials : public ::testing::TestWithParam<MaterialCase> {};

// Compares the indices of all faces and the colours of faces with an index of 0 or more against
// the case.
TEST_P(XMaterials, ColoursOfFaces) {
    const MaterialCase& c = GetParam();
    const auto outcome = ReadX(XText(c.text));
    ASSERT_TRUE(outcome.ok);
    std::vector<int32_t> indices;
    std::vector<RgbColor> colors;
    for (const FaceRecord& face : outcome.model.faces) {
        indices.push_back(face.materialIndex);
        if (face.materialIndex >= 0) colors.push_back(outcome.model.Color(face));
    }
    EXPECT_EQ(indices, c.materialIndices);
    EXPECT_EQ(colors, c.colors);
}

// Leaves the mesh open, so each case appends its MeshMaterialList and the closing brace.
#define TWO_TRIANGLES "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 2; 3;0,1,2;, 3;2,1,0;;\n"
#define RED "Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }"

// Colours are kept as written, e.g. 2.5 and -0.5. A single index covers both faces. An index past
// the list, here 3 with one material, gives -1. Only the declared material count counts: with two
// RED given but one declared, index 1 gives -1. An empty list gives -1 everywhere. References by
// name work before or after the Material, with or without a GUID. An unknown reference gives its
// faces -1, while the red after it still becomes 1. A "}" inside a quoted texture name does not
// end the block.
INSTANTIATE_TEST_SUITE_P(
    Lists, XMaterials,
    ::testing::Values(
        MaterialCase{"unclamped", TWO_TRIANGLES "MeshMaterialList { 1; 2; 0,0;; Material { 2.5;-0.5;1;1;; 0; 0;0;0;; 0;0;0;; } } }",
                     {1, 1}, {{2.5f, -0.5f, 1.0f}, {2.5f, -0.5f, 1.0f}}},
        MaterialCase{"one_number_covers_all", TWO_TRIANGLES "MeshMaterialList { 1; 1; 0;; " RED " } }", {1, 1}, {kRed, kRed}},
        MaterialCase{"number_beyond_list", TWO_TRIANGLES "MeshMaterialList { 1; 2; 0,3;; " RED " } }", {-1, 1}, {kRed}},
        MaterialCase{"declared_count_below_given", TWO_TRIANGLES "MeshMaterialList { 1; 2; 1,0;; " RED RED " } }", {-1, 1}, {kRed}},
        MaterialCase{"no_material_given", TWO_TRIANGLES "MeshMaterialList { 1; 2; 0,0;; } }", {-1, -1}, {}},
        MaterialCase{"reference_before", "Material shiny { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }\n" TWO_TRIANGLES
                     "MeshMaterialList { 1; 2; 0,0;; { shiny } } }", {1, 1}, {kGreen, kGreen}},
        MaterialCase{"reference_after_with_guid", TWO_TRIANGLES "MeshMaterialList { 1; 2; 0,0;; { shiny <1-2-3-4-5> } } }\n"
                     "Material shiny { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }", {1, 1}, {kGreen, kGreen}},
        MaterialCase{"unknown_reference", TWO_TRIANGLES "MeshMaterialList { 2; 2; 0,1;; { nowhere } " RED " } }", {-1, 1}, {kRed}},
        MaterialCase{"texture_inside", TWO_TRIANGLES "MeshMaterialList { 1; 2; 0,0;; Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;;"
                     " TextureFilename { \"a}b.png\"; } } } }", {1, 1}, {kRed, kRed}}),
    [](const auto& info) { return std::string(info.param.name); });

// Meshes follow each other in file order; every mesh's material numbers
// come after those of the meshes before it.
TEST(XText, MeshAfterMesh) {
    // Vertices append in mesh order: a 0-2, b 3-5, c 6-8. Mesh a's green is its material 1, b's
    // red comes after a's materials, and c has none. Ascending grouping therefore lists c's -1
    // face, then a's green face, then b's two red faces.
    const auto outcome = ReadX(XText(
        "Mesh a { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 2; 1; 1;; " RED
        " Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; } } }\n"
        "Mesh b { 3; 5;0;0;, 6;0;0;, 5;1;0;; 2; 3;0,1,2;, 3;2,1,0;; MeshMaterialList { 1; 1; 0;; " RED " } }\n"
        "Mesh c { 3; 9;0;0;, 9;1;0;, 9;0;1;; 1; 3;0,1,2;; }\n"));
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.model.vertices.size(), 9u);
    EXPECT_EQ(outcome.model.vertices[3].x, 5.0f);
    EXPECT_EQ(FaceCorners(outcome.model), (std::vector<std::vector<int32_t>>{{6, 7, 8}, {0, 1, 2}, {3, 4, 5}, {5, 4, 3}}));
    EXPECT_EQ(outcome.model.faces[0].materialIndex, -1);
    EXPECT_EQ(outcome.model.Color(outcome.model.faces[1]), kGreen);
    EXPECT_EQ(outcome.model.Color(outcome.model.faces[2]), kRed);
}

// Each frame's matrix (row vectors, translation in the last row) carries
// its meshes and child frames into its parent's space.
TEST(XText, FrameMatricesAppliedDownTheHierarchy) {
    // With row vectors, inner maps (1,0,0) to row 0 plus the translation: (0,1,0)+(0,5,0) =
    // (0,6,0). Outer adds 10 to x, giving (10,6,0). Likewise (0,1,0) goes to (-1,5,0) and then
    // (9,5,0).
    const auto outcome = ReadX(XText(R"(
Frame outer {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
 Frame inner {
  FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 0,5,0,1;; }
  Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }
 }
 Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }
}
Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }
)"));
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.model.vertices.size(), 9u);
    const std::vector<std::array<float, 3>> expected = {
        {10, 6, 0}, {9, 5, 0}, {10, 5, 1},   // rotated a quarter turn, then both translations
        {11, 0, 0}, {10, 1, 0}, {10, 0, 1},  // the outer translation only
        {1, 0, 0},  {0, 1, 0},  {0, 0, 1},   // outside every frame
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const Point3f& v = outcome.model.vertices[i];
        EXPECT_EQ((std::array<float, 3>{v.x, v.y, v.z}), expected[i]) << "vertex " << i;
    }
    EXPECT_EQ(FaceCorners(outcome.model), (std::vector<std::vector<int32_t>>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}));

    // A matrix written after the frame's mesh applies to it all the same.
    const auto late = ReadX(XText("Frame { Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }\n"
                                  " FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,7,1;; } }"));
    ASSERT_TRUE(late.ok);
    // Vertex 2 at (0,0,1) plus a z translation of 7 gives 8.
    EXPECT_EQ(late.model.vertices[2].z, 8.0f);
}

}  // namespace
