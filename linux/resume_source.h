#pragma once
// Where the watcher learns that the machine woke from sleep. Like an arrival source it is a
// descriptor the watcher blocks on beside the arrivals, so following resumes costs nothing while
// the machine is awake and idle.
namespace qx::linux_cli {

enum class ResumeNews {
    None,      // what waited was something else
    Resumed,   // the machine woke from sleep (once, however often it was said)
    Broken,    // the source can no longer be followed; the watcher goes on without it
};

class ResumeSource {
public:
    virtual ~ResumeSource() = default;
    // The descriptor to wait on and the poll() events it waits for now.
    virtual int Fd() const = 0;
    virtual short Events() const = 0;
    // Milliseconds the source may wait before Receive must run even without an event; -1 for ever.
    virtual int TimeoutMs() const = 0;
    // Handles everything that waits, without blocking.
    virtual ResumeNews Receive() = 0;
};

}  // namespace qx::linux_cli
