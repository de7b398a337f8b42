#pragma once
// Resumes as logind announces them on the system bus: PrepareForSleep(false) once the machine is
// awake again.
#include <memory>
#include <string>

#include "linux/resume_source.h"

struct sd_bus;
struct sd_bus_slot;

namespace qx::linux_cli {

class LogindResumes : public ResumeSource {
public:
    // Connects to the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket) and
    // subscribes; the subscription stands when this returns. nullptr, with the reason in error,
    // when there is no bus to follow (a container, a system without D-Bus).
    static std::unique_ptr<LogindResumes> Open(std::string& error);
    ~LogindResumes() override;
    LogindResumes(const LogindResumes&) = delete;
    LogindResumes& operator=(const LogindResumes&) = delete;

    int Fd() const override;
    short Events() const override;
    int TimeoutMs() const override;
    ResumeNews Receive() override;

private:
    explicit LogindResumes(sd_bus* bus) : bus_(bus) {}

    sd_bus* bus_;
    sd_bus_slot* match_ = nullptr;
    bool resumed_ = false;   // set by the signal's handler while Receive processes the bus
};

}  // namespace qx::linux_cli
