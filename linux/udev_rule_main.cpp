// Writes the udev rule to the file named by its one argument; the build runs it.
#include <fstream>
#include <iostream>

#include "linux/udev_rule.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qxkb-udev-rule FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << qx::linux_cli::UdevRuleText();
    return file.good() ? 0 : 1;
}
