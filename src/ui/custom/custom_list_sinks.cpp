#include "ui/custom/custom_list_sinks.h"

#include "ui/custom/custom_boards.h"
#include "ui/lists/post_list_view.h"
#include "ui/widgets/ui_thread_call.h"

namespace yy {

class CustomListSinks::Sink : public PostSink {
  public:
    Sink(QPointer<CustomBoards> boards, PostListView* aggregated, std::string name)
        : boards_(std::move(boards)), aggregated_(aggregated), name_(std::move(name)) {}

    void clear_list(SourceId, const StopFlag& stop) override {
        on_list([](PostListView* list) { list->clear_rows(); }, stop);
    }

    void append_row(SourceId, std::vector<std::string> cells, const StopFlag& stop) override {
        on_list([cells = std::move(cells)](PostListView* list) { list->append_row(cells); }, stop);
    }

    void append_aggregated_row(std::vector<std::string> cells, const StopFlag& stop) override {
        run_on_ui_thread(
            aggregated_,
            [view = aggregated_, cells = std::move(cells)] { view->append_row(cells); }, stop);
    }

  private:
    void on_list(std::function<void(PostListView*)> action, const StopFlag& stop) {
        run_on_ui_thread(
            aggregated_,
            [this, action = std::move(action)] {
                if (PostListView* list = boards_ ? boards_->list(name_) : nullptr) {
                    action(list);
                }
            },
            stop);
    }

    QPointer<CustomBoards> boards_;
    PostListView* aggregated_;
    std::string name_;
};

CustomListSinks::CustomListSinks(CustomBoards& boards, PostListView* aggregated)
    : boards_(&boards), aggregated_(aggregated) {}

CustomListSinks::~CustomListSinks() = default;

PostSink& CustomListSinks::sink(const std::string& name) {
    auto& sink = sinks_[name];
    if (!sink) {
        sink = std::make_unique<Sink>(boards_, aggregated_, name);
    }
    return *sink;
}

}  // namespace yy
