// The 开机自启 switch, the autostart entry's text and where the data files live.
#include <gtest/gtest.h>

#include "desktop/autostart_entry.h"
#include "desktop/autostart_switch.h"
#include "desktop/data_folder.h"

namespace yy {
namespace {

using AutostartSwitch::Operation;

TEST(AutostartSwitch, TheCaptionChoosesTheOperation) {
    EXPECT_EQ(AutostartSwitch::start("设置开机自启").operation, Operation::add);
    EXPECT_FALSE(AutostartSwitch::start("设置开机自启").group_enabled);
    EXPECT_EQ(AutostartSwitch::start("取消开机自启").operation, Operation::remove);
    EXPECT_TRUE(AutostartSwitch::start("取消开机自启").group_enabled);
    EXPECT_EQ(AutostartSwitch::start("修改设置中").operation, Operation::none);
    EXPECT_EQ(AutostartSwitch::start("").operation, Operation::none);
}

TEST(AutostartSwitch, OutcomesOfBothOperations) {
    struct Case {
        Operation operation;
        bool succeeded;
        bool flag;
        bool selections;
        const char* caption;
        bool group;
        const char* message;
    };
    const Case cases[] = {
        {Operation::add, true, true, true, "取消开机自启", false, "已设置开机自动运行程序"},
        {Operation::add, false, false, false, "设置开机自启", true,
         "修改自启设置失败，请检查是否被拦截"},
        {Operation::remove, true, false, true, "设置开机自启", true, "已取消开机自动运行程序"},
        {Operation::remove, false, true, false, "取消开机自启", false,
         "修改自启设置失败，请检查是否被拦截"},
    };
    for (const Case& c : cases) {
        const auto finish = AutostartSwitch::finish(c.operation, c.succeeded);
        EXPECT_EQ(finish.stored_flag, c.flag) << c.message;
        EXPECT_EQ(finish.write_selections, c.selections) << c.message;
        EXPECT_EQ(finish.caption, c.caption) << c.message;
        EXPECT_EQ(finish.group_enabled, c.group) << c.message;
        EXPECT_EQ(finish.message, (Notice{c.message, "注意："}));
    }
}

TEST(AutostartEntry, QuotesTheFullPath) {
    EXPECT_EQ(autostart_entry_text("/opt/my apps/yingyan"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=鹰眼速递程序\n"
              "Exec=\"/opt/my apps/yingyan\"\n"
              "X-GNOME-Autostart-enabled=true\n");
}

TEST(AutostartEntry, EscapesWhatAQuotedArgumentCannotHoldAsItIs) {
    const auto text = autostart_entry_text("/home/u/a\"b`c$d\\e%f/yingyan");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Exec=\"/home/u/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f/yingyan\"\n"),
              std::string::npos)
        << *text;
    EXPECT_FALSE(autostart_entry_text("/tmp/a\nExec=/bin/evil").has_value());
    EXPECT_FALSE(autostart_entry_text(std::string_view("/tmp/a\0b", 8)).has_value());
}

TEST(DataFolder, BesideTheProgramOrInTheUsersDataFolder) {
    EXPECT_EQ(data_folder("/home/u/yingyan", true, "/x/data", "/home/u"), "/home/u/yingyan");
    EXPECT_EQ(data_folder("/usr/bin", false, "/x/data", "/home/u"), "/x/data/yingyan");
    EXPECT_EQ(data_folder("/usr/bin", false, nullptr, "/home/u"), "/home/u/.local/share/yingyan");
    EXPECT_EQ(data_folder("/usr/bin", false, "", "/home/u"), "/home/u/.local/share/yingyan");
    EXPECT_EQ(data_folder("/usr/bin", false, "relative", "/home/u"),
              "/home/u/.local/share/yingyan");
}

}  // namespace
}  // namespace yy
