#include "config_store.h"

#include "build_settings.h"
#include "config_file.h"
#include "instance_lock.h"
#include "system_refusal.h"
#include "web_table.h"

namespace yy {

namespace {

const Notice kConfigOpenFailed{"打开配置数据库失败，删除旧版本Config.edb数据库，再打开",
                               "非常抱歉"};
const Notice kMigratedOpenFailed{"打开新数据库时出现错误！请截图联系QQKEFU0000", "处理出错"};
const Notice kJournalOpenFailed{"打开日志数据库失败，删除旧版本Journal.edb数据库，再打开",
                                "非常抱歉"};

// A message of the start names under it what the system refused about `file`, so that a full
// disk or a read-only folder is not taken for a damaged file and deleted.
StartResult failed(std::optional<Notice> notice, const std::filesystem::path& file) {
    // A failure without a notice stays silent, so no system reason is looked up for it.
    if (notice) {
        if (const auto reason = system_refusal(file)) {
            notice->text += "\n系统原因：" + *reason;
        }
    }
    return StartResult{false, std::move(notice)};
}

// One value per layout field, in layout order; migrate() builds its list in the same order for the
// same builder.
std::vector<ConfigValue> default_values() {
    std::vector<ConfigValue> values;
    for (const ConfigField& field : config_layout()) {
        values.push_back(field.default_value);
    }
    return values;
}

FieldType type_of(const ConfigValue& value) {
    return std::holds_alternative<int>(value) ? FieldType::integer : FieldType::text;
}

// Picks the row with the lowest rowid, so reads and updates meet the same record even if the table
// holds more. In an empty table min() is NULL, which equals nothing: a read then finds no row and
// an update changes none.
std::string record_one_condition() {
    return " WHERE rowid = (SELECT min(rowid) FROM " + quoted_identifier(kConfigTable) + ")";
}

}  // namespace

ConfigStore::ConfigStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

StartResult ConfigStore::openAtStart() {
    if (!started_) {
        const StartResult settings = open_settings();
        started_ = settings.ok ? open_journal() : settings;
    }
    return *started_;
}

StartResult ConfigStore::open_settings() {
    if (!settings_started_) {
        settings_started_ = start();
    }
    return *settings_started_;
}

StartResult ConfigStore::start() {
    const bool fresh = !std::filesystem::exists(config_path());
    if (fresh) {
        if (auto failure = build_config_file(config_path(), default_values())) {
            return failed(std::move(failure), config_path());
        }
    }
    if (!open_config_file(config_, config_path())) {
        // A file just written that will not open ends the start without a message.
        return failed(fresh ? std::nullopt : std::optional<Notice>(kConfigOpenFailed),
                      config_path());
    }
    if (read_text(kFieldVersion) != build::kVersionText) {
        if (auto failure = migrate()) {
            return failed(std::move(failure), config_path());
        }
    }
    return StartResult{true, std::nullopt};
}

// Rebuilds the file under the current layout. Everything to be carried over is read into memory
// first, since the old file is closed and replaced after that.
std::optional<Notice> ConfigStore::migrate() {
    std::vector<ConfigValue> values;
    for (const ConfigField& field : config_layout()) {
        // These two take the new file's values. Keeping the old version text would make the check
        // in start() migrate again at the next start.
        const bool kept = field.name != kFieldId && field.name != kFieldVersion;
        values.push_back(kept ? read(field.name).value_or(field.default_value)
                              : field.default_value);
    }
    const PushValues push = read_push();
    const OwnTables own = read_own_tables();
    // The connection must not hold the old file while the new one takes its place. If the build
    // then fails, the store stays closed.
    config_.close();
    if (auto failure = build_config_file(config_path(), values, push, own)) {
        return failure;
    }
    if (!open_config_file(config_, config_path())) {
        return kMigratedOpenFailed;
    }
    return std::nullopt;
}

StartResult ConfigStore::open_journal() {
    if (!std::filesystem::exists(journal_path())) {
        JournalStore::write_builtin(journal_path());
    }
    journal_ = JournalStore::open(journal_path(), InstanceLock::held_here(directory_));
    if (!journal_) {
        // The settings file was already open at this point; closing it leaves a failed start with
        // no half-open store.
        config_.close();
        return failed(kJournalOpenFailed, journal_path());
    }
    return StartResult{true, std::nullopt};
}

std::optional<ConfigValue> ConfigStore::read(std::string_view field) const {
    // Only names from the layout get into the SQL text, because a column name cannot be bound as a
    // parameter.
    const ConfigField* known = find_config_field(field);
    if (known == nullptr || !config_.is_open()) {
        return std::nullopt;
    }
    // Qualified, so that a column the file lacks is an error and not read as a text literal.
    Statement select(config_.handle(), "SELECT " + quoted_identifier(kConfigTable) + "." +
                                           quoted_identifier(known->name) + " FROM " +
                                           quoted_identifier(kConfigTable) +
                                           record_one_condition());
    // No record, a failed query and a NULL value all end here, which lets migrate() fall back to
    // the default with value_or.
    if (!select.next_row() || select.is_null(0)) {
        return std::nullopt;
    }
    if (known->type == FieldType::integer) {
        return select.integer(0);
    }
    return select.text(0);
}

std::string ConfigStore::read_text(std::string_view field) const {
    const auto value = read(field);
    // Asking for an integer field also gives empty text, since the value then holds an int.
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? *text : std::string();
}

int ConfigStore::read_integer(std::string_view field) const {
    const auto value = read(field);
    // A text field gives 0 here, even when its text is a number.
    const auto* number = value ? std::get_if<int>(&*value) : nullptr;
    return number != nullptr ? *number : 0;
}

bool ConfigStore::write(std::string_view field, const ConfigValue& value) {
    const ConfigField* known = find_config_field(field);
    // The type must match exactly: the text "2" for an integer field is turned down, not
    // converted.
    if (known == nullptr || known->type != type_of(value) || !config_.is_open()) {
        return false;
    }
    Statement update(config_.handle(), "UPDATE " + quoted_identifier(kConfigTable) + " SET " +
                                           quoted_identifier(known->name) + " = ?1" +
                                           record_one_condition());
    std::visit([&](const auto& v) { update.bind(1, v); }, value);
    // An UPDATE that matches no row still counts as a success in SQLite, so the change count is
    // what proves that the record was written.
    return update.run() && config_.changes() == 1;
}

bool ConfigStore::write_all(const std::vector<ConfigWrite>& writes, const PushValues& push,
                            const OwnTables* own) {
    Transaction transaction(config_);
    if (!transaction.active()) {
        return false;
    }
    for (const ConfigWrite& w : writes) {
        // A field the file refuses is skipped; the rest of the save goes on.
        static_cast<void>(write(w.field, w.value));
    }
    // An empty set of push values leaves the push table untouched.
    if (!push.empty()) {
        write_push_values(config_, push);
    }
    // Unlike a refused field, a failure here gives up the whole save: it returns before the
    // commit, which would have made the fields written above permanent.
    if (own != nullptr && !write_own_tables(config_, *own)) {
        return false;
    }
    return transaction.commit();
}

PushValues ConfigStore::read_push() const {
    return config_.is_open() ? read_push_values(config_) : PushValues{};
}

bool ConfigStore::write_push(const PushValues& values) {
    Transaction transaction(config_);
    // The chain stops at the first failure, so the commit is reached only when the rows were
    // written.
    return transaction.active() && write_push_values(config_, values) && transaction.commit();
}

OwnTables ConfigStore::read_own_tables() const {
    // The yy:: is needed because inside the class the plain name means this member function, which
    // takes no database. The same holds for the four functions below.
    return config_.is_open() ? yy::read_own_tables(config_) : OwnTables{};
}

std::vector<CustomSource> ConfigStore::read_custom_sources() const {
    return config_.is_open() ? yy::read_custom_sources(config_) : std::vector<CustomSource>{};
}

bool ConfigStore::write_custom_sources(const std::vector<CustomSource>& sources) {
    Transaction transaction(config_);
    return transaction.active() && yy::write_custom_sources(config_, sources) &&
           transaction.commit();
}

SiteAddresses ConfigStore::read_site_addresses() const {
    return config_.is_open() ? yy::read_site_addresses(config_) : SiteAddresses{};
}

bool ConfigStore::write_site_addresses(const SiteAddresses& addresses) {
    Transaction transaction(config_);
    return transaction.active() && yy::write_site_addresses(config_, addresses) &&
           transaction.commit();
}

NameValues ConfigStore::read_web() const {
    return config_.is_open() ? read_name_values(config_, kWebTable) : NameValues{};
}

bool ConfigStore::write_web(const NameValues& values) {
    Transaction transaction(config_);
    return transaction.active() && write_name_values(config_, kWebTable, values) &&
           transaction.commit();
}

}  // namespace yy
