#pragma once
#include <memory>
#include <string>
#include <vector>

#include "stop_flag.h"

namespace yy {

// What a popup toast shows.
struct ToastRequest {
    std::string title;  // window title, "有新线报啦！" for posts
    int stay_seconds = 0;
    std::string line1;
    std::string line2;
    std::string link;
    // Set before the toast shows: it is dropped (nothing shows after a source was stopped).
    std::shared_ptr<const StopFlag> stop{};
};

// Raises a toast; callable from any thread, returns at once.
class ToastPresenter {
  public:
    virtual ~ToastPresenter() = default;
    virtual void raise(const ToastRequest& request) = 0;
};

// Plays the alert sound once; returns at once.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play_alert_sound() = 0;
};

struct MailAlert {
    std::string post_title;
    std::string post_time;
    std::string post_link;
    std::string keywords;
};

// A message of the program's own about one source (its health changed).
struct SourceNotice {
    std::string source;  // the source's name
    std::string subject;
    std::string body;  // lines separated by CR LF
};

// Sends an alert mail on the calling thread; reports only to the run log.
class MailSender {
  public:
    virtual ~MailSender() = default;
    virtual void send_alert(const MailAlert& alert) = 0;
    // A mail of the program's own; its run-log records name the source in their remark.
    virtual void send_notice(const SourceNotice& notice) = 0;
};

// One new post as a push tells of it.
struct PushPost {
    std::string source;  // the source's display name
    std::string title;
    std::string time;
    std::string link;
};

// Sends pushes to the enabled phone channels on the calling thread, each channel at most one
// request time-out long; a failure is one run-log record per channel.
class PushSender {
  public:
    virtual ~PushSender() = default;
    // The new posts of one pass of one source, in order: one push each, or one push listing
    // them all when there are more than three.
    virtual void push_posts(const std::vector<PushPost>& posts) = 0;
    // A push that tells of no post: the notice's subject as its heading, its body as text.
    virtual void push_notice(const SourceNotice& notice) = 0;
};

}  // namespace yy
