/*
 * Runs the config command's get, set and list against temporary folders and checks exit codes,
 * output and what is left on disk. Most tests go through a fixture that points the command at its
 * own folder, so a value set by one call is there for the next. The tests hold the command to a
 * few rules: a refused value changes nothing, reading creates no files, secrets are masked, and
 * stored text cannot disturb the terminal. Exit code 0 means done, 2 a refused value or command
 * line, and 1 a folder that cannot be used.
 */
#include "cli/config_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "build_settings.h"
#include "store/config_store.h"
#include "store_fixture.h"
#include "support/temp_dir.h"
#include "terminal_outcome.h"

namespace yy {
namespace {

using test::Outcome;

// Each test gets a new temporary folder, while the calls within one test share it.
class ConfigCommandTest : public ::testing::Test {
  protected:
    Outcome config(const std::vector<std::string>& args) {
        return test::run_terminal_in(run_config_command, args, dir_.path());
    }
    // Returns only the output, which ends in a line break; an empty value therefore reads as "\n".
    // The exit code is dropped, so tests that need it call config themselves.
    std::string get(const std::string& field) { return config({"get", field}).out; }

    test::TempDir dir_;
};

TEST_F(ConfigCommandTest, SetsAndRefusals) {
    struct Case {
        std::string field, value;
        int code;
        std::string stored;  // what get shows afterwards
    };
    // The rows build on each other and must stay in this order. b监控间隔 is set to 30 first and still
    // shows 30 after 4 and abc are refused. Where nothing has been stored yet, a refused value
    // leaves the default showing, as with 10 for j监控间隔. An address loses its trailing slash when
    // it is stored.
    const std::vector<Case> cases = {
        {"b监控间隔", "30", 0, "30"},
        {"b监控间隔", "4", 2, "30"},  // forum boards: at least 5 s
        {"j监控间隔", "5", 2, "10"},  // j to m: at least 10 s
        {"j监控间隔", "10", 0, "10"},
        {"b监控间隔", "abc", 2, "30"},
        {"b弹窗停留", "15", 0, "15"},
        {"b邮件提醒", "真", 0, "真"},
        {"b邮件提醒", "yes", 2, "真"},
        {"主题ID", "2", 0, "2"},
        {"主题ID", "3", 2, "2"},
        {"读取间隔", "299", 2, ""},
        {"读取间隔", "300", 0, "300"},
        {"老板键", "Ctrl + Alt + Q", 2, "Ctrl + Alt + C"},  // the quick-close key
        {"老板键", "Ctrl + Alt + B", 0, "Ctrl + Alt + B"},
        {"程序版本", "V9", 2, "V1.7"},
        {"接收方", "a@qq.com\r\nBcc: x", 2, "@qq.com"},
        {"bark.on", "真", 0, "真"},
        {"bark.server", "ftp://x", 2, "https://api.day.app"},
        {"bark.server", "http://127.0.0.1:1", 0, "http://127.0.0.1:1"},
        {"c推送提醒", "真", 0, "真"},
        {"c推送提醒", "1", 2, "真"},
        {"来源异常提醒", "是", 2, "假"},
        {"来源异常提醒", "真", 0, "真"},
        {"j地址", "https://new.kxdao.example/", 0, "https://new.kxdao.example"},
        {"j地址", "ftp://new.kxdao.example", 2, "https://new.kxdao.example"},
        {"论坛地址", "file:///etc/passwd", 2, build::kForumHost},
        {"论坛地址", "http://127.0.0.1:8080", 0, "http://127.0.0.1:8080"},
        {"j地址", "", 0, build::kSiteJ},  // empty puts the build's address back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + "=" + c.value);
        const Outcome run = config({"set", c.field, c.value});
        EXPECT_EQ(run.code, c.code) << run.err;
        // Something is written to the error stream exactly when the command fails.
        EXPECT_EQ(run.err.empty(), c.code == 0);
        EXPECT_EQ(get(c.field), c.stored + "\n");
    }
}

// Mistakes in the command line give 2, while a folder that cannot be used gives 1, so a script can
// tell them apart.
TEST_F(ConfigCommandTest, UnknownFieldsAndBadCommandLinesWriteNothing) {
    EXPECT_EQ(config({"get", "没有的字段"}).code, 2);
    EXPECT_EQ(config({"set", "没有的字段", "1"}).code, 2);
    EXPECT_EQ(config({"set", "b监控间隔"}).code, 2);
    EXPECT_EQ(config({"frobnicate"}).code, 2);
    // Checked after two refused sets: the names and the word count are judged before any database
    // is created.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Config.edb"));
    // A plain file put where a folder is expected; the path exists, yet it has to be reported as a
    // folder not found.
    std::ofstream(dir_ / "a file") << "";
    const Outcome not_a_folder =
        test::run_terminal_in(run_config_command, {"list"}, dir_ / "a file");
    EXPECT_EQ(not_a_folder.code, 1);
    EXPECT_NE(not_a_folder.err.find("找不到目录"), std::string::npos) << not_a_folder.err;
}

// Whatever would not stay one readable line, or would not work where the window would not let it
// be typed, is refused naming the fault, and the folder keeps every byte.
TEST_F(ConfigCommandTest, RefusedValuesNameTheFaultAndChangeNoByte) {
    // Something has to be stored first, so that there are database files whose bytes can be
    // compared.
    ASSERT_EQ(config({"set", "QQ号码", "12345"}).code, 0);
    // One snapshot serves every row, because none of them may write.
    const std::string before = test::all_bytes_in(dir_.path());
    struct Case {
        std::string field, value, why;
    };
    const std::string control = "不能含控制字符";
    const std::string broken = "不是有效的 UTF-8 文字";
    const std::string address = "只接受带主机名的 http:// 或 https:// 网址";
    const std::string hotkey = "热键应写作";
    // The broken UTF-8 comes in several kinds: a byte that never occurs in it (\xff, \xfe), a
    // three-byte character cut after two (\xe4\xba) and an overlong form (\xc0\xaf). The literal
    // with 45 is split in two because the compiler would otherwise read \x1b45 as one hex escape.
    // The last row collides with the default of 老板键, which is still in force since the rows before
    // it were refused.
    const std::vector<Case> cases = {
        {"a关键词语", "京东\t淘宝", control + "（如制表符、换行、ESC），这里有 U+0009"},
        {"a关键词语", "京东\x1b[31m", control},
        {"a关键词语", "京东\x07", control},
        {"a关键词语", "京东\x7f", control},
        {"a关键词语", "京东\xff", broken},
        {"QQ号码",
         "123\x1b"
         "45",
         control},
        {"QQ号码", "123\xe4\xba", broken},
        {"接收方", "a@qq.com\tb", control},
        {"接收方", "\xc0\xaf@qq.com", broken},
        {"授权码", "code\x07", control},
        {"bark.key", "key\x7f", control},
        {"bark.server", "https://api.day.app\t", control},
        {"ntfy.topic", "topic\xfe", broken},
        {"telegram.chat_id", "12\x1b", control},
        {"webhook.url", "http://", address},
        {"webhook.url", "https:///hook", address},
        {"serverchan.sc3_url", "ftp://x.example/", address},
        {"远程地址", "javascript:x", address},
        {"远程地址", "http://", address},
        {"j地址", "http://", address},
        {"老板键", "garbage!!", hotkey},
        {"老板键", "ctrl+alt+b", hotkey},
        {"老板键", "", hotkey},
        {"老板键", "Ctrl + Alt + Enter", "这个键不能用作热键"},
        {"快捷关闭键", "Ctrl + Alt + C", "按键设置存在冲突无法保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + "=" + c.value);
        const Outcome run = config({"set", c.field, c.value});
        EXPECT_EQ(run.code, 2);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the command and the field at fault.
        EXPECT_EQ(run.err.rfind("yingyan config: " + c.field + "：", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_EQ(test::all_bytes_in(dir_.path()), before);
    }
}

// The counterpart of the refusals above. Placeholders in braces are allowed in an address, even
// within the host name, and an empty webhook.url is accepted over a stored one. A hotkey is
// switched off with 无, since an empty text is refused for it.
TEST_F(ConfigCommandTest, AddressesAndHotkeysTheWindowTakesAreTaken) {
    const std::vector<std::pair<std::string, std::string>> taken = {
        {"webhook.url", "https://hook.example/x?token={key}"},
        {"webhook.url", ""},
        {"远程地址", "https://doc.example/settings"},
        {"serverchan.sc3_url", "https://{n}.push.example/send/{key}.send"},
        {"老板键", "Shift + F5"},
        {"老板键", "Ctrl + Shift + Alt + Win + 9"},
        {"快捷关闭键", "无"},
    };
    for (const auto& [field, value] : taken) {
        const Outcome run = config({"set", field, value});
        EXPECT_EQ(run.code, 0) << field << "=" << value << " " << run.err;
        // The option is passed for every field, so that the comparison sees the stored value even
        // where get would mask it.
        EXPECT_EQ(config({"get", field, "--show-secrets"}).out, value + "\n");
    }
}

// A value stored before these checks, or by another program, cannot steer the terminal or shift
// the columns of the list.
TEST_F(ConfigCommandTest, ListAndGetShowStoredControlsAndBrokenBytesAsText) {
    {
        // Writing through the store goes round the command's checks, which would refuse this
        // value. The inner block closes the store before the command opens the same folder.
        ConfigStore store(dir_.path());
        ASSERT_TRUE(store.open_settings().ok);
        ASSERT_TRUE(store.write("QQ号码", std::string("12\x1b[2J3\t4\xff")));
    }
    // ESC and tab appear as the visible texts \x1b and \t, and the lone 0xff byte as U+FFFD, which
    // is EF BF BD in UTF-8.
    const std::string shown = "12\\x1b[2J3\\t4\xEF\xBF\xBD";
    EXPECT_EQ(get("QQ号码"), shown + "\n");
    // The line break in front ties the match to the start of a line. A raw tab in the value would
    // have added a column here.
    EXPECT_NE(config({"list"}).out.find("\nQQ号码\t" + shown + "\n"), std::string::npos);
}

// The first command of a fresh install, before the window or the runner ever ran: reading shows
// the defaults and makes nothing, the first value stored makes the data folder, private.
TEST(ConfigCommandFreshInstall, ReadingMakesNothingAndTheFirstSetMakesThePrivateFolder) {
    const test::TempDir home;
    // Three levels are missing below the temporary home, so the first set has to create all of
    // them.
    const std::filesystem::path folder = home / ".local/share/yingyan";
    const auto run = [&folder](const std::vector<std::string>& args) {
        return test::run_terminal(run_config_command, args, folder);
    };
    const Outcome list = run({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("a监控间隔\t10\n"), std::string::npos);
    // A field with an empty default prints a blank line.
    EXPECT_EQ(run({"get", "g开机自启"}).out, "\n");
    EXPECT_EQ(run({"set", "g开机自启", "是"}).code, 2);
    // Looks at the topmost missing level, so not even a parent folder may be left by the reads or
    // by the refused set before it.
    EXPECT_FALSE(std::filesystem::exists(home / ".local"));

    const Outcome set = run({"set", "g开机自启", "真"});
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(run({"get", "g开机自启"}).out, "真\n");
    // The parents that had to be made are private as well, not just the last folder.
    for (const char* made : {".local", ".local/share", ".local/share/yingyan"}) {
        EXPECT_EQ(std::filesystem::status(home / made).permissions(),
                  std::filesystem::perms::owner_all)
            << made;
    }
}

TEST_F(ConfigCommandTest, TheWebPasswordComesOnlyFromStandardInputAndIsKeptAsAHash) {
    // The password is read from the stream passed as the last argument, so these calls supply
    // their own input. The folder handed over as the default does not exist; --dir has to take its
    // place, or the later reads from dir_ would not see what was stored.
    const auto set_from = [this](const std::vector<std::string>& words, const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out, err;
        std::vector<std::string> args = words;
        args.insert(args.end(), {"--dir", dir_.path().string()});
        const int code = run_config_command(args, "/nonexistent", out, err, in);
        return Outcome{code, out.str(), err.str()};
    };
    // Long enough to pass as a password, so it is refused only for standing on the command line,
    // where other users could see it in the process list.
    const Outcome on_line = set_from({"set", "web.password", "hunter2hunter2"}, "");
    EXPECT_EQ(on_line.code, 2);
    EXPECT_NE(on_line.err.find("不能写在命令行上"), std::string::npos) << on_line.err;
    EXPECT_EQ(set_from({"set", "web.password", "-"}, "short\n").code, 2);  // under 8 characters
    // With "-" the password is taken once, from the first line. The second line differs from it
    // and still causes no refusal.
    EXPECT_EQ(set_from({"set", "web.password", "-"}, "correct horse battery\r\nignored\n").code, 0);
    // Typed twice; the two must agree.
    EXPECT_EQ(set_from({"set", "web.password"}, "one password\nanother one\n").code, 2);
    EXPECT_EQ(set_from({"set", "web.password"}, "same password\nsame password\n").code, 0);
    // Even --show-secrets gives only the mask, unlike for the other secrets.
    EXPECT_EQ(get("web.password"), "********\n");
    EXPECT_EQ(config({"get", "web.password", "--show-secrets"}).out, "********\n");
    const std::string files = test::all_bytes_in(dir_.path());
    // Both accepted passwords are looked for, the replaced one too.
    EXPECT_EQ(files.find("same password"), std::string::npos);
    EXPECT_EQ(files.find("correct horse battery"), std::string::npos);

    // The command makes the token itself and prints it this once; afterwards get shows the mask.
    const Outcome token = config({"set", "web.token", "new"});
    EXPECT_EQ(token.code, 0);
    EXPECT_EQ(token.out.size(), 65u) << token.out;  // 64 hex digits and a line end
    EXPECT_EQ(get("web.token"), "********\n");
    // Removing the token leaves an empty value, which shows as a blank line and not as a mask.
    EXPECT_EQ(config({"set", "web.token", "off"}).code, 0);
    EXPECT_EQ(get("web.token"), "\n");
    // A token of the user's own choosing is refused.
    EXPECT_EQ(config({"set", "web.token", "mine"}).code, 2);
    // A host name is refused as the address to listen on. A literal IPv6 address in brackets is
    // accepted.
    EXPECT_EQ(config({"set", "web.address", "example.com:80"}).code, 2);
    EXPECT_EQ(config({"set", "web.address", "[::1]:8866"}).code, 0);
    EXPECT_EQ(config({"set", "web.hosts", "a.example, b.example"}).code, 0);
    // A host list takes names separated by commas, and a name with a path behind it is not one.
    EXPECT_EQ(config({"set", "web.hosts", "a.example/evil"}).code, 2);
    EXPECT_EQ(get("web.proxy"), "假\n");
    EXPECT_EQ(config({"set", "web.proxy", "真"}).code, 0);
    EXPECT_EQ(get("web.proxy"), "真\n");
    EXPECT_EQ(config({"set", "web.proxy", "yes"}).code, 2);
}

// get masks a secret unless --show-secrets is given. list without that option keeps the secret's
// row but shows the mask, so one can see that a value is set.
TEST_F(ConfigCommandTest, SecretsAreMaskedUnlessAsked) {
    ASSERT_EQ(config({"set", "授权码", "abcd1234"}).code, 0);
    ASSERT_EQ(config({"set", "bark.key", "k-e-y"}).code, 0);
    EXPECT_EQ(get("授权码"), "********\n");
    EXPECT_EQ(config({"get", "bark.key", "--show-secrets"}).out, "k-e-y\n");
    const Outcome list = config({"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out.find("abcd1234"), std::string::npos);
    EXPECT_EQ(list.out.find("k-e-y"), std::string::npos);
    EXPECT_NE(list.out.find("授权码\t********\n"), std::string::npos);
    EXPECT_NE(list.out.find("a监控间隔\t10\n"), std::string::npos);
    EXPECT_NE(list.out.find("sbg推送提醒\t假\n"), std::string::npos);
}

TEST_F(ConfigCommandTest, ReadingAndRefusingCreateNoFiles) {
    // Sorted because a directory is listed in no particular order, and the lists are compared
    // later on.
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const Outcome list = config({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("a监控间隔\t10\n"), std::string::npos);
    EXPECT_EQ(get("j监控间隔"), "10\n");
    EXPECT_EQ(config({"set", "j监控间隔", "5"}).code, 2);
    EXPECT_EQ(config({"set", "bark.server", "ftp://x"}).code, 2);
    EXPECT_TRUE(files().empty());

    // A folder with settings but no run log keeps it that way until a value is stored.
    ASSERT_EQ(config({"set", "j监控间隔", "20"}).code, 0);
    // Leaves a folder holding settings alone. Had a read or a refused set opened the run log,
    // Journal.edb would be back in the comparison below.
    std::filesystem::remove(dir_ / "Journal.edb");
    const std::vector<std::string> before = files();
    EXPECT_EQ(get("j监控间隔"), "20\n");
    EXPECT_EQ(config({"list"}).code, 0);
    EXPECT_EQ(config({"set", "j监控间隔", "abc"}).code, 2);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(before, std::vector<std::string>{"Config.edb"});
}

}  // namespace
}  // namespace yy
