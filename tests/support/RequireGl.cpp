/*
 * Decides whether a test without a GL context fails or skips; the result and the message both ask
 * gl_required(), so they agree.
 */
#include "tests/support/RequireGl.h"

#include <stdlib.h>

#include <string_view>

namespace horda::test {

bool gl_required() {
    const char* v = ::getenv("HORDA_REQUIRE_GL");
    // The comparison is on text, so "00" or "false" also counts as set.
    return v && !std::string_view(v).empty() && std::string_view(v) != "0";
}

::testing::TestPartResult::Type missing_gl_result() {
    return gl_required() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

const char* missing_gl_message() {
    return gl_required()
               ? "no offscreen OpenGL ES context here, and HORDA_REQUIRE_GL=1 asks for one"
               : "no offscreen OpenGL ES context here (skipped; HORDA_REQUIRE_GL=1 makes this a failure)";
}

}  // namespace horda::test
