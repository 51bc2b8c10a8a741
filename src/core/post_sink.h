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

}  // namespace yy
