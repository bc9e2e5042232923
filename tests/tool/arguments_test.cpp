// The command line: options anywhere, values, operands, and the usage
// errors every subcommand gives as one line with exit code 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_support.h"
#include "tests/tool/tool_process.h"
#include "tools/prismo/arguments.h"

namespace {

const CommandForm kDrawForm{"draw", {"MODEL"}, "Draws.",
                        {{"-o", "OUT", "output", true}, {"--flag", "", "a flag"}, {"--width", "N", "width"}}};

struct ParseCase {
    Arguments arguments;
    ParseOutcome outcome;
    std::vector<std::string> operands;
    std::string output, width, error;  // the values of -o and --width, or the start of the error
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, GivesOperandsValuesOrOneError) {
    const ParseCase& c = GetParam();
    ParsedArguments parsed;
    std::string error;
    ASSERT_EQ(ParseArguments(kDrawForm, c.arguments, parsed, error), c.outcome) << error;
    if (c.outcome == ParseOutcome::kUsageError) {
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        return;
    }
    if (c.outcome != ParseOutcome::kRun) return;
    EXPECT_EQ(parsed.operands, c.operands);
    EXPECT_EQ(parsed.Value("-o"), c.output);
    EXPECT_EQ(parsed.Value("--width"), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTable,
    ::testing::Values(
        ParseCase{{"m", "-o", "x"}, ParseOutcome::kRun, {"m"}, "x", "", ""},
        ParseCase{{"-o=x", "--width", "-5", "m"}, ParseOutcome::kRun, {"m"}, "x", "-5", ""},
        ParseCase{{"m", "-o", "a", "-o", "b", "--flag"}, ParseOutcome::kRun, {"m"}, "b", "", ""},
        ParseCase{{"-o", "x", "--", "-m"}, ParseOutcome::kRun, {"-m"}, "x", "", ""},
        ParseCase{{"m", "--help", "--bogus"}, ParseOutcome::kHelp, {}, "", "", ""},
        ParseCase{{"-h"}, ParseOutcome::kHelp, {}, "", "", ""},
        ParseCase{{"m", "-o", "x", "--bogus"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: unknown option --bogus"},
        ParseCase{{"m", "-o", "x", "--width"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: --width needs a value"},
        ParseCase{{"m", "-o", "x", "--width", "--flag"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: --width needs a value"},
        ParseCase{{"m", "-o", "x", "--flag=1"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: --flag takes no value"},
        ParseCase{{"m"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: missing -o OUT"},
        ParseCase{{"-o", "x"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: missing MODEL"},
        ParseCase{{"m", "n", "-o", "x"}, ParseOutcome::kUsageError, {}, "", "", "prismo draw: unexpected argument n"}));

ToolRun RunWithFreshFolders(const std::vector<std::string>& arguments) {
    return RunTool(arguments, NewFolder("arguments-config"), NewFolder("arguments-tmp"));
}

TEST(ToolCommandLine, EverySubcommandHasHelp) {
    for (const char* command : {"info", "supported", "render", "thumbnail", "inspect", "config"}) {
        for (const char* help : {"-h", "--help"}) {
            const ToolRun run = RunWithFreshFolders({command, help});
            EXPECT_EQ(run.exitCode, 0) << command;
            EXPECT_EQ(run.out.rfind(std::string("usage: prismo ") + command, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
    const ToolRun overall = RunWithFreshFolders({"--help"});
    EXPECT_EQ(overall.exitCode, 0);
    EXPECT_NE(overall.out.find("prismo thumbnail MODEL OUT.png SIZE"), std::string::npos);
}

TEST(ToolCommandLine, VersionIsThatOfTheBuild) {
    const ToolRun run = RunWithFreshFolders({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::string("prismo ") + PRISMO_VERSION + "\n");
}

TEST(ToolCommandLine, UsageErrorsAreOneLineAndExitTwo) {
    const std::string outputs = NewFolder("usage-output");
    const std::string output = outputs + "/x";
    const std::vector<std::vector<std::string>> cases = {
        {"draw"},
        {"supported"},
        {"info"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--bogus"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".jpg"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".bmp", "--transparent"},
        {"render", FixturePath("obj/cube.obj"), "-o"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--width"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--width", "0"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--mode", "shaded"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--object-color", "red"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--view", "side"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--turn", "30"},
        {"render", FixturePath("obj/cube.obj"), "-o", output + ".png", "--antialias", "3"},
        {"thumbnail", FixturePath("obj/cube.obj"), output + ".png", "0"},
        {"thumbnail", FixturePath("obj/cube.obj"), output + ".jpg", "128"},
        {"thumbnail", FixturePath("obj/cube.obj"), output + ".png"},
        {"config", "prismofront", "--shared", "maybe"},
        {"config", "prismofront", "--height", "x"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const ToolRun run = RunWithFreshFolders(arguments);
        std::string line;
        for (const std::string& argument : arguments) line += argument + " ";
        EXPECT_EQ(run.exitCode, 2) << line;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << line << run.err;
        EXPECT_EQ(run.out, "") << line;
    }
    EXPECT_EQ(FolderEntries(outputs), std::vector<std::string>{});
    EXPECT_EQ(RunWithFreshFolders({}).exitCode, 2);  // the usage, on stderr
}

}  // namespace
