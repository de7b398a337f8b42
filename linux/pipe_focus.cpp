/*
 * Reads focus lines from an owned descriptor and keeps partial lines in a buffer across calls.
 * Each complete line is parsed by ParseFocusLine, and only the last one of a read reaches the
 * caller.
 */
#include "linux/pipe_focus.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "storage/utf8_text.h"

namespace qx::linux_cli {

PipeFocus::~PipeFocus() { ::close(fd_); }

FocusedProgram ParseFocusLine(const std::string& line) {
    // Without a tab, find gives npos: the whole line becomes the program and the title stays
    // empty. "gimp\tUntitled" gives "gimp" and "Untitled".
    const std::size_t tab = line.find('\t');
    const std::string program = line.substr(0, tab);
    const std::string title = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    return {ProgramFileName(FromUtf8(program)), FromUtf8(title)};
}

FocusNews PipeFocus::Receive(FocusedProgram& focused) {
    // Only when something waits: the watcher also asks before its first wait.
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, 0) <= 0) return FocusNews::None;
    char buffer[512];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    // An interrupted read is only "no news"; a read of 0 means the writer closed the pipe.
    if (got < 0 && errno == EINTR) return FocusNews::None;
    if (got <= 0) return FocusNews::Broken;
    pending_.append(buffer, static_cast<std::size_t>(got));
    FocusNews news = FocusNews::None;
    std::size_t end;
    // Each complete line overwrites focused, and an unfinished tail stays in pending_ until the
    // next read.
    while ((end = pending_.find('\n')) != std::string::npos) {
        focused = ParseFocusLine(pending_.substr(0, end));
        news = FocusNews::Changed;
        pending_.erase(0, end + 1);
    }
    return news;
}

}  // namespace qx::linux_cli
