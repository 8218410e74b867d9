/*
 * Edits JSON text by finding the byte range of one value and changing nothing else. A scanner
 * moves one offset over the text, and `set` drives it down the path a key or index at a time,
 * skipping the values in between. It ends by replacing the target's bytes or, where a key is
 * lacking, by inserting the rest of the path as one new member. The edit comes after all scanning,
 * so a scan error leaves the text as it was.
 */
#include "platform/editor/JsonText.h"

namespace horda {

namespace {

// Walks the text the way a JSON reader does, comments included, keeping byte offsets.
class Scanner {
public:
    // Keeps a reference, not a copy: the string must outlive the scanner, and offsets found so far
    // go stale once it is edited.
    explicit Scanner(const std::string& s) : s_(s) {}
    size_t pos = 0;

    void skip_space() {
        for (;;) {
            while (pos < s_.size() &&
                   (s_[pos] == ' ' || s_[pos] == '\t' || s_[pos] == '\n' || s_[pos] == '\r'))
                ++pos;
            // At the end of the text `compare` sees an empty piece and matches nothing, so the
            // loop returns.
            if (s_.compare(pos, 2, "//") == 0) {
                while (pos < s_.size() && s_[pos] != '\n') ++pos;
            } else if (s_.compare(pos, 2, "/*") == 0) {
                const size_t end = s_.find("*/", pos + 2);
                if (end == std::string::npos) fail("unterminated comment");
                pos = end + 2;
            } else {
                return;
            }
        }
    }
    // The zero byte stands for the end of the text, so `expect` fails there without a bounds test
    // of its own.
    char peek() const { return pos < s_.size() ? s_[pos] : '\0'; }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos;
    }
    // A string token; returns its decoded text.
    std::string string_token() {
        const size_t start = pos;
        // The loop below steps over a backslash together with the character after it, so an
        // escaped quote does not end the token. A backslash as the last byte puts `pos` past the
        // end, and the closing `expect` then fails.
        expect('"');
        while (pos < s_.size() && s_[pos] != '"') pos += s_[pos] == '\\' ? 2 : 1;
        expect('"');
        // The quotes are part of the slice, so the library decodes a whole JSON string. A key
        // spelled with escapes therefore compares equal to its plain form.
        try {
            return nlohmann::json::parse(s_.substr(start, pos - start)).get<std::string>();
        } catch (const std::exception&) {
            fail("bad string");
        }
    }
    // Skips one value; `pos` ends just after it.
    void skip_value(int depth = 0) {
        // Bounds the recursion, so deep nesting ends in an error before it can use up the stack.
        if (depth > 512) fail("nested too deeply");
        skip_space();
        const char c = peek();
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++pos;
            skip_space();
            // An empty container has to be caught here, since the loop below demands a member
            // first. That also makes a comma before the closing bracket an error.
            if (peek() == close) {
                ++pos;
                return;
            }
            for (;;) {
                skip_space();
                if (c == '{') {
                    string_token();
                    skip_space();
                    expect(':');
                }
                skip_value(depth + 1);
                skip_space();
                if (peek() == ',') {
                    ++pos;
                    continue;
                }
                expect(close);
                return;
            }
        }
        if (c == '"') {
            string_token();
            return;
        }
        // A number, true, false or null is taken up to the next delimiter, without checking its
        // spelling. The slash is a delimiter so that a comment right after the value is not
        // swallowed.
        const size_t start = pos;
        while (pos < s_.size() && std::string(",]} \t\r\n/").find(s_[pos]) == std::string::npos) ++pos;
        if (pos == start) fail("expected a value");
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw JsonTextError("JSON text, byte " + std::to_string(pos) + ": " + what);
    }

private:
    const std::string& s_;
};

// Where a member of an object ends up being added.
struct ObjectSpot {
    size_t open = 0;            // offset of '{'
    // Zero can mean "no member" because a value inside braces ends after the brace, at an offset
    // above 0.
    size_t last_value_end = 0;  // end of the last member's value (0: no member)
    size_t last_key_start = 0;  // start of the last member's key
};

}  // namespace

std::string JsonText::inline_text(const nlohmann::json& v) {
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) s += ", ";
            first = false;
            // The key goes through `dump` as well, which quotes it and escapes what needs it.
            s += nlohmann::json(it.key()).dump() + ": " + inline_text(*it);
        }
        return s + "}";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + inline_text(v[i]);
        return s + "]";
    }
    return v.dump();
}

