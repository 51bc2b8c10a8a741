#include "web/text_cut.h"

#include <gtest/gtest.h>

#include "web/decode_page.h"

namespace yy {
namespace {

struct BetweenCase {
    std::string text, start_marker, end_marker;
    long start;
    bool ignore_case;
    std::string expected;
};

TEST(CutBetween, Cases) {
    const BetweenCase cases[] = {
        {"<b>x</b>", "<i>", "</i>", 1, false, ""},            // markers not in the text
        {"<b>x", "<b>", "</b>", 1, false, ""},                // no end marker after the start
        {"</b>x<b>", "<b>", "</b>", 1, false, ""},            // end marker only before it
        {"<b>x</b><b>y</b>", "<b>", "</b>", 1, false, "x"},   // first occurrence
        {"<b>x</b><b>y</b>", "<b>", "</b>", 2, false, "y"},   // at or after the start position
        {"<b>x</b><b>y</b>", "<b>", "</b>", -5, false, "x"},  // below 1 counts as 1
        {"<b>x</b>", "<b>", "</b>", 99, false, ""},           // beyond the end
        {"<B>x</b>", "<b>", "</B>", 1, false, ""},            // case-sensitive by default
        {"<B>x</b>", "<b>", "</B>", 1, true, "x"},            // ASCII letters fold
        {"<b></b>", "<b>", "</b>", 1, false, ""},             // empty piece
        {"<a title=\"京东 618\" href=\"/t/1\">", "title=#引号", "#引号", 1, false, "京东 618"},
        {"x京东y", "x", "y", 1, false, "京东"},
        {"<<b>x<</b>", "<b>", "</b>", 1, false, "x<"},  // a marker begun twice
        {"abc", "", "c", 1, false, ""},                 // an empty marker is never found
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cut_between(c.text, c.start_marker, c.end_marker, c.start, c.ignore_case),
                  c.expected)
            << c.text << " | " << c.start_marker << " | " << c.end_marker << " | " << c.start;
    }
}

// Markers with Chinese text are searched by one of their bytes, others by skipping; both must
// find exactly what a plain search finds, also where a marker's byte turns up on its own.
TEST(FindText, FindsWhatAPlainSearchFinds) {
    const std::string texts[] = {"<a>显示置顶</a>显示", "显示显示置顶x显", "ab\xBE\xBE显c",
                                 "<ul class=\"x\"><ul>", "\xE6\x98"};
    for (const std::string& text : texts) {
        std::vector<std::string> markers = {"显示置顶!", "\xBE显", "置顶</a>显示显"};
        for (std::size_t at = 0; at < text.size(); ++at) {
            for (std::size_t size = 1; size <= 10 && at + size <= text.size(); ++size) {
                markers.push_back(text.substr(at, size));
            }
        }
        for (const std::string& marker : markers) {
            for (std::size_t from = 0; from <= text.size() + 1; ++from) {
                EXPECT_EQ(find_text(text, marker, from), std::string_view(text).find(marker, from))
                    << text << " | " << marker << " | " << from;
            }
        }
    }
}

TEST(CutBefore, ForwardAndBackward) {
    EXPECT_EQ(cut_before("Set-Cookie: a=1; path=/", ": "), "Set-Cookie");
    EXPECT_EQ(cut_before("a:b:c", ":"), "a");
    EXPECT_EQ(cut_before("a:b:c", ":", 3), "a:b");
    EXPECT_EQ(cut_before("a:b:c", ":", 0), "a");
    EXPECT_EQ(cut_before("a:b:c", ":", -1), "a:b");  // last occurrence
    EXPECT_EQ(cut_before("a:b:c", ":", -2), "a:b");  // may begin at the fourth byte
    EXPECT_EQ(cut_before("a:b:c", ":", -3), "a");
    EXPECT_EQ(cut_before("a:b:c", ":", -6), "");  // before the beginning
    EXPECT_EQ(cut_before("a:b:c", ";"), "");
    EXPECT_EQ(cut_before("aXbxc", "x", -1, true), "aXb");
    EXPECT_EQ(cut_before("aXbxc", "x", 1, true), "a");
    EXPECT_EQ(cut_before("ab", "ab", -1), "");
    EXPECT_EQ(cut_before("x=#引号y", "#引号"), "");
    EXPECT_EQ(cut_before("x=\"y", "#引号"), "x=");
}

TEST(CutAllBetween, NextSearchStartsAfterThePreviousStartMarker) {
    std::vector<std::string> out{"left over"};
    EXPECT_EQ(cut_all_between("A1A2B", "A", "B", out), 2u);
    EXPECT_EQ(out, (std::vector<std::string>{"1A2", "2"}));
    EXPECT_EQ(cut_all_between("<li>a</li><li>b</li><li>c", "<li>", "</li>", out), 2u);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cut_all_between("no markers", "<li>", "</li>", out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(CutAllBetween, Options) {
    const std::string text = "[a][bbb][CC]";
    std::vector<std::string> out;

    CutAllOptions wrap;
    wrap.prefix = "<";
    wrap.suffix = ">";
    wrap.keep_start = true;
    wrap.keep_end = true;
    cut_all_between(text, "[", "]", out, wrap);
    EXPECT_EQ(out, (std::vector<std::string>{"<[a]>", "<[bbb]>", "<[CC]>"}));

    CutAllOptions shorter;
    shorter.max_length = 3;  // only pieces shorter than 3 bytes
    cut_all_between(text, "[", "]", out, shorter);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "CC"}));

