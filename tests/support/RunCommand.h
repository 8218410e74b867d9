#pragma once
// Runs a shell command (sh -c) and reads what it prints.
#include <string>

namespace horda::test {

struct CommandResult {
    std::string output;  // standard output (standard error too when the command says 2>&1)
    int status = -1;     // the exit status; -1 when the command could not be started or was killed
};

CommandResult run_command(const std::string& command);

}  // namespace horda::test
