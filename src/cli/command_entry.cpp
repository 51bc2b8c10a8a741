#include "cli/command_entry.h"

#include "desktop/data_folder.h"
#include "store/config_store.h"

namespace yy {

int run_command(const CommandForm& form, const std::vector<std::string>& args,
                const std::filesystem::path& default_directory, std::ostream& err,
                const std::function<int(const CommandLine&)>& body) {
    const CommandLine line = read_command_line(args, default_directory, form.switch_name);
    if (!form.fits(line)) {
        err << form.usage << "\n";
        return kUsageError;
    }
    if (const std::string fault = form.fault ? form.fault(line) : ""; !fault.empty()) {
        complaint(err, form.name) << fault << "\n";
        return kUsageError;
    }
    std::error_code error;
    if (std::filesystem::exists(line.directory, error) &&
        !std::filesystem::is_directory(line.directory, error)) {
        complaint(err, form.name) << "找不到目录 " << line.directory.string() << "\n";
        return kFileError;
    }
    return body(line);
}

std::ostream& complaint(std::ostream& err, std::string_view command) {
    return err << command << ": ";
}

bool folder_made(const std::filesystem::path& folder, std::string_view command, std::ostream& err) {
    make_private_data_folder(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        complaint(err, command) << "无法创建目录 " << folder.string() << "\n";
        return false;
    }
    return true;
}

bool store_opened(ConfigStore& store, std::string_view command, std::ostream& err) {
    const StartResult result = store.open_settings();
    if (!result.ok) {
        complaint(err, command) << (result.notice ? result.notice->text : "打开配置数据库失败")
                                << "\n";
    }
    return result.ok;
}

}  // namespace yy
