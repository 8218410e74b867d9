// Editing JSON text in place: values replaced and members added, every other byte kept.
#include "platform/editor/JsonText.h"

#include <gtest/gtest.h>

namespace horda::test {
namespace {

// The comments, the 1.50 and the uneven spacing would not survive a parse and a dump, so comparing
// whole strings against this text catches an edit that touches more than its value.
const char* kText = R"(// a level
{
  "objects": [
    /* the first wall */ {"name": "A", "active": true,  // keep me
     "components": [{"type": "W", "n": 1.50}]},
    {"name": "B",
      "children": []}
  ]
}
)";

TEST(JsonText, ReplacesAndAddsValuesKeepingEveryOtherByte) {
    using P = JsonText::Path;
    // An added member follows the layout of its object: "m" goes on the same line after "n", while
    // B's new member gets its own line with the six spaces "children" has. Missing parents are
    // made in the same edit, so "override", "W" and "n" appear together.
    const struct {
        P path;
        nlohmann::json value;
        std::string from, to;  // the one change expected in the text
    } cases[] = {
        {P{"objects", size_t(0), "active"}, false, R"("active": true,)", R"("active": false,)"},
        {P{"objects", size_t(0), "components", size_t(0), "n"}, 2, R"("n": 1.50})", R"("n": 2})"},
        {P{"objects", size_t(0), "components", size_t(0), "m"}, "x", R"("n": 1.50})",
         R"("n": 1.50, "m": "x"})"},
        {P{"objects", size_t(1), "active"}, false, "\"children\": []}",
         "\"children\": [],\n      \"active\": false}"},
        {P{"objects", size_t(1), "override", "W", "n"}, 3, "\"children\": []}",
         "\"children\": [],\n      \"override\": {\"W\": {\"n\": 3}}}"},
        {P{"objects", size_t(1), "children"}, nlohmann::json::array({1}), "\"children\": []",
         "\"children\": [1]"},
    };
    for (const auto& c : cases) {
        JsonText t(kText);
        t.set(c.path, c.value);
        std::string expected = kText;
        const size_t at = expected.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        expected.replace(at, c.from.size(), c.to);
        EXPECT_EQ(t.text(), expected) << JsonText::path_text(c.path);
        // The last argument makes the parser skip comments; without it kText itself would not
        // parse.
        EXPECT_EQ(nlohmann::json::parse(t.text(), nullptr, true, true).is_object(), true);
    }
}

// A file with CRLF line ends gets CRLF on the lines the edit adds: no line ends bare.
TEST(JsonText, AddedLinesEndAsTheFilesLinesDo) {
    std::string crlf;
    for (const char c : std::string(kText)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    JsonText t(crlf);
    t.set(JsonText::Path{"objects", size_t(1), "active"}, false);
    std::string expected = crlf;
    const std::string from = "\"children\": []}";
    expected.replace(expected.find(from), from.size(), "\"children\": [],\r\n      \"active\": false}");
    EXPECT_EQ(t.text(), expected);
    for (size_t i = 0; i < t.text().size(); ++i) {
        if (t.text()[i] == '\n') {
            // The text starts with a slash, so i is at least 1 here and i - 1 cannot wrap.
            EXPECT_EQ(t.text()[i - 1], '\r') << "a bare LF at byte " << i;
        }
    }
}

TEST(JsonText, PathsThatLeadNowhereAreRefused) {
    using P = JsonText::Path;
    // In turn: an index past the two objects, a name used on an array, a member inside a string,
    // and an index into a member that does not exist.
    for (const P& p : {P{"objects", size_t(5), "active"}, P{"objects", "x"},
                       P{"objects", size_t(0), "name", "x"}, P{"missing", size_t(0)}}) {
        JsonText t(kText);
        EXPECT_THROW(t.set(p, true), JsonTextError) << JsonText::path_text(p);
        EXPECT_EQ(t.text(), kText);
    }
    // This is built outside EXPECT_THROW, so the constructor has to accept the unclosed comment
    // and leave the error to set().
    JsonText broken("{\"a\": /* open");
    EXPECT_THROW(broken.set(P{"a"}, 1), JsonTextError);
}

}  // namespace
}  // namespace horda::test
