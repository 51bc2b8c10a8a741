#pragma once
#include <string>
#include <vector>

namespace yy::test {

struct ProcessInfo {
    int pid = 0;
    int parent = 0;
    long resident_kib = 0;
    std::string command_line;  // arguments joined by spaces
};

// Every process whose chain of parents leads to `root` (root itself left out), from /proc.
std::vector<ProcessInfo> descendants_of(int root);

// How many of them carry `argument` on their command line and are not children of `root`
// itself but come from one of them (as a browser engine's pages come from its zygote, whose
// command line they keep).
int grandchildren_with(int root, const std::string& argument);

}  // namespace yy::test
