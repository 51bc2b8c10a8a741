#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "store/config_layout.h"
#include "store/sqlite_db.h"
#include "support/temp_dir.h"

namespace yy::test {

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file of the directory, side files included, as one byte string.
inline std::string all_bytes_in(const std::filesystem::path& dir) {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        bytes += file_bytes(entry.path());
    }
    return bytes;
}

// A Config.edb as another version of the program may have written it: the given fields only
// (text fields as text, ID and 主题ID as integers), keyed with `password`.
inline void write_foreign_config(const std::filesystem::path& path,
                                 const std::vector<std::pair<std::string, ConfigValue>>& fields,
                                 std::string_view password = build::kDatabasePassword) {
    Database db;
    ASSERT_TRUE(db.open(path, Database::Mode::create));
    ASSERT_TRUE(db.key(password));
    std::string columns;
    std::string parameters;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        columns += (i == 0 ? "" : ", ") + quoted_identifier(fields[i].first) +
                   (std::holds_alternative<int>(fields[i].second) ? " INTEGER" : " TEXT");
        parameters += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
    }
    ASSERT_TRUE(db.exec("CREATE TABLE \"Config\" (" + columns + ")"));
    Statement insert(db.handle(), "INSERT INTO \"Config\" VALUES (" + parameters + ")");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::visit([&](const auto& v) { insert.bind(static_cast<int>(i + 1), v); },
                   fields[i].second);
    }
    ASSERT_TRUE(insert.run());
}

// A full disk while it lives: no file of the process may grow.
class FullDisk {
  public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before_;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit before_{};
};

}  // namespace yy::test
