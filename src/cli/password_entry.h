#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace yy {

// The value of `set <field> [<value>]`. The web password comes only from standard input: with
// "-" its first line, without a value typed twice at the terminal with no echo. Nothing, after a
// complaint on `err`, when it was given on the command line or the two typings differ.
std::optional<std::string> typed_value(const std::vector<std::string>& words, std::istream& in,
                                       std::ostream& err);

}  // namespace yy
