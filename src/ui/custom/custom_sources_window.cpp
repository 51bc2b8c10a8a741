#include "ui/custom/custom_sources_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "monitor/custom_definition.h"
#include "monitor/custom_form_edits.h"
#include "store/config_saver.h"
#include "store/settings_model.h"
#include "ui/custom/custom_editor.h"
#include "ui/custom/definition_transfer.h"
#include "ui/custom/trial_view.h"
#include "ui/theme/theme_pictures.h"
#include "ui/theme/theme_style_sheet.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_factory.h"

namespace yy {

namespace {

const QString kTitle = QStringLiteral("自定义来源");
const QString kUnsavedNote = QStringLiteral("有未保存的修改");

QString copy_name(const std::string& name, const std::vector<CustomSource>& sources) {
    for (int n = 1;; ++n) {
        const std::string candidate =
            name + (n == 1 ? std::string("（副本）") : "（副本" + std::to_string(n) + "）");
        if (std::ranges::find(sources, candidate, &CustomSource::name) == sources.end()) {
            return qtext(candidate);
        }
    }
}

}  // namespace

CustomSourcesWindow::CustomSourcesWindow(SettingsModel& model, Ports ports, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), ports_(std::move(ports)) {
    setWindowTitle(kTitle);
    setFixedSize(900, 620);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("列表框_自定义来源"));
    list_->setGeometry(10, 10, 180, 300);
    editor_ = new CustomEditor(this);
    editor_->move(210, 10);
    note_ =
        make_label(this, QStringLiteral("透明标签_自定义来源提示"), QString(), {210, 315, 470, 24});
    trial_ = new TrialView([this] { return trial_draft(); }, this);
    trial_->setGeometry(20, 350, 860, 240);
    connect(button(QStringLiteral("新建"), 0), &QPushButton::clicked, this,
            &CustomSourcesWindow::new_source_asked);
    connect(button(QStringLiteral("复制"), 1), &QPushButton::clicked, this,
            &CustomSourcesWindow::copy_source);
    connect(button(QStringLiteral("删除"), 2), &QPushButton::clicked, this,
            &CustomSourcesWindow::delete_source);
    connect(button(QStringLiteral("保存"), 3), &QPushButton::clicked, this,
            &CustomSourcesWindow::save_source);
    connect(button(QStringLiteral("导入"), 5), &QPushButton::clicked, this,
            &CustomSourcesWindow::import_file);
    connect(button(QStringLiteral("导出"), 6), &QPushButton::clicked, this,
            &CustomSourcesWindow::export_file);
    connect(list_, &QListWidget::currentRowChanged, this, &CustomSourcesWindow::on_selected);
    connect(editor_, &CustomEditor::changed, this, &CustomSourcesWindow::on_form_changed);
    show_list();
    new_source();
    // Sources imported, changed or removed by another process, or by a board's box.
    subscription_ = model_.subscribe([this](const AppSettings& settings) {
        QMetaObject::invokeMethod(
            this, [this, sources = settings.custom_sources] { follow(sources); },
            Qt::AutoConnection);
    });
}

CustomSourcesWindow::~CustomSourcesWindow() {
    model_.unsubscribe(subscription_);
}

QPushButton* CustomSourcesWindow::button(const QString& caption, int slot) {
    return make_push_button(this, QStringLiteral("按钮_") + caption, caption,
                            {700, 10 + slot * 40, 90, 32});
}

void CustomSourcesWindow::select(const std::string& name) {
    const auto found = list_->findItems(qtext(name), Qt::MatchExactly);
    if (!found.isEmpty()) {
        list_->setCurrentItem(found.first());
    } else if (editing_.empty() || !may_drop_edits()) {
        show_list();
    } else {
        new_source();
    }
}

void CustomSourcesWindow::apply_theme(ThemeId theme) {
    setWindowIcon(window_icon(theme));
    setStyleSheet(window_style_sheet(theme, *this));
}

void CustomSourcesWindow::show_list() {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const CustomSource& source : model_.snapshot().custom_sources) {
        auto* item = new QListWidgetItem(qtext(source.name), list_);
        item->setToolTip(item->text());
    }
    const auto found = list_->findItems(qtext(editing_), Qt::MatchExactly);
    list_->setCurrentItem(editing_.empty() || found.isEmpty() ? nullptr : found.first());
}

