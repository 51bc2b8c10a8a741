#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// Marker cutters for fetched pages. Positions count from 1 in bytes of the UTF-8 text; in every
// marker "#引号" stands for a double quote, so callers can write markers that hold quotes. An
// empty marker is never found. With ignore_case only ASCII letters fold, as in the page's markup.

// The text between the first start_marker at or after `start` and the first end_marker after
// it; empty when either is missing. A start below 1 counts as 1.
std::string cut_between(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker, long start = 1, bool ignore_case = false);

// The text from the beginning up to the first marker at or after `start`; empty when the marker
// is missing. A negative start searches backwards for the last occurrence that begins at or
// before that position counted from the end (-1 = the last byte).
std::string cut_before(std::string_view text, std::string_view marker, long start = 1,
                       bool ignore_case = false);

struct CutAllOptions {
    bool ignore_case = false;
    std::size_t max_length = 0;  // 0 = no limit; otherwise only pieces shorter than this
    std::string prefix, suffix;
    bool keep_start = false, keep_end = false;
    long start = 1;
};

// Every piece between the two markers, as views into `text`, markers not included. The next
// start marker is searched right after the previous start marker, so pieces may overlap.
std::vector<std::string_view> pieces_between(std::string_view text, std::string_view start_marker,
                                             std::string_view end_marker, long start = 1,
                                             bool ignore_case = false);

// The pieces of pieces_between that do not overlap: the next start marker is the first one after
// which a piece would begin no earlier than the previous piece ended (the end marker itself may
// be the next start marker). A text cut this way is read once, however the markers nest.
std::vector<std::string_view> disjoint_pieces_between(std::string_view text,
                                                      std::string_view start_marker,
                                                      std::string_view end_marker);

// The pieces of pieces_between, into `out` (cleared first) and completed as the options say;
// returns the count.
std::size_t cut_all_between(std::string_view text, std::string_view start_marker,
                            std::string_view end_marker, std::vector<std::string>& out,
                            const CutAllOptions& options = {});

// The 0-based byte offset of the first `marker` at or after `from`, or npos; no placeholder.
std::size_t find_text(std::string_view text, std::string_view marker, std::size_t from = 0,
                      bool ignore_case = false);

// Equal when ASCII letters are folded.
bool equals_ignore_case(std::string_view a, std::string_view b);

// The pieces of the text between separators, empty pieces included ("" gives one empty piece).
std::vector<std::string_view> split_text(std::string_view text, std::string_view separator);

// The text with every "#引号" replaced by a double quote.
std::string replace_quote_placeholder(std::string_view text);

}  // namespace yy
