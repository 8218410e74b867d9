#pragma once
// An environment variable set (or unset, with nullptr) for the life of the object; the old
// value comes back afterwards, or the variable is unset again when it had none.
#include <optional>
#include <string>

namespace horda::test {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace horda::test