bool CustomSourcesWindow::lists(const std::vector<std::string>& names) const {
    if (static_cast<int>(names.size()) != list_->count()) {
        return false;
    }
    for (int row = 0; row < list_->count(); ++row) {
        if (utf8(list_->item(row)->text()) != names[row]) {
            return false;
        }
    }
    return true;
}

void CustomSourcesWindow::follow(const std::vector<CustomSource>& sources) {
    std::vector<std::string> names;
    for (const CustomSource& source : sources) {
        names.push_back(source.name);
    }
    if (!lists(names)) {
        show_list();
    }
    if (!editing_.empty()) {
        follow_edited_source();
    }
}

// The form over a source that changed elsewhere: without unsaved edits it shows the new values;
// with some, they stay over the new values and stay marked; a source deleted elsewhere leaves
// its edits as a new source.
void CustomSourcesWindow::follow_edited_source() {
    const std::optional<CustomSource> current = stored(editing_);
    if (!current) {
        const std::string gone = editing_;
        if (unsaved()) {
            editing_.clear();
            note_->setText(QStringLiteral("“") + qtext(gone) +
                           QStringLiteral("”已在别处删除；表单中的修改可另存为新来源"));
        } else {
            new_source();
        }
        return;
    }
    if (editor_->read(*current) == *current) {
        shown_ = *current;  // the form already shows it: a save of ours, or a field it lacks
        on_form_changed();
        return;
    }
    if (!unsaved()) {
        show_in_form(*current);
        note_->setText(QStringLiteral("已按别处的修改更新"));
        return;
    }
    const CustomSource edited = editor_->read(shown_);
    {
        const QSignalBlocker quiet(editor_);
        editor_->show_source(with_form_edits(shown_, edited, *current));
    }
    shown_ = *current;
    note_->setText(QStringLiteral("此来源已在别处修改，表单已更新；") + kUnsavedNote +
                   QStringLiteral("，仍在表单中"));
}

void CustomSourcesWindow::on_selected() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
        return;
    }
    if (utf8(item->text()) == editing_) {
        return;
    }
    if (!may_drop_edits()) {
        show_list();  // back on the source being edited, or on none for a new one
        return;
    }
    editing_ = utf8(item->text());
    if (const auto source = stored(editing_)) {
        show_in_form(*source);
    }
    trial_->clear();
    note_->setText(resting_note());
}

void CustomSourcesWindow::on_form_changed() {
    if (unsaved()) {
        note_->setText(kUnsavedNote);
    } else if (note_->text() == kUnsavedNote) {
        note_->setText(resting_note());
    }
}

void CustomSourcesWindow::new_source_asked() {
    if (may_drop_edits()) {
        new_source();
    }
}

void CustomSourcesWindow::new_source() {
    editing_.clear();
    {
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(nullptr);
    }
    show_in_form(CustomSource{});
    trial_->clear();
    note_->setText(resting_note());
}

void CustomSourcesWindow::copy_source() {
    CustomSource copy = editor_->read(form_base());
    copy.name = utf8(copy_name(copy.name, model_.snapshot().custom_sources));
    new_source();
    show_in_form(copy);
}

void CustomSourcesWindow::delete_source() {
    if (editing_.empty() || refused_while_running(editing_) ||
        !MessageBox::question(
            this, kTitle,
            QStringLiteral("确定要删除自定义来源“") + qtext(editing_) + QStringLiteral("”吗？"))) {
        return;
    }
    std::vector<CustomSource> sources = model_.snapshot().custom_sources;
    std::erase_if(sources, [this](const CustomSource& s) { return s.name == editing_; });
    if (commit(std::move(sources))) {
        new_source();
    }
}

