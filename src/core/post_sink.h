#pragma once
#include <string>
#include <vector>

#include "source_id.h"
#include "stop_flag.h"

namespace yy {

// The post lists, owned by the UI thread. Each call is carried out on that thread before it
// returns, except that a wait for it ends when `stop` is requested (then the operation is
// dropped). Rows are given without the row-number column, which the list fills itself.
class PostSink {
  public:
    virtual ~PostSink() = default;
    virtual void clear_list(SourceId list, const StopFlag& stop) = 0;
    virtual void append_row(SourceId list, std::vector<std::string> cells,
                            const StopFlag& stop) = 0;
    virtual void append_aggregated_row(std::vector<std::string> cells, const StopFlag& stop) = 0;
};

// A post found new (alerted, in the aggregated list), as the aggregated list tells of it.
struct NewPost {
    std::string source;  // the source's label in the aggregated list, without its padding
    std::string title;
    std::string time;  // "无时间" for a source whose page carries none
    std::string link;
};

// Hears of each new post; called on the worker's thread.
class NewPostListener {
  public:
    virtual ~NewPostListener() = default;
    virtual void new_post(const NewPost& post) = 0;
};

}  // namespace yy
