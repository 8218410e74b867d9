/*
 * Runs text commands against a World and answers each with a success or failure text. execute
 * splits a line into words, looks the first up in the handler table and passes the rest to the
 * handler, then escapes the reply for output. Handlers reach components by object path and
 * COMPONENT.MEMBER through the Registry. Frames advance only inside commands that call the runner,
 * such as frames, wait and load, so the others act between frames. The frame time set by dt is
 * shared by all three.
 */
#include "platform/automation/Console.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace horda {

namespace {
// A function-local static is built on its first use, so extensions can be added while other files'
// globals are still being initialised.
std::vector<std::function<void(Console&)>>& extensions() {
    static std::vector<std::function<void(Console&)>> list;
    return list;
}

// A refused text also returns 0, so callers must look at ok before they use the number.
int parse_int(const std::string& s, bool& ok) {
    Value v;
    ok = parse_value(s, ArgKind::Int, v);
    return ok ? std::get<int>(v) : 0;
}

// "Component.member" -> (Component, member)
bool split_member(const std::string& s, std::string& type, std::string& member) {
    // Splits at the first dot, so "A.b.c" gives "A" and "b.c". A dot at either end is refused,
    // which leaves neither part empty.
    const size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

Component* component_on(SceneObject& obj, const TypeInfo& type) {
    // The first match in the object's own order wins; a second component of the same type on that
    // object cannot be reached from the console. Those awaiting destruction are passed over, and
    // the pointer returned stays owned by the object.
    for (const auto& c : obj.components())
        if (!c->pending_destroy() && type.is_instance(*c)) return c.get();
    return nullptr;
}

// A console value: JSON when it parses as JSON (numbers, true/false, null, lists,
// "quoted"), else the raw text as a string.
Json console_json(const std::string& text) {
    // Quotes around a word are already gone when it gets here: "12" typed on the line arrives as
    // 12 and becomes a number. To pass the string, type "\"12\"", which arrives with its inner
    // quotes and parses as a JSON string.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error&) {
        return Json(text);
    }
}

// An empty error means that component and type are both set. After a failure type may already be
// set while component is still null, so test error first.
struct Target {
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    std::string member;
    std::string error;
};

// Checks the spelling, the type, the object and then the component, and reports the first that
// fails. The member is only split off here, because fields and operations are looked up separately
// by the callers.
Target find_target(World& w, const std::string& path, const std::string& type_and_member) {
    Target t;
    std::string type_name;
    if (!split_member(type_and_member, type_name, t.member)) {
        t.error = "expected COMPONENT.MEMBER, got '" + type_and_member + "'";
        return t;
    }
    t.type = Registry::instance().find(type_name);
    if (!t.type) {
        t.error = "unknown component type '" + type_name + "'";
        return t;
    }
    SceneObject* obj = w.find_path(path);
    if (!obj) {
        t.error = "no object at '" + path + "'";
        return t;
    }
    t.component = component_on(*obj, *t.type);
    if (!t.component) t.error = path + " has no " + type_name;
    return t;
}
}  // namespace

// Copies well-formed UTF-8 through and writes any other byte, control characters included, as \x
// and two hex digits. Newlines pass unchanged, since a reply may have several lines.
std::string escape_for_output(const std::string& text) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Includes the bounds check, so a sequence cut off by the end of the text fails here instead
    // of reading past it.
    auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return i < text.size() && byte(i) >= lo && byte(i) <= hi;
    };
    // Length of the well-formed sequence at i that prints as itself, 0 when the byte there
    // starts none or a control character (C0 but the newline between lines, DEL, C1).
    auto sequence = [&](size_t i) -> size_t {
        const unsigned char b = byte(i);
        if (b < 0x80) return (b < 0x20 && b != '\n') || b == 0x7F ? 0 : 1;
        if (b == 0xC2 && cont(i + 1, 0x80, 0x9F)) return 0;  // U+0080..U+009F
        // Lead bytes C0 and C1 match no branch and fall through to 0: they could only start
        // overlong forms of ASCII.
        if (b >= 0xC2 && b <= 0xDF) return cont(i + 1) ? 2 : 0;
        if (b >= 0xE0 && b <= 0xEF) {
            // The second byte has a narrower range after two lead bytes: E0 needs A0 or more,
            // which rules out overlong forms, and ED allows 9F at most, which rules out the
            // surrogates U+D800 to U+DFFF.
            const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
            return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
        }
        if (b >= 0xF0 && b <= 0xF4) {
            // Likewise F0 needs 90 or more against overlong forms, and F4 allows 8F at most, which
            // ends the range at U+10FFFF.
            const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
            return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
        }
        return 0;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t n = sequence(i)) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // Just one byte is escaped before the scan resumes, so valid text after a bad byte
        // survives. A lone E2 followed by "a" comes out as \xE2a.
        static const char kHex[] = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[byte(i) >> 4];
        out += kHex[byte(i) & 0xF];
        ++i;
    }
    return out;
}

