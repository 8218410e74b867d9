#pragma once
// Edits the text of a JSON file (with // and /* */ comments, as scene files allow) in
// place: a value is replaced, or a member added to an object, and every other byte of
// the text stays as it was (comments, layout, key order, number spelling). A member
// added on a line of its own ends that line as the file's first line ends (LF or CRLF).
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace horda {

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonText {
public:
    // Keys of objects and indices of lists, from the top of the document.
    using Path = std::vector<std::variant<std::string, size_t>>;

    explicit JsonText(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

    // Replaces the value at `path`; when the path's tail names members an object lacks,
    // adds them there (a missing object on the way is added whole). Throws
    // JsonTextError when the path leads through a value that is not an object or list,
    // past the end of a list, or the text is not JSON.
    void set(const Path& path, const nlohmann::json& value);

    // A value as one line: {"a": 1, "b": [true, false]}.
    static std::string inline_text(const nlohmann::json& value);
    static std::string path_text(const Path& path);

private:
    std::string text_;
};

}  // namespace horda
