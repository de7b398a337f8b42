// An idle watcher sleeps in the kernel: one minute of waiting for arrivals and resumes, with a
// keyboard attached and subscribed on a (private) system bus, costs next to no CPU. The one slow
// test of the suite; it measures the wait itself, so it cannot be shorter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/linux/private_system_bus.h"
#include "tests/linux/qxkb_process.h"

namespace qx::test {
namespace {

// utime + stime of pid from /proc/PID/stat, in milliseconds; -1 when unreadable.
double CpuMilliseconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after its closing parenthesis are fixed.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

TEST(WatchIdle, MinuteOfWaitingCostsNoCpu) {
    // Named by the process: other checkouts on the machine may run the same test at once.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qxkb-watch-idle-" + std::to_string(::getpid()));
    QxkbHome home(root);
    PrivateSystemBus bus(root / "bus");
    ASSERT_TRUE(bus.IsRunning()) << ReadFile(root / "bus" / "daemon.err");
    const std::filesystem::path pipe = root / "arrivals";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path wireLog = root / "idle.log";
    const pid_t watcher = home.Start(
        {"--simulate", "none", "--type", "5", "--wire-log", wireLog.string(), "watch", "--arrivals", pipe.string()},
        "idle", {bus.Variable()});
    ASSERT_GT(watcher, 0);
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(root / "idle.out").find("watching") != std::string::npos; },
                          std::chrono::seconds(30)));
    EXPECT_EQ(ReadFile(root / "idle.err"), "") << "subscribed to the bus";
    // A keyboard arrives and is sent its settings; the message comes once they are sent.
    ASSERT_EQ(::write(writer, "add 5\n", 6), 6);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(root / "idle.out").find("Device connected!") != std::string::npos; },
                          std::chrono::seconds(30)));
    const std::string arrival = ReadFile(wireLog);

    const double before = CpuMilliseconds(watcher);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(60));   // the measured span, not a wait for a state
    const double after = CpuMilliseconds(watcher);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_GE(before, 0);
    const double idleCpu = after - before;
    std::cout << "idle watcher: " << idleCpu << " ms CPU over " << seconds << " s\n";
    RecordProperty("idle_cpu_ms", std::to_string(idleCpu));
    EXPECT_LT(idleCpu, 50.0);

    // The subscription held through the minute: a resume now sends the keyboard what its arrival
    // did, once, after opening it again.
    ASSERT_TRUE(bus.EmitPrepareForSleep(false));
    const auto withoutClosing = [](const std::string& log) {
        std::istringstream lines(log);
        std::string kept, line;
        while (std::getline(lines, line)) {
            if (line.find(" close") == std::string::npos) kept += line + "\n";
        }
        return kept;
    };
    EXPECT_TRUE(WaitUntil([&] { return withoutClosing(ReadFile(wireLog)) == arrival + arrival; },
                          std::chrono::seconds(30)))
        << ReadFile(wireLog);

    ::close(writer);
    EXPECT_EQ(WaitForExit(watcher, std::chrono::seconds(20)), 0);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qx::test
