// yingyan sources: custom sources listed, exported and imported from a terminal.
#include "cli/sources_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "store/config_store.h"
#include "store_fixture.h"
#include "support/temp_dir.h"
#include "terminal_outcome.h"

namespace yy {
namespace {

using test::Outcome;

constexpr const char* kTwoSources = R"([
  {"name": "今日好价", "url": "https://deals.example/feed", "kind": "feed", "interval": 30},
  {"name": "活动", "url": "https://act.example/", "kind": "xpath", "item_xpath": "//li",
   "title_xpath": "a", "link_xpath": "a/@href", "keywords": "京东"}
])";

class SourcesCommandTest : public ::testing::Test {
  protected:
    Outcome sources(const std::vector<std::string>& args) {
        return test::run_terminal_in(run_sources_command, args, dir_.path());
    }
    std::string write_file(const std::string& name, const std::string& text) {
        const auto path = files_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::vector<CustomSource> stored() {
        ConfigStore store(dir_.path());
        EXPECT_TRUE(store.openAtStart().ok);
        return store.read_custom_sources();
    }

    test::TempDir dir_;
    test::TempDir files_;
};

TEST_F(SourcesCommandTest, ImportListAndExportRoundTrip) {
    const Outcome imported = sources({"import", write_file("in.json", kTwoSources)});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(sources({"list"}).out,
              "今日好价\t订阅源\thttps://deals.example/feed\t开机自启：假\n"
              "活动\tXPath\thttps://act.example/\t开机自启：假\n");

    const std::string exported = (files_ / "out.json").string();
    ASSERT_EQ(sources({"export", exported}).code, 0);
    const test::TempDir other;
    std::ostringstream out, err;
    ASSERT_EQ(
        run_sources_command({"import", exported, "--dir", other.path().string()}, "/", out, err), 0)
        << err.str();
    ConfigStore copy(other.path());
    ASSERT_TRUE(copy.openAtStart().ok);
    EXPECT_EQ(copy.read_custom_sources(), stored());
}

TEST_F(SourcesCommandTest, ASameNameIsRefusedUnlessReplaceIsGiven) {
    ASSERT_EQ(sources({"import", write_file("in.json", kTwoSources)}).code, 0);
    {
        ConfigStore store(dir_.path());
        ASSERT_TRUE(store.openAtStart().ok);
        auto kept = store.read_custom_sources();
        kept[0].settings.mail_alert = true;
        kept[0].cookie = "sid=1";
        ASSERT_TRUE(store.write_custom_sources(kept));
    }
    const std::string changed = write_file(
        "changed.json", R"([{"name": "新来源", "url": "https://new.example/", "kind": "feed"},
                           {"name": "今日好价", "url": "https://moved.example/feed",
                            "kind": "feed", "interval": 60}])");
    const Outcome refused = sources({"import", changed});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("今日好价"), std::string::npos) << refused.err;
    EXPECT_EQ(stored().size(), 2u) << "a refused file imports nothing, not even its new names";

    ASSERT_EQ(sources({"import", changed, "--replace"}).code, 0);
    const auto after = stored();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].name, "今日好价");
    EXPECT_EQ(after[0].url, "https://moved.example/feed");
    EXPECT_EQ(after[0].settings.interval, "60");
    EXPECT_TRUE(after[0].settings.mail_alert) << "the user's own choices stay";
    EXPECT_EQ(after[0].cookie, "sid=1");
    EXPECT_EQ(after[2].name, "新来源");
}

