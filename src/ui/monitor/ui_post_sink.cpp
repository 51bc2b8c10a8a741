/*
 * Hands list changes from the workers over to the UI thread, passing the stop flag along so that a
 * stopping worker need not wait.
 */
#include "ui/monitor/ui_post_sink.h"

#include "ui/lists/post_list_view.h"
#include "ui/widgets/ui_thread_call.h"

namespace yy {

UiPostSink::UiPostSink(QObject* context, std::function<PostListView*(SourceId)> source_list,
                       PostListView* aggregated)
    : context_(context), source_list_(std::move(source_list)), aggregated_(aggregated) {}

void UiPostSink::clear_list(SourceId list, const StopFlag& stop) {
    // Looked up on the calling thread, before the handover; just the change to the view runs on
    // the UI thread.
    PostListView* view = source_list_(list);
    run_on_ui_thread(
        context_, [view] { view->clear_rows(); }, stop);
}

void UiPostSink::append_row(SourceId list, std::vector<std::string> cells, const StopFlag& stop) {
    PostListView* view = source_list_(list);
    // The call owns its cells, because a stopped worker may return before it has run.
    run_on_ui_thread(
        context_, [view, cells = std::move(cells)] { view->append_row(cells); }, stop);
}

void UiPostSink::append_aggregated_row(std::vector<std::string> cells, const StopFlag& stop) {
    run_on_ui_thread(
        context_, [view = aggregated_, cells = std::move(cells)] { view->append_row(cells); },
        stop);
}

}  // namespace yy
