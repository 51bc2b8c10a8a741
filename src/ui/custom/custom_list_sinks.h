#pragma once
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "core/post_sink.h"

namespace yy {

class CustomBoards;
class PostListView;

// The post lists of the custom sources for their workers: one sink per source name, which
// writes to that source's list and to the aggregated list. The list is looked up on the UI
// thread when a row arrives, so a source deleted meanwhile just drops its rows.
class CustomListSinks {
  public:
    CustomListSinks(CustomBoards& boards, PostListView* aggregated);
    ~CustomListSinks();

    // Called on the UI thread, when a worker is launched; the sink lives as long as this.
    PostSink& sink(const std::string& name);

  private:
    class Sink;

    QPointer<CustomBoards> boards_;
    PostListView* aggregated_;
    std::map<std::string, std::unique_ptr<Sink>, std::less<>> sinks_;
};

}  // namespace yy
