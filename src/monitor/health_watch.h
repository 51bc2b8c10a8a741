#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "core/source.h"
#include "health_board.h"
#include "source_health.h"

namespace yy {

// Sends a health alert when the user asked for them; runs on the worker's thread.
using HealthAlert = std::function<void(const SourceNotice&)>;

// What a health alert says, by mail or push, naming its source.
SourceNotice health_notice(const Source& source, const HealthFigures& figures);

// The health bookkeeping of one run: fed by the worker, it keeps the figures on the board and
// reports each change of state once, in the run log and through the health alert.
class HealthWatch {
  public:
    // `board` and `alert` may be empty.
    HealthWatch(const Source& source, std::shared_ptr<HealthBoard> board, JournalSink& journal,
                HealthAlert alert);
    ~HealthWatch();
    HealthWatch(const HealthWatch&) = delete;
    HealthWatch& operator=(const HealthWatch&) = delete;

    void pass_done(const FetchOutcome& outcome, std::string_view body, std::size_t posts);
    void new_post();

  private:
    void publish();

    const Source& source_;
    std::shared_ptr<HealthBoard> board_;
    JournalSink& journal_;
    HealthAlert alert_;
    SourceHealth health_;
};

}  // namespace yy
