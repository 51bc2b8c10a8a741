#pragma once
#include <QStackedWidget>
#include <array>

#include "core/source_id.h"

namespace yy {

class BoardPanel;
class PostListView;

// The thirteen boards a..m come in board-page order 0..12.
inline constexpr int kBoardCount = 13;
inline SourceId board_source(int board_page) {
    return kAllSources[static_cast<std::size_t>(board_page)];
}
inline int board_page_of(SourceId source) {
    return static_cast<int>(index_of(source));
}

// _高级选择夹_版块: one page per board, each with the board's list and settings box.
class BoardStack : public QStackedWidget {
    Q_OBJECT

  public:
    explicit BoardStack(QWidget* parent);

    PostListView* list(SourceId board) const { return lists_[index_of(board)]; }
    BoardPanel* panel(SourceId board) const { return panels_[index_of(board)]; }

  private:
    std::array<PostListView*, kBoardCount> lists_{};
    std::array<BoardPanel*, kBoardCount> panels_{};
};

}  // namespace yy
