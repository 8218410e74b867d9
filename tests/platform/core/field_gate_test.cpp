// The field reader is the one gate for level data: numbers that do not fit their field,
// non-finite numbers, values outside a declared range and malformed colours are refused
// there, with file, object path and key, for every field (and at run time from the console).
#include <gtest/gtest.h>

#include "platform/automation/Console.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A component whose fields declare ranges.
class Gauge : public Component {
public:
    int percent = 50;
    float speed = 1;
    float slope = 45;
    std::vector<int> levels;
    static void register_type(Registry& r) {
        // Each limit applies to the field named just before it, so the order of the chain matters.
        // A range includes both its ends (percent takes 0 and 100), while above and below leave
        // theirs out (slope refuses 90). On a list the limit holds for each element.
        r.component<Gauge>("Gauge")
            .field("percent", &Gauge::percent)
            .range(0, 100)
            .field("speed", &Gauge::speed)
            .above(0)
            .field("slope", &Gauge::slope)
            .above(0)
            .below(90)
            .field("levels", &Gauge::levels)
            .range(1, 5);
    }
};

class FieldGate : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        Gauge::register_type(Registry::instance());
    }
    // Loads one object "A" with `components` (and `object_keys`); returns the error or "".
    std::string load(const std::string& components, const std::string& object_keys = "") {
        // Only a LoadError is turned into text; any other exception escapes and fails the test.
        // The name "Campo" given to the scene is what the messages show as Campo.json.
        try {
            tw.load_text(
                R"({"objects": [{"name": "A", )" + object_keys + R"("components": [)" + components + "]}]}",
                "Campo");
        } catch (const LoadError& e) {
            return e.what();
        }
        return "";
    }
    TestWorld tw;
};

struct Refusal {
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique within its suite.
    const char* name;
    const char* components;
    const char* message;  // expected part of the error
    // Pasted in just before "components", so a value that is not empty must end with a comma.
    const char* object_keys = "";
};

// FieldGate already derives from Test, so only the parameter interface is added here.
class FieldRefused : public FieldGate, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FieldRefused, TheSceneIsRefusedNamingFileObjectAndKey) {
    // The refused scene also has an object at /A, so finding one afterwards would prove little.
    // The label "old" differs from the default "p" and shows that the survivor is the one loaded
    // here.
    ASSERT_EQ(load(R"({"type": "Probe", "label": "old"})"), "");
    const std::string error = load(GetParam().components, GetParam().object_keys);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(error.find("Campo.json: object /A: key '"), std::string::npos) << error;
    ASSERT_NE(tw.get<Probe>("/A"), nullptr);
    EXPECT_EQ(tw.get<Probe>("/A")->label, "old");  // the scene before stays
}

// The numbers sit just past what the field can hold: 3e9 is over 2147483647, the largest 32-bit
// int, and 1e39 is over the largest float, about 3.4e38, though a double holds it. A bad integer
// in a list is named by its index, while a vector or colour is named as a whole.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FieldRefused,
    ::testing::Values(
        // 3e9 is a float in JSON: it used to reach a float-to-int cast (undefined) as -2147483648.
        Refusal{"int_from_3e9", R"({"type": "Probe", "count": 3e9})", "key 'count': integer out of range"},
        Refusal{"int_from_minus_3e9", R"({"type": "Probe", "count": -3e9})",
                "key 'count': integer out of range"},
        Refusal{"int_beyond_32_bits", R"({"type": "Probe", "count": 3000000000})",
                "key 'count': integer out of range"},
        Refusal{"int_beyond_64_bits", R"({"type": "Probe", "count": 18446744073709551615})",
                "key 'count': integer out of range"},
        Refusal{"int_fraction", R"({"type": "Probe", "count": 2.5})", "key 'count': expected an integer"},
        Refusal{"int_in_a_list", R"({"type": "Probe", "numbers": [1, 3e9]})",
                "key 'numbers[1]': integer out of range"},
        Refusal{"float_1e39", R"({"type": "Probe", "speed": 1e39})",
                "key 'speed': number out of range for a 32-bit float"},
        Refusal{"float_minus_1e39", R"({"type": "Probe", "speed": -1e39})",
                "key 'speed': number out of range for a 32-bit float"},
        Refusal{"vector_1e39", R"({"type": "Probe", "offset": [0, 1e39, 0]})",
                "key 'offset': number out of range for a 32-bit float"},
        Refusal{"colour_1e39", R"({"type": "Probe", "tint": [1, 1, 1e39]})",
                "key 'tint': number out of range for a 32-bit float"},
        Refusal{"position_1e39", R"({"type": "Probe"})",
                "key 'position': number out of range for a 32-bit float", R"("position": [1e39, 0, 0], )"}),
    [](const auto& p) { return std::string(p.param.name); });

