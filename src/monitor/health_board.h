#pragma once
#include <map>
#include <mutex>
#include <optional>

#include "core/source_id.h"
#include "source_health.h"

namespace yy {

// The health figures of every running source: written by the workers, read by the windows.
// Each entry belongs to one run, so a stopped run that ends late cannot touch the entry of the
// source's next run.
class HealthBoard {
  public:
    // A run of the source starts: its figures start afresh and belong to that run.
    void open(SourceId id, const void* run);
    void publish(SourceId id, const void* run, const HealthFigures& figures);
    void close(SourceId id, const void* run);

    // Empty when the source has no run.
    std::optional<HealthFigures> figures(SourceId id) const;

  private:
    struct Entry {
        const void* run;
        HealthFigures figures;
    };

    mutable std::mutex mutex_;
    std::map<SourceId, Entry> entries_;
};

}  // namespace yy
