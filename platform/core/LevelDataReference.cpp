#include "platform/core/LevelDataReference.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda {

namespace {

// A table cell: one line, no column break.
std::string cell(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '|') out += "\\|";
        else if (c == '\n' || c == '\r') out += ' ';
        else out += c;
    }
    return out;
}

std::string code(const std::string& s) { return s.empty() ? "`\"\"`" : "`" + cell(s) + "`"; }

std::string group_title(const std::string& group) {
    if (group == "platform") return "Engine components";
    if (group == "game") return "Game components";
    return group.empty() ? "Other types" : "Types of " + group;
}

void write_type(std::string& out, const TypeInfo& t) {
    out += "### " + t.name + "\n\n";
    // The defaults are what a component made with no level data holds.
    std::unique_ptr<Component> made = t.create ? t.create() : nullptr;
    if (!t.create && !t.fields.empty()) out += "Not made on its own: its kinds inherit these fields.\n\n";
    if (!t.fields.empty()) {
        out += "| Field | Type | Range | Default |\n|---|---|---|---|\n";
        for (const FieldInfo& f : t.fields) {
            out += "| `" + f.name + "` | " + cell(f.type_name ? f.type_name() : "value") + " | " +
                   cell(f.range ? f.range->describe() : "") + " | " + (made ? code(f.text(*made)) : "") +
                   " |\n";
        }
        out += "\n";
    }
    if (!t.ops.empty()) {
        out += "| Operation | Argument |\n|---|---|\n";
        for (const OpInfo& o : t.ops)
            out +=
                "| `" + o.name + "` | " + (o.arg == ArgKind::None ? "none" : arg_kind_name(o.arg)) + " |\n";
        out += "\n";
    }
    if (!t.statics.empty()) {
        out += "| Static field (console) | Type | At start |\n|---|---|---|\n";
        for (const StaticFieldInfo& s : t.statics)
            out += "| `" + s.name + "` | " + cell(s.type_name ? s.type_name() : "value") + " | " +
                   code(s.text()) + " |\n";
        out += "\n";
    }
    if (t.fields.empty() && t.ops.empty() && t.statics.empty()) out += "No fields and no operations.\n\n";
}

}  // namespace

std::string level_data_reference(const Registry& registry) {
    // Groups in the order they were registered (engine first), types by name inside them.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const TypeInfo*>> groups;
    for (const std::string& name : registry.type_names()) {
        const TypeInfo* t = registry.find(name);
        auto [it, fresh] = groups.try_emplace(t->group);
        (void)fresh;
        it->second.push_back(t);
    }
    for (const std::string& g : registry.groups())
        if (groups.count(g)) order.push_back(g);
    for (const auto& [g, types] : groups)
        if (std::find(order.begin(), order.end(), g) == order.end()) order.push_back(g);

    std::string out =
        "# Level-data reference\n\n"
        "Generated from the component registry by `build/horda --print-level-data-reference`: do not edit it "
        "by\n"
        "hand. After changing a component's registration, refresh it with\n\n"
        "    build/horda --print-level-data-reference > docs/level-data-reference.md\n\n"
        "(`make test` fails while the committed file differs). Each component below is a `type` in a scene "
        "or\n"
        "template; its fields are the keys level data may set, checked where they are read: a value of the\n"
        "wrong type or outside the range is refused, naming the file, the object and the key. A key left "
        "out\n"
        "keeps the default. Operations are what bindings (buttons, keys, events) and the console call, with\n"
        "at most one argument. The game's Spanish names are explained in the [glossary](glossary.md).\n\n";
    for (const std::string& g : order) {
        out += "## " + group_title(g) + "\n\n";
        for (const TypeInfo* t : groups[g]) write_type(out, *t);
    }
    out.pop_back();  // one newline at the end of the file
    return out;
}

}  // namespace horda
