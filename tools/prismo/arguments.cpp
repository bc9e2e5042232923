/*
 * Parses a subcommand's arguments against its CommandForm and builds the usage text from that same
 * form. ParseArguments walks the arguments once, sorting each into operands or option values, and
 * then checks the operand count and the required options. A failure comes back as a single line
 * prefixed "prismo NAME: ", which UsageError prints before giving exit code 2. CommandSynopsis and
 * CommandUsage render the form: the synopsis lists the operands and required options and adds
 * "[options]" when any option is optional, and the usage adds the summary and one help line per
 * option.
 */
#include "tools/prismo/arguments.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// An exact, linear match on the name, with nullptr for an unknown one. "-o" and "--output" would
// each need a form of their own.
const OptionForm* FindOption(const CommandForm& form, const std::string& name) {
    for (const OptionForm& option : form.options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

bool IsHelp(const std::string& argument) { return argument == "-h" || argument == "--help"; }

// "--turn -30,10" takes "-30,10"; "--width --height" lacks the width.
bool LooksLikeValue(const std::string& argument) { return argument.rfind("--", 0) != 0; }

// "--width N" for an option taking a value; the bare name for a flag.
std::string OptionWithValue(const OptionForm& option) {
    return option.valueName.empty() ? option.name : option.name + " " + option.valueName;
}

}  // namespace

int UsageError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 2;
}

// strtoll accepts leading blanks and a sign, and *end rejects any trailing text, so "12px" fails.
// The range check comes before narrowing: an overflow clamps to LLONG_MAX, which is above any
// int32_t highest, so it is rejected instead of wrapping.
bool ParseWholeNumber(const std::string& text, int32_t lowest, int32_t highest, int32_t& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end || value < lowest || value > highest) return false;
    out = int32_t(value);
    return true;
}

std::string ParsedArguments::Value(const std::string& option) const {
    const auto found = values.find(option);
    return found == values.end() ? std::string() : found->second;
}

ParseOutcome ParseArguments(const CommandForm& form, const Arguments& arguments, ParsedArguments& out,
                            std::string& error) {
    // Resets out, so nothing from an earlier call remains.
    out = {};
    const std::string prefix = "prismo " + form.name + ": ";
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument are operands, as is everything after "--".
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            out.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelp(argument)) return ParseOutcome::kHelp;
        // "--width=5" gives the name "--width". Without '=', the whole argument is the name.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionForm* option = FindOption(form, name);
        if (!option) {
            error = prefix + "unknown option " + name + " (prismo " + form.name + " --help lists them)";
            return ParseOutcome::kUsageError;
        }
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                error = prefix + name + " takes no value";
                return ParseOutcome::kUsageError;
            }
            // A flag stores an empty value, so Has reports it.
            out.values[name].clear();
        } else if (equals != std::string::npos) {
            out.values[name] = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && LooksLikeValue(arguments[i + 1])) {
            // ++i consumes the value, so the loop does not read it again as an operand or an
            // option.
            out.values[name] = arguments[++i];
        } else {
            error = prefix + name + " needs a value (" + OptionWithValue(*option) + ")";
            return ParseOutcome::kUsageError;
        }
    }
    // Names the first missing operand: with {"MODEL", "OUT"} declared and one given, it reports
    // OUT.
    if (out.operands.size() < form.operands.size()) {
        error = prefix + "missing " + form.operands[out.operands.size()] + " (" + CommandSynopsis(form) + ")";
        return ParseOutcome::kUsageError;
    }
    if (out.operands.size() > form.operands.size()) {
        error = prefix + "unexpected argument " + out.operands[form.operands.size()];
        return ParseOutcome::kUsageError;
    }
    // Required options are checked only after every argument is read, so their position does not
    // matter.
    for (const OptionForm& option : form.options) {
        if (option.required && !out.Has(option.name)) {
            error = prefix + "missing " + OptionWithValue(option) + " (" + CommandSynopsis(form) + ")";
            return ParseOutcome::kUsageError;
        }
    }
    return ParseOutcome::kRun;
}

std::string CommandSynopsis(const CommandForm& form) {
    std::string line = "prismo";
    // Appended piece by piece: GCC 12 warns of a false overlap in " " + a temporary.
    const auto append = [&line](const std::string& word) { line.append(" ").append(word); };
    append(form.name);
    for (const std::string& operand : form.operands) append(operand);
    for (const OptionForm& option : form.options) {
        if (option.required) append(OptionWithValue(option));
    }
    const bool optional = std::any_of(form.options.begin(), form.options.end(),
                                      [](const OptionForm& option) { return !option.required; });
    return optional ? line + " [options]" : line;
}

std::string CommandUsage(const CommandForm& form) {
    std::string text = "usage: " + CommandSynopsis(form) + "\n" + form.summary + "\n";
    if (!form.options.empty()) text += "\noptions:\n";
    for (const OptionForm& option : form.options) {
        std::string line = "  " + OptionWithValue(option);
        // Pads to column 30, always leaving at least two spaces. "  --width N" (11 characters) is
        // padded to 30; a longer entry gets two spaces.
        line.resize(std::max<size_t>(line.size() + 2, 30), ' ');
        text += line + option.help + "\n";
    }
    // The help entry is always listed last, though it is not one of form.options.
    text += "  -h, --help                  this text\n";
    return text;
}
