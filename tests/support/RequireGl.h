#pragma once
// Tests that draw need an offscreen OpenGL ES context (Mesa's, through SDL's offscreen
// driver). Where none can be made they skip, so a developer without GL can still run the
// rest; with HORDA_REQUIRE_GL=1 in the environment (CI sets it) a missing context is a
// failure instead, so the drawing tests can never pass there by not running.
#include <gtest/gtest.h>

namespace horda::test {

// HORDA_REQUIRE_GL is set to anything but "" or "0".
bool gl_required();
// A failure when GL is required, else a skip; and the message that says which and why.
::testing::TestPartResult::Type missing_gl_result();
const char* missing_gl_message();

}  // namespace horda::test

// In a test body or a fixture's SetUp: unless `has_gl` holds, skips the test, or fails it
// under HORDA_REQUIRE_GL=1; either way it returns. What is streamed after it is added to the
// message:
//     HORDA_REQUIRE_GL_OR_SKIP(render->renderer().draws_pixels()) << error;
#define HORDA_REQUIRE_GL_OR_SKIP(has_gl)                                                  \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                         \
    if (has_gl) {                                                                         \
    } else                                                                                \
        return GTEST_MESSAGE_AT_(__FILE__, __LINE__, ::horda::test::missing_gl_message(), \
                                 ::horda::test::missing_gl_result())
