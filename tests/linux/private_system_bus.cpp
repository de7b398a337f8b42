/*
 * Starts a dbus-daemon configured as a system-type bus on a socket under the given folder, learns
 * its address from the file its standard output goes to, and lets the test act as logind by owning
 * org.freedesktop.login1 and emitting PrepareForSleep. An empty address_ means no daemon is
 * listening, and Stop clears it, so emits after Stop or after a failed start return false. The
 * logind connection opens lazily on the first emit and is closed before the daemon is terminated.
 */
#include "tests/linux/private_system_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <fstream>
#include <vector>

#include "tests/linux/qxkb_process.h"

// The daemon inherits the test process's own environment through this pointer in posix_spawnp.
extern char** environ;

namespace qx::test {

PrivateSystemBus::PrivateSystemBus(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path config = folder_ / "system.conf";
    const std::filesystem::path addressFile = folder_ / "address";
    // A bus of the system type, as logind's is, open to everyone: the test owns the logind name.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>system</type>\n"
                             "  <listen>unix:path="
                          << (folder_ / "system_bus_socket").string()
                          << "</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow user=\"*\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    // --nofork keeps dbus-daemon as the spawned child so its pid can be signalled and reaped;
    // --print-address=1 writes the address to descriptor 1, which is redirected to the address
    // file.
    std::vector<std::string> args = {"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile",
                                     "--print-address=1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC empties any address file a previous run left in the same folder, so a stale address
    // is never read.
    posix_spawn_file_actions_addopen(&actions, 1, addressFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "daemon.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // On failure daemon_ is forced to -1, so Stop skips the kill and the address stays empty.
    if (posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv.data(), environ) != 0) daemon_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (daemon_ < 0) return;
    // The daemon prints its address once it listens.
    std::string printed;
    // Polled every 5 ms for up to 20 s; only a line ending in a newline counts, so a partly
    // written address is not taken.
    const bool listening = WaitUntil(
        [&] {
            printed = ReadFile(addressFile);
            return !printed.empty() && printed.back() == '\n';
        },
        std::chrono::seconds(20));
    // The trailing newline is dropped; if the daemon never printed, address_ stays empty and
    // IsRunning is false.
    if (listening) address_ = printed.substr(0, printed.size() - 1);
}

PrivateSystemBus::~PrivateSystemBus() { Stop(); }

void PrivateSystemBus::Stop() {
    // The connection is flushed and closed while the daemon still runs; the call returns null,
    // leaving logind_ empty.
    logind_ = sd_bus_flush_close_unref(logind_);
    address_.clear();
    // Skipped when the daemon never started or Stop already ran, so the destructor after an
    // explicit Stop does nothing more.
    if (daemon_ > 0) {
        ::kill(daemon_, SIGTERM);
        WaitForExit(daemon_, std::chrono::seconds(20));
        daemon_ = -1;
    }
}

bool PrivateSystemBus::EmitPrepareForSleep(bool goingToSleep) {
    if (address_.empty()) return false;
    // Only the first emit connects and takes the name; later emits reuse the same connection.
    if (!logind_) {
        sd_bus* bus = nullptr;
        if (sd_bus_new(&bus) < 0) return false;
        if (sd_bus_set_address(bus, address_.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0 ||
            sd_bus_request_name(bus, "org.freedesktop.login1", 0) < 0) {
            sd_bus_flush_close_unref(bus);
            return false;
        }
        logind_ = bus;
    }
    // The flush pushes the signal onto the socket before returning, since the test polls its
    // source right after.
    return sd_bus_emit_signal(logind_, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep",
                              "b", goingToSleep ? 1 : 0) >= 0 &&
           sd_bus_flush(logind_) >= 0;
}

}  // namespace qx::test
