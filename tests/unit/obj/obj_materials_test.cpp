#include "readers/obj/obj_materials.h"

#include "tests/support/test_support.h"

namespace {

TEST(ObjMaterials, LibrariesAsExportersWriteThem) {
    const struct {
        const char* name;
        std::string text;
        ObjMaterials expected;
    } cases[] = {
        {"two materials among other statements",
         "# a library\nnewmtl red\nNs 10\nKa 0 0 0\nKd 1 0 0\nillum 2\n\nnewmtl  Glass Blue \r\n\tKd 0.1 0.2 0.9\r\nmap_Kd b.png\n",
         {{"red", {1, 0, 0}}, {"Glass Blue", {0.1f, 0.2f, 0.9f}}}},
        {"one value is a grey", "newmtl grey\nKd 0.5\n", {{"grey", {0.5f, 0.5f, 0.5f}}}},
        {"spectral and xyz forms give nothing", "newmtl s\nKd spectral a.rfl\nnewmtl x\nKd xyz 1 1 1\n", {}},
        {"a material without Kd, and Kd before any name", "Kd 1 1 1\nnewmtl bare\nKs 1 1 1\n", {}},
        {"the later of a name defined twice", "newmtl m\nKd 1 0 0\nnewmtl m\nKd 0 1 0\n", {{"m", {0, 1, 0}}}},
        {"newmtl without a name closes the one before", "newmtl a\nnewmtl\nKd 1 1 1\n", {}},
        {"Kds is not Kd", "newmtl a\nKds 1 1 1\n", {}},
    };
    for (const auto& c : cases) {
        ObjMaterials materials;
        ReadMaterialLibrary(c.text, materials);
        EXPECT_EQ(materials, c.expected) << c.name;
    }
}

TEST(ObjMaterials, NamesAfterKeywords) {
    EXPECT_EQ(NameAfterKeyword("usemtl  wood \t", "usemtl"), "wood");
    EXPECT_EQ(NameAfterKeyword("usemtl", "usemtl"), "");
    EXPECT_EQ(NameAfterKeyword("usemtlx wood", "usemtl"), "");
    EXPECT_EQ(NameAfterKeyword("mtllib a.mtl b.mtl", "mtllib"), "a.mtl b.mtl");
}

}  // namespace
