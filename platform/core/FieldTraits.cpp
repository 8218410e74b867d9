#include "platform/core/FieldTraits.h"

#include <cstdio>

#include "platform/core/World.h"

namespace horda {

std::string LoadContext::where() const {
    std::string w = file_.empty() ? std::string("<text>") : file_;
    if (!object_path.empty()) w += ": object " + object_path;
    if (!key.empty()) w += ": key '" + key + "'";
    return w;
}

void LoadContext::fail(const std::string& what) const { throw LoadError(where() + ": " + what); }

SceneObject* LoadContext::resolve(const std::string& path) const {
    SceneObject* found = nullptr;
    if (!path.empty() && path[0] == '/') {
        if (scene_roots) {
            // Building a scene: look in the scene being built.
            const size_t slash = path.find('/', 1);
            const std::string first = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            for (SceneObject* r : *scene_roots) {
                if (r->name() == first) {
                    found = slash == std::string::npos ? r : r->find_descendant_path(path.substr(slash + 1));
                    if (found) break;
                }
            }
        }
        if (!found) found = world_.find_path(path);
    } else if (root_) {
        found = root_->find_descendant_path(path);
    }
    if (!found) fail("no object at path '" + path + "'");
    return found;
}

void LoadContext::defer(std::function<void()> fixup, const std::string& path) {
    if (live_) {
        fixup();
        return;
    }
    LoadContext* home = this;
    if (!path.empty() && path[0] == '/') {
        while (home->outer_) home = home->outer_;
        if (home->unchecked_absolute) return;
    }
    home->pending_.push_back(Pending{this, object_path, key, std::move(fixup)});
}

LoadContext& LoadContext::nest(std::string file) {
    auto inner = std::make_unique<LoadContext>(world_, std::move(file), nullptr, live_);
    inner->outer_ = this;
    inner->scene_roots = scene_roots;
    inner->unchecked_absolute = unchecked_absolute;
    nested_.push_back(std::move(inner));
    return *nested_.back();
}

void LoadContext::run_deferred() {
    // Fixups may add more fixups (nested templates); run until none are left.
    for (size_t i = 0; i < pending_.size(); ++i) {
        LoadContext* owner = pending_[i].owner;
        owner->object_path = pending_[i].object_path;
        owner->key = pending_[i].key;
        auto fn = std::move(pending_[i].fn);
        fn();
    }
    pending_.clear();
    object_path.clear();
    key.clear();
}

namespace {
float number_at(const Json& j, size_t i, LoadContext& ctx) {
    if (!j[i].is_number()) ctx.fail("expected numbers in the list");
    return j[i].get<float>();
}
}  // namespace

void FieldTraits<Vec2>::read(const Json& j, Vec2& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.fail("expected [x, y]");
    v = {number_at(j, 0, ctx), number_at(j, 1, ctx)};
}
std::string FieldTraits<Vec2>::text(const Vec2& v) {
    return "(" + format_float(v.x) + ", " + format_float(v.y) + ")";
}

void FieldTraits<Vec3>::read(const Json& j, Vec3& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3) ctx.fail("expected [x, y, z]");
    v = {number_at(j, 0, ctx), number_at(j, 1, ctx), number_at(j, 2, ctx)};
}
std::string FieldTraits<Vec3>::text(const Vec3& v) {
    return "(" + format_float(v.x) + ", " + format_float(v.y) + ", " + format_float(v.z) + ")";
}

void FieldTraits<Color>::read(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b);
        else if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
        if ((s.size() == 7 && n != 3) || (s.size() == 9 && n != 4) || (s.size() != 7 && s.size() != 9))
            ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour [r, g, b(, a)]");
    v = {number_at(j, 0, ctx), number_at(j, 1, ctx), number_at(j, 2, ctx),
         j.size() == 4 ? number_at(j, 3, ctx) : 1.0f};
}
std::string FieldTraits<Color>::text(const Color& v) {
    return "(" + format_float(v.r) + ", " + format_float(v.g) + ", " + format_float(v.b) + ", " + format_float(v.a) +
           ")";
}

}  // namespace horda
