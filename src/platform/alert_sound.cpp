#include "platform/alert_sound.h"

#include <QUrl>

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_sound_resources() {
    Q_INIT_RESOURCE(sounds);
}

namespace yy {

void load_sound_resources() {
    init_sound_resources();
}

AlertSound::AlertSound(QObject* parent) : QObject(parent), effect_(this) {
    load_sound_resources();
    effect_.setSource(QUrl(QString::fromLatin1(kClip)));
}

void AlertSound::play_alert_sound() {
    QMetaObject::invokeMethod(
        this, [this] { effect_.play(); }, Qt::QueuedConnection);
}

}  // namespace yy
