/*
 * Turns a list of editor changes into new scene text and puts such text on disk.
 * apply_scene_changes parses the text, uses locate to turn each object path into a JSON path, and
 * makes every change twice: in the text through JsonText and in a parsed copy through set_in. The
 * text is returned only if it parses back to that copy; otherwise LoadError is thrown and the
 * caller gets no text. write_scene_file is a separate step, which reports its refusals and
 * failures as a returned message.
 */
#include "platform/editor/SceneFileEdits.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Prefab.h"
#include "platform/editor/JsonText.h"

namespace horda {

namespace {

// Empty parts are dropped, so leading, doubled and trailing slashes do not matter: "/A//B/" gives
// A and B. "/" gives an empty list, which locate refuses.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') {
            ++i;
            continue;
        }
        const size_t end = path.find('/', i);
        out.push_back(path.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos) break;
        i = end;
    }
    return out;
}

// Where an object lives in the file.
struct Place {
    JsonText::Path entry;  // the object's own entry, or the template placement that copies it
    // Points into the document given to locate, which must outlive the Place and stay unchanged.
    const Json* json = nullptr;
    bool in_template = false;  // entry is a placement and the object is inside its copy
    std::string inside;        // path inside the copy ("" = the copy's root)
};

// An entry's own name wins; a placement without one goes by the name of its template's root, at
// the cost of a prefab lookup. An entry with neither gives "", which matches no path part because
// split_path returns no empty ones.
std::string entry_name(const Json& e, PrefabLibrary& prefabs) {
    if (auto n = e.find("name"); n != e.end() && n->is_string()) return n->get<std::string>();
    if (auto p = e.find("prefab"); p != e.end() && p->is_string()) {
        const Prefab prefab = prefabs.get(p->get<std::string>());
        return prefab.data()->root.value("name", std::string());
    }
    return {};
}

// Walks down one name per level, keeping the deepest entry matched so far. For "/Room/Door/Lamp",
// with Door a placement and no Lamp written under it, entry stops at Door and inside becomes
// "Lamp". A child that is written under a placement is matched first and counts as an entry of its
// own.
Place locate(const Json& doc, const std::string& object_path, PrefabLibrary& prefabs,
             const std::string& file) {
    const std::vector<std::string> names = split_path(object_path);
    auto fail = [&](const std::string& why) -> Place {
        throw LoadError(file + ": object " + object_path + ": " + why);
    };
    if (names.empty()) return fail("not an object path");
    Place place;
    const Json* list = doc.contains("objects") ? &doc["objects"] : nullptr;
    JsonText::Path list_path{std::string("objects")};
    for (size_t depth = 0; depth < names.size(); ++depth) {
        const Json* found = nullptr;
        size_t index = 0;
        size_t same_name = 0;
        if (list && list->is_array()) {
            // The scan goes on after the first match, because the duplicate check below needs the
            // full count.
            for (size_t i = 0; i < list->size(); ++i)
                if (entry_name((*list)[i], prefabs) == names[depth] && same_name++ == 0) {
                    found = &(*list)[i];
                    index = i;
                }
        }
        // Edits are found by path: of two entries with one name, which one was edited?
        if (same_name > 1)
            return fail(std::to_string(same_name) + " entries in the file are named '" + names[depth] +
                        "': rename one to edit it");
        // At the first level place.json is still null, so an unknown top-level name fails here.
        if (!found) {
            // Not written in the file: inside the copy of the placement above, if any.
            if (!place.json || !place.json->contains("prefab")) return fail("no entry for it in the file");
            place.in_template = true;
            for (size_t k = depth; k < names.size(); ++k)
                place.inside += (place.inside.empty() ? "" : "/") + names[k];
            return place;
        }
        place.entry = list_path;
        place.entry.push_back(index);
        place.json = found;
        // Without "children" the list is null, and a further name can then only be inside a
        // template copy or missing.
        list = found->contains("children") ? &(*found)["children"] : nullptr;
        list_path = place.entry;
        list_path.push_back(std::string("children"));
    }
    // The whole path was matched in the file, so a placement here means the root of its copy;
    // inside stays empty to tell the two cases apart.
    place.in_template = place.json->contains("prefab");
    return place;
}

// Sets the value at `path` in a document (objects made on the way).
void set_in(Json& doc, const JsonText::Path& path, const Json& value) {
    Json* at = &doc;
    for (const auto& p : path) {
        // A missing key is added as null, and a null turns into an object at the next key: this is
        // how an absent "override" gets built.
        if (const auto* k = std::get_if<std::string>(&p)) at = &(*at)[*k];
        else at = &(*at)[std::get<size_t>(p)];
    }
    *at = value;
}

}  // namespace