TEST_F(SourcesCommandTest, ABadFileImportsNothingAndNamesTheField) {
    const Outcome bad = sources({"import", write_file("bad.json", R"x([
        {"name": "好", "url": "https://a.example/", "kind": "feed"},
        {"name": "坏", "url": "javascript:alert(1)", "kind": "feed"}])x")});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("第 2 个定义（“坏”）的 url"), std::string::npos) << bad.err;
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(sources({"import", (files_ / "missing.json").string()}).code, 2);
    EXPECT_EQ(sources({"import"}).code, 2);
    EXPECT_EQ(sources({"list", "--replace"}).code, 2);
    EXPECT_EQ(sources({"export", (files_ / "no" / "such" / "dir.json").string()}).code, 1);
}

TEST_F(SourcesCommandTest, ADeeplyNestedOrHugeFileIsRefusedNamingTheFault) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Outcome nested = sources({"import", write_file("deep.json", deep)});
    EXPECT_EQ(nested.code, 2);
    EXPECT_EQ(nested.err, "yingyan sources: 定义文件嵌套超过 64 层，未导入任何来源\n");
    const Outcome huge =
        sources({"import", write_file("huge.json", "[" + std::string(50u << 20, ' ') + "]")});
    EXPECT_EQ(huge.code, 2);
    EXPECT_NE(huge.err.find("定义文件大于 2 MiB"), std::string::npos) << huge.err;
    EXPECT_TRUE(stored().empty());
}

TEST_F(SourcesCommandTest, EnableAndDisableTickAutostartByName) {
    ASSERT_EQ(sources({"import", write_file("in.json", kTwoSources)}).code, 0);
    const Outcome enabled = sources({"enable", "活动"});
    EXPECT_EQ(enabled.code, 0) << enabled.err;
    EXPECT_EQ(enabled.out, "“活动”开机自启：真\n");
    EXPECT_FALSE(stored()[0].settings.auto_start);
    EXPECT_TRUE(stored()[1].settings.auto_start);
    EXPECT_NE(sources({"list"}).out.find("活动\tXPath\thttps://act.example/\t开机自启：真\n"),
              std::string::npos);
    EXPECT_EQ(sources({"disable", "活动"}).code, 0);
    EXPECT_FALSE(stored()[1].settings.auto_start);

    const std::string before = test::all_bytes_in(dir_.path());
    for (const std::vector<std::string>& refused :
         std::vector<std::vector<std::string>>{{"enable", "没有的来源"},
                                               {"enable", "活动资讯网"},
                                               {"enable"},
                                               {"disable", "活动", "x"},
                                               {"enable", "活动", "--replace"}}) {
        const Outcome run = sources(refused);
        EXPECT_EQ(run.code, 2) << refused.size();
        EXPECT_EQ(test::all_bytes_in(dir_.path()), before) << run.err;
    }
    EXPECT_EQ(sources({"enable", "活动资讯网"}).err,
              "yingyan sources: 没有名为“活动资讯网”的自定义来源\n");
}

TEST_F(SourcesCommandTest, AFilesAutostartTicksANewSourceAndIsExported) {
    const std::string file = write_file("in.json", R"([
        {"name": "开", "url": "https://a.example/", "kind": "feed", "autostart": true},
        {"name": "关", "url": "https://b.example/", "kind": "feed"}])");
    ASSERT_EQ(sources({"import", file}).code, 0);
    EXPECT_TRUE(stored()[0].settings.auto_start);
    EXPECT_FALSE(stored()[1].settings.auto_start);
    const std::string exported = (files_ / "out.json").string();
    ASSERT_EQ(sources({"export", exported}).code, 0);
    std::ifstream in(exported);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"autostart\": true"), std::string::npos) << text;
    EXPECT_NE(text.find("\"autostart\": false"), std::string::npos) << text;
}

TEST(SourcesCommandFreshInstall, ReadingMakesNothingAndTheFirstImportMakesThePrivateFolder) {
    const test::TempDir home, files;
    const std::filesystem::path folder = home / ".local/share/yingyan";
    const auto run = [&folder](const std::vector<std::string>& args) {
        return test::run_terminal(run_sources_command, args, folder);
    };
    const Outcome list = run({"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(run({"export", (files / "out.json").string()}).code, 0);
    std::ofstream(files / "bad.json") << "[]";
    EXPECT_EQ(run({"import", (files / "bad.json").string()}).code, 2);
    EXPECT_EQ(run({"enable", "今日好价"}).code, 2);
    EXPECT_FALSE(std::filesystem::exists(home / ".local"));

    std::ofstream(files / "in.json") << kTwoSources;
    const Outcome imported = run({"import", (files / "in.json").string()});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_NE(run({"list"}).out.find("今日好价"), std::string::npos);
}

}  // namespace
}  // namespace yy
