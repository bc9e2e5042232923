// The subcommands of the prismo host tool. Each returns the exit code and
// prints one clear line for every failure.
#pragma once

#include "tools/prismo/arguments.h"

int RunInfo(const Arguments& arguments);
int RunSupported(const Arguments& arguments);
int RunRender(const Arguments& arguments);
int RunInspect(const Arguments& arguments);
int RunConfig(const Arguments& arguments);
