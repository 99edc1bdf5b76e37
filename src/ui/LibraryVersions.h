#pragma once

#include <QString>
#include <vector>

namespace trasor {

// A library the window is built on, for the About box.
struct LibraryVersion {
  QString name;
  QString version;
  QString licence;  // SPDX identifier
};

// Qt, the workbook readers' libraries (libgsf, libzip, expat), utf8proc and libxlsxwriter, each
// with the version its runtime reports where it offers one, else the version of its headers.
std::vector<LibraryVersion> LibraryVersions();

// The day the program was built, "YYYY-MM-DD": SOURCE_DATE_EPOCH when the build sets it (so that
// a rebuild of the same sources gives the same program), else the day the build was configured.
QString BuildDate();

}  // namespace trasor
