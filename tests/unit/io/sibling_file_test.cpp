// The files a model names beside itself: found relative to the model's
// folder, never a device, a pipe or a folder, never more than the limit.
#include "core/io/sibling_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "tests/support/test_support.h"

namespace {

// A model in a folder of its own, with a library beside it and one in a
// folder next to that one.
struct Folders {
    std::string model, elsewhere;
    Folders() {
        mkdir((TempFolder() + "/models").c_str(), 0700);
        mkdir((TempFolder() + "/models/sub").c_str(), 0700);
        mkdir((TempFolder() + "/elsewhere").c_str(), 0700);
        model = WriteTempFile("models/model.obj", AsBytes("v 0 0 0\n"));
        WriteTempFile("models/beside.mtl", AsBytes("beside"));
        WriteTempFile("models/sub/inner.mtl", AsBytes("inner"));
        WriteTempFile("models/\xE6\x9D\x90\xE8\xB3\xAA.mtl", AsBytes("non-ASCII"));
        WriteTempFile("elsewhere/beside.mtl", AsBytes("elsewhere"));
        elsewhere = TempFolder() + "/elsewhere/beside.mtl";
    }
};

std::string Read(const std::string& model, std::string_view name) {
    std::vector<uint8_t> bytes;
    if (!ReadSiblingFile(model, name, bytes)) return bytes.empty() ? "(none)" : "(none, but bytes)";
    return {bytes.begin(), bytes.end()};
}

TEST(SiblingFile, NamesRelativeToTheModelsFolder) {
    const Folders folders;
    const struct {
        std::string name;
        const char* expected;
    } cases[] = {
        {"beside.mtl", "beside"},
        {"./beside.mtl", "beside"},
        {"sub/inner.mtl", "inner"},
        {"sub\\inner.mtl", "inner"},
        {"sub//./inner.mtl", "inner"},
        {"sub/../beside.mtl", "beside"},
        {"\xE6\x9D\x90\xE8\xB3\xAA.mtl", "non-ASCII"},
        {"../elsewhere/beside.mtl", "elsewhere"},
        // Absolute names are places on the writer's machine: their last part
        // is looked for beside the model.
        {folders.elsewhere, "beside"},
        {"C:\\Users\\someone\\beside.mtl", "beside"},
        {"C:beside.mtl", "beside"},
        {"\\\\server\\share\\beside.mtl", "beside"},
        {"//server/share/sub/inner.mtl", "(none)"},
        {"missing.mtl", "(none)"},
        {"", "(none)"},
        {".", "(none)"},
        {"sub", "(none)"},
        {"sub/", "(none)"},
        {"..", "(none)"},
        {std::string("beside.mtl\0x", 12), "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(folders.model, c.name), c.expected) << c.name;
}

// A device, a pipe (which a plain open would wait on for a writer) and a
// folder are never read.
TEST(SiblingFile, OnlyRegularFiles) {
    const Folders folders;
    const std::string pipe = TempFolder() + "/models/pipe.mtl";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600) == 0 || errno == EEXIST, true);
    EXPECT_EQ(Read(folders.model, "pipe.mtl"), "(none)");
    EXPECT_EQ(Read(folders.model, "../../../../../../../../../../../dev/zero"), "(none)");
    EXPECT_EQ(Read(folders.model, "../models"), "(none)");
}

TEST(SiblingFile, ReadsAtMostTheLimit) {
    const Folders folders;
    std::string large(kSiblingFileLimit + 10, 'x');
    large.replace(kSiblingFileLimit, 10, "newmtl end");
    WriteTempFile("models/large.mtl", AsBytes(large));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadSiblingFile(folders.model, "large.mtl", bytes));
    EXPECT_EQ(bytes.size(), kSiblingFileLimit);
    EXPECT_EQ(bytes.back(), 'x');
}

TEST(SiblingFile, ReaderOfAnInput) {
    const Folders folders;
    const SiblingReader read = SiblingsOf(folders.model);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read("beside.mtl", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "beside");
    EXPECT_FALSE(read("missing.mtl", bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
