// The words of a prismo command line after the subcommand, and the options
// among them.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

// "--name value" from the arguments; empty when absent.
inline std::string OptionValue(const Arguments& arguments, const std::string& name) {
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == name) return arguments[i + 1];
    }
    return {};
}

inline bool HasFlag(const Arguments& arguments, const std::string& name) {
    for (const std::string& argument : arguments) {
        if (argument == name) return true;
    }
    return false;
}

// The first argument that is neither an option nor an option's value.
inline std::string Positional(const Arguments& arguments, const std::vector<std::string>& valueOptions) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool takesValue = false;
        for (const std::string& option : valueOptions) takesValue = takesValue || argument == option;
        if (takesValue) {
            ++i;
        } else if (argument.rfind("-", 0) != 0) {
            return argument;
        }
    }
    return {};
}
