// Mutants of the game's real level files — keys deleted, values of the wrong type, huge
// numbers, NaN and Infinity, deep nesting, dangling paths, truncated text — each loaded
// in-process under a time limit: it loads (and plays a few frames) or is refused with
// a message naming the file; it never crashes or hangs. One test per file;
// HORDA_MUTANTS_PER_FILE sets the number of mutants of each (a long run by hand);
// HORDA_MUTANT_TRACE prints each mutant before it is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/World.h"
#include "tests/support/ScratchAssets.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

// Used when HORDA_MUTANTS_PER_FILE is unset. A longer run starts with these same twelve, because
// each file's generator has a fixed seed.
constexpr int kDefaultMutantsPerFile = 12;
constexpr double kTimeLimitSeconds = 30;

struct LevelFile {
    std::string path;  // full path
    bool scene;        // a scene (else a template)
    std::string stem;  // file name without extension
};

std::vector<LevelFile> level_files() {
    std::vector<LevelFile> out;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& e : fs::directory_iterator(std::string(HORDA_SOURCE_ASSETS) + "/" + folder)) {
            // The iterator also returns subfolders and other files; only .json entries are kept.
            if (e.path().extension() != ".json" || e.path().filename() == "scenes.json") continue;
            // The folder is turned into a std::string because == on two char pointers would
            // compare addresses, not text.
            out.push_back({e.path().string(), std::string(folder) == "scenes", e.path().stem().string()});
        }
    }
    // Directory order is unspecified, so sorting by path keeps the order of the tests stable
    // between runs.
    std::sort(out.begin(), out.end(), [](const LevelFile& a, const LevelFile& b) { return a.path < b.path; });
    return out;
}

// Every value of a document, for the mutations to pick from.
struct Slot {
    // Points into the parsed document, so it holds only until the container around it changes.
    Json* value;
    Json* parent;  // null for the root
    // Empty for the root and for array entries.
    std::string key;
};

// Depth first, each value before its children: {"a": [1, 2]} gives four slots, the root, the
// array, 1 and 2. Adding to or removing from the document afterwards can leave slots dangling, so
// mutate() makes a single edit and then dumps.
void collect(Json& j, Json* parent, const std::string& key, std::vector<Slot>& out) {
    out.push_back({&j, parent, key});
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) collect(it.value(), &j, it.key(), out);
    else if (j.is_array())
        for (auto& x : j) collect(x, &j, "", out);
}

