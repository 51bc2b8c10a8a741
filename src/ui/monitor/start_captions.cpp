/*
 * Maps a run phase to the text of a button. The switches have no default label, so a compiler can
 * warn when a new phase lacks its case.
 */
#include "ui/monitor/start_captions.h"

namespace yy {

QString start_button_caption(RunPhase phase) {
    switch (phase) {
        case RunPhase::starting:
            return QStringLiteral("正在启动");
        case RunPhase::running:
            return QStringLiteral("停止监控");
        // Leaves the switch for the return below, which offers the start.
        case RunPhase::stopped:
            break;
    }
    return QStringLiteral("开始监控");
}

QString stopping_caption() {
    return QStringLiteral("正在停止");
}

QString all_button_caption(RunPhase phase) {
    switch (phase) {
        case RunPhase::starting:
            return QStringLiteral("正在全开");
        case RunPhase::running:
            return QStringLiteral("一键全停");
        case RunPhase::stopped:
            break;
    }
    return QStringLiteral("一键全开");
}

}  // namespace yy
