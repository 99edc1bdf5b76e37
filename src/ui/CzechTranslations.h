#pragma once

#include <QString>

class QCoreApplication;

namespace trasor {

// Makes Qt's own texts Czech (the file dialog, the buttons of the message boxes, the context menu
// of the fields, ...) whatever the system language: the window speaks Czech throughout. Loads
// Qt's "qtbase_cs" from `folder`, Qt's translations folder unless a test names another. When it
// is not there, Qt's texts stay English: the user is told so, as a warning of Qt's (on standard
// error), with the package that brings it, and the result is false.
bool InstallCzechTranslations(QCoreApplication& application, const QString& folder = {});

// The warning given when Qt's Czech translation cannot be loaded from `folder`.
QString MissingTranslationWarning(const QString& folder);

}  // namespace trasor
