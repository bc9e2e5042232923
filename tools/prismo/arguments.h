// The command line of a prismo subcommand: its options declared once, for
// parsing and for the usage text that -h/--help prints.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

struct OptionForm {
    std::string name;       // "--width", "-o"
    std::string valueName;  // "N"; empty for a flag
    std::string help;
    bool required = false;
};

struct CommandForm {
    std::string name;                   // "render"
    std::vector<std::string> operands;  // names of the operands, all required: {"MODEL"}
    std::string summary;
    std::vector<OptionForm> options;
};

struct ParsedArguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;  // by option name; empty for a flag

    bool Has(const std::string& option) const { return values.count(option) != 0; }
    // The option's value (the last one given); empty when absent or a flag.
    std::string Value(const std::string& option) const;
};

enum class ParseOutcome { kRun, kHelp, kUsageError };

// Options stand anywhere among the operands, as "--name value" or
// "--name=value"; after "--" everything is an operand. On kUsageError
// `error` is the one line to print.
ParseOutcome ParseArguments(const CommandForm& form, const Arguments& arguments, ParsedArguments& out,
                            std::string& error);

// Prints the line of a usage error; returns 2, the exit code of one.
int UsageError(const std::string& line);

// A whole decimal number from lowest to highest; false for anything else.
bool ParseWholeNumber(const std::string& text, int32_t lowest, int32_t highest, int32_t& out);

// "prismo render MODEL -o OUT [options]", the summary and the options,
// one a line.
std::string CommandUsage(const CommandForm& form);
// The first line of CommandUsage, for the list of all commands.
std::string CommandSynopsis(const CommandForm& form);
