// The automation console on a small fixture scene, and the headless runner end to end.
#include <gtest/gtest.h>

#include "platform/automation/Console.h"
#include "platform/core/Binding.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the load, since the scene places a Probe on /Box.
        Probe::register_type(Registry::instance());
        // The command table expects 0 first and leaves 5 behind; without this reset, repeating
        // that test in one process would fail.
        Probe::shared_counter = 0;
        tw.load("small");
    }
    // Drops the ok flag and returns the text alone, so a refused command shows up as a line
    // starting with "error: " and does not stop the test by itself.
    std::string run(const std::string& line) {
        ConsoleResult r = console.execute(line);
        return r.text;
    }
    TestWorld tw;
    // Declared after tw because its initialiser uses tw.world(), and members are built in order of
    // declaration. The console has no frame loop of its own: the commands that pass time step the
    // world through this callback.
    Console console{tw.world(), [this](float dt) { tw->frame(dt); }};
};

TEST_F(ConsoleTest, CommandsPrintOneLineEach) {
    struct Case {
        const char* command;
        const char* printed;
    };
    // The rows run in order on one world and lean on each other: count starts at 3, is set to 41,
    // gets 1 added and then reads 42. The static counter goes from 0 to 5 in the same way. A new
    // row that changes a field belongs after the rows that read its old value.
    const Case cases[] = {
        {"scene", "small"},
        {"get /Box Probe.count", "3"},
        {"set /Box Probe.count 41", "ok"},
        {"call /Box Probe.Add 1", "ok"},
        {"get /Box Probe.count", "42"},
        {"set /Box Probe.speed 87.5", "ok"},
        {"get /Box Probe.speed", "87.5"},
        {"set /Box Probe.numbers [1,2,3]", "ok"},
        {"get /Box Probe.numbers", "[1, 2, 3]"},
        {"get /Box Probe.target", "null"},
        {"set /Box Probe.target /Box/Lid", "ok"},
        {"get /Box Probe.target", "/Box/Lid"},
        {"set /Box Probe.label \"dos palabras\"", "ok"},
        {"get /Box Probe.label", "dos palabras"},
        {"static Probe.shared_counter", "0"},
        {"static Probe.shared_counter 5", "ok"},
        {"static Probe.shared_counter", "5"},
        {"active /Box/Lid", "false"},
        {"exists /Box/Lid", "true"},
        {"exists /Nope", "false"},
        {"find Crate", "/Box /Crate2"},
        {"which Probe", "/Box"},
        {"# a comment", ""},
        {"get /Box Probe.nope", "error: Probe has no field 'nope'"},
        {"get /Nope Probe.count", "error: no object at '/Nope'"},
        {"call /Box Probe.Add x", "error: Add takes an argument of type int"},
        {"call /Box Probe.Fail", "error: /Box [Probe]: fallo de prueba"},
        {"set /Box Probe.count \"x\"", "error: console: key 'count': expected an integer"},
        {"frames -1", "error: usage: frames N (0 to 1000000)"},
        {"bogus", "error: unknown command 'bogus'"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.command), c.printed) << c.command;
}

// Covers both ways to reach an operation, the console and a binding. The console answers with the
// refusal as its error, while the binding has no one to answer and leaves the same words in the
// log.
TEST_F(ConsoleTest, OperationsOfAComponentWhoseSetUpFailedAreNotCalled) {
    tw.load_text(R"({"objects": [{"name": "Roto", "components": [{"type": "Probe", "fail_start": true}]}]})");
    // The component fails when it is started, so a frame runs first; the assertion on inert()
    // confirms that the failure took place.
    tw.frames(1);
    Probe* roto = tw.get<Probe>("/Roto");
    ASSERT_TRUE(roto && roto->inert());
    EXPECT_EQ(run("call /Roto Probe.Add 1"), "error: /Roto [Probe]: 'Add' not called: its set-up failed");

    const TypeInfo* type = Registry::instance().find("Probe");
    // Built by hand as a scene's binding would be: target, operation looked up by name, argument.
    // The count is compared before and after, since a log line alone would not prove that Add was
    // skipped.
    Binding b;
    b.target = Ref<Component>(roto);
    b.op = type->find_op("Add");
    b.arg = Value(1);
    const int before = roto->count;
    b.invoke();
    EXPECT_EQ(roto->count, before);
    EXPECT_TRUE(tw->log().contains("error: /Roto [Probe]: 'Add' not called: its set-up failed"));
}

