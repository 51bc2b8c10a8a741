// The 开机自启 switch, the autostart entry's text and where the data files live.
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/autostart_entry.h"
#include "desktop/autostart_switch.h"
#include "desktop/data_folder.h"
#include "support/temp_dir.h"

namespace yy {
namespace {

using AutostartSwitch::Operation;

// The caption the user sees in each state, and what a click in that state does.
TEST(AutostartSwitch, TheCaptionShownGoesWithTheOperation) {
    using AutostartSwitch::State;
    // One row per state: the caption shown, the operation a click begins, and whether the group is
    // enabled while that operation runs.
    struct Case {
        State state;
        const char* caption;
        Operation operation;
        bool group;
    };
    // While a change is under way a click starts nothing. The group value of the other two states
    // is already the one a success will leave behind: a click on unregistered starts add with the
    // group off, and finish(add, true) keeps it off.
    const Case cases[] = {
        {State::unregistered, "设置开机自启", Operation::add, false},
        {State::registered, "取消开机自启", Operation::remove, true},
        {State::working, "修改设置中", Operation::none, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutostartSwitch::caption(c.state), c.caption);
        EXPECT_EQ(AutostartSwitch::start(c.state).operation, c.operation) << c.caption;
        EXPECT_EQ(AutostartSwitch::start(c.state).group_enabled, c.group) << c.caption;
    }
    EXPECT_EQ(AutostartSwitch::state_of(false), State::unregistered);
    EXPECT_EQ(AutostartSwitch::state_of(true), State::registered);
}

// A failed operation has to put everything back. After a failed add the stored flag is false and
// the caption offers adding again, after a failed remove the flag stays true. In all four rows the
// group is enabled exactly when the flag is false, and the selections are written only on success.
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

// The path contains a space, which would split the command in two if Exec did not hold it in
// quotes.
TEST(AutostartEntry, QuotesTheFullPath) {
    EXPECT_EQ(autostart_entry_text("/opt/my apps/yingyan"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=鹰眼速递程序\n"
              "Exec=\"/opt/my apps/yingyan\"\n"
              "X-GNOME-Autostart-enabled=true\n");
}

// Two layers of escaping apply, that of a quoted argument and that of a desktop entry's string
// value. A quote in the path therefore ends up behind two backslashes in the file, and one
// backslash becomes four. A percent sign is doubled because a single one would begin a field code.
TEST(AutostartEntry, EscapesWhatAQuotedArgumentCannotHoldAsItIs) {
    const auto text = autostart_entry_text("/home/u/a\"b`c$d\\e%f/yingyan");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Exec=\"/home/u/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f/yingyan\"\n"),
              std::string::npos)
        << *text;
    // A line break would let the path add a second Exec line, so no text is returned at all.
    EXPECT_FALSE(autostart_entry_text("/tmp/a\nExec=/bin/evil").has_value());
    // The length is given because a view made from the bare literal would end at the NUL: six
    // characters, the NUL and the b make 8.
    EXPECT_FALSE(autostart_entry_text(std::string_view("/tmp/a\0b", 8)).has_value());
}

TEST(DataFolder, BesideAPortableCopyInTheUsersDataFolderForAnInstalledOne) {
    struct Case {
        ProgramPlace place;
        const char* xdg;
        std::filesystem::path expected;
    };
    // Either of the two flags is enough to keep the data beside the program, unless it sits in an
    // installed place. An XDG value that is null, empty or relative falls back to .local/share
    // under the home folder.
    const Case cases[] = {
        {{"/home/u/yingyan", true, false}, "/x/data", "/home/u/yingyan"},
        {{"/home/u/yingyan", false, true}, "/x/data", "/home/u/yingyan"},
        {{"/home/u/yingyan", false, false}, "/x/data", "/x/data/yingyan"},
        // Installed: never beside the program, even for root, who may write there.
        {{"/usr/bin", true, false}, "/x/data", "/x/data/yingyan"},
        {{"/usr/local/bin", true, true}, "/x/data", "/x/data/yingyan"},
        {{"/opt/yingyan", true, false}, nullptr, "/home/u/.local/share/yingyan"},
        {{"/usr/bin", false, false}, "", "/home/u/.local/share/yingyan"},
        {{"/usr/bin", false, false}, "relative", "/home/u/.local/share/yingyan"},
        // Only the first folder names an installed place.
        {{"/home/u/usr", true, false}, "/x/data", "/home/u/usr"},
        {{"/usrx/bin", true, false}, "/x/data", "/usrx/bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data_folder(c.place, c.xdg, "/home/u"), c.expected) << c.place.folder;
    }
}

// The files in it are kept owner-only by the store whenever it opens them (config_store_test).
TEST(DataFolder, MadeOwnerOnly) {
    const test::TempDir dir;
    const auto folder = dir.path() / "share" / "yingyan";
    // Made by the test with the default mode, so that only the last folder is left for the call to
    // create.
    std::filesystem::create_directory(dir.path() / "share");
    make_private_data_folder(folder);
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    // A folder that was there already keeps its mode.
    EXPECT_NE(std::filesystem::status(dir.path() / "share").permissions(),
              std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace yy
