#pragma once
#include <functional>

#include "core/post_sink.h"

class QObject;

namespace yy {

class PostListView;

// The workers' way into the post lists: every clear and append runs on the UI thread, and the
// worker waits for it unless it is being stopped.
class UiPostSink : public PostSink {
  public:
    UiPostSink(QObject* context, std::function<PostListView*(SourceId)> source_list,
               PostListView* aggregated);

    void clear_list(SourceId list, const StopFlag& stop) override;
    void append_row(SourceId list, std::vector<std::string> cells, const StopFlag& stop) override;
    void append_aggregated_row(std::vector<std::string> cells, const StopFlag& stop) override;

  private:
    QObject* context_;
    std::function<PostListView*(SourceId)> source_list_;
    PostListView* aggregated_;
};

}  // namespace yy
