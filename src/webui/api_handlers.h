#pragma once
#include <string>

#include "webui/web_api.h"

namespace yy {

// The API's answers, one per resource and method; access has been checked before.

// The value of a JSON body's key as text; nothing when the body is no JSON object or the key
// holds no text.
std::optional<std::string> body_text(const WebRequest& request, std::string_view key);

WebResponse get_sources(WebApiSetup& setup);
WebResponse start_or_stop(WebApiSetup& setup, const std::string& name, bool start);
WebResponse get_posts(WebApiSetup& setup, const WebRequest& request);
WebResponse get_events(WebApiSetup& setup);
WebResponse get_journal(WebApiSetup& setup, const WebRequest& request);

WebResponse get_settings(WebApiSetup& setup);
WebResponse get_setting(WebApiSetup& setup, const std::string& field);
WebResponse put_setting(WebApiSetup& setup, const std::string& field, const WebRequest& request);
// The settings of the built-in sites' addresses go back to the build's address.
WebResponse reset_setting(WebApiSetup& setup, const std::string& field);
WebResponse get_tokens(WebApiSetup& setup);
WebResponse new_token(WebApiSetup& setup);
WebResponse revoke_token(WebApiSetup& setup, const std::string& id);

WebResponse test_mail(WebApiSetup& setup);
WebResponse test_push(WebApiSetup& setup, const WebRequest& request);
// The QR picture of ?text= as SVG, from our own encoder.
WebResponse get_qr(const WebRequest& request);

WebResponse get_custom_list(WebApiSetup& setup);
WebResponse get_custom(WebApiSetup& setup, const std::string& name);
WebResponse put_custom(WebApiSetup& setup, const std::string& name, const WebRequest& request);
WebResponse delete_custom(WebApiSetup& setup, const std::string& name);
WebResponse try_custom(const WebRequest& request);
WebResponse import_custom(WebApiSetup& setup, const WebRequest& request);
WebResponse export_custom(WebApiSetup& setup);

}  // namespace yy
