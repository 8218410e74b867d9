// The game killed with SIGKILL at random moments of a save loop: afterwards the progress
// file is always whole, and holds the last save the game acknowledged or the one it was
// making. HORDA_SAVE_CRASH_KILLS sets the number of kills (a long run by hand).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "game/flow/ProgressFileFormat.h"
#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

namespace {

// The coins of save i of run r: every save of every run writes a different value.
int coins_of(int run, int i) { return run * 100000 + i + 1; }

// The game, headless, saving the coins of run `run` again and again; `frames 1` prints
// its "ok" once the save of that frame is on the disk.
pid_t start_game(const std::string& dir, int run, int& out_fd) {
    const std::string script = dir + "/script.txt";
    {
        std::ofstream s(script);
        s << "frames 1\n";
        for (int i = 0; i < 5000; ++i)
            s << "static ControlJuego.Monedas " << coins_of(run, i) << "\n"
              << "call /ControlJuego CargarGuardar.Guardar\n"
              << "frames 1\n";
    }
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const std::string data = dir + "/data";
        ::execl(HORDA_BINARY, HORDA_BINARY, "--headless", "--data-dir", data.c_str(), "--script",
                script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    out_fd = fds[0];
    return pid;
}

// Reads what is there (waiting up to `ms`), counting the lines; false at the end.
bool read_lines(int fd, int ms, int& lines) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    return true;
}

TEST(SaveCrash, AfterAKillTheFileIsTheLastAcknowledgedSaveOrTheOneInFlight) {
    const char* env = std::getenv("HORDA_SAVE_CRASH_KILLS");
    const int kills = env ? std::atoi(env) : 36;
    const horda::test::TempDir temp("horda-save-crash");
    const std::string dir = temp.str();
    std::filesystem::create_directories(dir + "/data");
    std::mt19937 rng(20261224);
    int last = 0;  // the coins on the disk before the run
    int killed_mid_loop = 0, saves = 0, found_in_flight = 0;
    for (int run = 1; run <= kills; ++run) {
        int fd = -1;
        const pid_t pid = start_game(dir, run, fd);
        ASSERT_GT(pid, 0);
        // Wait for the first acknowledged save, then kill within the next 40 ms.
        int lines = 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (lines < 4 && std::chrono::steady_clock::now() < give_up && read_lines(fd, 50, lines)) {
        }
        ASSERT_GE(lines, 4) << "the game did not start saving";
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (read_lines(fd, 1000, lines)) {
        }
        ::close(fd);
        killed_mid_loop += WIFSIGNALED(status);

        // Line 1 is the arrival in the menu; then three lines a save, the third its "ok".
        const int acknowledged = (lines - 1) / 3;  // saves whose frame ended and printed
        const int expected = acknowledged > 0 ? coins_of(run, acknowledged - 1) : last;
        const int in_flight = coins_of(run, acknowledged);
        const auto bytes = horda::Files().read(dir + "/data/datos.dat");
        ASSERT_TRUE(bytes) << "run " << run;
        const auto decoded = ProgressFileFormat::decode(*bytes);
        ASSERT_TRUE(decoded) << "run " << run << ": " << decoded.error;
        const int coins = decoded.record->monedas;
        ASSERT_TRUE(coins == expected || coins == in_flight)
            << "run " << run << ": " << coins << " on the disk, acknowledged " << expected << ", in flight "
            << in_flight;
        last = coins;
        saves += acknowledged;
        found_in_flight += coins == in_flight;
    }
    EXPECT_GE(killed_mid_loop, kills * 9 / 10);  // the kills landed inside the loop
    std::printf(
        "%d kills (%d inside the save loop) after %d acknowledged saves: the file was always whole, "
        "%d times the save in flight\n",
        kills, killed_mid_loop, saves, found_in_flight);
}

}  // namespace