    CutAllOptions later;
    later.start = 2;
    cut_all_between(text, "[", "]", out, later);
    EXPECT_EQ(out, (std::vector<std::string>{"bbb", "CC"}));

    CutAllOptions folded;
    folded.ignore_case = true;
    cut_all_between("<TD>1</td><td>2</TD>", "<td>", "</td>", out, folded);
    EXPECT_EQ(out, (std::vector<std::string>{"1", "2"}));

    cut_all_between("x=\"1\" x=\"2\"", "x=#引号", "#引号", out);
    EXPECT_EQ(out, (std::vector<std::string>{"1", "2"}));
}

TEST(DecodePage, GbkIsDecodedAndUtf8Validated) {
    EXPECT_EQ(decode_page("\xBE\xA9\xB6\xAB<b>", Charset::gbk).text(), "京东<b>");
    EXPECT_EQ(decode_page("京东<b>", Charset::utf8).text(), "京东<b>");
    EXPECT_EQ(decode_page("a\xFF"
                          "b",
                          Charset::utf8)
                  .text(),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(decode_page(std::string_view("a\0b", 3), Charset::gbk).text(),
              std::string("a\0b", 3));
}

TEST(DecodePage, PiecesAreCutAsCutAllBetweenCutsThem) {
    const std::string page = "<i>京东</i><i>淘宝<i>拼多多</i>#引号";
    std::vector<std::string> cut;
    cut_all_between(page, "<i>", "</i>", cut);
    const PageText text = decode_page(page, Charset::utf8);
    std::vector<std::string> pieces;
    for (Utf8View piece : text.view().pieces_between("<i>", "</i>")) {
        pieces.emplace_back(piece.text());
    }
    EXPECT_EQ(pieces, cut);
    EXPECT_EQ(pieces.size(), 3u);
}

std::vector<std::string> disjoint_texts(const std::string& page, const std::string& start_marker,
                                        const std::string& end_marker) {
    const PageText text = decode_page(page, Charset::utf8);
    std::vector<std::string> pieces;
    for (Utf8View piece : text.view().disjoint_pieces_between(start_marker, end_marker)) {
        pieces.emplace_back(piece.text());
    }
    return pieces;
}

using Pieces = std::vector<std::string>;

TEST(DecodePage, DisjointPiecesAreThoseThatDoNotOverlapAnEarlierOne) {
    // Pieces that never overlap are cut as cut_all_between cuts them, the end marker may be the
    // next start marker, and markers may share characters.
    const struct {
        std::string page, start_marker, end_marker;
    } same[] = {
        {"<ul><li>京东</li><li>淘宝</li></ul>", "<li>", "</li>"},
        {"<tr>a<tr>b<tr>c", "<tr>", "<tr>"},
        {"xy1xyz2yz", "xy", "yz"},
        {"<i></i><i>#引号</i>", "<i>", "</i>"},
    };
    for (const auto& c : same) {
        std::vector<std::string> cut;
        cut_all_between(c.page, c.start_marker, c.end_marker, cut);
        EXPECT_EQ(disjoint_texts(c.page, c.start_marker, c.end_marker), cut) << c.page;
    }
    EXPECT_EQ(disjoint_texts("xy1xyz2yz", "xy", "yz"), (Pieces{"1x", "z2"}));

    // A start marker inside a piece begins no piece of its own: the rest of the piece again.
    EXPECT_EQ(disjoint_texts("<ul><li>a<li>b<li>c</ul><li>d</ul>", "<li>", "</ul>"),
              (Pieces{"a<li>b<li>c", "d"}));
    EXPECT_EQ(disjoint_texts("<li>a<li>b</li>c</li>", "<li>", "</li>"), Pieces{"a<li>b"});
    EXPECT_TRUE(disjoint_texts("京东", "\xBA", "\xB8").empty());
}

// A marker that is not valid UTF-8 could match inside a character and cut it in half.
TEST(DecodePage, MarkersThatAreNotUtf8AreNeverFound) {
    const PageText text = decode_page("京东", Charset::utf8);  // E4 BA AC E4 B8 9C
    EXPECT_TRUE(text.view().pieces_between("\xBA", "\xB8").empty());
    EXPECT_TRUE(text.view().pieces_between("京", "\x9C").empty());
    EXPECT_EQ(text.view().pieces_between("京", "").size(), 0u);
}

}  // namespace
}  // namespace yy
