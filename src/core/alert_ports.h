#pragma once
#include <string>

namespace yy {

// What a popup toast shows.
struct ToastRequest {
    std::string title;  // window title, "有新线报啦！" for posts
    int stay_seconds = 0;
    std::string line1;
    std::string line2;
    std::string link;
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

// Sends an alert mail on the calling thread; reports only to the run log.
class MailSender {
public:
    virtual ~MailSender() = default;
    virtual void send_alert(const MailAlert& alert) = 0;
};

}  // namespace yy
