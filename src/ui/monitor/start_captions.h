#pragma once
#include <QString>

namespace yy {

// The captions of the start and stop buttons, each derived from the state it tells.
enum class RunPhase { stopped, starting, running };

// A source's start button: 开始监控, 正在启动 for the pause after a start, 停止监控.
QString start_button_caption(RunPhase phase);
// Shown for the moment a site's worker is asked to stop.
QString stopping_caption();

// The one-key buttons: 一键全开 while they offer the start, 正在全开 while it runs, 一键全停.
QString all_button_caption(RunPhase phase);

}  // namespace yy
