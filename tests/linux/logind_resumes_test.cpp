// The resume source on a private system bus, in-process: which of logind's signals count as a
// resume, and what becomes of the source when there is no bus or it goes away.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>

#include "linux/logind_resumes.h"
#include "tests/linux/private_system_bus.h"
#include "tests/linux/qxkb_process.h"

namespace qx::test {
namespace {

using linux_cli::LogindResumes;
using linux_cli::ResumeNews;

// DBUS_SYSTEM_BUS_ADDRESS for the life of the object, as the watcher's process would have it.
class SystemBusAddress {
public:
    explicit SystemBusAddress(const std::string& variable) {
        if (const char* old = ::getenv(kName)) old_ = old;
        ::setenv(kName, variable.substr(variable.find('=') + 1).c_str(), 1);
    }
    ~SystemBusAddress() {
        if (old_) {
            ::setenv(kName, old_->c_str(), 1);
        } else {
            ::unsetenv(kName);
        }
    }

private:
    static constexpr char kName[] = "DBUS_SYSTEM_BUS_ADDRESS";
    std::optional<std::string> old_;
};

// Waits as the watcher does, but bounded, until the source has something to handle; handles it.
ResumeNews NextNews(LogindResumes& source) {
    pollfd wait{source.Fd(), source.Events(), 0};
    const int timeout = source.TimeoutMs();
    if (::poll(&wait, 1, timeout < 0 ? 20'000 : timeout) < 0) return ResumeNews::None;
    return source.Receive();
}

TEST(LogindResumes, OnlyTheEndOfASleepIsAResumeAndABusThatGoesAwayIsSaid) {
    // Named by the process: other checkouts on the machine may run the same test at once.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qxkb-logind-resumes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    PrivateSystemBus bus(root);
    ASSERT_TRUE(bus.IsRunning()) << ReadFile(root / "daemon.err");
    const SystemBusAddress address(bus.Variable());
    std::string error;
    const std::unique_ptr<LogindResumes> source = LogindResumes::Open(error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->TimeoutMs(), -1) << "nothing waits on the bus: the watcher may sleep for ever";

    ASSERT_TRUE(bus.EmitPrepareForSleep(true));
    EXPECT_EQ(NextNews(*source), ResumeNews::None) << "going to sleep";
    ASSERT_TRUE(bus.EmitPrepareForSleep(false));
    EXPECT_EQ(NextNews(*source), ResumeNews::Resumed);
    EXPECT_EQ(source->Receive(), ResumeNews::None) << "a resume is told once";

    bus.Stop();
    EXPECT_EQ(NextNews(*source), ResumeNews::Broken);
    std::filesystem::remove_all(root);
}

TEST(LogindResumes, NoBusIsNoSourceWithTheReason) {
    const SystemBusAddress address("DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/qxkb/system_bus_socket");
    std::string error;
    EXPECT_FALSE(LogindResumes::Open(error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace qx::test
