#pragma once
// The program in front as lines on a pipe, "PROGRAM<TAB>TITLE" (the title may be left out): the
// watcher's focus without a display, for tests and for desktops qxkb cannot ask itself. The last
// complete line read counts; the source ends when the writer closes the pipe.
#include <string>

#include "linux/focus_source.h"

namespace qx::linux_cli {

class PipeFocus : public FocusSource {
public:
    // fd is owned and closed with the source.
    explicit PipeFocus(int fd) : fd_(fd) {}
    ~PipeFocus() override;
    PipeFocus(const PipeFocus&) = delete;
    PipeFocus& operator=(const PipeFocus&) = delete;

    int Fd() const override { return fd_; }
    FocusNews Receive(FocusedProgram& focused) override;

private:
    int fd_;
    std::string pending_;
};

// "PROGRAM<TAB>TITLE" as the focus it names: the program is reduced to its file name.
FocusedProgram ParseFocusLine(const std::string& line);

}  // namespace qx::linux_cli
