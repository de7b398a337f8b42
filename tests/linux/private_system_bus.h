#pragma once
// A system bus of the test's own: Debian's dbus-daemon on a socket in a temporary folder, and
// the test standing in for logind on it. qxkb finds it through DBUS_SYSTEM_BUS_ADDRESS.
#include <sys/types.h>

#include <filesystem>
#include <string>

struct sd_bus;

namespace qx::test {

class PrivateSystemBus {
public:
    // Starts the daemon with its configuration, socket and address file under folder.
    explicit PrivateSystemBus(std::filesystem::path folder);
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    // Whether the daemon runs and answers; its address is known then.
    bool IsRunning() const { return !address_.empty(); }
    // "DBUS_SYSTEM_BUS_ADDRESS=..." for a child's environment.
    std::string Variable() const { return "DBUS_SYSTEM_BUS_ADDRESS=" + address_; }
    // Ends the daemon: every connection to the bus breaks.
    void Stop();
    // Emits logind's PrepareForSleep(goingToSleep) from the owner of org.freedesktop.login1 (the
    // test takes the name on first use). False when it could not be sent.
    bool EmitPrepareForSleep(bool goingToSleep);

private:
    std::filesystem::path folder_;
    pid_t daemon_ = -1;
    std::string address_;
    sd_bus* logind_ = nullptr;
};

}  // namespace qx::test
