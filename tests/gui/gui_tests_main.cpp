#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "gui_tests.h"

namespace yy::test {
namespace {

std::map<std::string, GuiTestRun>& added_tests() {
    static std::map<std::string, GuiTestRun> tests;
    return tests;
}

}  // namespace

bool add_gui_test(const char* source, GuiTestRun run) {
    const std::string name = std::filesystem::path(source).stem().string();
    if (!added_tests().emplace(name, run).second) {
        std::fprintf(stderr, "two window tests are named %s\n", name.c_str());
        std::abort();
    }
    return true;
}

}  // namespace yy::test

int main(int argc, char** argv) {
    const auto& tests = yy::test::added_tests();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest arguments]\ntests:", argv[0]);
        for (const auto& [name, run] : tests) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test sees the program's name, then its own arguments.
    argv[1] = argv[0];
    return test->second(argc - 1, argv + 1);
}
