#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/source_id.h"
#include "core/stop_flag.h"

namespace yy {

// Puts a worker to work on a source; the start path decides when and with which baseline.
class RunLauncher {
  public:
    virtual ~RunLauncher() = default;
    // Runs the source's worker on its own thread and gives back its stop flag. `baseline_ms` is
    // the forum boards' time baseline (0 for the other sources).
    virtual std::shared_ptr<StopFlag> launch(SourceId source, std::int64_t baseline_ms) = 0;
    // The same for a custom source, by its name in the settings.
    virtual std::shared_ptr<StopFlag> launch_custom(const std::string& name) = 0;
};

}  // namespace yy
