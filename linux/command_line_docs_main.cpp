// qxkb_docs VERSION MANUAL COMPLETION: writes qxkb(1) and the bash completion from qxkb's command line.
#include <fstream>
#include <iostream>

#include "linux/cli.h"
#include "linux/command_line_docs.h"

int main(int argc, char** argv) {
    // The argument count is checked before anything is built, and the usage error returns 2 like
    // qxkb's own.
    if (argc != 4) {
        std::cerr << "usage: qxkb_docs VERSION MANUAL COMPLETION\n";
        return 2;
    }
    const qx::linux_cli::CommandLine commandLine;
    std::ofstream manual(argv[2], std::ios::binary);
    manual << qx::linux_cli::ManualPage(commandLine.App(), argv[1]);
    std::ofstream completion(argv[3], std::ios::binary);
    completion << qx::linux_cli::BashCompletion(commandLine.App());
    // Closing flushes both files first, so a write that fails only at flush still fails the
    // streams and gives exit 1.
    manual.close();
    completion.close();
    if (!manual || !completion) {
        std::cerr << "qxkb_docs: cannot write " << argv[2] << " or " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
