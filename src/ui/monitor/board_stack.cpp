#include "ui/monitor/board_stack.h"

#include "ui/lists/post_list_view.h"
#include "ui/monitor/board_panel.h"
#include "ui/widgets/qt_text.h"

namespace yy {

BoardStack::BoardStack(QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("_高级选择夹_版块"));
    setGeometry(7, 1, 735, 611);
    for (int page = 0; page < kBoardCount; ++page) {
        const SourceId board = board_source(page);
        auto* board_page = new QWidget(this);
        board_page->setAccessibleName(qtext(source_name(board)));
        auto* list = new PostListView(source_list_layout(board), board_page);
        list->setGeometry(-6, 0, 735, 444);
        auto* panel = new BoardPanel(board, board_page);
        panel->setGeometry(1, 452, 725, 80);
        lists_[index_of(board)] = list;
        panels_[index_of(board)] = panel;
        addWidget(board_page);
    }
}

}  // namespace yy
