/*
 * Tells workbooks by the ending of their name, without opening them, and applies the same test to
 * dropped files.
 */
#include "ui/WorkbookFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace trasor {

bool IsWorkbookFileName(const QString& path) {
  static const QStringList kEndings = {QStringLiteral("xls"), QStringLiteral("xlsx"),
                                       QStringLiteral("ods"), QStringLiteral("csv")};
  // suffix() is what follows the last dot: "davka.2.XLSX" gives XLSX and matches, a name without a
  // dot does not.
  return kEndings.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

// A new kind needs its ending both here and in kEndings.
QString WorkbookFileFilter() {
  return QStringLiteral(
      "Sešity (*.xls *.xlsx *.ods *.csv);;"
      "Excel 97–2003 (*.xls);;"
      "Excel (*.xlsx);;"
      "OpenDocument (*.ods);;"
      "CSV se středníky (*.csv);;"
      "Všechny soubory (*)");
}

QString DroppedWorkbookPath(const QMimeData& data) {
  if (!data.hasUrls() || data.urls().isEmpty())
    return {};
  // The first URL alone decides; a workbook dropped behind another kind of file is not looked for.
  const QUrl first = data.urls().constFirst();
  if (!first.isLocalFile())
    return {};
  const QString path = first.toLocalFile();
  return IsWorkbookFileName(path) ? path : QString();
}

}  // namespace trasor
