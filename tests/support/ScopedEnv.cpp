/*
 * Swaps an environment variable in the constructor and restores it in the destructor.
 */
#include "tests/support/ScopedEnv.h"

#include <stdlib.h>

#include <utility>

namespace horda::test {

ScopedEnv::ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
    // Copied before setenv, which may invalidate getenv's pointer.
    if (const char* old = ::getenv(name_.c_str())) old_ = old;
    if (value) ::setenv(name_.c_str(), value, 1);
    else ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
}

}  // namespace horda::test
