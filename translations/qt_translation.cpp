#include "translations/qt_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

// The resource lives in a static library: nothing would reference it otherwise.
static void init_catalogue() {
    Q_INIT_RESOURCE(qt_vi);
}

namespace translations {

bool install_qt_translation(QCoreApplication& app) {
    init_catalogue();
    // What Qt writes by the default locale (the MIME types' names, dates in its widgets)
    // reads Vietnamese too, whatever the system's language.
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(QT_CATALOGUE))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace translations