// One mutant of `text` and what it did. Text-level mutations make invalid JSON on purpose.
std::string mutate(const std::string& text, std::mt19937& rng, std::string& what) {
    // Needs n of at least 1, since n - 1 wraps around at zero; hence the empty() checks before the
    // lists are drawn from.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // Kinds 0 to 6 edit the parsed document; 7 cuts the raw text and so returns before parsing.
    const int kind = static_cast<int>(pick(8));
    if (kind == 7) {
        // At most size - 1, so at least the last byte is lost; 0 leaves an empty text.
        const size_t at = pick(text.size());
        what = "cut at byte " + std::to_string(at);
        return text.substr(0, at);
    }
    // No callback, exceptions on, comments allowed. A real file that does not parse throws here,
    // outside the test's try block, and so fails the test.
    Json doc = Json::parse(text, nullptr, true, true);
    std::vector<Slot> slots;
    collect(doc, nullptr, "", slots);
    std::vector<Slot> numbers, strings, members;
    for (const Slot& s : slots) {
        if (s.value->is_number()) numbers.push_back(s);
        if (s.value->is_string()) strings.push_back(s);
        if (s.parent && s.parent->is_object()) members.push_back(s);
    }
    // Drawn even for the kinds that do not use it; moving or skipping this draw would change every
    // later mutant of the file. It can be the root, and then kinds 1 and 4 replace or wrap the
    // whole document.
    const Slot any = slots[pick(slots.size())];
    switch (kind) {
        case 0:
            if (members.empty()) break;
            {
                const Slot m = members[pick(members.size())];
                what = "key '" + m.key + "' deleted";
                m.parent->erase(m.key);
            }
            return doc.dump(1);
        case 1: {
            static const Json kinds[] = {nullptr,
                                         true,
                                         0,
                                         -1,
                                         2.5,
                                         "texto",
                                         Json::array(),
                                         Json::object(),
                                         Json::array({1, 2, 3}),
                                         Json::object({{"name", "X"}})};
            const Json& v = kinds[pick(std::size(kinds))];
            what = "value '" + any.key + "' made " + v.dump();
            *any.value = v;
            return doc.dump(1);
        }
        case 2: {
            if (numbers.empty()) break;
            // Values at or past the edges of the number types: 1e39 is beyond a float (about
            // 3.4e38) but fits a double, 2147483648 is one above the largest 32-bit int and
            // -2147483649 one below the smallest.
            static const Json huge[] = {1e308,
                                        -1e308,
                                        1e39,
                                        -1e39,
                                        3e9,
                                        2147483648LL,
                                        -2147483649LL,
                                        9223372036854775807LL,
                                        18446744073709551615ULL,
                                        1e-45,
                                        0};
            const Slot n = numbers[pick(numbers.size())];
            const Json& v = huge[pick(std::size(huge))];
            what = "number '" + n.key + "' made " + v.dump();
            *n.value = v;
            return doc.dump(1);
        }
        case 3: {
            if (numbers.empty()) break;
            const Slot n = numbers[pick(numbers.size())];
            // NaN and Infinity are not JSON at all; 1e999 is well-formed but beyond a double's
            // range.
            static const char* words[] = {"NaN", "Infinity", "-Infinity", "1e999", "-1e999"};
            const std::string word = words[pick(std::size(words))];
            what = "number '" + n.key + "' made " + word;
            *n.value = "@@mutant@@";
            std::string out = doc.dump(1);
            // A Json value cannot carry these words, as dump() writes a non-finite number as null.
            // A marker string stands in the number's place and is swapped in the text together
            // with its quotes: 10 characters and 2 quotes make 12.
            out.replace(out.find("\"@@mutant@@\""), 12, word);
            return out;
        }
        case 4: {
            const int depth = pick(2) ? 200 : 300;
            Json v = *any.value;
            // Each round wraps the previous result, so the picked value ends up innermost: 5
            // becomes [5], then perhaps {"n": [5]}.
            for (int i = 0; i < depth; ++i) v = pick(2) ? Json::array({v}) : Json::object({{"n", v}});
            what = "value '" + any.key + "' nested " + std::to_string(depth) + " deep";
            *any.value = v;
            // Without indentation, which at this depth would add up to hundreds of spaces to each
            // line.
            return doc.dump();
        }
        case 5: {
            if (strings.empty()) break;
            const Slot s = strings[pick(strings.size())];
            static const char* paths[] = {"/NoExiste", "/NoExiste/Hijo", "NoExiste", "..", "/",
                                          "",          "../../x"};
            const std::string p = paths[pick(std::size(paths))];
            what = "string '" + s.key + "' made \"" + p + "\"";
            *s.value = p;
            return doc.dump(1);
        }
        case 6:
            if (!any.parent || !any.parent->is_array()) break;
            what = "list entry of '" + any.key + "' doubled";
            // Appending may move the array's storage and leave the collected slots stale; only doc
            // is read after this.
            any.parent->push_back(*any.value);
            return doc.dump(1);
    }
    // Reached when the document has nothing the chosen kind can change. The file's own text still
    // counts as a mutant.
    what = "unchanged";
    return text;
}

