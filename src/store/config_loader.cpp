/*
 * Fills an AppSettings from the store by passing one overloaded visitor to visit_record_fields,
 * where the type of the member picks the conversion. The push values, site addresses and custom
 * sources are not fields of the record, so they are read separately afterwards. The stored login
 * is the one value that leaves through the LoadResult.
 */
#include "config_loader.h"

#include "config_layout.h"
#include "cookie_split.h"
#include "core/run_log_time.h"
#include "core/text_rules.h"
#include "push_table.h"

namespace yy {

namespace {

class FieldReader {
  public:
    FieldReader(const ConfigStore& store, LoadResult& result) : store_(store), result_(result) {}

    void operator()(std::string_view field, std::string& text) const {
        text = store_.read_text(field);
    }
    void operator()(std::string_view field, bool& flag) const {
        flag = flag_from_text(store_.read_text(field));
    }
    // Only 1 means the first theme; every other number the second.
    void operator()(std::string_view field, int& theme_id) const {
        // A field that cannot be read comes back as 0 and so gives theme 2.
        theme_id = store_.read_integer(field) == 1 ? 1 : 2;
    }
    // The stored login goes to the account check, not straight into the settings.
    void operator()(CookieFields, const std::string&) const {
        result_.stored_cookie =
            join_cookie(store_.read_text(kFieldCookieA), store_.read_text(kFieldCookieB));
    }

  private:
    const ConfigStore& store_;
    LoadResult& result_;
};

}  // namespace

LoadResult load_configuration(const ConfigStore& store, AppSettings& settings) {
    LoadResult result;
    // The reader keeps a reference to result, so result must exist first and is filled while the
    // fields are visited.
    const FieldReader read(store, result);
    visit_record_fields(settings, read);
    apply_push_values(store.read_push(), settings);
    settings.site_addresses = store.read_site_addresses();
    settings.custom_sources = store.read_custom_sources();
    return result;
}

void record_configuration_loaded(JournalSink& journal) {
    journal.append(JournalEntry{"读取程序配置", "读取配置", run_log_time_now(), ""});
}

}  // namespace yy
