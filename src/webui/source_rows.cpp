/*
 * Builds the page's table of sources out of the settings, the health board and a test of what
 * runs. Built-in sources come first, in the order of `kAllSources`, then the custom ones in the
 * order of the settings. Both kinds pass through `row_of`, so the same rules fill their rows.
 */
#include "webui/source_rows.h"

#include "monitor/catalog.h"
#include "monitor/custom_source.h"
#include "monitor/health_texts.h"

namespace yy {

namespace {

std::string_view kind_of(SourceId id) {
    if (id == SourceId::sbg) {
        return "home";
    }
    return is_forum_board(id) ? "forum" : "site";
}

SourceRow row_of(const Source& source, std::string_view kind, const std::string& interval,
                 bool running, const std::optional<HealthFigures>& figures) {
    SourceRow row;
    row.id = source_letter(source.id);
    row.name = health_key(source);
    row.kind = kind;
    row.running = running;
    row.interval = interval;
    // A stopped source shows no health, reason, time or outcome, even when the board still has
    // figures for it.
    if (running && figures) {
        row.health = health_state_text(figures->state);
        row.reason = figures->state == HealthState::healthy ? "" : health_reason(source, *figures);
        row.last_fetch = figures->last_fetch_time;
        // Until a fetch time is recorded the outcome stays blank, whatever value the figures hold.
        row.outcome = figures->last_fetch_time.empty() ? "" : outcome_text(figures->outcome);
    }
    return row;
}

}  // namespace

std::vector<SourceRow> source_rows(const AppSettings& settings, const HealthBoard& health,
                                   const std::function<bool(const std::string& name)>& running) {
    std::vector<SourceRow> rows;
    for (SourceId id : kAllSources) {
        const std::string name(source_name(id));
        rows.push_back(row_of(catalog_entry(id), kind_of(id), settings.source(id).interval,
                              running(name), health.figures(id)));
    }
    // Custom sources are looked up by name, both for running and for figures, where built-in ones
    // have their figures by id.
    for (const CustomSource& custom : settings.custom_sources) {
        rows.push_back(row_of(source_record(custom), "custom", custom.settings.interval,
                              running(custom.name), health.figures(custom.name)));
    }
    return rows;
}

}  // namespace yy
