/*
 * Spawns the qxkb binary as a child whose environment is the caller's minus folder, locale and
 * display variables, plus defaults that point its data and config under the home's root. Its
 * standard output and error go to files named after the child, under root. Run starts a child
 * named "run", waits for it with WaitForExit and reads both files back; Start leaves the waiting
 * to the caller. WaitUntil polls every 5 ms and backs both the exit wait and the bus helper's
 * start-up wait.
 */
#include "tests/linux/qxkb_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace qx::test {

// QXKB_BINARY is a macro given at build time.
std::string QxkbBinary() { return QXKB_BINARY; }

QxkbHome::QxkbHome(std::filesystem::path root, std::string binary)
    : root_(std::move(root)), binary_(binary.empty() ? QxkbBinary() : std::move(binary)) {
    // Each home starts empty, dropping files from earlier runs in the same folder.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

std::vector<std::string> QxkbHome::Environment(const std::vector<std::string>& variables) const {
    std::vector<std::string> env;
    std::vector<std::string> own = {"XDG_DATA_HOME=" + (root_ / "data").string(),
                                    "XDG_CONFIG_HOME=" + (root_ / "config").string(), "LANG=C",
                                    // No system bus unless a test brings its own: the machine's
                                    // logind never reaches a test's watcher.
                                    "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (root_ / "no-system-bus").string()};
    own.insert(own.end(), variables.begin(), variables.end());
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The child's folders, language, bus and display are the test's, whatever the caller's
        // are: no display unless a test brings its own, so the caller's desktop never steers it.
        if (entry.rfind("XDG_", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LC_", 0) == 0 ||
            entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0) {
            continue;
        }
        env.push_back(entry);
    }
    // Later entries win: the caller's variables over the home's defaults.
    for (const std::string& entry : own) {
        // The name keeps its '=', so "LANG=" never removes "LANGUAGE="; with own holding "LANG=C"
        // then "LANG=zh_CN.UTF-8", the second erases the first and is appended, so the caller's
        // value wins.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(entry);
    }
    return env;
}

pid_t QxkbHome::Start(const std::vector<std::string>& args, const std::string& name,
                      const std::vector<std::string>& variables) const {
    std::vector<std::string> argv = {binary_};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env = Environment(variables);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (root_ / (name + ".out")).string();
    const std::string err = (root_ / (name + ".err")).string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so binary_ must be a path; the child gets the built
    // environment, not the caller's environ.
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProcessResult QxkbHome::Run(const std::vector<std::string>& args, const std::vector<std::string>& variables) const {
    return Run(args, std::chrono::seconds(60), variables);
}

ProcessResult QxkbHome::Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout,
                            const std::vector<std::string>& variables) const {
    ProcessResult result;
    const pid_t pid = Start(args, "run", variables);
    // A failed spawn gives exitCode -1 with empty out and err.
    if (pid < 0) return result;
    result.exitCode = WaitForExit(pid, timeout);
    result.out = ReadFile(root_ / "run.out");
    result.err = ReadFile(root_ / "run.err");
    return result;
}

int WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    int status = 0;
    // Polled with WNOHANG, which also reaps the child once it has ended.
    const bool ended = WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeout);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        // The blocking waitpid above reaps the killed child so it is not left behind.
        return -1;
    }
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The condition is tested before the deadline, so even a zero timeout checks it once.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A missing file leaves the stream unopened and yields an empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace qx::test
