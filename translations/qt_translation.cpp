#include "translations/qt_translation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// The resource lives in a static library: nothing would reference it otherwise.
static void init_catalogue() {
    Q_INIT_RESOURCE(qt_vi);
}

namespace translations {

bool install_qt_translation(QCoreApplication& app) {
    init_catalogue();
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(QT_CATALOGUE))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace translations
