// qxkb watch re-sends the stored settings to a keyboard that arrives and after a resume, as the
// window does: the simulated arrivals come through a pipe, which the watcher waits on the same way
// as on udev, and the resumes from a test standing in for logind on a private system bus.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "linux/watcher.h"
#include "tests/linux/controller_rig.h"
#include "tests/linux/private_system_bus.h"

namespace qx::test {
namespace {

// The same stored settings in each home: an effect, a colour and a key function.
void StoreSettings(std::initializer_list<const QxkbHome*> homes, const std::string& typeText) {
    for (const QxkbHome* home : homes) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"effect", "4"},
                                                     std::vector<std::string>{"colour", "00ffff", "Esc"},
                                                     std::vector<std::string>{"assign", "A", "--combo", "Ctrl+C"}}) {
            std::vector<std::string> full = {"--simulate", typeText};
            full.insert(full.end(), args.begin(), args.end());
            ASSERT_EQ(home->Run(full).exitCode, 0);
        }
    }
}

TEST(Watcher, ChangesOfOtherDevicesDoNotRescan) {
    using linux_cli::ConcernsSupportedKeyboard;
    EXPECT_TRUE(ConcernsSupportedKeyboard({true, 0x320F, 0x5055}));
    EXPECT_TRUE(ConcernsSupportedKeyboard({false, 0x0C45, 0x8006}));
    EXPECT_FALSE(ConcernsSupportedKeyboard({true, 0x046D, 0xC077}));
    EXPECT_FALSE(ConcernsSupportedKeyboard({true, 0, 0})) << "an arrival without ids cannot be a keyboard's";
    EXPECT_TRUE(ConcernsSupportedKeyboard({false, 0, 0})) << "a node already gone may have been the keyboard";
}

class WatchArrivals : public ::testing::TestWithParam<int> {};

TEST_P(WatchArrivals, KeyboardThatArrivesGetsTheStoredProfile) {
    const int type = GetParam();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("qxkb-watch-" + std::to_string(type));
    QxkbHome watcherHome(root / "qxkb");
    QxkbHome controllerHome(root / "controller");
    const std::string typeText = std::to_string(type);
    StoreSettings({&watcherHome, &controllerHome}, typeText);

    const std::filesystem::path pipe = root / "arrivals";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path wireLog = root / "watch.log";
    const pid_t watcher = watcherHome.Start({"--simulate", "none", "--type", typeText, "--wire-log", wireLog.string(),
                                             "watch", "--arrivals", pipe.string()},
                                            "watch");
    ASSERT_GT(watcher, 0);
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);

    // The reference: the controller started without a keyboard, then the keyboard arrives.
    const std::filesystem::path expectedLog = root / "controller.log";
    ControllerRig rig(controllerHome, 0, expectedLog, type, false);
    const int keyboard = rig.hid.PlugDeviceType(type);
    rig.controller->RescanDevices(true);
    ASSERT_TRUE(rig.controller->IsConnected());
    const std::string afterArrival = ReadFile(expectedLog);
    ASSERT_TRUE(afterArrival.find(" write ") != std::string::npos || afterArrival.find(" send-feature ") != std::string::npos);

    ASSERT_EQ(::write(writer, "add ", 4), 4);
    ASSERT_EQ(::write(writer, (typeText + "\n").c_str(), 2), 2);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(wireLog) == afterArrival; }, std::chrono::seconds(20)))
        << ReadFile(wireLog);
    EXPECT_NE(ReadFile(root / "qxkb" / "watch.out").find("Device connected!"), std::string::npos);
    // No system bus here: arrivals are followed all the same, and one line says what is not.
    EXPECT_EQ(ReadFile(root / "qxkb" / "watch.err"),
              "qxkb: no system bus (No such file or directory): settings are not sent again after sleep\n");

    // Gone, and back again: sent once more.
    rig.hid.Unplug(keyboard);
    rig.controller->RescanDevices(true);
    const std::string afterRemoval = ReadFile(expectedLog);
    ASSERT_EQ(::write(writer, ("remove " + typeText + "\n").c_str(), 9), 9);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(wireLog) == afterRemoval; }, std::chrono::seconds(20)));
    rig.hid.PlugDeviceType(type);
    rig.controller->RescanDevices(true);
    ASSERT_EQ(::write(writer, ("add " + typeText + "\n").c_str(), 6), 6);
    rig.Finish();
    const std::string expected = ReadFile(expectedLog);

    // The end of the pipe ends the watcher.
    ::close(writer);
    EXPECT_EQ(WaitForExit(watcher, std::chrono::seconds(20)), 0);
    EXPECT_EQ(ReadFile(wireLog), expected);
    std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(SimulatedKeyboards, WatchArrivals, ::testing::Values(2, 3, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "type" + std::to_string(info.param); });

