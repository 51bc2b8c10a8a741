/*
 * Loads Qt's Chinese catalogue from Qt's own translations directory and installs it
 * application-wide, changing nothing when loading fails.
 */
#include "ui/widgets/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace yy {

void use_chinese_qt_texts() {
    // installTranslator() takes no ownership, so the application object is made the parent.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt" gathers the catalogues of every Qt module installed.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace yy
