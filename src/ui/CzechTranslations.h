#pragma once

class QCoreApplication;

namespace trasor {

// Makes Qt's own texts Czech (the file dialog, the buttons of the message boxes, the context menu
// of the fields, ...) whatever the system language: the window speaks Czech throughout. Loads
// Qt's "qtbase_cs" from Qt's translations folder; false when it is not there, and Qt's texts stay
// English.
bool InstallCzechTranslations(QCoreApplication& application);

}  // namespace trasor
