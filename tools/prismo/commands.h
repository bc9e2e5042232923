// The subcommands of the prismo host tool. Each returns the exit code and
// prints one clear line for every failure; usage errors exit with 2.
#pragma once

#include "tools/prismo/arguments.h"

struct Command {
    CommandForm form;
    int (*run)(const ParsedArguments& parsed);
};

const Command& InfoCommand();
const Command& SupportedCommand();
const Command& RenderCommand();
const Command& ThumbnailCommand();
const Command& InspectCommand();
const Command& ConfigCommand();
