#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"

namespace yy::test {

// A program on the files of `directory` whose sources and forum are never reached.
ProgramSetup offline_setup(const std::string& directory);

// The assembled program on the files of `directory`, its sources and the forum never reached,
// started and through its configuration load. Nothing when the start failed.
std::unique_ptr<Program> start_offline(const std::string& directory,
                                       std::shared_ptr<SystemStart> system_start = nullptr);

// Runs the application's event loop with the program's end wired as main() wires it: 0 once the
// program has finished, kStillRunning when it had not after half a minute.
constexpr int kStillRunning = 99;
int run_event_loop(const Program& program);

// The 运行记录 texts of the program's run log, oldest first.
std::vector<std::string> records(Program& program);

}  // namespace yy::test
