// qxkb watch follows the program in front: from a pipe of focus lines, and on an X display
// (Xvfb) from the root window's _NET_ACTIVE_WINDOW. Each switch must put on the wire what the
// window's controller sends for the same focus.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/linux/controller_rig.h"

extern char** environ;

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// Two homes with the same rules: the watcher's, and the reference controller's.
void StoreRules(std::initializer_list<const QxkbHome*> homes) {
    for (const QxkbHome* home : homes) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--simulate", "5", "effect", "4"},
              std::vector<std::string>{"--simulate", "5", "rules", "add", "alpha-game", "3"},
              std::vector<std::string>{"--simulate", "5", "rules", "add", "beta-editor", "4", "--title", "notes"}}) {
            const ProcessResult result = home->Run(args);
            ASSERT_EQ(result.exitCode, 0) << result.err;
        }
    }
}

// A child process with its output in a file; variables are added to this process's environment.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const std::vector<std::string>& variables = {}) {
    std::vector<std::string> argv = args;
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env = variables;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    WaitForExit(pid, std::chrono::seconds(10));
}

class WatchFocus : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("qxkb-watch-focus-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        watcherHome_ = std::make_unique<QxkbHome>(root_ / "qxkb");
        controllerHome_ = std::make_unique<QxkbHome>(root_ / "controller");
        StoreRules({watcherHome_.get(), controllerHome_.get()});
        arrivals_ = root_ / "arrivals";
        ASSERT_EQ(::mkfifo(arrivals_.c_str(), 0600), 0);
    }
    void TearDown() override {
        if (writer_ >= 0) ::close(writer_);
        Stop(watcher_);
        rig_.reset();
        if (!HasFailure()) fs::remove_all(root_);
    }

    // The watcher on a simulated type 5 keyboard; the arrivals pipe is opened here, the others by
    // the caller in the order the watcher opens them.
    void StartWatcher(const std::vector<std::string>& extra, const std::vector<std::string>& variables) {
        std::vector<std::string> args = {"--simulate", "5", "--wire-log", WireLog().string(), "watch", "--arrivals",
                                         arrivals_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        watcher_ = watcherHome_->Start(args, "watch", variables);
        ASSERT_GT(watcher_, 0);
        writer_ = ::open(arrivals_.c_str(), O_WRONLY);
        ASSERT_GE(writer_, 0);
        // The reference starts as the watcher does: the keyboard there is sent its profile.
        rig_ = std::make_unique<ControllerRig>(*controllerHome_, 5, root_ / "controller.log", 0, false);
        rig_->controller->RefreshCurrentModel();
        WatcherReaches("start");
    }

    fs::path WireLog() const { return root_ / "watch.log"; }

    // The reference takes focused; the watcher must send the same, within a bound.
    void Focus(const FocusedProgram& focused, int expectedProfile, const char* step) {
        EXPECT_EQ(rig_->controller->FollowFocus(focused), expectedProfile) << step;
        WatcherReaches(step);
    }
    void WatcherReaches(const char* step) {
        const std::string expected = ReadFile(root_ / "controller.log");
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(WireLog()) == expected; }, std::chrono::seconds(20)))
            << step << ":\n" << ReadFile(WireLog()) << "expected:\n" << expected << "err:\n"
            << ReadFile(root_ / "qxkb" / "watch.err");
    }

    fs::path root_;
    fs::path arrivals_;
    std::unique_ptr<QxkbHome> watcherHome_;
    std::unique_ptr<QxkbHome> controllerHome_;
    std::unique_ptr<ControllerRig> rig_;
    pid_t watcher_ = -1;
    int writer_ = -1;
};

