#pragma once
// Qt's own texts in Vietnamese: the file chooser, the print dialog, the fields' context
// menus, spin boxes and standard buttons.

class QCoreApplication;

namespace translations {

// The resource path of the catalogue built from qtbase_vi.ts.
inline constexpr const char* QT_CATALOGUE = ":/i18n/qtbase_vi.qm";

// Makes Vietnamese the default locale, loads the embedded catalogue and installs it on the
// application, which owns it. False only if the catalogue is missing from the build.
bool install_qt_translation(QCoreApplication& app);

} // namespace translations