TEST_F(ConsoleTest, FramesWaitAndLog) {
    EXPECT_EQ(run("dt 0.05"), "ok");
    EXPECT_EQ(run("frames 4"), "ok");
    EXPECT_EQ(tw->time().frame(), 4);
    EXPECT_EQ(run("wait 1"), "ok");
    // One second at 0.05 s a frame is 20 frames, on top of the 4 already run.
    EXPECT_EQ(tw->time().frame(), 24);
    // The output is ignored on purpose: this call takes whatever was logged so far, so that the
    // next one prints "hola" alone before the closing "end".
    run("log");
    tw->log().debug("hola");
    EXPECT_EQ(run("log"), "hola\nend");
    EXPECT_EQ(run("load other"), "ok");
    EXPECT_EQ(run("scene"), "other");
    EXPECT_EQ(run("load nothing_here"), "error: no scene named 'nothing_here' (scenes/nothing_here.json)");
    // A load that fails leaves the current scene in place.
    EXPECT_EQ(run("scene"), "other");
}

// Well-formed UTF-8 passes untouched; every byte that starts no well-formed sequence
// prints as \xHH, and the bytes after it are read afresh.
TEST(ConsoleUtf8, BytesThatAreNotUtf8AreEscaped) {
    struct Case {
        // Strings rather than char pointers, because the NUL case holds three bytes and is built
        // with an explicit length; a plain literal would end at the NUL.
        std::string in, out;
        const char* what;
    };
    // Take the overlong E0 80 AF: after E0 the second byte must be at least A0, so E0 is escaped
    // alone. Reading resumes at 80, which is a lone continuation byte, and then at AF, another
    // one, so all three come out as \xHH.
    const Case cases[] = {
        {"Deaths: 8", "Deaths: 8", "ASCII"},
        {"a\\x41", "a\\x41", "a backslash stays as it is"},
        {"ni\xC3\xB1o \xE2\x82\xAC \xF0\x9F\xA7\x9F", "ni\xC3\xB1o \xE2\x82\xAC \xF0\x9F\xA7\x9F",
         "2, 3, 4 bytes"},
        {"\xFF\xFE", "\\xFF\\xFE", "never in UTF-8"},
        {"\x80z", "\\x80z", "a lone continuation byte"},
        {"\xC3(", "\\xC3(", "a lead byte without its continuation"},
        {"\xC0\x80", "\\xC0\\x80", "overlong NUL"},
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF", "overlong 3-byte"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80", "a surrogate"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "past U+10FFFF"},
        {"\xE2\x82", "\\xE2\\x82", "cut short at the end"},
        {std::string("a\0b", 3), "a\\x00b", "NUL"},
        {"a\tb\rc\x1B[2J\x7F", "a\\x09b\\x0Dc\\x1B[2J\\x7F", "tab, carriage return, an escape sequence, DEL"},
        {"\xC2\x85\xC2\x9F\xC2\xA0", "\\xC2\\x85\\xC2\\x9F\xC2\xA0", "C1 controls; U+00A0 prints"},
        {"line\nline", "line\nline", "the newline between the lines of `log`"},
    };
    for (const Case& c : cases) EXPECT_EQ(escape_for_output(c.in), c.out) << c.what;
}

