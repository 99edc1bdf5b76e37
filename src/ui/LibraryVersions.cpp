/*
 * Reports the libraries' versions and the build date, mixing values asked of the loaded libraries
 * with others fixed when this code was compiled.
 */
#include "ui/LibraryVersions.h"

#include <expat.h>
#include <glpk.h>
#include <gsf/gsf-utils.h>
#include <utf8proc.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QtGlobal>

#ifndef TRASOR_BUILD_DATE
#error "the build sets TRASOR_BUILD_DATE"
#endif

namespace trasor {

std::vector<LibraryVersion> LibraryVersions() {
  // Expat gives its version as three numbers, as libgsf does, so both are joined here: 1, 2 and 3
  // become "1.2.3". qVersion() names the Qt that is running, which may be newer than the one
  // compiled against.
  const XML_Expat_Version expat = XML_ExpatVersionInfo();
  return {
      {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral("LGPL-3.0-only")},
      {QStringLiteral("libgsf"),
       QStringLiteral("%1.%2.%3")
           .arg(libgsf_major_version)
           .arg(libgsf_minor_version)
           .arg(libgsf_micro_version),
       QStringLiteral("LGPL-2.1-only")},
      {QStringLiteral("libzip"), QString::fromLatin1(zip_libzip_version()),
       QStringLiteral("BSD-3-Clause")},
      {QStringLiteral("expat"),
       QStringLiteral("%1.%2.%3").arg(expat.major).arg(expat.minor).arg(expat.micro),
       QStringLiteral("MIT")},
      {QStringLiteral("utf8proc"), QString::fromLatin1(utf8proc_version()), QStringLiteral("MIT")},
      // The shortest routes' linear programs.
      {QStringLiteral("GLPK"), QString::fromLatin1(glp_version()),
       QStringLiteral("GPL-3.0-or-later")},
      // Its headers' version: the window does not call it at run time.
      {QStringLiteral("libxlsxwriter"), QStringLiteral(LXW_VERSION),
       QStringLiteral("BSD-2-Clause")},
  };
}

// QStringLiteral needs the macro to be a quoted string literal.
QString BuildDate() {
  return QStringLiteral(TRASOR_BUILD_DATE);
}

}  // namespace trasor
