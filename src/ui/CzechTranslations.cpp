/*
 * Loads Qt's translation through one translator and hands it to the application, or reports the
 * folder that was searched and returns false.
 */
#include "ui/CzechTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

namespace trasor {

QString MissingTranslationWarning(const QString& folder) {
  return QStringLiteral(
             "trasor: český překlad Qt (qtbase_cs) v %1 chybí, dialogy Qt budou anglicky; "
             "přinese jej balíček qt6-translations-l10n")
      .arg(QDir::toNativeSeparators(folder));
}

bool InstallCzechTranslations(QCoreApplication& application, const QString& folder) {
  const QString from =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // Lives as long as the application that uses it.
  auto* translator = new QTranslator(&application);
  // Installation is tried only after a successful load. Failure of either step ends in the same
  // branch, where deleting the translator also takes it off the application's list of children.
  if (!translator->load(QStringLiteral("qtbase_cs"), from) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    qWarning("%s", qUtf8Printable(MissingTranslationWarning(from)));
    return false;
  }
  return true;
}

}  // namespace trasor
