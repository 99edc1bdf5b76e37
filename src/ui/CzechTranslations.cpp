#include "ui/CzechTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace trasor {

bool InstallCzechTranslations(QCoreApplication& application) {
  // Lives as long as the application that uses it.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_cs"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace trasor
