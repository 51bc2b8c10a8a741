// Custom sources whose pages come in every encoding, fetched from a local server that declares
// it in the answer's header or leaves it to the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "monitor/custom_definition.h"
#include "monitor/custom_fetch.h"
#include "support/encoded_text.h"
#include "support/list_pages.h"
#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace yy {
namespace {

using test::CharsetSample;

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An RSS feed in the sample's encoding, declared in its XML declaration when `declared`.
std::string sample_feed(const CharsetSample& sample, bool declared) {
    const std::string declaration =
        declared ? "<?xml version=\"1.0\" encoding=\"" + std::string(sample.label) + "\"?>"
                 : std::string();
    return test::to_charset(declaration + "<rss version=\"2.0\"><channel><item><title>" +
                                sample.text + "</title><link>/deal/1.html</link></item>" +
                                "</channel></rss>",
                            sample.iconv_name);
}

bool is_utf16(const CharsetSample& sample) {
    return std::string_view(sample.name).starts_with("UTF-16");
}

// Every page in turn: by kind (regex, XPath, feed) and with the charset in the header or in the
// page; a UTF-16 page is known by its byte order mark, or by the header for a feed.
TEST(CustomCharset, EveryEncodingIsReadAsTheAnswerOrThePageDeclaresIt) {
    const test::TempDir root;
    const auto& samples = test::charset_samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const CharsetSample& sample = samples[i];
        const auto kind = static_cast<CustomKind>(i % 3);
        const bool in_header = i % 2 == 1 || (kind == CustomKind::feed && is_utf16(sample));
        const auto page = root / ("page" + std::to_string(i));
        write_file(page, kind == CustomKind::feed ? sample_feed(sample, !in_header)
                                                  : test::sample_list_page(sample, !in_header));
        if (in_header) {
            write_file(page.string() + ".headers",
                       "Content-Type: text/html; charset=" + std::string(sample.label) + "\n");
        }
    }
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.path().string()});
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const CharsetSample& sample = samples[i];
        const auto kind = static_cast<CustomKind>(i % 3);
        const bool in_header = i % 2 == 1 || (kind == CustomKind::feed && is_utf16(sample));
        const CustomTrial trial = try_custom_source(
            test::link_list_source(kind, peer.base_url() + "/page" + std::to_string(i)));
        const std::string where = in_header ? "HTTP 头" : "页面声明";
        EXPECT_EQ(trial_summary(trial), "HTTP 200，" + std::to_string(trial.outcome.page_bytes) +
                                            " 字节，编码 " + sample.name + "（" + where +
                                            "），1 条帖子")
            << sample.label;
        ASSERT_EQ(trial.extraction.posts.size(), 1u) << sample.label;
        EXPECT_EQ(trial.extraction.posts[0].title, sample.text) << sample.label;
        EXPECT_EQ(trial.extraction.posts[0].link, peer.base_url() + "/deal/1.html") << sample.label;
    }
}

// A page that declares nothing reads as the definition's charset says.
TEST(CustomCharset, ADefinitionsCharsetTakesAnyLabelOfAnEncoding) {
    const test::TempDir root;
    const CharsetSample& euc_kr = test::charset_samples()[4];
    ASSERT_EQ(std::string(euc_kr.label), "euc-kr");
    write_file(root / "list", test::sample_list_page(euc_kr, false));
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.path().string()});
    const ParsedDefinitions parsed = parse_definitions(
        R"({"name": "韩国", "url": ")" + peer.base_url() +
        R"(/list", "kind": "xpath", "charset": "KS_C_5601-1987", "item_xpath": "//li",
            "title_xpath": "a", "link_xpath": "a/@href"})");
    ASSERT_EQ(parsed.error, "");
    const CustomTrial trial = try_custom_source(parsed.sources.at(0));
    EXPECT_NE(trial_summary(trial).find("编码 EUC-KR（来源设定）"), std::string::npos)
        << trial_summary(trial);
    ASSERT_EQ(trial.extraction.posts.size(), 1u);
    EXPECT_EQ(trial.extraction.posts[0].title, euc_kr.text);

    // Read as GBK, its guess for bytes that are not UTF-8, the same page is mojibake.
    CustomSource guessing = parsed.sources.at(0);
    guessing.charset = "auto";
    const CustomTrial guessed = try_custom_source(guessing);
    EXPECT_EQ(guessed.extraction.charset.encoding.name, "GBK");
    ASSERT_EQ(guessed.extraction.posts.size(), 1u);
    EXPECT_NE(guessed.extraction.posts[0].title, euc_kr.text);
}

}  // namespace
}  // namespace yy
