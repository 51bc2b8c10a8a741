#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"

namespace yy::test {

// The assembled program on the files of `directory`, its sources and the forum never reached,
// started and through its configuration load. Nothing when the start failed.
std::unique_ptr<Program> start_offline(const std::string& directory,
                                       std::shared_ptr<SystemStart> system_start = nullptr);

// The 运行记录 texts of the program's run log, oldest first.
std::vector<std::string> records(Program& program);

}  // namespace yy::test