// The cases sit on or one step past a bound: 101 and -1 miss 0 to 100 by one, while 0 and 90 are
// refused because those bounds are open.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FieldRefused,
    ::testing::Values(
        Refusal{"above_hi", R"({"type": "Gauge", "percent": 101})",
                "key 'percent': 101 is out of range: expected from 0 to 100"},
        Refusal{"below_lo", R"({"type": "Gauge", "percent": -1})", "key 'percent': -1 is out of range"},
        Refusal{"open_lower_bound", R"({"type": "Gauge", "speed": 0})",
                "key 'speed': 0 is out of range: expected above 0"},
        Refusal{"open_both", R"({"type": "Gauge", "slope": 90})", "expected above 0 and below 90"},
        Refusal{"each_of_a_list", R"({"type": "Gauge", "levels": [1, 6]})",
                "key 'levels': 6 is out of range"},
        // A value of the wrong type still gets the type's message, not a range one.
        Refusal{"wrong_type_first", R"({"type": "Gauge", "percent": "lots"})",
                "key 'percent': expected an integer"}),
    [](const auto& p) { return std::string(p.param.name); });

// One hex-colour reader: exactly two hex digits per channel.
INSTANTIATE_TEST_SUITE_P(
    HexColours, FieldRefused,
    ::testing::Values(
        Refusal{"signs", R"({"type": "Probe", "tint": "#-1-1-1"})", "key 'tint': expected a colour"},
        Refusal{"hex_prefixes", R"({"type": "Probe", "tint": "#0x0x0x"})", "key 'tint': expected a colour"},
        Refusal{"spaces", R"({"type": "Probe", "tint": "# 1 2 3"})", "key 'tint': expected a colour"},
        Refusal{"too_short", R"({"type": "Probe", "tint": "#fff"})", "key 'tint': expected a colour"}),
    [](const auto& p) { return std::string(p.param.name); });

// The accepting side of the same limits. An integer field takes 3e3, since its value is whole
// however it is written, 3.4e38 still fits a float, and percent 100 and levels 1 and 5 sit exactly
// on their closed ends.
TEST_F(FieldGate, ValuesThatFitAreRead) {
    ASSERT_EQ(load(R"({"type": "Probe", "count": 3e3, "speed": 3.4e38, "tint": "#FF8000cc"},
                      {"type": "Gauge", "percent": 100, "speed": 0.001, "slope": 89.9, "levels": [1, 5]})"),
              "");
    const Probe* p = tw.get<Probe>("/A");
    EXPECT_EQ(p->count, 3000);
    EXPECT_FLOAT_EQ(p->speed, 3.4e38f);
    EXPECT_FLOAT_EQ(p->tint.r, 1);
    // In #FF8000cc the pair 80 is 128 and cc is 204, each divided by 255. The fourth pair is
    // alpha, and digits of either case are read.
    EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(p->tint.a, 204 / 255.0f, 1e-6f);
    EXPECT_EQ(tw.get<Gauge>("/A")->percent, 100);
    EXPECT_EQ(tw.get<Gauge>("/A")->levels, (std::vector<int>{1, 5}));
}

TEST_F(FieldGate, TheConsoleRefusesAValueOutOfRangeAndTheFieldKeepsItsValue) {
    ASSERT_EQ(load(R"({"type": "Gauge", "percent": 40}, {"type": "Probe", "count": 7})"), "");
    Console console(tw.world(), [this](float) { tw.frames(1); });
    for (const char* command :
         {"set /A Gauge.percent 150", "set /A Probe.count 3e9", "set /A Probe.speed 1e39"}) {
        const ConsoleResult r = console.execute(command);
        EXPECT_FALSE(r.ok) << command;
        // The three refusals are worded differently, one for a declared range and two for the
        // field's type; "range" is the word they share.
        EXPECT_NE(r.text.find("range"), std::string::npos) << command << ": " << r.text;
    }
    EXPECT_EQ(tw.get<Gauge>("/A")->percent, 40);
    EXPECT_EQ(tw.get<Probe>("/A")->count, 7);
    // Zero is the closed lower end of percent, so it is accepted, and the earlier refusal has not
    // locked the field.
    EXPECT_TRUE(console.execute("set /A Gauge.percent 0").ok);
    EXPECT_EQ(tw.get<Gauge>("/A")->percent, 0);
}

}  // namespace
}  // namespace horda::test