// Keys are joined by dots and indices put in brackets: "objects", 2, "name" gives objects[2].name.
std::string JsonText::path_text(const Path& path) {
    std::string s;
    for (const auto& p : path) {
        if (const auto* k = std::get_if<std::string>(&p)) s += (s.empty() ? "" : ".") + *k;
        else s += "[" + std::to_string(std::get<size_t>(p)) + "]";
    }
    return s;
}

// An empty path skips the loop and replaces the whole top-level value.
void JsonText::set(const Path& path, const nlohmann::json& value) {
    Scanner sc(text_);
    sc.skip_space();
    for (size_t depth = 0; depth < path.size(); ++depth) {
        sc.skip_space();
        if (const auto* key = std::get_if<std::string>(&path[depth])) {
            if (sc.peek() != '{')
                sc.fail("'" + path_text(Path(path.begin(), path.begin() + depth)) + "' is not an object");
            ObjectSpot spot;
            spot.open = sc.pos++;
            bool found = false;
            sc.skip_space();
            if (sc.peek() == '}') {
                // empty object
            } else {
                for (;;) {
                    sc.skip_space();
                    const size_t key_start = sc.pos;
                    const std::string k = sc.string_token();
                    sc.skip_space();
                    sc.expect(':');
                    sc.skip_space();
                    // On a match `pos` rests on the first byte of the value, where the next path
                    // step or the final replacement starts. With duplicate keys the first one is
                    // taken.
                    if (k == *key) {
                        found = true;
                        break;
                    }
                    sc.skip_value();
                    spot.last_value_end = sc.pos;
                    spot.last_key_start = key_start;
                    sc.skip_space();
                    if (sc.peek() == ',') {
                        ++sc.pos;
                        continue;
                    }
                    sc.expect('}');
                    break;
                }
            }
            if (found) continue;
            // Add the rest of the path as one member here.
            nlohmann::json rest = value;
            // Wraps the value from the innermost key outwards. For the path a, b, c with a
            // missing, 1 becomes {"c": 1}, then {"b": {"c": 1}}, and a is the member added. An
            // index in the missing tail is an error, as no list is made up for it.
            for (size_t i = path.size(); i-- > depth + 1;) {
                const auto* k = std::get_if<std::string>(&path[i]);
                if (!k)
                    sc.fail("no list at '" +
                            path_text(Path(path.begin(), path.begin() + static_cast<long>(i))) + "'");
                rest = nlohmann::json{{*k, rest}};
            }
            const std::string member = nlohmann::json(*key).dump() + ": " + inline_text(rest);
            if (spot.last_value_end == 0) {
                text_.insert(spot.open + 1, member);
                return;
            }
            // After the last member, on a line of its own when that member has one.
            const size_t line_start = text_.rfind('\n', spot.last_key_start);
            // This is the text between the line's start and the last key. If it is all blanks it
            // serves as the new member's indent; in {"a": 1} it holds the brace, so the member
            // follows on the same line after a comma and a space.
            const std::string before =
                text_.substr(line_start == std::string::npos ? 0 : line_start + 1,
                             spot.last_key_start - (line_start == std::string::npos ? 0 : line_start + 1));
            const bool own_line = before.find_first_not_of(" \t") == std::string::npos;
            // The file's own line end: CRLF when its first line ends so.
            const size_t first_newline = text_.find('\n');
            const bool crlf =
                first_newline != std::string::npos && first_newline > 0 && text_[first_newline - 1] == '\r';
            const std::string newline = crlf ? "\r\n" : "\n";
            text_.insert(spot.last_value_end,
                         "," + (own_line ? newline + before : std::string(" ")) + member);
            return;
        }
        const size_t index = std::get<size_t>(path[depth]);
        if (sc.peek() != '[')
            sc.fail("'" + path_text(Path(path.begin(), path.begin() + depth)) + "' is not a list");
        ++sc.pos;
        for (size_t i = 0;; ++i) {
            sc.skip_space();
            // Testing for the end before the index makes index 2 of a two-element list fail here.
            if (sc.peek() == ']')
                sc.fail("no element " + std::to_string(index) + " in '" +
                        path_text(Path(path.begin(), path.begin() + depth)) + "'");
            if (i == index) break;
            sc.skip_value();
            sc.skip_space();
            if (sc.peek() == ',') ++sc.pos;
        }
    }
    sc.skip_space();
    const size_t start = sc.pos;
    // The skip only measures the old value. Its range stops at the value's last byte, so a comment
    // after it survives, while comments inside a replaced object or list go with it.
    sc.skip_value();
    text_.replace(start, sc.pos - start, inline_text(value));
}

}  // namespace horda
