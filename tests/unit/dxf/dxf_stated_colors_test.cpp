// Colours the drawing states for its entities, as the reader gives them to
// faces: material numbers, and the colours behind them.
#include "readers/dxf/dxf_colors.h"
#include "readers/dxf/dxf_reader.h"
#include "tests/support/test_support.h"
#include "tests/unit/dxf/dxf_test_text.h"

namespace {

const Point3f kA{0, 0, 0}, kB{1, 0, 0}, kC{1, 1, 0}, kD{0, 1, 0};

// A triangle whose record holds `groups` (layer, colour) before its corners.
std::string Triangle(const std::string& groups) {
    return Pair(0, "3DFACE") + groups + Coordinates(kA, 0) + Coordinates(kB, 1) + Coordinates(kC, 2);
}

std::string OnLayer(std::string_view layer, const std::string& more = "") { return Pair(8, layer) + more; }

// The drawing's entities with a layer table before them.
std::string WithLayers(const std::string& layers, const std::string& entities) { return Drawing(layers, "", entities); }

struct ColorCase {
    const char* name;
    std::string text;
    std::vector<int32_t> materials;  // per face; -1: the object colour
};

class StatedColors : public ::testing::TestWithParam<ColorCase> {};

std::vector<int32_t> Materials(const ModelGeometry& model) {
    std::vector<int32_t> materials;
    for (const FaceRecord& face : model.faces) materials.push_back(face.materialIndex);
    return materials;
}

TEST_P(StatedColors, GiveFacesTheirMaterials) {
    const ColorCase& c = GetParam();
    for (const ReadOutcome& outcome : {ReadAsFile(ReadDxfModel, AsBytes(c.text)), ReadAsMemory(ReadDxfModel, AsBytes(c.text))}) {
        ASSERT_TRUE(outcome.ok);
        EXPECT_EQ(Materials(outcome.model), c.materials);
        // An index material is drawn in its palette colour.
        for (const FaceRecord& face : outcome.model.faces) {
            if (face.materialIndex >= 0 && face.materialIndex < 256) {
                EXPECT_EQ(outcome.model.Color(face), *IndexColor(face.materialIndex)) << face.materialIndex;
            }
        }
    }
}

const std::string kGreenWalls = Layer("Walls", 3);
const std::string kLayerWithoutColor = Pair(0, "LAYER") + Pair(2, "Bare") + Pair(70, 0);

INSTANTIATE_TEST_SUITE_P(
    Entities, StatedColors,
    ::testing::Values(
        ColorCase{"index_colour", Drawing(Triangle(Pair(62, 1))), {1}},
        ColorCase{"index_7_is_the_object_colour", Drawing(Triangle(Pair(62, 7))), {-1}},
        ColorCase{"index_beyond_the_palette", Drawing(Triangle(Pair(62, 300))), {-1}},
        ColorCase{"no_number_takes_the_layer", WithLayers(kGreenWalls, Triangle(OnLayer("Walls"))), {3}},
        ColorCase{"by_layer_256", WithLayers(kGreenWalls, Triangle(OnLayer("Walls", Pair(62, 256)))), {3}},
        ColorCase{"layer_names_case_blind", WithLayers(kGreenWalls, Triangle(OnLayer(" walls "))), {3}},
        ColorCase{"layer_turned_off_still_coloured", WithLayers(Layer("Off", -5), Triangle(OnLayer("Off"))), {5}},
        ColorCase{"layer_of_colour_7", WithLayers(Layer("Plain", 7), Triangle(OnLayer("Plain"))), {-1}},
        ColorCase{"layer_without_colour", WithLayers(kLayerWithoutColor, Triangle(OnLayer("Bare"))), {-1}},
        ColorCase{"layer_without_entry", WithLayers(kGreenWalls, Triangle(OnLayer("Roof"))), {-1}},
        ColorCase{"first_entry_of_a_layer_stands", WithLayers(kGreenWalls + Layer("WALLS", 1), Triangle(OnLayer("Walls"))),
                  {3}},
        ColorCase{"no_layer_group_is_layer_0", WithLayers(Layer("0", 4), Triangle("")), {4}},
        ColorCase{"layer_table_after_the_entities",
                  Section("ENTITIES", Triangle(OnLayer("Walls"))) +
                      Section("TABLES", Pair(0, "TABLE") + Pair(2, "LAYER") + kGreenWalls + Pair(0, "ENDTAB")) +
                      Pair(0, "EOF"),
                  {3}},
        ColorCase{"layer_entry_outside_tables", Drawing(kGreenWalls + Triangle(OnLayer("Walls"))), {-1}},
        ColorCase{"by_block_outside_any_insert", Drawing(Triangle(Pair(62, 0))), {-1}},
        ColorCase{"number_not_a_number_is_by_layer", WithLayers(kGreenWalls, Triangle(OnLayer("Walls", Pair(62, "red")))),
                  {3}},
        ColorCase{"true_colour_over_index", Drawing(Triangle(Pair(62, 1) + Pair(420, 0xFF8000))), {256}},
        ColorCase{"true_colours_numbered_as_met",
                  Drawing(Triangle(Pair(420, 0x102030)) + Triangle(Pair(420, 0x405060)) + Triangle(Pair(420, 0x102030))),
                  {256, 257, 256}}),
    [](const auto& info) { return std::string(info.param.name); });

// A polyface mesh of two face records; the first states a colour of its own.
std::string TwoRecordPolyface(const std::string& polylineGroups) {
    return Pair(0, "POLYLINE") + Pair(66, 1) + Pair(70, 64) + polylineGroups + PositionVertices(4, 192) +
           FaceRecordVertex({1, 2, 3}) + Pair(62, 5) + FaceRecordVertex({1, 3, 4}) + Pair(0, "SEQEND");
}

INSTANTIATE_TEST_SUITE_P(
    Polylines, StatedColors,
    ::testing::Values(
        ColorCase{"face_record_colour_over_the_mesh", Drawing(TwoRecordPolyface(Pair(62, 1))), {5, 1}},
        ColorCase{"face_record_by_layer", WithLayers(Layer("0", 3), TwoRecordPolyface("")), {5, 3}},
        ColorCase{"polygon_mesh", Drawing(Polyline(16, PositionVertices(6, 64), Pair(71, 2) + Pair(72, 3) + Pair(62, 2))),
                  {2, 2}},
        ColorCase{"closed_polyline", Drawing(Polyline(9, PositionVertices(3, 32), Pair(420, 0x00FF00))), {256}}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside a block, by block is the insert's colour and layer 0 the insert's
// layer, insert within insert.
INSTANTIATE_TEST_SUITE_P(
    Inserts, StatedColors,
    ::testing::Values(
        ColorCase{"by_block_takes_the_insert_colour",
                  Drawing("", Block("B", Triangle(Pair(62, 0))), Insert("B", Pair(62, 1)) + Insert("B")), {1, -1}},
        ColorCase{"by_block_of_an_insert_by_layer",
                  Drawing(kGreenWalls, Block("B", Triangle(Pair(62, 0))), Insert("B", OnLayer("Walls"))), {3}},
        ColorCase{"by_block_through_nesting",
                  Drawing("", Block("In", Triangle(Pair(62, 0))) + Block("Out", Insert("In", Pair(62, 0))),
                          Insert("Out", Pair(62, 5))),
                  {5}},
        ColorCase{"layer_0_takes_the_insert_layer",
                  Drawing(Layer("0", 1) + kGreenWalls, Block("B", Triangle(OnLayer("0"))), Insert("B", OnLayer("Walls")) + Insert("B")),
                  {3, 1}},
        ColorCase{"layer_0_through_nesting",
                  Drawing(Layer("0", 1) + kGreenWalls, Block("In", Triangle(OnLayer("0"))) + Block("Out", Insert("In", OnLayer("0"))),
                          Insert("Out", OnLayer("Walls"))),
                  {3}},
        ColorCase{"own_layer_kept_inside",
                  Drawing(kGreenWalls + Layer("Doors", 5), Block("B", Triangle(OnLayer("Walls"))), Insert("B", OnLayer("Doors"))),
                  {3}},
        ColorCase{"own_colour_kept_inside", Drawing("", Block("B", Triangle(Pair(62, 2))), Insert("B", Pair(62, 1))), {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatedColors, TrueColoursAsWritten) {
    const std::string text = Drawing(Triangle(Pair(62, 1) + Pair(420, 0xFF8000)) + Triangle(Pair(420, 0x00000080)));
    const ReadOutcome outcome = ReadAsMemory(ReadDxfModel, AsBytes(text));
    ASSERT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.model.faces.size(), 2u);
    EXPECT_EQ(outcome.model.Color(outcome.model.faces[0]), (RgbColor{1.0f, 128 / 255.0f, 0.0f}));
    EXPECT_EQ(outcome.model.Color(outcome.model.faces[1]), (RgbColor{0.0f, 0.0f, 128 / 255.0f}));
}

}  // namespace
