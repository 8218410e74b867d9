/*
 * Turns JSON level data into typed values and resolves the object paths in it, failing with a
 * LoadError that names the file, object and key. Readers check a value's shape, convert it and
 * report through the LoadContext they are given. References are queued with defer() because their
 * objects may not exist yet, and run_deferred() must run once the objects are built. Contexts nest
 * for templates, and a path into the scene moves up to the outermost context's queue.
 */
#include "platform/core/FieldTraits.h"

#include <cmath>
#include <limits>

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
            // For "/A/B" this is "A", and the rest, "B", is searched for below the root of that
            // name.
            const std::string first =
                path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            for (SceneObject* r : *scene_roots) {
                if (r->name() == first) {
                    found = slash == std::string::npos ? r : r->find_descendant_path(path.substr(slash + 1));
                    // Roots may share a name, so a root without the rest of the path does not end
                    // the search.
                    if (found) break;
                }
            }
        }
        // Reached when no scene is being built, or when none of the new roots holds the path.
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
        // The fixup is dropped, not queued: the scene is absent during this check, so resolving
        // the path would fail.
        if (home->unchecked_absolute) return;
    }
    if (home != this) {
        // A template's path into the scene fails in the scene's file, at the placement.
        fixup = [fn = std::move(fixup), at = home->where()] {
            try {
                fn();
            } catch (const LoadError& e) {
                throw LoadError(at + ": " + e.what());
            }
        };
    }
    // The owner stays this context even when another one holds the queue, so the saved object path
    // and key go back to the context the fixup reports through.
    home->pending_.push_back(Pending{this, object_path, key, std::move(fixup)});
}

LoadContext& LoadContext::nest(std::string file) {
    // The new context starts without a root; relative paths in it resolve only after set_root().
    // Holding it by pointer keeps its address stable while the list grows, which matters because
    // queued fixups refer to it.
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
        // Moved out before the call, because the fixup may append to the queue and reallocate it,
        // which would destroy a function still running in place.
        auto fn = std::move(pending_[i].fn);
        fn();
    }
    pending_.clear();
    object_path.clear();
    key.clear();
}

double finite_number(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    const double x = j.get<double>();
    if (!std::isfinite(x)) ctx.fail("expected a finite number");
    return x;
}

float float_number(const Json& j, LoadContext& ctx) {
    const double x = finite_number(j, ctx);
    // Compared as a double, before the cast: 1e39 is finite here but does not fit a float.
    if (std::abs(x) > std::numeric_limits<float>::max())
        ctx.fail("number out of range for a 32-bit float (" +
                 format_float(std::numeric_limits<float>::max()) + " at most, either sign)");
    return static_cast<float>(x);
}

std::string FieldRange::describe() const {
    auto num = [](double x) { return format_float(static_cast<float>(x)); };
    const bool has_lo = std::isfinite(lo), has_hi = std::isfinite(hi);
    // Only two closed bounds read as "from 0 to 100". With 0 and 90 both open, the lines below
    // build "above 0" and then add " and below 90"; with no bounds the text is empty.
    if (has_lo && has_hi && !open_lo && !open_hi) return "from " + num(lo) + " to " + num(hi);
    std::string s;
    if (has_lo) s = (open_lo ? "above " : "at least ") + num(lo);
    if (has_hi) s += (s.empty() ? "" : " and ") + std::string(open_hi ? "below " : "at most ") + num(hi);
    return s;
}

void FieldRange::check(const Json& j, LoadContext& ctx) const {
    if (j.is_array()) {
        // Nested lists are walked too, so one number out of range at whatever depth refuses the
        // field.
        for (const Json& e : j) check(e, ctx);
        return;
    }
    if (!j.is_number()) return;
    const double x = j.get<double>();
    // A number that is not finite passes here and is left to the field's reader, which has its own
    // message for it.
    if (std::isfinite(x) && !contains(x))
        ctx.fail(format_float(static_cast<float>(x)) + " is out of range: expected " + describe());
}

namespace {
float number_at(const Json& j, size_t i, LoadContext& ctx) {
    if (!j[i].is_number()) ctx.fail("expected numbers in the list");
    return float_number(j[i], ctx);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldTraits<Vec2>::read(const Json& j, Vec2& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.fail("expected [x, y]");
    // The target is assigned only after both numbers were read, so a refused value leaves it
    // unchanged.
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
        // Exactly two hex digits per channel: no sign, no "0x", no spaces.
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        float c[4] = {1, 1, 1, 1};
        // Seven characters give three rounds, reading pairs at 1, 3 and 5; nine give a fourth at
        // 7. Without that fourth pair alpha keeps its initial 1.
        for (size_t i = 0; 1 + 2 * i < s.size(); ++i) {
            const int hi = hex_digit(s[1 + 2 * i]), lo = hex_digit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\" (hex digits)");
            // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502; "ff" gives exactly 1.
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        v = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour [r, g, b(, a)]");
    v = {number_at(j, 0, ctx), number_at(j, 1, ctx), number_at(j, 2, ctx),
         j.size() == 4 ? number_at(j, 3, ctx) : 1.0f};
}
std::string FieldTraits<Color>::text(const Color& v) {
    return "(" + format_float(v.r) + ", " + format_float(v.g) + ", " + format_float(v.b) + ", " +
           format_float(v.a) + ")";
}

}  // namespace horda
