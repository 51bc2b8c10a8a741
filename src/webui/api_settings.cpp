#include <nlohmann/json.hpp>

#include "cli/config_rules.h"
#include "cli/setting_values.h"
#include "store/config_saver.h"
#include "store/web_table.h"
#include "webui/api_handlers.h"
#include "webui/settings_access.h"

namespace yy {

namespace {

constexpr std::string_view kFileFailed = "打开配置数据库失败";

// {"field","value"}, or for a secret {"field","set"} and never its text.
nlohmann::json setting_json(const std::string& field, const std::string& value) {
    if (setting_kind(field).secret()) {
        return {{"field", field}, {"set", !value.empty()}};
    }
    return {{"field", field}, {"value", value}};
}

}  // namespace

WebResponse get_settings(WebApiSetup& setup) {
    nlohmann::json fields = nlohmann::json::array();
    const bool opened = setup.settings.with([&fields](ConfigStore& store) {
        const PushValues push = store.read_push();
        for (const std::string& field : every_setting()) {
            fields.push_back(setting_json(field, stored_value(store, push, field)));
        }
    });
    return opened ? json_response(200, json_text(fields)) : error_response(500, kFileFailed);
}

WebResponse get_setting(WebApiSetup& setup, const std::string& field) {
    if (!setting_kind(field).known) {
        return error_response(404, field + "：没有这个设置项");
    }
    nlohmann::json answer;
    const bool opened = setup.settings.with([&](ConfigStore& store) {
        answer = setting_json(field, stored_value(store, store.read_push(), field));
    });
    return opened ? json_response(200, json_text(answer)) : error_response(500, kFileFailed);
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
    });
    return opened ? *answer : error_response(500, kFileFailed);
}

WebResponse new_token(WebApiSetup& setup) {
    WebRequest request;
    request.body = json_text({{"value", kNewTokenWord}});
    return put_setting(setup, std::string(kWebTokenField), request);
}

WebResponse revoke_token(WebApiSetup& setup) {
    WebRequest request;
    request.body = json_text({{"value", kRevokeTokenWord}});
    return put_setting(setup, std::string(kWebTokenField), request);
}

}  // namespace yy