void CustomSourcesWindow::save_source() {
    if (!editing_.empty() && refused_while_running(editing_)) {
        return;
    }
    const std::optional<CustomSource> draft = checked_draft();
    if (!draft) {
        return;
    }
    std::vector<CustomSource> sources = model_.snapshot().custom_sources;
    const auto taken = std::ranges::find(sources, draft->name, &CustomSource::name);
    if (taken != sources.end() && taken->name != editing_) {
        MessageBox::warning(this, kTitle,
                            QStringLiteral("已有名为“") + qtext(draft->name) +
                                QStringLiteral("”的来源，请换一个名称"));
        return;
    }
    const auto old = std::ranges::find(sources, editing_, &CustomSource::name);
    if (editing_.empty() || old == sources.end()) {
        sources.push_back(*draft);
    } else {
        *old = *draft;
    }
    if (commit(std::move(sources))) {
        editing_ = draft->name;
        show_list();
        show_in_form(*draft);
        note_->setText(QStringLiteral("已保存"));
    }
}

// The list is built from the settings as they are once the dialogs are closed, so a source
// another process added meanwhile is kept rather than taken for one the user deleted.
void CustomSourcesWindow::import_file() {
    const auto merged = import_definitions(
        this, [this] { return model_.snapshot().custom_sources; }, ports_.running);
    if (merged && commit(*merged)) {
        note_->setText(QStringLiteral("已导入，共 ") + QString::number(merged->size()) +
                       QStringLiteral(" 个来源"));
    }
}

void CustomSourcesWindow::export_file() {
    export_definitions(this, model_.snapshot().custom_sources);
}

void CustomSourcesWindow::show_in_form(const CustomSource& source) {
    {
        const QSignalBlocker quiet(editor_);
        editor_->show_source(source);
    }
    shown_ = editor_->read(source);
}

// A source not stored yet takes what the form does not show from what the form was shown with:
// a copy keeps the original's cookie, popup stay, alert choices and 开机自启.
CustomSource CustomSourcesWindow::form_base() const {
    return stored(editing_).value_or(shown_);
}

std::optional<CustomSource> CustomSourcesWindow::checked_draft() {
    const std::optional<CustomSource> current = stored(editing_);
    const CustomSource edited = editor_->read(form_base());
    const CustomSource draft = current ? with_form_edits(shown_, edited, *current) : edited;
    if (const auto fault = definition_fault(draft)) {
        MessageBox::warning(
            this, kTitle,
            CustomEditor::field_caption(fault->field) + QStringLiteral("：") + qtext(fault->why));
        return std::nullopt;
    }
    return draft;
}

// A page may be tried before the source has a name.
std::optional<CustomSource> CustomSourcesWindow::trial_draft() {
    if (editor_->name_box()->text().trimmed().isEmpty()) {
        editor_->name_box()->setText(QStringLiteral("未命名"));
    }
    return checked_draft();
}

bool CustomSourcesWindow::unsaved() const {
    return editor_->read(shown_) != shown_;
}

bool CustomSourcesWindow::may_drop_edits() {
    if (!unsaved()) {
        return true;
    }
    const QString name = editing_.empty() ? QStringLiteral("新来源") : qtext(editing_);
    return MessageBox::question(
        this, kTitle,
        QStringLiteral("“") + name + QStringLiteral("”有未保存的修改，确定要放弃这些修改吗？"));
}

QString CustomSourcesWindow::resting_note() const {
    if (editing_.empty()) {
        return QStringLiteral("新来源：填好后点“保存”");
    }
    return ports_.running(editing_) ? QStringLiteral("正在监控：停止监控后才能修改或删除")
                                    : QString();
}

bool CustomSourcesWindow::refused_while_running(const std::string& name) {
    if (!ports_.running(name)) {
        return false;
    }
    MessageBox::warning(
        this, kTitle,
        QStringLiteral("“") + qtext(name) + QStringLiteral("”正在监控，请先停止监控再修改"));
    return true;
}

// Stored first, so what the window shows is what the file holds.
bool CustomSourcesWindow::commit(std::vector<CustomSource> sources) {
    if (!ports_.store(sources)) {
        MessageBox::error(this, kTitle, qtext(kConfigWriteFailedText));
        return false;
    }
    model_.update([&sources](AppSettings& s) { s.custom_sources = std::move(sources); });
    show_list();
    return true;
}

std::optional<CustomSource> CustomSourcesWindow::stored(const std::string& name) const {
    return name.empty() ? std::nullopt : model_.custom_source(name);
}

}  // namespace yy