// Frame times and waits outside their limits (not finite, absurd, too many frames) are
// refused with an error line and change nothing.
TEST_F(ConsoleTest, FrameTimesAndWaitsOutsideTheirLimitsAreRefused) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"dt nan", "error: usage: dt SECONDS (0.0001 to 1)"},
        {"dt inf", "error: usage: dt SECONDS (0.0001 to 1)"},
        {"dt -inf", "error: usage: dt SECONDS (0.0001 to 1)"},
        {"dt 0", "error: usage: dt SECONDS (0.0001 to 1)"},
        {"dt 1e-30", "error: usage: dt SECONDS (0.0001 to 1)"},
        {"dt 2", "error: usage: dt SECONDS (0.0001 to 1)"},
        {"wait inf", "error: usage: wait SECONDS (0 to 3600)"},
        {"wait nan", "error: usage: wait SECONDS (0 to 3600)"},
        {"wait 1e30", "error: usage: wait SECONDS (0 to 3600)"},
        {"wait -1", "error: usage: wait SECONDS (0 to 3600)"},
        {"wait 3601", "error: usage: wait SECONDS (0 to 3600)"},
        {"frames 1000001", "error: usage: frames N (0 to 1000000)"},
        {"frames 2147483647", "error: usage: frames N (0 to 1000000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line), c.error);
        // Checked after each line, so no case can lean on a change made by an earlier one: the
        // frame time is still the default 1/30 s and no frame has run.
        EXPECT_FLOAT_EQ(console.frame_time(), 1.0f / 30.0f);
        EXPECT_EQ(tw->time().frame(), 0);
    }
    EXPECT_EQ(run("dt 0.0001"), "ok");
    // Each value is within its own limit, but 3600 / 0.0001 is 36,000,000 frames, over the cap of
    // 1,000,000. The wait is refused before its first frame.
    EXPECT_EQ(run("wait 3600"), "error: wait 3600 takes 3.6e+07 frames of dt 0.0001 (at most 1000000)");
    EXPECT_EQ(tw->time().frame(), 0);
    EXPECT_EQ(run("dt 1"), "ok");
    EXPECT_EQ(run("wait 1"), "ok");
    // Wait counts the time the clock really advances. With dt 1 each frame adds only a third of a
    // second, so one second takes 3 frames and not 1.
    EXPECT_EQ(tw->time().frame(), 3) << "a frame advances the clock by at most a third of a second";
}

// Raw bytes can reach the output by two routes, a logged message and an error that echoes the
// command, and both are escaped.
TEST_F(ConsoleTest, EveryPrintedLineIsValidUtf8) {
    tw->log().debug("archivo \xFF\xFE roto");
    const std::string log = run("log");
    EXPECT_NE(log.find("archivo \\xFF\\xFE roto"), std::string::npos) << log;
    EXPECT_EQ(run("no\xFFsuch"), "error: unknown command 'no\\xFFsuch'");
}

TEST(HeadlessRunner, RunsAScriptAndFailsWhenACommandFails) {
    const TempDir dir("horda-script");
    dir.write("script.txt",
              "# headless smoke run\nscene\nframes 3\nexists /Nope\nget /Nope Vida.valor\nquit\nscene\n");
    // The 2>&1 folds the error stream into the captured text, so the checks below find a message
    // whichever stream it was written to.
    const auto [out, status] = run_command(std::string(HORDA_BINARY " --headless --data-dir ") +
                                           dir.at("data") + " --script " + dir.at("script.txt") + " 2>&1");
    // One line for each command in turn: scene, frames 3, exists and the failing get. The script's
    // opening comment adds no text between them.
    EXPECT_NE(out.find("MainMenu\nok\nfalse\nerror: "), std::string::npos) << out;
    EXPECT_EQ(status, 1) << out;
    // quit stops the script: the last `scene` is not run.
    EXPECT_EQ(out.find("MainMenu\nok\nfalse\nerror: unknown component type 'Vida'\nok\nMainMenu"),
              std::string::npos);
}

TEST(HeadlessRunner, ABadFirstSceneExitsWithTheMessage) {
    // The empty standard input gives the script no commands, so the status of 1 comes from the
    // scene that could not be loaded and not from a failed command.
    const auto [out, status] =
        run_command(HORDA_BINARY " --headless --scene no_such_scene --script - </dev/null 2>&1");
    EXPECT_NE(out.find("no scene named 'no_such_scene'"), std::string::npos) << out;
    EXPECT_EQ(status, 1) << out;
}

}  // namespace
}  // namespace horda::test