// logind says the machine slept and woke: the keyboard is opened again and, unless it was just
// sent everything, sent its profile once in the order of an arrival. The reference is the
// controller with its clock moved on by hand through the same steps.
TEST(WatchResumes, ResumeSendsTheProfileOnceAndNotAgainRightAfterAnArrival) {
    // Named by the process: other checkouts on the machine may run the same test at once.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qxkb-watch-resume-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    PrivateSystemBus bus(root / "bus");
    ASSERT_TRUE(bus.IsRunning()) << ReadFile(root / "bus" / "daemon.err");
    QxkbHome watcherHome(root / "qxkb");
    QxkbHome controllerHome(root / "controller");
    StoreSettings({&watcherHome, &controllerHome}, "5");

    const std::filesystem::path pipe = root / "arrivals";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path wireLog = root / "watch.log";
    const pid_t watcher = watcherHome.Start(
        {"--simulate", "5", "--wire-log", wireLog.string(), "watch", "--arrivals", pipe.string()}, "watch",
        {bus.Variable()});
    ASSERT_GT(watcher, 0);
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(root / "qxkb" / "watch.out").find("watching") != std::string::npos; },
                          std::chrono::seconds(20)));
    EXPECT_EQ(ReadFile(root / "qxkb" / "watch.err"), "") << "subscribed to the bus";

    const std::filesystem::path expectedLog = root / "controller.log";
    ControllerRig rig(controllerHome, 5, expectedLog, 0, false);
    uint64_t now = 1'000'000;
    rig.controller->SetClock([&] { return now; });
    const auto resume = [&] {
        ASSERT_EQ(rig.controller->OnResume(), kResumeSettleMs);
        now += kResumeSettleMs;
        rig.controller->FinishResume();
    };
    const auto watcherReaches = [&](const char* step) {
        const std::string expected = ReadFile(expectedLog);
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(wireLog) == expected; }, std::chrono::seconds(20)))
            << step << ":\n" << ReadFile(wireLog) << "expected:\n" << expected;
    };

    // The start's re-send, then a sleep and a resume right after it: opened again, nothing sent.
    rig.controller->RefreshCurrentModel();
    watcherReaches("start");
    const std::size_t afterStart = ReadFile(expectedLog).size();
    ASSERT_TRUE(bus.EmitPrepareForSleep(true));
    ASSERT_TRUE(bus.EmitPrepareForSleep(false));
    now += 100;
    resume();
    watcherReaches("resume right after the start");
    const std::string reopened = ReadFile(expectedLog).substr(afterStart);
    EXPECT_EQ(reopened.find(" write "), std::string::npos) << "a resume this close to a re-send sends nothing";
    EXPECT_NE(reopened.find(" open"), std::string::npos);

    // Resumed again, the start's re-send is old now: the profile goes out once.
    const std::size_t afterReopening = ReadFile(expectedLog).size();
    ASSERT_TRUE(bus.EmitPrepareForSleep(false));
    now += 100;
    resume();
    watcherReaches("resume");
    EXPECT_NE(ReadFile(expectedLog).find(" write ", afterReopening), std::string::npos);

    // Going to sleep sends nothing; an arrival and then a resume send once.
    ASSERT_TRUE(bus.EmitPrepareForSleep(true));
    rig.hid.UnplugDeviceType(5);
    rig.controller->RescanDevices(true);
    ASSERT_EQ(::write(writer, "remove 5\n", 9), 9);
    watcherReaches("removal");
    rig.hid.PlugDeviceType(5);
    rig.controller->RescanDevices(true);
    ASSERT_EQ(::write(writer, "add 5\n", 6), 6);
    watcherReaches("arrival");
    ASSERT_TRUE(bus.EmitPrepareForSleep(false));
    now += 100;
    resume();
    watcherReaches("resume right after the arrival");

    // The bus goes away: one line says so, and arrivals are followed as before.
    bus.Stop();
    const auto busGoneSaid = [&] {
        return ReadFile(root / "qxkb" / "watch.err").find("system bus went away") != std::string::npos;
    };
    EXPECT_TRUE(WaitUntil(busGoneSaid, std::chrono::seconds(20)));
    rig.hid.UnplugDeviceType(5);
    rig.controller->RescanDevices(true);
    ASSERT_EQ(::write(writer, "remove 5\n", 9), 9);
    watcherReaches("removal without a bus");

    rig.Finish();
    const std::string expected = ReadFile(expectedLog);
    ::close(writer);
    EXPECT_EQ(WaitForExit(watcher, std::chrono::seconds(20)), 0);
    EXPECT_EQ(ReadFile(wireLog), expected);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qx::test
