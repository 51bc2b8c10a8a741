#include <algorithm>
#include <nlohmann/json.hpp>

#include "monitor/custom_definition.h"
#include "monitor/custom_fetch.h"
#include "store/config_saver.h"
#include "web/bounded_json.h"
#include "webui/api_handlers.h"
#include "webui/monitor_port.h"
#include "webui/settings_access.h"

namespace yy {

namespace {

// Keys of a source's body beside its definition: the user's own choices and its cookie.
constexpr std::string_view kSettingsKey = "settings";
constexpr std::string_view kCookieKey = "cookie";
// A new source made from a stored one (复制, or a change of name) takes its choices and cookie.
constexpr std::string_view kCopyOfKey = "copy_of";

nlohmann::json settings_json(const SourceSettings& settings) {
    return {{"popup_stay", settings.popup_stay},   {"sound_alert", settings.sound_alert},
            {"popup_alert", settings.popup_alert}, {"mail_alert", settings.mail_alert},
            {"push_alert", settings.push_alert},   {"auto_start", settings.auto_start}};
}

void apply_settings(const nlohmann::json& given, SourceSettings& settings) {
    if (given.contains("popup_stay") && given["popup_stay"].is_string()) {
        settings.popup_stay = given["popup_stay"].get<std::string>();
    }
    for (const auto& [key, flag] : {std::pair{"sound_alert", &settings.sound_alert},
                                    std::pair{"popup_alert", &settings.popup_alert},
                                    std::pair{"mail_alert", &settings.mail_alert},
                                    std::pair{"push_alert", &settings.push_alert},
                                    std::pair{"auto_start", &settings.auto_start}}) {
        if (given.contains(key) && given[key].is_boolean()) {
            *flag = given[key].get<bool>();
        }
    }
}

// The definition of a body, with the user's choices and cookie when it holds them; the reason
// in `error` when it does not read.
struct GivenSource {
    std::optional<CustomSource> source;
    std::optional<nlohmann::json> settings;
    std::optional<std::string> cookie;
    std::optional<std::string> copy_of;
    std::string error;
};

GivenSource given_source(const std::string& body) {
    GivenSource given;
    // Deep nesting would recurse below when the definition is written out again.
    nlohmann::json object = read_bounded_json(body, kLargestDefinitionFile).value;
    if (!object.is_object()) {
        given.error = "请求内容须为一个来源定义（JSON 对象）";
        return given;
    }
    if (object.contains(kSettingsKey) && object[std::string(kSettingsKey)].is_object()) {
        given.settings = object[std::string(kSettingsKey)];
    }
    if (object.contains(kCookieKey) && object[std::string(kCookieKey)].is_string()) {
        given.cookie = object[std::string(kCookieKey)].get<std::string>();
    }
    if (object.contains(kCopyOfKey) && object[std::string(kCopyOfKey)].is_string()) {
        given.copy_of = object[std::string(kCopyOfKey)].get<std::string>();
    }
    object.erase(std::string(kSettingsKey));
    object.erase(std::string(kCookieKey));
    object.erase(std::string(kCopyOfKey));
    ParsedDefinitions parsed = parse_definitions(json_text(object));
    if (!parsed.error.empty()) {
        given.error = parsed.error;
    } else {
        given.source = std::move(parsed.sources.front());
    }
    return given;
}

bool running(MonitorPort& monitor, const std::string& name) {
    const std::vector<SourceRow> rows = monitor.sources();
    return std::ranges::any_of(rows, [&name](const SourceRow& row) {
        return row.kind == "custom" && row.name == name && row.running;
    });
}

nlohmann::json source_json(const CustomSource& source) {
    nlohmann::json object = nlohmann::json::parse(definition_json(source), nullptr, false);
    object[std::string(kSettingsKey)] = settings_json(source.settings);
    object[std::string(kCookieKey)] = {{"set", !source.cookie.empty()}};
    return object;
}

// Runs `change` on the stored list and stores it; the answer `change` gives, or a failure.
WebResponse change_list(
    WebApiSetup& setup,
    const std::function<std::optional<WebResponse>(std::vector<CustomSource>&)>& change) {
    std::optional<WebResponse> answer;
    const bool opened = setup.settings.with([&](ConfigStore& store) {
        std::vector<CustomSource> sources = store.read_custom_sources();
        answer = change(sources);
        if (answer && answer->status == 200) {
            if (!store.write_custom_sources(sources)) {
                answer = error_response(500, kConfigWriteFailedText);
            } else {
                setup.monitor.settings_written();
            }
        }
    });
    return opened ? *answer : error_response(500, SettingsAccess::kUnopenedText);
}

}  // namespace

WebResponse get_custom_list(WebApiSetup& setup) {
    nlohmann::json list = nlohmann::json::array();
    const bool opened = setup.settings.with([&list](ConfigStore& store) {
        for (const CustomSource& source : store.read_custom_sources()) {
            list.push_back(source_json(source));
        }
    });
    return opened ? json_response(200, json_text(list))
                  : error_response(500, SettingsAccess::kUnopenedText);
}

WebResponse get_custom(WebApiSetup& setup, const std::string& name) {
    std::optional<nlohmann::json> found;
    const bool opened = setup.settings.with([&](ConfigStore& store) {
        for (const CustomSource& source : store.read_custom_sources()) {
            if (source.name == name) {
                found = source_json(source);
            }
        }
    });
    if (!opened) {
        return error_response(500, SettingsAccess::kUnopenedText);
    }
    return found ? json_response(200, json_text(*found))
                 : error_response(404, "没有名为“" + name + "”的自定义来源");
}

WebResponse put_custom(WebApiSetup& setup, const std::string& name, const WebRequest& request) {
    GivenSource given = given_source(request.body);
    if (!given.source) {
        return error_response(400, given.error);
    }
    if (given.source->name != name) {
        return error_response(400, "定义中的 name 须与地址中的来源名称相同");
    }
    if (running(setup.monitor, name)) {
        return error_response(409, "“" + name + "”正在监控：请先停止再修改");
    }
    return change_list(setup, [&](std::vector<CustomSource>& sources) {
        CustomSource source = *given.source;
        const auto same = std::ranges::find(sources, name, &CustomSource::name);
        const auto base = same != sources.end() || !given.copy_of
                              ? same
                              : std::ranges::find(sources, *given.copy_of, &CustomSource::name);
        if (base != sources.end()) {
            source.settings = base->settings;
            source.settings.interval = given.source->settings.interval;
            source.settings.keywords = given.source->settings.keywords;
            source.cookie = base->cookie;
        }
        if (given.settings) {
            apply_settings(*given.settings, source.settings);
        }
        if (given.cookie) {
            source.cookie = *given.cookie;
        }
        if (same != sources.end()) {
            *same = source;
        } else {
            sources.push_back(source);
        }
        return std::optional<WebResponse>(json_response(200, json_text(source_json(source))));
    });
}

WebResponse delete_custom(WebApiSetup& setup, const std::string& name) {
    if (running(setup.monitor, name)) {
        return error_response(409, "“" + name + "”正在监控：请先停止再删除");
    }
    return change_list(setup, [&name](std::vector<CustomSource>& sources) {
        if (std::erase_if(sources, [&name](const CustomSource& s) { return s.name == name; }) ==
            0) {
            return std::optional<WebResponse>(
                error_response(404, "没有名为“" + name + "”的自定义来源"));
        }
        return std::optional<WebResponse>(json_response(200, "{}"));
    });
}

WebResponse try_custom(const WebRequest& request) {
    GivenSource given = given_source(request.body);
    if (!given.source) {
        return error_response(400, given.error);
    }
    CustomSource source = *given.source;
    source.cookie = given.cookie.value_or("");
    WebResponse waiting;
    // The fetch runs off the server's threads, bounded by the fetch's own time-outs.
    waiting.later = [source] {
        const CustomTrial trial = try_custom_source(source);
        nlohmann::json posts = nlohmann::json::array();
        for (const Post& post : trial.extraction.posts) {
            posts.push_back({{"title", post.title}, {"link", post.link}, {"time", post.time}});
        }
        return json_response(200, json_text({{"summary", trial_summary(trial)},
                                             {"status", trial.outcome.status},
                                             {"bytes", trial.outcome.page_bytes},
                                             {"reason", trial.extraction.reason},
                                             {"posts", posts}}));
    };
    return waiting;
}

WebResponse import_custom(WebApiSetup& setup, const WebRequest& request) {
    const ParsedDefinitions parsed = parse_definitions(request.body);
    if (!parsed.error.empty()) {
        return error_response(400, parsed.error + "，未导入任何来源");
    }
    const bool replace = request.argument("replace") == "1";
    return change_list(setup, [&](std::vector<CustomSource>& sources) {
        for (const CustomSource& source : parsed.sources) {
            const bool taken =
                std::ranges::find(sources, source.name, &CustomSource::name) != sources.end();
            if (taken && !replace) {
                return std::optional<WebResponse>(error_response(
                    409,
                    "已有名为“" + source.name + "”的来源，未导入任何来源（加 ?replace=1 以替换）"));
            }
        }
        sources = merge_imported(sources, parsed.sources);
        return std::optional<WebResponse>(
            json_response(200, json_text({{"imported", parsed.sources.size()}})));
    });
}

WebResponse export_custom(WebApiSetup& setup) {
    std::string file;
    const bool opened = setup.settings.with(
        [&file](ConfigStore& store) { file = definitions_json(store.read_custom_sources()); });
    if (!opened) {
        return error_response(500, SettingsAccess::kUnopenedText);
    }
    WebResponse answer = json_response(200, file);
    answer.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"custom-sources.json\"");
    return answer;
}

}  // namespace yy
