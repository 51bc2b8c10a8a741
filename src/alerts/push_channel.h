#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "alerts/push_http.h"
#include "alerts/push_message.h"
#include "core/push_settings.h"

namespace yy {

// One phone push service. A channel is built from a copy of the settings for each push and
// sends on the calling thread.
class PushChannel {
  public:
    virtual ~PushChannel() = default;
    virtual PushOutcome send(const PushMessage& message) const = 0;
};

// The channel of that id ("bark", ...) with its settings; nullptr for an unknown id.
std::unique_ptr<PushChannel> make_push_channel(std::string_view id, const PushSettings& settings);

// The secret settings of a channel, which no failure text may show, also as they travel
// (percent-encoded) and, for an address, each part of it that may carry the secret.
std::vector<std::string> push_secrets(std::string_view id, const PushSettings& settings);
// The same for every channel.
std::vector<std::string> every_push_secret(const PushSettings& settings);

}  // namespace yy
