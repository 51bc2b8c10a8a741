#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monitor/custom_source.h"

class QWidget;

namespace yy {

// The import of a definition file chosen by the user: all or nothing. A bad definition is named
// with its field and nothing is imported; names already taken are replaced only when the user
// agrees, and never while such a source runs. Gives the `stored` sources with the file's merged
// in, or nothing when nothing is to change (every refusal has been shown). `stored` is asked
// after each dialog: while one is open, a change another process made may be merged in.
std::optional<std::vector<CustomSource>> import_definitions(
    QWidget* parent, const std::function<std::vector<CustomSource>()>& stored,
    const std::function<bool(const std::string&)>& running);

// Writes the sources' definitions to a file the user chooses, as UTF-8 JSON.
void export_definitions(QWidget* parent, const std::vector<CustomSource>& sources);

}  // namespace yy
