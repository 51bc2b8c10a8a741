#include <nlohmann/json.hpp>

#include "cli/config_rules.h"
#include "cli/setting_values.h"
#include "store/config_saver.h"
#include "store/web_table.h"
#include "webui/api_handlers.h"
#include "webui/monitor_port.h"
#include "webui/settings_access.h"

namespace yy {

namespace {

constexpr std::string_view kTokenId = "api";

std::string_view kind_word(const SettingKind& kind) {
    switch (kind.kind) {
        case FieldKind::fixed:
            return "fixed";
        case FieldKind::theme:
            return "theme";
        case FieldKind::flag:
            return "flag";
        case FieldKind::interval:
            return "interval";
        case FieldKind::seconds:
            return "seconds";
        case FieldKind::hotkey:
            return "hotkey";
        case FieldKind::secret:
            return "secret";
        case FieldKind::text:
            break;
    }
    return "text";
}

// {"field","kind","value"}, or for a secret {"field","kind","set"} and never its text.
nlohmann::json setting_json(const std::string& field, const std::string& value) {
    const SettingKind kind = setting_kind(field);
    if (kind.secret()) {
        return {{"field", field}, {"kind", kind_word(kind)}, {"set", !value.empty()}};
    }
    return {{"field", field}, {"kind", kind_word(kind)}, {"value", value}};
}

// The value the program works with: the window's, else the file's.
std::string current_value(const NameValues& working, const ConfigStore& store,
                          const PushValues& push, const std::string& field) {
    const auto held = working.find(field);
    return held != working.end() ? held->second : stored_value(store, push, field);
}

}  // namespace

WebResponse get_settings(WebApiSetup& setup) {
    nlohmann::json fields = nlohmann::json::array();
    const NameValues working = setup.monitor.working_settings();
    const bool opened = setup.settings.with([&](ConfigStore& store) {
        const PushValues push = store.read_push();
        for (const std::string& field : every_setting()) {
            fields.push_back(setting_json(field, current_value(working, store, push, field)));
        }
    });
    return opened ? json_response(200, json_text(fields))
                  : error_response(500, SettingsAccess::kUnopenedText);
}

WebResponse get_setting(WebApiSetup& setup, const std::string& field) {
    if (!setting_kind(field).known) {
        return error_response(404, field + "：没有这个设置项");
    }
    nlohmann::json answer;
    const NameValues working = setup.monitor.working_settings();
    const bool opened = setup.settings.with([&](ConfigStore& store) {
        answer = setting_json(field, current_value(working, store, store.read_push(), field));
    });
    return opened ? json_response(200, json_text(answer))
                  : error_response(500, SettingsAccess::kUnopenedText);
}

WebResponse put_setting(WebApiSetup& setup, const std::string& field, const WebRequest& request) {
    if (!setting_kind(field).known) {
        return error_response(404, field + "：没有这个设置项");
    }
    const std::optional<std::string> value = body_text(request, "value");
    if (!value) {
        return error_response(400, "请求内容须为 {\"value\":\"…\"}");
    }
    std::optional<WebResponse> answer;
    const bool opened = setup.settings.with([&](ConfigStore& store) {
        if (const std::string why = refusal(store, field, *value); !why.empty()) {
            answer = error_response(400, why);
            return;
        }
        const StoredSetting stored = store_value(store, field, *value);
        if (!stored.written) {
            answer = error_response(500, kConfigWriteFailedText);
            return;
        }
        nlohmann::json written = setting_json(field, stored_value(store, store.read_push(), field));
        if (!stored.shown_once.empty()) {
            written["token"] = stored.shown_once;  // a new API token, this once
        }
        answer = json_response(200, json_text(written));
        setup.monitor.settings_written();
    });
    return opened ? *answer : error_response(500, SettingsAccess::kUnopenedText);
}

WebResponse reset_setting(WebApiSetup& setup, const std::string& field) {
    if (!setting_kind(field).site_address) {
        return error_response(400, field + "：只有来源地址可以恢复默认");
    }
    WebRequest request;
    request.body = json_text({{"value", ""}});
    return put_setting(setup, field, request);
}

// One API token at most, listed as {"id","name"}.
WebResponse get_tokens(WebApiSetup& setup) {
    bool set = false;
    const bool opened = setup.settings.with([&set](ConfigStore& store) {
        set = !stored_value(store, {}, std::string(kWebTokenField)).empty();
    });
    nlohmann::json tokens = nlohmann::json::array();
    if (set) {
        tokens.push_back({{"id", kTokenId}, {"name", "API 令牌"}});
    }
    return opened ? json_response(200, json_text(tokens))
                  : error_response(500, SettingsAccess::kUnopenedText);
}

// A new token in place of the old one, shown in this answer only.
WebResponse new_token(WebApiSetup& setup) {
    WebRequest request;
    request.body = json_text({{"value", kNewTokenWord}});
    WebResponse answer = put_setting(setup, std::string(kWebTokenField), request);
    if (answer.status == 200) {
        nlohmann::json made = nlohmann::json::parse(answer.body);
        answer.body = json_text({{"id", kTokenId}, {"token", made["token"]}});
    }
    return answer;
}

WebResponse revoke_token(WebApiSetup& setup, const std::string& id) {
    if (id != kTokenId) {
        return error_response(404, "没有这个令牌");
    }
    WebRequest request;
    request.body = json_text({{"value", kRevokeTokenWord}});
    return put_setting(setup, std::string(kWebTokenField), request);
}

}  // namespace yy