TEST_F(WatchFocus, FocusLinesSwitchTheProfileAsTheControllerDoes) {
    const fs::path focusPipe = root_ / "focus";
    ASSERT_EQ(::mkfifo(focusPipe.c_str(), 0600), 0);
    std::thread opener;
    int focus = -1;
    // The watcher opens the focus pipe after the arrivals: its writer is opened beside.
    opener = std::thread([&] { focus = ::open(focusPipe.c_str(), O_WRONLY); });
    StartWatcher({"--focus-events", focusPipe.string()}, {});
    opener.join();
    ASSERT_GE(focus, 0);

    const auto send = [&](const std::string& lines) {
        ASSERT_EQ(::write(focus, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    };
    send("/usr/games/alpha-game\tLevel 1\n");
    Focus({L"alpha-game", L"Level 1"}, 3, "the game's rule");
    // Passed over in one go: only where the focus rests counts.
    send("alpha-game\tLevel 2\nbeta-editor\tmy notes\n");
    Focus({L"beta-editor", L"my notes"}, 4, "the editor's rule with its title");
    send("beta-editor\tsomething else\n");
    Focus({L"beta-editor", L"something else"}, 1, "back to the profile in use before the first rule");
    send("terminal\t\n");
    WatcherReaches("no change: the hand-chosen profile is current");

    // A focus source that ends leaves the watcher following arrivals.
    ::close(focus);
    EXPECT_TRUE(WaitUntil([&] {
        return ReadFile(root_ / "qxkb" / "watch.err").find("the program in front can no longer be followed") !=
               std::string::npos;
    }, std::chrono::seconds(20)));
    ::close(writer_);
    writer_ = -1;
    EXPECT_EQ(WaitForExit(watcher_, std::chrono::seconds(20)), 0);
    watcher_ = -1;
    rig_->Finish();
    EXPECT_EQ(ReadFile(WireLog()), ReadFile(root_ / "controller.log"));
}

TEST_F(WatchFocus, WithoutADisplayWaylandIsSaidOnceAndArrivalsAreStillFollowed) {
    // Xwayland's display would show only the X programs: a Wayland session is not followed at all.
    StartWatcher({}, {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:65000"});
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(root_ / "qxkb" / "watch.out").find("watching") != std::string::npos; },
                          std::chrono::seconds(20)));
    const std::string err = ReadFile(root_ / "qxkb" / "watch.err");
    EXPECT_NE(err.find("qxkb: the program in front cannot be followed on Wayland; report it with qxkb focus"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("X display"), std::string::npos) << err;
    // Nothing is said about a display when there is none at all.
    ::close(writer_);
    writer_ = -1;
    EXPECT_EQ(WaitForExit(watcher_, std::chrono::seconds(20)), 0);
    watcher_ = -1;
    QxkbHome quiet(root_ / "quiet");
    const fs::path pipe = root_ / "quiet-arrivals";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const pid_t plain = quiet.Start({"--simulate", "5", "watch", "--arrivals", pipe.string()}, "watch");
    const int end = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(root_ / "quiet" / "watch.out").find("watching") != std::string::npos; },
                          std::chrono::seconds(20)));
    ::close(end);
    EXPECT_EQ(WaitForExit(plain, std::chrono::seconds(20)), 0);
    EXPECT_EQ(ReadFile(root_ / "quiet" / "watch.err").find("display"), std::string::npos);
    EXPECT_EQ(ReadFile(root_ / "quiet" / "watch.err").find("Wayland"), std::string::npos);
}

// Xvfb on a display it picks itself; the display's number, or -1.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const std::string fd = std::to_string(ready[1]);
        std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0",
                                         "320x240x24"};
        std::vector<char*> argp;
        for (std::string& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        const std::string log = (folder / "xvfb.log").string();
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, argp.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        // Xvfb writes the number once it accepts connections; the read ends when it does or dies.
        std::string text;
        char c;
        while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') text.push_back(c);
        ::close(ready[0]);
        if (!text.empty()) number_ = std::stoi(text);
    }
    ~VirtualDisplay() { Stop(pid_); }
    int Number() const { return number_; }
    std::string Variable() const { return "DISPLAY=:" + std::to_string(number_); }

private:
    pid_t pid_ = -1;
    int number_ = -1;
};

TEST_F(WatchFocus, ActiveWindowOnAnXDisplaySwitchesTheProfile) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    VirtualDisplay display(root_);
    ASSERT_GE(display.Number(), 0) << ReadFile(root_ / "xvfb.log");
    // Two programs by their executables' names: the same small client under two names.
    for (const char* name : {"alpha-game", "beta-editor"}) {
        fs::copy_file(QX_X_WINDOW, root_ / name);
        fs::permissions(root_ / name, fs::perms::owner_all);
    }
    const auto window = [&](const char* program, const char* title) {
        const fs::path out = root_ / (std::string(program) + ".out");
        const pid_t pid = Spawn({(root_ / program).string(), "window", title}, out, {display.Variable()});
        EXPECT_GT(pid, 0);
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(out).find('\n') != std::string::npos; }, std::chrono::seconds(20)));
        const std::string id = ReadFile(out);
        return std::make_pair(pid, id.substr(0, id.find('\n')));
    };
    const auto tell = [&](const std::vector<std::string>& args) {
        std::vector<std::string> argv = {QX_X_WINDOW};
        argv.insert(argv.end(), args.begin(), args.end());
        const pid_t pid = Spawn(argv, root_ / "tell.out", {display.Variable()});
        EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 0);
    };
    const auto activate = [&](const std::string& id) { tell({"activate", id}); };
    const auto [gamePid, game] = window("alpha-game", "Level 1");
    const auto [editorPid, editor] = window("beta-editor", "\xe6\x88\x91\xe7\x9a\x84 notes");

    StartWatcher({}, {display.Variable()});
    EXPECT_TRUE(WaitUntil([&] {
        return ReadFile(root_ / "qxkb" / "watch.out").find("watching for keyboards and the program in front") !=
               std::string::npos;
    }, std::chrono::seconds(20))) << ReadFile(root_ / "qxkb" / "watch.err");

    activate(game);
    Focus({L"alpha-game", L"Level 1"}, 3, "the game in front");
    activate(editor);
    Focus({L"beta-editor", L"\u6211\u7684 notes"}, 4, "the editor in front");
    // The window in front names itself anew: its rule needs "notes" in the title.
    tell({"title", editor, "Draft"});
    Focus({L"beta-editor", L"Draft"}, 1, "the editor's new title matches no rule");
    tell({"title", editor, "Notes 2"});
    Focus({L"beta-editor", L"Notes 2"}, 4, "and then its rule again");
    activate(game);
    Focus({L"alpha-game", L"Level 1"}, 3, "the game again");
    activate("0");
    Focus({L"", L""}, 1, "no window in front: the profile chosen before");
    Stop(gamePid);
    Stop(editorPid);
}

}  // namespace
}  // namespace qx::test
