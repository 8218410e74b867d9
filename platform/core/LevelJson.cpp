#include "platform/core/LevelJson.h"

#include <algorithm>

namespace horda {

namespace {

// Builds the document with the library's own builder and keeps track of where the
// reader is: the open containers, each object's key and "name", each list's index.
class TrackingReader {
public:
    explicit TrackingReader(Json& out) : dom_(out, false) {}

    bool null() { return value(dom_.null()); }
    bool boolean(bool b) { return value(dom_.boolean(b)); }
    bool number_integer(Json::number_integer_t n) { return value(dom_.number_integer(n)); }
    bool number_unsigned(Json::number_unsigned_t n) { return value(dom_.number_unsigned(n)); }
    bool number_float(Json::number_float_t n, const Json::string_t& s) {
        return value(dom_.number_float(n, s));
    }
    bool string(Json::string_t& s) {
        if (!frames_.empty() && frames_.back().object && frames_.back().key == "name")
            frames_.back().name = s;
        return value(dom_.string(s));
    }
    bool binary(Json::binary_t& b) { return value(dom_.binary(b)); }
    bool start_object(std::size_t n) { return open(true) && dom_.start_object(n); }
    bool key(Json::string_t& k) {
        frames_.back().key = k;
        if (frames_.size() == 1 && (k == "objects" || k == "settings")) frames_[0].scene = true;
        return dom_.key(k);
    }
    bool end_object() { return close(dom_.end_object()); }
    bool start_array(std::size_t n) { return open(false) && dom_.start_array(n); }
    bool end_array() { return close(dom_.end_array()); }
    template <class Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        fail(offset, e.what());
        return false;
    }

    // Set when the text was refused.
    struct Refusal {
        bool failed = false;
        std::size_t offset = 0;
        std::string what, object_path, key;
    } refusal;

private:
    struct Frame {
        bool object;
        std::string key;     // objects: the key being read
        long index = -1;     // lists: the entry being read
        std::string name;    // objects: their "name", once read
        bool scene = false;  // the root: a scene file (it has "objects" or "settings")
    };

    void enter_value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    bool value(bool ok) {
        enter_value();
        return ok;
    }
    bool open(bool object) {
        enter_value();
        if (frames_.size() >= static_cast<size_t>(kMaxLevelJsonDepth)) {
            fail(0, "nested more than " + std::to_string(kMaxLevelJsonDepth) + " levels deep");
            return false;
        }
        frames_.push_back(Frame{object, {}, -1, {}, false});
        return true;
    }
    bool close(bool ok) {
        frames_.pop_back();
        return ok;
    }

    // An object entry sits in the "objects" or "children" list of its parent; the root
    // of a template file is one too (a scene file's root has "objects" or "settings").
    bool is_entry(size_t i) const {
        if (!frames_[i].object) return false;
        if (i == 0) return !frames_[0].scene;
        if (i < 2 || frames_[i - 1].object || !frames_[i - 2].object) return false;
        return frames_[i - 2].key == "objects" || frames_[i - 2].key == "children";
    }

    void fail(std::size_t at, const std::string& message) {
        Refusal& r = refusal;
        if (r.failed) return;
        r.failed = true;
        r.offset = at;
        r.what = message;
        size_t last_entry = std::string::npos;
        for (size_t i = 0; i < frames_.size(); ++i) {
            if (!is_entry(i)) continue;
            r.object_path += "/" + (frames_[i].name.empty() ? std::string("?") : frames_[i].name);
            last_entry = i;
        }
        for (size_t i = last_entry == std::string::npos ? 0 : last_entry; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.object && !f.key.empty()) r.key += (r.key.empty() ? "" : ".") + f.key;
            // The innermost list is reading its next entry, which has not arrived yet.
            const long index = i + 1 == frames_.size() && !f.object ? f.index + 1 : f.index;
            if (!f.object && index >= 0) r.key += "[" + std::to_string(index) + "]";
        }
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Frame> frames_;
};

}  // namespace

Json parse_level_json(const std::string& text, const std::string& file) {
    Json out;
    TrackingReader reader(out);
    auto& r = reader.refusal;
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &reader, Json::input_format_t::json, true, true);
    } catch (const Json::exception& e) {
        // The builder refuses a few things itself (sizes it cannot hold).
        if (!r.failed) {
            r.failed = true;
            r.what = e.what();
        }
    }
    if (ok && !r.failed) return out;
    if (r.what.empty()) r.what = "unreadable";
    std::string message = (file.empty() ? std::string("<text>") : file);
    if (!r.object_path.empty()) message += ": object " + r.object_path;
    if (!r.key.empty()) message += ": key '" + r.key + "'";
    message += ": malformed JSON";
    // The library's syntax errors carry their line and column; other refusals get them here.
    if (r.what.find(" at line ") == std::string::npos && r.offset > 0) {
        const size_t end = std::min(r.offset, text.size());
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(end), '\n');
        const size_t line_start = text.rfind('\n', end == 0 ? 0 : end - 1);
        const size_t column = line_start == std::string::npos ? end : end - line_start - 1;
        message += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    throw LoadError(message + ": " + r.what);
}

}  // namespace horda