// Splits on spaces, tabs and carriage returns outside quotes: set A B.c "x y" gives four words,
// the last being x y. A backslash takes the next character literally inside quotes only. Quoted
// and bare parts that touch join into one word, and an unclosed quote runs to the end of the line.
std::vector<std::string> split_command(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // has records that a quote was opened, so "" yields an empty word where plain spaces yield
    // none.
    bool in_quotes = false, has = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quotes) {
            if (c == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else if (c == '"') {
                in_quotes = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            in_quotes = true;
            has = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (has || !cur.empty()) out.push_back(cur);
            cur.clear();
            has = false;
        } else {
            cur += c;
        }
    }
    if (has || !cur.empty()) out.push_back(cur);
    return out;
}

// The list is read when a Console is constructed, so an extension added later does not reach
// consoles that already exist.
void Console::add_extension(std::function<void(Console&)> ext) { extensions().push_back(std::move(ext)); }

// A name already present gets the new handler, the old one being dropped.
void Console::add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

bool Console::is_blank(const std::string& line) const {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// Sets no limit of its own; the caller must bound n.
void Console::run_frames(int n) {
    for (int i = 0; i < n; ++i) runner_(dt_);
}

// Several handlers capture this, so they stay tied to the address of the Console that registered
// them.
Console::Console(World& world, FrameRunner runner) : world_(world), runner_(std::move(runner)) {
    add("frames", [this](World&, const Args& a) {
        bool ok = a.size() == 1;
        const int n = ok ? parse_int(a[0], ok) : 0;
        if (!ok || n < 0 || n > kMaxWaitFrames)
            return ConsoleResult::failure("usage: frames N (0 to " + std::to_string(kMaxWaitFrames) + ")");
        run_frames(n);
        return ConsoleResult::success();
    });
    add("dt", [this](World&, const Args& a) {
        Value v;
        // !(x >= lo && x <= hi) also refuses NaN.
        if (a.size() != 1 || !parse_value(a[0], ArgKind::Float, v) ||
            !(std::get<float>(v) >= kMinFrameTime && std::get<float>(v) <= kMaxFrameTime))
            return ConsoleResult::failure("usage: dt SECONDS (" + format_float(kMinFrameTime) + " to " +
                                          format_float(kMaxFrameTime) + ")");
        // Stays in force for later commands until the next dt; a refused value leaves the old one.
        dt_ = std::get<float>(v);
        return ConsoleResult::success();
    });
    add("wait", [this](World& w, const Args& a) {
        Value v;
        if (a.size() != 1 || !parse_value(a[0], ArgKind::Float, v) ||
            !(std::get<float>(v) >= 0 && std::get<float>(v) <= kMaxWaitSeconds))
            return ConsoleResult::failure("usage: wait SECONDS (0 to " + format_float(kMaxWaitSeconds) + ")");
        const double seconds = std::get<float>(v);
        // The clock advances by the frame time, at most Time::kMaxUnscaledDelta a frame.
        const double step = std::min<double>(dt_, Time::kMaxUnscaledDelta);
        // An estimate, used to refuse long waits before any frame runs and to bound the loop
        // below. With a step of 0.25, waiting 1 second gives 4.
        const double frames = std::ceil(seconds / step);
        if (frames > kMaxWaitFrames)
            return ConsoleResult::failure(
                "wait " + a[0] + " takes " + format_float(static_cast<float>(frames)) + " frames of dt " +
                format_float(dt_) + " (at most " + std::to_string(kMaxWaitFrames) + ")");
        // The small allowance keeps rounding in the summed clock from costing an extra frame. The
        // clock, not the frame count, decides when the wait is over.
        const double until = w.time().unscaled_time() + seconds - 1e-6;
        for (long n = 0; w.time().unscaled_time() < until; ++n) {
            // Ends the loop if the clock does not advance as expected: for an estimate of 4 it
            // gives up at n = 7, after seven frames.
            if (n > static_cast<long>(frames) + 2)
                return ConsoleResult::failure("wait: the unscaled clock stands still");
            runner_(dt_);
        }
        return ConsoleResult::success();
    });
    add("load", [this](World& w, const Args& a) {
        if (a.size() != 1) return ConsoleResult::failure("usage: load SCENE");
        w.request_load(a[0]);
        // At least one frame runs before the outcome is tested, and after 600 the command gives
        // up.
        for (int i = 0; i < 600; ++i) {
            runner_(dt_);
            // Tested before the scene name: when the scene asked for is already the active one, a
            // failed reload would otherwise match by name and pass for success.
            if (!w.load_pending() && !w.last_load_error().empty())
                return ConsoleResult::failure(w.last_load_error());
            if (!w.load_pending() && w.active_scene_name() == a[0]) return ConsoleResult::success();
        }
        return ConsoleResult::failure("scene '" + a[0] + "' did not become active");
    });
    add("scene", [](World& w, const Args&) { return ConsoleResult::success(w.active_scene_name()); });
    add("get", [](World& w, const Args& a) {
        if (a.size() != 2) return ConsoleResult::failure("usage: get PATH COMPONENT.FIELD");
        Target t = find_target(w, a[0], a[1]);
        if (!t.error.empty()) return ConsoleResult::failure(t.error);
        const FieldInfo* f = t.type->find_field(t.member);
        if (!f) return ConsoleResult::failure(t.type->name + " has no field '" + t.member + "'");
        return ConsoleResult::success(f->text(*t.component));
    });
    add("set", [](World& w, const Args& a) {
        if (a.size() != 3) return ConsoleResult::failure("usage: set PATH COMPONENT.FIELD VALUE");
        Target t = find_target(w, a[0], a[1]);
        if (!t.error.empty()) return ConsoleResult::failure(t.error);
        const FieldInfo* f = t.type->find_field(t.member);
        if (!f) return ConsoleResult::failure(t.type->name + " has no field '" + t.member + "'");
        try {
            LoadContext ctx(w, "console", nullptr, true);
            ctx.key = t.member;
            // Goes through the field's own read, so a value it rejects by throwing comes back as
            // the failure text.
            f->read(*t.component, console_json(a[2]), ctx);
        } catch (const std::exception& e) {
            return ConsoleResult::failure(e.what());
        }
        return ConsoleResult::success();
    });
    add("static", [](World& w, const Args& a) {
        if (a.size() != 1 && a.size() != 2)
            return ConsoleResult::failure("usage: static CLASS.FIELD [VALUE]");
        std::string type_name, member;
        if (!split_member(a[0], type_name, member)) return ConsoleResult::failure("expected CLASS.FIELD");
        const TypeInfo* type = Registry::instance().find(type_name);
        if (!type) return ConsoleResult::failure("unknown class '" + type_name + "'");
        const StaticFieldInfo* f = type->find_static(member);
        if (!f) return ConsoleResult::failure(type_name + " has no static field '" + member + "'");
        // One word reads the static field, two write it; no object path is involved.
        if (a.size() == 1) return ConsoleResult::success(f->text());
        try {
            LoadContext ctx(w, "console", nullptr, true);
            ctx.key = member;
            f->read(console_json(a[1]), ctx);
        } catch (const std::exception& e) {
            return ConsoleResult::failure(e.what());
        }
        return ConsoleResult::success();
    });
    add("call", [](World& w, const Args& a) {
        if (a.size() != 2 && a.size() != 3)
            return ConsoleResult::failure("usage: call PATH COMPONENT.OPERATION [ARG]");
        Target t = find_target(w, a[0], a[1]);
        if (!t.error.empty()) return ConsoleResult::failure(t.error);
        const OpInfo* op = t.type->find_op(t.member);
        if (!op) return ConsoleResult::failure(t.type->name + " has no operation '" + t.member + "'");
        if (t.component->inert())
            return ConsoleResult::failure(t.component->describe() + ": '" + t.member +
                                          "' not called: its set-up failed");
        Value v;
        // An argument left out is parsed as empty text, and the operation's declared kind decides
        // whether that is acceptable.
        const std::string arg = a.size() == 3 ? a[2] : std::string();
        if (!parse_value(arg, op->arg, v)) {
            return ConsoleResult::failure(
                t.member + " takes " +
                (op->arg == ArgKind::None ? std::string("no argument")
                                          : std::string("an argument of type ") + arg_kind_name(op->arg)));
        }
        // Success is judged by the log, not by a return value. The count taken here limits the
        // search to lines added during the call, and the first that starts with "error: " becomes
        // the failure, without those seven characters.
        const size_t errors_before = w.log().lines().size();
        w.guard(*t.component, false, [&] { op->call(*t.component, v); });
        for (size_t i = errors_before; i < w.log().lines().size(); ++i) {
            const std::string& l = w.log().lines()[i];
            if (l.rfind("error: ", 0) == 0) return ConsoleResult::failure(l.substr(7));
        }
        return ConsoleResult::success();
    });
    add("active", [](World& w, const Args& a) {
        if (a.size() != 1) return ConsoleResult::failure("usage: active PATH");
        SceneObject* o = w.find_path(a[0]);
        if (!o) return ConsoleResult::failure("no object at '" + a[0] + "'");
        return ConsoleResult::success(format_bool(o->active_in_hierarchy()));
    });
    add("transform", [](World& w, const Args& a) {
        if (a.size() != 1) return ConsoleResult::failure("usage: transform PATH");
        SceneObject* o = w.find_path(a[0]);
        if (!o) return ConsoleResult::failure("no object at '" + a[0] + "'");
        // World position, then the world Euler angles (pitch yaw roll) in (-180, 180].
        const Vec3 p = o->position();
        const Vec3 e = o->euler_angles();
        std::string out;
        // Measuring each angle from 0 brings it into the signed range: 350 is printed as -10.
        for (float v : {p.x, p.y, p.z, delta_angle(0, e.x), delta_angle(0, e.y), delta_angle(0, e.z)}) {
            if (std::abs(v) < 5e-7f) v = 0;  // no "-0" or "1e-08" for a value that is zero
            out += (out.empty() ? "" : " ") + format_float(v);
        }
        return ConsoleResult::success(out);
    });
    add("exists", [](World& w, const Args& a) {
        if (a.size() != 1) return ConsoleResult::failure("usage: exists PATH");
        // A missing object is a successful answer of false here, unlike in active and transform,
        // where it is a failure.
        return ConsoleResult::success(format_bool(w.find_path(a[0]) != nullptr));
    });
    add("find", [](World& w, const Args& a) {
        if (a.size() != 1) return ConsoleResult::failure("usage: find TAG");
        std::string out;
        // Paths are joined by spaces; no match gives an empty success.
        for (SceneObject* o : w.find_all_with_tag(a[0])) out += (out.empty() ? "" : " ") + o->path();
        return ConsoleResult::success(out);
    });
    add("which", [](World& w, const Args& a) {
        if (a.size() != 1) return ConsoleResult::failure("usage: which COMPONENT");
        const TypeInfo* type = Registry::instance().find(a[0]);
        if (!type) return ConsoleResult::failure("unknown component type '" + a[0] + "'");
        for (Component* c : w.components()) {
            // Entries can be null, so that is tested before anything is asked of the component.
            // Objects inactive in the hierarchy do not count, and with no match the reply is the
            // word null, still a success.
            if (!c || c->pending_destroy() || !c->object().active_in_hierarchy()) continue;
            if (type->is_instance(*c)) return ConsoleResult::success(c->object().path());
        }
        return ConsoleResult::success("null");
    });
    add("log", [](World& w, const Args&) {
        std::string out;
        for (const auto& l : w.log().take_new()) out += l + "\n";
        // The closing "end" tells a reader where a reply of unknown length stops; with nothing new
        // it is the whole reply.
        return ConsoleResult::success(out + "end");
    });
    add("quit", [this](World&, const Args&) {
        // Only raises the flag; the command itself still finishes with a normal success.
        quit_ = true;
        return ConsoleResult::success();
    });
    // Run after the built-in commands are in place, so an extension that adds one of their names
    // replaces it.
    for (const auto& ext : extensions()) ext(*this);
}

ConsoleResult Console::execute(const std::string& line) {
    if (is_blank(line)) return ConsoleResult::success("");
    std::vector<std::string> words = split_command(line);
    if (words.empty()) return ConsoleResult::success("");
    // Copied, not referenced, because the erase below shifts the remaining words down.
    const std::string name = words.front();
    words.erase(words.begin());
    auto it = handlers_.find(name);
    ConsoleResult r;
    // A handler that throws becomes a failed command and the console carries on, but whatever it
    // changed before throwing stays changed.
    try {
        r = it == handlers_.end() ? ConsoleResult::failure("unknown command '" + name + "'")
                                  : it->second(world_, words);
    } catch (const std::exception& e) {
        r = ConsoleResult::failure(e.what());
    }
    // Escaping happens once, here, for built-in and extension handlers alike, so handlers should
    // return raw text; escaping there would hide nothing more.
    r.text = escape_for_output(r.text);
    return r;
}

}  // namespace horda
