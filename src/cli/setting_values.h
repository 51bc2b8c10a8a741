#pragma once
#include <string>
#include <vector>

#include "store/config_store.h"

namespace yy {

// Every setting by name, as `yingyan config list` prints them and the web page's API names them.
std::vector<std::string> every_setting();

// The stored text of a setting: its default when the file holds none.
std::string stored_value(const ConfigStore& store, const PushValues& push,
                         const std::string& field);

// What a `set` of a value that passed refusal() did.
struct StoredSetting {
    bool written = false;
    // Text shown this one time and never again: a new API token.
    std::string shown_once;
};

// Stores a value that passed refusal(): the web password as its salted slow hash, "new" for the
// API token as the digest of a fresh token (given back in `shown_once`), "off" revokes it.
StoredSetting store_value(ConfigStore& store, const std::string& field, const std::string& value);

}  // namespace yy
