#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace yy {

// What the system says when it refuses to keep `file`: the file itself is opened for reading
// and writing (when it exists), then a trial file beside it must be created and take some tens
// of KiB, which a full disk or a read-only folder refuses. The trial file is removed again.
// nullopt when the system takes both, or refuses for a reason without a text here.
std::optional<std::string> system_refusal(const std::filesystem::path& file);

// The user's words for a system error number: "磁盘空间不足", "权限不足", "只读文件系统"...;
// nullopt for the numbers that say nothing about the disk or the rights to it.
std::optional<std::string> system_reason_text(int error_number);

}  // namespace yy
