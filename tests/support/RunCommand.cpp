/*
 * Runs a command through popen, gathering its output before pclose yields the exit status.
 */
#include "tests/support/RunCommand.h"

#include <stdio.h>
#include <sys/wait.h>

#include <array>

namespace horda::test {

CommandResult run_command(const std::string& command) {
    CommandResult r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    // Reading to the end comes first: closing early could kill a still-writing command with
    // SIGPIPE.
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    if (status != -1 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

}  // namespace horda::test
