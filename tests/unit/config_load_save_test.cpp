/*
 * Checks how settings travel between AppSettings and the store: the load, the main save, the
 * separate save of the remote settings, and the run log records around them. The fixture opens a
 * real store in a temporary folder, so a test can save, load into fresh settings and also read
 * single fields or the file's bytes. The three writers have separate fields: the main save leaves
 * the remote settings and the autostart flags alone. Smaller tests cover the save plan, the split
 * of a long cookie over two fields and the kind of check each field gets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "store/config_loader.h"
#include "store/config_saver.h"
#include "store/cookie_split.h"
#include "store/journal_copy_text.h"
#include "store_fixture.h"

namespace yy {
namespace {

using test::FullDisk;
using test::TempDir;

class ConfigLoadSaveTest : public ::testing::Test {
  protected:
    // The store has to be opened before anything is read or written; a failed ASSERT here also
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(store_.openAtStart().ok); }

    // Starts from new settings each time, so a field the load does not touch shows its designed
    // value and not one left from an earlier load.
    AppSettings loaded() {
        AppSettings settings;
        load_configuration(store_, settings);
        return settings;
    }

    std::vector<JournalRecord> journal() { return store_.journal().records(); }

    // Declared before the store, which takes its path from it. Members are destroyed in reverse
    // order, so the store is closed before its folder is removed.
    TempDir dir_;
    ConfigStore store_{dir_.path()};
};

// Settings in which every member differs from its designed value.
AppSettings edited_settings() {
    AppSettings s;
    s.theme_id = 2;
    s.boss_key = "Ctrl + Shift + B";
    s.quick_close_key = "Alt + F12";
    s.forum_cookie = "auth=abc; sid=def";
    s.qq_number = "123456789";
    s.auth_code = "abcdefghijklmnop";
    s.recipient = "someone@example.com";
    s.always_on_top = true;
    s.edge_hide = true;
    s.boss_key_no_popup = true;
    s.remote_address = "https://docs.example.com/x";
    s.remote_interval = "600";
    s.program_auto_start = true;
    // The counter gives the sources different values, so a save that mixed up two of them would
    // show. The second source, with n = 1, gets interval 31, stay "6 秒", mail on and sound, popup
    // and push off.
    int n = 0;
    for (SourceId id : kAllSources) {
        SourceSettings& src = s.source(id);
        src.interval = std::to_string(30 + n);
        src.popup_stay = std::to_string(5 + n) + " 秒";
        src.sound_alert = n % 2 == 0;
        src.popup_alert = n % 3 == 0;
        src.mail_alert = n % 2 == 1;
        src.keywords = "词" + std::to_string(n) + "*京东";
        src.auto_start = true;
        src.push_alert = n % 2 == 0;
        ++n;
    }
    // Push settings are held as named texts, so the flag here is the text 真 and not a bool. The
    // topic has letters outside ASCII to show that they survive the file.
    s.push.set("ntfy.on", "真");
    s.push.set("ntfy.topic", "topic-Ünïcode");
    s.push.set("bark.server", "http://bark.example");
    s.health_alert = true;
    return s;
}

TEST_F(ConfigLoadSaveTest, SaveThenLoadGivesBackWhatTheSaveWrites) {
    const AppSettings saved = edited_settings();
    ASSERT_TRUE(save_configuration(store_, saved, store_.journal()).saved);

    AppSettings settings;
    const LoadResult result = load_configuration(store_, settings);
    // The load hands the stored cookie back in its result and leaves the one in the settings as it
    // was, so a caller that wants it has to take it from there.
    EXPECT_EQ(result.stored_cookie, saved.forum_cookie);

    // Starts from what was saved and then undoes, group by group, what this save does not store or
    // the load does not read. What is left unchanged here is the list of things that must survive
    // the round trip.
    AppSettings expected = saved;
    const AppSettings designed;
    expected.forum_cookie = designed.forum_cookie;  // only a successful account check sets it
    // Written by the remote-settings save and the autostart switch, not by this save.
    expected.remote_address = "";
    // Empty and not the designed text: the load takes over what the file holds, and no remote
    // interval has been stored yet.
    expected.remote_interval = "";
    expected.program_auto_start = false;
    for (SourceId id : kAllSources) {
        expected.source(id).auto_start = false;
        // Keywords are stored for the forum boards only; for the other sources the box holds a
        // fixed hint, which the load leaves in place.
        if (!is_forum_board(id)) {
            expected.source(id).keywords = designed.source(id).keywords;
        }
    }
    // The home source's page is fixed: only its three alert flags are stored.
    expected.source(SourceId::sbg).interval = "10";
    expected.source(SourceId::sbg).popup_stay = "10";
    EXPECT_EQ(settings, expected);
}

TEST_F(ConfigLoadSaveTest, DesignedSettingsMatchAFreshFile) {
    const AppSettings settings = loaded();
    // A fresh file differs from newly made settings in three fields: it brings both hotkeys and an
    // empty remote interval.
    AppSettings expected;
    expected.boss_key = "Ctrl + Alt + C";
    expected.quick_close_key = "Ctrl + Alt + Q";
    expected.remote_interval = "";
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(settings.source(SourceId::sbg).keywords, "本页不支持自定义 不支持停止监控");
    EXPECT_EQ(settings.source(SourceId::j).keywords, "更新频率较低 无需设置关键词");
    EXPECT_EQ(settings.source(SourceId::a).popup_stay, "20");
}

// A file written before the health-alert switch was kept: the switch reads off, the rows the
// file holds still count, and the next save adds the row.
TEST_F(ConfigLoadSaveTest, AFileWithoutTheHealthAlertRowReadsItOff) {
    // Writes a single push row, so the file has no row for the health alert, as a file from before
    // that switch would.
    ASSERT_TRUE(store_.write_push({{"c推送提醒", "真"}}));
    AppSettings settings = loaded();
    EXPECT_FALSE(settings.health_alert);
    EXPECT_TRUE(settings.source(SourceId::c).push_alert);
    settings.health_alert = true;
    ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);
    // at() throws when the row is missing, so this also proves that the save added it and did not
    // merely update it.
    EXPECT_EQ(store_.read_push().at("来源异常提醒"), "真");
    EXPECT_TRUE(loaded().health_alert);
}

TEST_F(ConfigLoadSaveTest, FieldsTheLoadNeverReadsKeepTheSettingsValues) {
    // Puts values into rows that the load must pass over, directly through the store because the
    // main save would not write them. Row f is the counter-check: it is a forum board, so its
    // keywords are read.
    ASSERT_TRUE(store_.write_all({{"sbg监控间隔", std::string("99")},
                                  {"sbg弹窗停留", std::string("98")},
                                  {"sbg关键词语", std::string("首页")},
                                  {"j关键词语", std::string("科学刀词")},
                                  {"f关键词语", std::string("任务")}}));
    const AppSettings settings = loaded();
    EXPECT_EQ(settings.source(SourceId::sbg).interval, "10");
    EXPECT_EQ(settings.source(SourceId::sbg).popup_stay, "10");
    EXPECT_EQ(settings.source(SourceId::sbg).keywords, "本页不支持自定义 不支持停止监控");
    EXPECT_EQ(settings.source(SourceId::j).keywords, "更新频率较低 无需设置关键词");
    EXPECT_EQ(settings.source(SourceId::f).keywords, "任务");

    // The reverse direction: what was typed for j must not reach the file, and the save must leave
    // the row's old text there rather than clear it.
    AppSettings typed = settings;
    typed.source(SourceId::j).keywords = "typed into 科学刀";
    ASSERT_TRUE(save_configuration(store_, typed, store_.journal()).saved);
    EXPECT_EQ(store_.read_text("j关键词语"), "科学刀词");
    EXPECT_EQ(store_.read_text("sbg监控间隔"), "99");
}

TEST(ConfigSavePlan, WritesTheFieldsInTheirOrder) {
    // The general fields and the home source's three flags come first, then five fields for each
    // lettered source, with a sixth for the boards a to f. That makes 14 + 13 * 5 + 6 = 85 writes.
    std::vector<std::string> expected = {"老板键",      "快捷关闭键", "CookieA",      "CookieB",
                                         "主题ID",      "QQ号码",     "授权码",       "接收方",
                                         "窗口置顶",    "贴边隐藏",   "老板键不弹窗", "sbg音效提醒",
                                         "sbg弹窗提醒", "sbg邮件提醒"};
    for (const char* letter : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}) {
        const std::string l = letter;
        for (const char* setting : {"监控间隔", "弹窗停留", "音效提醒", "弹窗提醒", "邮件提醒"}) {
            expected.push_back(l + setting);
        }
        // A comparison of one-letter texts, so it holds for a to f, the sources whose keywords are
        // stored.
        if (l <= "f") {
            expected.push_back(l + "关键词语");
        }
    }
    std::vector<std::string> fields;
    for (const ConfigWrite& w : config_save_plan(AppSettings())) {
        fields.push_back(w.field);
    }
    EXPECT_EQ(fields, expected);
}

TEST(ConfigSavePlan, FlagsAreWrittenAsTrueOrFalseTextAndTheThemeAsAnInteger) {
    AppSettings s;
    s.always_on_top = true;
    s.theme_id = 2;
    const auto plan = config_save_plan(s);
    const auto value_of = [&](std::string_view field) {
        for (const ConfigWrite& w : plan) {
            if (w.field == field) {
                return w.value;
            }
        }
        // The integer -1 equals none of the values expected below, so a field missing from the
        // plan fails the check.
        return ConfigValue(-1);
    };
    EXPECT_EQ(value_of("窗口置顶"), ConfigValue("真"));
    EXPECT_EQ(value_of("贴边隐藏"), ConfigValue("假"));
    // Compared as an integer: the text "2" would be another kind of ConfigValue and would not
    // match.
    EXPECT_EQ(value_of("主题ID"), ConfigValue(2));
}

TEST_F(ConfigLoadSaveTest, CookiesOfEveryLengthRoundTrip) {
    // The total length and how much of it belongs in CookieA, which takes at most 500 bytes. A
    // cookie of 501 is stored as 500 and 1, one of 1012 as 500 and 512.
    struct Case {
        std::size_t length;
        std::size_t first;
    };
    for (const Case c : {Case{0, 0}, Case{499, 499}, Case{500, 500}, Case{501, 500},
                         Case{1012, 500}, Case{1500, 500}}) {
        SCOPED_TRACE(c.length);
        std::string cookie;
        for (std::size_t i = 0; i < c.length; ++i) {
            // Running letters instead of one repeated character, so a part that is shifted,
            // repeated or lost changes the text.
            cookie += static_cast<char>('a' + i % 26);
        }
        AppSettings settings = loaded();
        settings.forum_cookie = cookie;
        ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);
        EXPECT_EQ(store_.read_text("CookieA"), cookie.substr(0, c.first));
        // For a cookie of 500 or fewer this is the empty text: substr() accepts a start equal to
        // the length. CookieB must then be empty as well.
        EXPECT_EQ(store_.read_text("CookieB"), cookie.substr(c.first));
        AppSettings back;
        EXPECT_EQ(load_configuration(store_, back).stored_cookie, cookie);
    }
}

TEST(CookieSplit, NeverCutsACharacter) {
    const std::string cookie = std::string(499, 'x') + "京" + "tail";  // 京 is 2 GBK bytes
    // The limit counts GBK bytes. After 499 of them the two-byte character would end at 501, so it
    // moves whole to the second part and the first stays one byte short.
    const CookieParts parts = split_cookie(cookie);
    EXPECT_EQ(parts.first, std::string(499, 'x'));
    EXPECT_EQ(parts.second, "京tail");
    EXPECT_EQ(join_cookie(parts.first, parts.second), cookie);
    // The other side of the limit: 498 + 2 is exactly 500, so the character stays in the first
    // part and only the b moves on.
    EXPECT_EQ(split_cookie(std::string(498, 'x') + "京b").first, std::string(498, 'x') + "京");
}

TEST_F(ConfigLoadSaveTest, EqualHotkeysRefuseTheSaveAndWriteNothing) {
    AppSettings settings = edited_settings();
    settings.boss_key = "Ctrl + Alt + C";
    settings.quick_close_key = "Ctrl + Alt + C";
    // The whole file is compared and not single fields, so a save that wrote some fields before
    // noticing the clash would be caught. The rest of the settings are edited ones, which makes
    // any such write visible.
    const std::string before = test::file_bytes(dir_ / "Config.edb");
    const auto journal_before = journal();

    const SaveResult result = save_configuration(store_, settings, store_.journal());
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.notice, (Notice{"按键设置存在冲突无法保存", "警告"}));
    EXPECT_EQ(test::file_bytes(dir_ / "Config.edb"), before);
    EXPECT_EQ(journal(), journal_before);
}

TEST_F(ConfigLoadSaveTest, OnlyThemeOneStaysOneAndTheNextSaveStoresTwo) {
    // Pairs of the stored number and the theme it loads as. Theme 1 is the one number taken as it
    // is; 0, 3 and -1 become 2, and saving again replaces the odd number in the file.
    for (const auto& [stored, theme] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {0, 2}, {3, 2}, {-1, 2}}) {
        ASSERT_TRUE(store_.write("主题ID", stored));
        AppSettings settings = loaded();
        EXPECT_EQ(settings.theme_id, theme) << stored;
        ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);
        EXPECT_EQ(store_.read_integer("主题ID"), theme);
    }
}

TEST_F(ConfigLoadSaveTest, OnlyTheExactTrueTextIsYes) {
    // The comparison is exact and nothing is trimmed: 真 with a blank behind it reads as no, just
    // like "true" and "1".
    for (const auto& [text, flag] : std::vector<std::pair<std::string, bool>>{{"真", true},
                                                                              {"假", false},
                                                                              {"", false},
                                                                              {"真 ", false},
                                                                              {"true", false},
                                                                              {"1", false}}) {
        ASSERT_TRUE(
            store_.write_all({{"窗口置顶", text}, {"c邮件提醒", text}, {"k开机自启", text}}));
        // One general flag, one alert flag and one autostart flag, because these are separate
        // fields and each has to follow the same rule.
        const AppSettings settings = loaded();
        EXPECT_EQ(settings.always_on_top, flag) << text;
        EXPECT_EQ(settings.source(SourceId::c).mail_alert, flag) << text;
        EXPECT_EQ(settings.source(SourceId::k).auto_start, flag) << text;
    }
}

TEST_F(ConfigLoadSaveTest, TextsAreSavedExactlyAsTyped) {
    AppSettings settings = loaded();
    // The main save neither trims nor checks an interval; the blanks and the letters reach the
    // file. The config command is stricter and refuses a value such as "abc" for the same field.
    settings.source(SourceId::b).interval = " 15abc ";
    // An emptied recipient must be stored as empty; the designed text must not come back in its
    // place.
    settings.recipient = "";
    ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);
    EXPECT_EQ(store_.read_text("b监控间隔"), " 15abc ");
    EXPECT_EQ(store_.read_text("接收方"), "");
}

TEST_F(ConfigLoadSaveTest, RemoteSettingsKeepAnIntervalOfAtLeastThreeHundred) {
    struct Case {
        const char* address;
        const char* interval;
        const char* stored_address;
        const char* stored_interval;
        bool refused;
    };
    // The rows build on each other in one store. An empty address leaves the stored one alone, so
    // row two still shows the address of row one. In row three 299 is refused and 3600 stays, yet
    // the new address is stored. The last row passes because the number inside " 450秒" counts,
    // while the text is kept as typed.
    const Case cases[] = {
        {"https://a.example/doc", "300", "https://a.example/doc", "300", false},
        {"", "3600", "https://a.example/doc", "3600", false},
        {"https://b.example/doc", "299", "https://b.example/doc", "3600", true},
        {"", "abc", "https://b.example/doc", "3600", true},
        {"", "", "https://b.example/doc", "3600", true},
        {"", " 450秒", "https://b.example/doc", " 450秒", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        AppSettings settings;
        settings.remote_address = c.address;
        settings.remote_interval = c.interval;
        const RemoteSaveResult result = save_remote_settings(store_, settings);
        EXPECT_EQ(store_.read_text("远程地址"), c.stored_address);
        EXPECT_EQ(store_.read_text("读取间隔"), c.stored_interval);
        if (c.refused) {
            // The line break in this notice is a carriage return and a line feed; both belong to
            // the expected text.
            EXPECT_EQ(result.notice,
                      (Notice{"为保证程序稳定运行\r\n读取间隔时长不能少于5分钟", "注意："}));
        } else {
            EXPECT_FALSE(result.notice);
        }
    }
    // The floor also exists as a number, checked in the last test; the two have to be changed
    // together.
    EXPECT_EQ(kRemoteIntervalFloorText, "300");
    // Six calls, accepted and refused, leave a single record in the log, so a remote save does not
    // write one each time.
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(ConfigLoadSaveTest, LoadAndSaveEachWriteTheirRunLogRecord) {
    AppSettings settings = loaded();
    // The record of a load is written by this separate call, which the caller makes after loading.
    record_configuration_loaded(store_.journal());
    ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);

    const auto records = journal();
    // The log already holds one record before the two checked here, which is why the checks begin
    // at index 1 and the ids at 2.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].id, 2);
    EXPECT_EQ(records[1].entry.record, "读取程序配置");
    EXPECT_EQ(records[1].entry.type, "读取配置");
    EXPECT_EQ(records[2].id, 3);
    EXPECT_EQ(records[2].entry.record, "保存程序配置");
    EXPECT_EQ(records[2].entry.type, "保存配置");
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(records[i].entry.remark, "");
        EXPECT_NE(records[i].entry.time.find("年"), std::string::npos);
    }
}

TEST_F(ConfigLoadSaveTest, SecretsStayOutOfTheLogTheMessagesAndStderr) {
    const std::string auth_code = "zxcvbnmasdfghjkl";
    const std::string cookie_secret = "ZK8secretcookie";
    AppSettings settings = edited_settings();
    settings.auth_code = auth_code;
    // The secret stands at both ends of a text of 635 characters. The split at 500 leaves one
    // whole copy in each stored part, so a leak from either field would be found.
    settings.forum_cookie = "auth=" + cookie_secret + std::string(600, 'q') + cookie_secret;

    testing::internal::CaptureStderr();
    std::vector<Notice> notices;
    ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);
    AppSettings back;
    load_configuration(store_, back);
    record_configuration_loaded(store_.journal());
    // Below the floor of 300, so the save returns the notice that is dereferenced here. Equal
    // hotkeys bring out the main save's notice in the same way.
    settings.remote_interval = "10";
    notices.push_back(*save_remote_settings(store_, settings).notice);
    settings.quick_close_key = settings.boss_key;
    notices.push_back(*save_configuration(store_, settings, store_.journal()).notice);
    const std::string stderr_text = testing::internal::GetCapturedStderr();

    std::string texts = stderr_text + all_records_copy_text(journal());
    for (const Notice& n : notices) {
        texts += n.text + n.title;
    }
    for (const std::string& secret : {auth_code, cookie_secret}) {
        EXPECT_EQ(texts.find(secret), std::string::npos);
        // Searches all files of the folder, the settings file included: the secrets are stored
        // there, but not as plain text.
        EXPECT_EQ(test::all_bytes_in(dir_.path()).find(secret), std::string::npos);
    }
    // Shows that the code really was stored and can be read back; otherwise the searches above
    // would also pass if it had been lost.
    EXPECT_EQ(back.auth_code, auth_code);
}

bool recorded(const std::vector<JournalRecord>& records, std::string_view text) {
    return std::any_of(records.begin(), records.end(),
                       [text](const JournalRecord& r) { return r.entry.record == text; });
}

TEST_F(ConfigLoadSaveTest, ASaveTheFileWillNotTakeIsReportedAndNotRecorded) {
    AppSettings settings = edited_settings();
    SaveResult result;
    {
        // Writes fail only while this object lives. The block ends it before the checks, so the
        // reads and the second save run under normal conditions.
        FullDisk full;
        result = save_configuration(store_, settings, store_.journal());
    }
    EXPECT_FALSE(result.saved);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->text, "写入配置数据库失败");
    EXPECT_EQ(result.notice->title, "警告");
    // The record must follow the outcome: no entry may claim that the configuration was saved when
    // the file refused it.
    EXPECT_FALSE(recorded(journal(), "保存程序配置"));
    // Still empty, so the failed save left no part of its values behind. The same store then takes
    // the repeated save, with no need to reopen it.
    EXPECT_EQ(store_.read_text("QQ号码"), "");

    ASSERT_TRUE(save_configuration(store_, settings, store_.journal()).saved);
    EXPECT_EQ(store_.read_text("QQ号码"), "123456789");
    EXPECT_TRUE(recorded(journal(), "保存程序配置"));
}

TEST_F(ConfigLoadSaveTest, ARemoteSaveTheFileWillNotTakeIsReportedWithoutResettingTheBox) {
    AppSettings settings;
    settings.remote_address = "https://docs.example.com/x";
    settings.remote_interval = "600";
    RemoteSaveResult result;
    {
        FullDisk full;
        result = save_remote_settings(store_, settings);
    }
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->text, "写入配置数据库失败");
    // Tells the caller which failure it was. A refused interval and a failed write both bring a
    // notice, but only the first is a reason to reset the interval box.
    EXPECT_FALSE(result.interval_refused);
    EXPECT_EQ(store_.read_text("远程地址"), "");

    settings.remote_interval = "299";
    const RemoteSaveResult refused = save_remote_settings(store_, settings);
    EXPECT_TRUE(refused.interval_refused);
    // The address goes into the file although the interval of 299 is refused; the two are handled
    // separately.
    EXPECT_EQ(store_.read_text("远程地址"), "https://docs.example.com/x");
}

TEST(ConfigLayout, EachFieldCarriesTheKindItsValuesAreCheckedBy) {
    const struct {
        const char* field;
        FieldKind kind;
        // The lowest number accepted, which has a meaning for intervals only; the other kinds
        // carry 0. It follows the source: 5 for a board such as a, 10 for k, 1 for the home source
        // and 300 for the remote settings.
        int floor;
    } cases[] = {{"ID", FieldKind::fixed, 0},
                 {"程序版本", FieldKind::fixed, 0},
                 {"主题ID", FieldKind::theme, 0},
                 {"授权码", FieldKind::secret, 0},
                 {"CookieB", FieldKind::secret, 0},
                 {"老板键", FieldKind::hotkey, 0},
                 {"窗口置顶", FieldKind::flag, 0},
                 {"m开机自启", FieldKind::flag, 0},
                 {"读取间隔", FieldKind::interval, 300},
                 {"a监控间隔", FieldKind::interval, 5},
                 {"k监控间隔", FieldKind::interval, 10},
                 {"sbg监控间隔", FieldKind::interval, 1},
                 {"j弹窗停留", FieldKind::seconds, 0},
                 {"sbg邮件提醒", FieldKind::flag, 0},
                 {"a关键词语", FieldKind::text, 0},
                 {"接收方", FieldKind::text, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const ConfigField* field = find_config_field(c.field);
        // The lookup gives a null pointer for an unknown name, so the test has to stop here before
        // the field is used.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->kind, c.kind);
        EXPECT_EQ(field->floor, c.floor);
    }
    EXPECT_EQ(kRemoteIntervalFloor, 300);
}

}  // namespace
}  // namespace yy
