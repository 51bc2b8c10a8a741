#include "ui/custom/definition_transfer.h"

#include <QFile>
#include <algorithm>

#include "monitor/custom_definition.h"
#include "monitor/definition_file.h"
#include "ui/widgets/file_chooser.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

const QString kImportTitle = QStringLiteral("导入自定义来源");
const QString kExportTitle = QStringLiteral("导出自定义来源");
const QString kFilter = QStringLiteral("来源定义 (*.json);;所有文件 (*)");

// The file's text, or nothing after telling why it cannot be read.
std::optional<std::string> definition_text(QWidget* parent, const QString& path) {
    std::optional<std::string> text = read_definition_file(path.toStdU16String());
    if (!text) {
        MessageBox::warning(
            parent, kImportTitle,
            QStringLiteral("无法读取 ") + path + QStringLiteral("，未导入任何来源"));
    }
    return text;
}

QString joined_names(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) {
        list.append(QStringLiteral("“") + qtext(name) + QStringLiteral("”"));
    }
    return list.join(QStringLiteral("、"));
}

// The file's names that are already taken; empty when the import may not go on.
std::optional<std::vector<std::string>> taken_names(
    QWidget* parent, const std::vector<CustomSource>& stored,
    const std::vector<CustomSource>& imported,
    const std::function<bool(const std::string&)>& running) {
    std::vector<std::string> taken;
    for (const CustomSource& source : imported) {
        if (std::ranges::find(stored, source.name, &CustomSource::name) == stored.end()) {
            continue;
        }
        if (running(source.name)) {
            MessageBox::warning(parent, kImportTitle,
                                QStringLiteral("“") + qtext(source.name) +
                                    QStringLiteral("”正在监控，请先停止监控再导入，"
                                                   "未导入任何来源"));
            return std::nullopt;
        }
        taken.push_back(source.name);
    }
    return taken;
}

}  // namespace

std::optional<std::vector<CustomSource>> import_definitions(
    QWidget* parent, const std::function<std::vector<CustomSource>()>& stored,
    const std::function<bool(const std::string&)>& running) {
    const QString path = FileChooser::open_file(parent, kImportTitle, kFilter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const auto text = definition_text(parent, path);
    if (!text) {
        return std::nullopt;
    }
    const ParsedDefinitions parsed = parse_definitions(*text);
    if (!parsed.error.empty()) {
        MessageBox::warning(parent, kImportTitle,
                            qtext(parsed.error) + QStringLiteral("，未导入任何来源"));
        return std::nullopt;
    }
    const auto taken = taken_names(parent, stored(), parsed.sources, running);
    if (!taken) {
        return std::nullopt;
    }
    if (!taken->empty() &&
        !MessageBox::question(parent, kImportTitle,
                              QStringLiteral("已有同名来源：") + joined_names(*taken) +
                                  QStringLiteral("。\r\n要用文件中的定义替换它们吗？"
                                                 "（取消则不导入任何来源）"))) {
        return std::nullopt;
    }
    return merge_imported(stored(), parsed.sources);
}

void export_definitions(QWidget* parent, const std::vector<CustomSource>& sources) {
    const QString path =
        FileChooser::save_file(parent, kExportTitle, QStringLiteral("自定义来源.json"), kFilter);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    const std::string json = definitions_json(sources);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(json.data(), static_cast<qint64>(json.size())) !=
            static_cast<qint64>(json.size()) ||
        !file.flush()) {
        MessageBox::warning(parent, kExportTitle, QStringLiteral("无法写入 ") + path);
        return;
    }
    MessageBox::information(
        parent, kExportTitle,
        QStringLiteral("已导出 ") + QString::number(sources.size()) + QStringLiteral(" 个来源"));
}

}  // namespace yy
