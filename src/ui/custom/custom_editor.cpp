#include "ui/custom/custom_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <map>

#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

constexpr int kRowPitch = 30;
constexpr int kCaptionWidth = 80;
constexpr int kBoxWidth = 380;

const std::map<std::string, QString>& captions() {
    static const std::map<std::string, QString> table = {
        {"name", QStringLiteral("名称")},
        {"url", QStringLiteral("地址")},
        {"charset", QStringLiteral("编码")},
        {"kind", QStringLiteral("类型")},
        {"start_marker", QStringLiteral("起始标记")},
        {"end_marker", QStringLiteral("结束标记")},
        {"pattern", QStringLiteral("正则")},
        {"title_group", QStringLiteral("标题组")},
        {"link_group", QStringLiteral("链接组")},
        {"time_group", QStringLiteral("时间组")},
        {"item_xpath", QStringLiteral("条目XPath")},
        {"title_xpath", QStringLiteral("标题XPath")},
        {"link_xpath", QStringLiteral("链接XPath")},
        {"time_xpath", QStringLiteral("时间XPath")},
        {"interval", QStringLiteral("监控间隔")},
        {"keywords", QStringLiteral("包含词")},
        {"exclude", QStringLiteral("排除词")},
    };
    return table;
}

QLineEdit* line_at(QWidget* page, const QString& caption, int row) {
    make_label(page, QString(), caption, {0, row * kRowPitch, kCaptionWidth, 24});
    return make_edit_box(page, QStringLiteral("编辑框_") + caption, QString(),
                         {kCaptionWidth, row * kRowPitch, kBoxWidth, 24});
}

}  // namespace

QString CustomEditor::field_caption(const std::string& key) {
    const auto found = captions().find(key);
    return found == captions().end() ? qtext(key) : found->second;
}

CustomEditor::CustomEditor(QWidget* parent) : QWidget(parent) {
    name_ = line_at(this, QStringLiteral("名称"), 0);
    url_ = line_at(this, QStringLiteral("地址"), 1);
    url_->setPlaceholderText(QStringLiteral("列表页网址，http:// 或 https://"));
    make_label(this, QString(), QStringLiteral("编码"), {0, 2 * kRowPitch, kCaptionWidth, 24});
    charset_ = new QComboBox(this);
    charset_->setObjectName(QStringLiteral("组合框_编码"));
    charset_->setGeometry(kCaptionWidth, 2 * kRowPitch, 120, 24);
    // The usual choices; any other label of an encoding may be typed.
    charset_->setEditable(true);
    charset_->setInsertPolicy(QComboBox::NoInsert);
    charset_->setToolTip(QStringLiteral("自动，或编码名，如 utf-8、gbk、big5、shift_jis"));
    for (const char* label : {"auto", "utf-8", "gbk", "gb18030", "big5", "shift_jis", "euc-jp",
                              "euc-kr", "windows-1252", "iso-8859-1"}) {
        charset_->addItem(qtext(custom_charset_words(label)));
    }
    make_label(this, QString(), QStringLiteral("类型"), {220, 2 * kRowPitch, 40, 24});
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("组合框_类型"));
    kind_->setGeometry(260, 2 * kRowPitch, 120, 24);
    for (CustomKind k : {CustomKind::regex, CustomKind::xpath, CustomKind::feed}) {
        kind_->addItem(qtext(custom_kind_words(k)));
    }
    kind_pages_ = new QStackedWidget(this);
    kind_pages_->setGeometry(0, 3 * kRowPitch, kCaptionWidth + kBoxWidth, 4 * kRowPitch);
    kind_pages_->addWidget(regex_page());
    kind_pages_->addWidget(xpath_page());
    kind_pages_->addWidget(feed_page());
    connect(kind_, &QComboBox::currentIndexChanged, kind_pages_, &QStackedWidget::setCurrentIndex);
    interval_ = line_at(this, QStringLiteral("监控间隔"), 7);
    keywords_ = line_at(this, QStringLiteral("包含词"), 8);
    keywords_->setPlaceholderText(QStringLiteral("用*分隔，以-开头的词排除，留空则不限"));
    exclude_ = line_at(this, QStringLiteral("排除词"), 9);
    exclude_->setPlaceholderText(QStringLiteral("用*分隔，留空则不排除"));
    setMinimumSize(kCaptionWidth + kBoxWidth, 10 * kRowPitch);
    show_source(CustomSource{});
    report_changes();
}

void CustomEditor::report_changes() {
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textChanged, this, &CustomEditor::changed);
    }
    for (QComboBox* box : {charset_, kind_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &CustomEditor::changed);
    }
    for (QSpinBox* box : {title_group_, link_group_, time_group_}) {
        connect(box, &QSpinBox::valueChanged, this, &CustomEditor::changed);
    }
}

