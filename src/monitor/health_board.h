#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/source.h"
#include "core/source_id.h"
#include "source_health.h"

namespace yy {

// The health figures of every running source: written by the workers, read by the windows.
// Entries are kept by the source's name, so custom sources, which share one id, each have their
// own. Each entry belongs to one run, so a stopped run that ends late cannot touch the entry of
// the source's next run.
class HealthBoard {
  public:
    // A run of the source starts: its figures start afresh and belong to that run.
    void open(std::string_view name, const void* run);
    void publish(std::string_view name, const void* run, const HealthFigures& figures);
    void close(std::string_view name, const void* run);
    // The same for a built-in source.
    void open(SourceId id, const void* run) { open(source_name(id), run); }
    void publish(SourceId id, const void* run, const HealthFigures& figures) {
        publish(source_name(id), run, figures);
    }
    void close(SourceId id, const void* run) { close(source_name(id), run); }

    // Empty when the source has no run.
    std::optional<HealthFigures> figures(std::string_view name) const;
    std::optional<HealthFigures> figures(SourceId id) const { return figures(source_name(id)); }

  private:
    struct Entry {
        const void* run;
        HealthFigures figures;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// The name a source's figures are kept under: a built-in source's own, a custom source's name.
std::string_view health_key(const Source& source);

}  // namespace yy