std::string apply_scene_changes(const std::string& file_text, const std::string& file,
                                const std::vector<SceneChange>& changes, PrefabLibrary& prefabs) {
    // A byte-order mark stays where it is; the edits see the JSON after it.
    static const std::string kBom = "\xEF\xBB\xBF";
    const bool bom = file_text.rfind(kBom, 0) == 0;
    const std::string text = bom ? file_text.substr(kBom.size()) : file_text;
    Json doc;
    try {
        // The last argument accepts comments in the file. The parse of the edited text needs the
        // same setting, as the comments may still be there.
        doc = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw LoadError(file + ": malformed JSON: " + e.what());
    }
    // Paths are looked up in this copy, which no change touches, so the pointers and indices from
    // locate stay valid while expected is being edited.
    const Json original = doc;
    JsonText out(text);
    Json expected = doc;
    for (const SceneChange& c : changes) {
        const Place place = locate(original, c.object_path, prefabs, file);
        JsonText::Path path = place.entry;
        if (c.component.empty()) {
            if (place.in_template && !place.inside.empty()) {
                path.push_back(std::string("active_children"));
                // The relative path is a single key, slashes included: Arm/Hand inside the copy
                // becomes "active_children": {"Arm/Hand": value}.
                path.push_back(place.inside);
            } else {
                path.push_back(std::string("active"));
            }
        } else if (place.in_template) {
            if (!place.inside.empty())
                throw LoadError(file + ": object " + c.object_path + ": the " + c.component +
                                " sits inside a template: edit the template's own file");
            path.push_back(std::string("override"));
            path.push_back(c.component);
            path.push_back(c.field);
        } else {
            const Json* comps = place.json->contains("components") ? &(*place.json)["components"] : nullptr;
            size_t index = 0;
            bool found = false;
            // The first entry of the type is taken. With "components" missing or not an array the
            // loop does not run, and the error below follows.
            for (size_t i = 0; comps && comps->is_array() && i < comps->size() && !found; ++i)
                if ((*comps)[i].value("type", "") == c.component) {
                    index = i;
                    found = true;
                }
            if (!found)
                throw LoadError(file + ": object " + c.object_path + ": no " + c.component + " entry");
            path.push_back(std::string("components"));
            path.push_back(index);
            path.push_back(c.field);
        }
        try {
            out.set(path, c.value);
        } catch (const JsonTextError& e) {
            throw LoadError(file + ": object " + c.object_path + ": " + e.what());
        }
        set_in(expected, path, c.value);
    }
    // Nothing else may change: the new text reads back as the old plus the changes.
    Json reread;
    try {
        reread = Json::parse(out.text(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw LoadError(file + ": the edited text does not read back: " + e.what());
    }
    // Parsed values are compared, so a difference in spacing or comments does not show here.
    if (reread != expected) throw LoadError(file + ": the edited text does not read back as intended");
    return bom ? kBom + out.text() : out.text();
}

std::string write_scene_file(Files& files, const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Through a link: the file it names is the scene (the link stays a link).
    fs::path target = file;
    // symlink_status looks at the link itself, where status would follow it. A path that does not
    // exist is no link and is refused by the regular file check below.
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        // Follows a chain of links to the last file, and fails if that file is missing.
        target = fs::canonical(file, ec);
        if (ec) return file + ": a link to no file (" + ec.message() + "): nothing saved";
    }
    const fs::file_status status = fs::status(target, ec);
    if (ec || !fs::is_regular_file(status)) return file + ": not a regular file: nothing saved";
    // Read before the write so that it can be set again afterwards. The mask leaves at most four
    // octal digits, which fit the buffer: rw-r--r-- gives 0644.
    const fs::perms mode = status.permissions() & fs::perms::mask;
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    // A file made read-only was made so on purpose: it is not replaced behind its back.
    if ((mode & fs::perms::owner_write) == fs::perms::none)
        return file + " is read-only (mode " + octal + "): make it writable to save; nothing saved";
    const std::string error =
        files.write_atomic(target.string(), std::vector<unsigned char>(text.begin(), text.end()));
    if (!error.empty()) return file + ": " + error;
    // The new text is already in place by now, so a failure here is reported as saved.
    fs::permissions(target, mode, fs::perm_options::replace, ec);
    if (ec) return file + ": saved, but its mode " + octal + " could not be kept: " + ec.message();
    return "";
}

}  // namespace horda