QWidget* CustomEditor::regex_page() {
    auto* page = new QWidget(kind_pages_);
    start_marker_ = line_at(page, QStringLiteral("起始标记"), 0);
    start_marker_->setPlaceholderText(QStringLiteral("起止标记都留空则用整个页面"));
    end_marker_ = line_at(page, QStringLiteral("结束标记"), 1);
    pattern_ = line_at(page, QStringLiteral("正则"), 2);
    const auto group = [page](const QString& caption, int x) {
        make_label(page, QString(), caption, {x, 3 * kRowPitch, 50, 24});
        auto* box = new QSpinBox(page);
        // Not an 编辑框_: the theme's edit-box colours would take the skin's arrows away.
        box->setObjectName(QStringLiteral("调节框_") + caption);
        box->setRange(0, 99);
        box->setGeometry(x + 50, 3 * kRowPitch, 60, 24);
        return box;
    };
    title_group_ = group(QStringLiteral("标题组"), 0);
    link_group_ = group(QStringLiteral("链接组"), 120);
    time_group_ = group(QStringLiteral("时间组"), 240);
    time_group_->setToolTip(QStringLiteral("0 = 没有时间"));
    return page;
}

QWidget* CustomEditor::xpath_page() {
    auto* page = new QWidget(kind_pages_);
    item_xpath_ = line_at(page, QStringLiteral("条目XPath"), 0);
    title_xpath_ = line_at(page, QStringLiteral("标题XPath"), 1);
    link_xpath_ = line_at(page, QStringLiteral("链接XPath"), 2);
    link_xpath_->setPlaceholderText(QStringLiteral("相对条目，可以 /@href 结尾"));
    time_xpath_ = line_at(page, QStringLiteral("时间XPath"), 3);
    time_xpath_->setPlaceholderText(QStringLiteral("相对条目，可留空"));
    return page;
}

QWidget* CustomEditor::feed_page() {
    auto* page = new QWidget(kind_pages_);
    auto* note = make_label(page, QString(),
                            QStringLiteral("自动识别 RSS（0.9x、1.0、2.0）、Atom（0.3、1.0）"
                                           "和 JSON Feed（1.0、1.1），取每条的标题、链接和时间。"),
                            {0, 0, kCaptionWidth + kBoxWidth, 48});
    note->setWordWrap(true);
    return page;
}

void CustomEditor::show_source(const CustomSource& source) {
    name_->setText(qtext(source.name));
    url_->setText(qtext(source.url));
    charset_->setCurrentText(qtext(custom_charset_words(source.charset)));
    kind_->setCurrentIndex(static_cast<int>(source.recipe.kind));
    kind_pages_->setCurrentIndex(static_cast<int>(source.recipe.kind));
    const CustomRecipe& r = source.recipe;
    start_marker_->setText(qtext(r.start_marker));
    end_marker_->setText(qtext(r.end_marker));
    pattern_->setText(qtext(r.pattern));
    title_group_->setValue(r.title_group);
    link_group_->setValue(r.link_group);
    time_group_->setValue(r.time_group);
    item_xpath_->setText(qtext(r.item_xpath));
    title_xpath_->setText(qtext(r.title_xpath));
    link_xpath_->setText(qtext(r.link_xpath));
    time_xpath_->setText(qtext(r.time_xpath));
    interval_->setText(qtext(source.settings.interval));
    keywords_->setText(qtext(source.settings.keywords));
    exclude_->setText(qtext(source.exclude));
}

CustomSource CustomEditor::read(const CustomSource& base) const {
    CustomSource source = base;
    source.name = utf8(name_->text().trimmed());
    source.url = utf8(url_->text().trimmed());
    const QString charset = charset_->currentText().trimmed();
    source.charset = charset == qtext(custom_charset_words(kAutomaticCharset))
                         ? std::string(kAutomaticCharset)
                         : utf8(charset);
    CustomRecipe& r = source.recipe;
    r.kind = static_cast<CustomKind>(kind_->currentIndex());
    r.start_marker = utf8(start_marker_->text());
    r.end_marker = utf8(end_marker_->text());
    r.pattern = utf8(pattern_->text());
    r.title_group = title_group_->value();
    r.link_group = link_group_->value();
    r.time_group = time_group_->value();
    r.item_xpath = utf8(item_xpath_->text());
    r.title_xpath = utf8(title_xpath_->text());
    r.link_xpath = utf8(link_xpath_->text());
    r.time_xpath = utf8(time_xpath_->text());
    source.settings.interval = utf8(interval_->text().trimmed());
    source.settings.keywords = utf8(keywords_->text());
    source.exclude = utf8(exclude_->text());
    return source;
}

}  // namespace yy
