#pragma once
#include "app_settings.h"

namespace yy {

// Another process (`yingyan config set`, `yingyan sources import`) may write Config.edb while
// the window holds its own copy of the settings. The merge keeps both: `base` is what the
// window last loaded or saved, `mine` the window's settings now, `theirs` the file now. A
// setting the window changed since `base` keeps the window's value; every other one takes the
// file's. Custom sources go by name as whole definitions: one added or removed in the file is
// added or removed unless the window changed that same source; one changed in both places is
// merged field by field, the window's fields winning.
AppSettings merge_settings(const AppSettings& base, const AppSettings& mine,
                           const AppSettings& theirs);

}  // namespace yy