// Aborts the process (the test fails with what it was doing) when one mutant runs past
// the time limit: a hang must not pass for a slow test.
class Watchdog {
public:
    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog() {
        // Must come before the join, or watch() would never leave its loop. The join then waits
        // for at most about one polling interval.
        stop_ = true;
        thread_.join();
    }
    void begin(const std::string& what) {
        // The description and the start time change together under the lock, so watch() cannot
        // pair a new mutant with the old one's time.
        std::lock_guard lock(mutex_);
        what_ = what;
        started_ = std::chrono::steady_clock::now();
        busy_ = true;
    }
    void end() { busy_ = false; }

private:
    void watch() {
        while (!stop_) {
            // Sleeps before taking the lock, so begin() is never held up for a whole interval.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard lock(mutex_);
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
            // Before the first begin() started_ holds the clock's epoch and s means nothing; busy_
            // keeps that from counting.
            if (busy_ && s > kTimeLimitSeconds) {
                std::fprintf(stderr, "level mutation: no answer after %.0f s: %s\n", s, what_.c_str());
                // A stuck load cannot be interrupted from another thread, so the whole process
                // ends and the remaining tests do not run.
                std::abort();
            }
        }
    }
    std::mutex mutex_;
    std::string what_;
    std::chrono::steady_clock::time_point started_;
    std::atomic<bool> busy_{false}, stop_{false};
    // Declared last so that the mutex and the flags are built before the thread starts using them.
    std::thread thread_;
};

class LevelMutants : public ::testing::TestWithParam<LevelFile> {};

TEST_P(LevelMutants, AreLoadedOrRefusedNamingTheFileAndNeverCrashOrHang) {
    const LevelFile& f = GetParam();
    const char* env = std::getenv("HORDA_MUTANTS_PER_FILE");
    const int mutants = env ? std::atoi(env) : kDefaultMutantsPerFile;
    const std::string original = *read_text_file(f.path);
    ScratchAssets scratch;  // holds a template's mutant, found before the real one
    TestWorld tw;
    scratch.search_first(tw.world());
    Watchdog watchdog;
    // Seeded from the file's name: each file gets its own sequence, repeated on every run with the
    // same standard library. Mutant i depends on all the draws before it, so it cannot be made
    // without making the earlier ones.
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>()(f.stem)));
    int loaded = 0, refused = 0;
    for (int i = 0; i < mutants; ++i) {
        std::string what;
        const std::string text = mutate(original, rng, what);
        const std::string trace = f.stem + ".json mutant " + std::to_string(i) + ": " + what;
        SCOPED_TRACE(trace);
        if (std::getenv("HORDA_MUTANT_TRACE")) std::fprintf(stderr, "%s\n%s\n", trace.c_str(), text.c_str());
        watchdog.begin(trace);
        const std::string file = f.stem + ".json";
        try {
            if (f.scene) {
                tw->load_scene_from_text(f.stem, text, file);
            } else {
                // A template is loaded only through a scene that places it, so the mutant is
                // written to the scratch folder under the real name. The cache is then cleared, or
                // an earlier mutant's template could be used again.
                scratch.write("prefabs/" + file, text);
                tw->prefabs().clear();
                tw->load_scene_from_text("Placed",
                                         R"({"objects": [{"name": "Placed", "prefab": ")" + f.stem + "\"}]}",
                                         "Placed.json");
            }
            // Inside the try block: a LoadError raised while playing counts as a refusal too, and
            // any other exception fails the test.
            tw.frames(3);
            ++loaded;
        } catch (const LoadError& e) {
            ++refused;
            // For a template the message must name the template's own file, not the Placed.json
            // that refers to it.
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        watchdog.end();
        // Runs after refused mutants as well, so it also checks that the world can still load a
        // valid scene.
        tw->load_scene_from_text("Empty", R"({"objects": []})");
    }
    EXPECT_EQ(loaded + refused, mutants);
    std::printf("%s.json: %d mutants, %d loaded, %d refused\n", f.stem.c_str(), mutants, loaded, refused);
}

INSTANTIATE_TEST_SUITE_P(Nivel, LevelMutants, ::testing::ValuesIn(level_files()), [](const auto& info) {
    std::string n = info.param.stem;
    // GoogleTest accepts only letters, digits and underscores in these names, and they must be
    // unique: "a-b" becomes "a_b", so a scene and a template may not share a stem.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
}  // namespace horda::test
