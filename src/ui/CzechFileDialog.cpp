#include "ui/CzechFileDialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

namespace trasor {
namespace {

// The columns of Qt's file list.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Wide enough for the list's four columns, the side bar and a long file name, at 1024 x 768.
constexpr int kDialogWidth = 760;
constexpr int kDialogHeight = 460;

QString CzechType(const QFileInfo& file) {
  if (file.isDir())
    return QStringLiteral("Složka");
  if (file.suffix().isEmpty())
    return QStringLiteral("Soubor");
  return QStringLiteral("Soubor ") + file.suffix();
}

// The widest texts of the type and date columns a workbook folder shows.
QString WidestType() {
  return QStringLiteral("Soubor xlsx");
}

QString WidestDate() {
  return CzechLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)),
                                QLocale::ShortFormat);
}

void FitColumn(QHeaderView& header, int column, const QString& widest) {
  const QFontMetrics metrics(header.font());
  const int needed =
      metrics.horizontalAdvance(widest) + metrics.horizontalAdvance(QStringLiteral("MMM"));
  if (header.sectionSize(column) < needed)
    header.resizeSection(column, needed);
}

}  // namespace

QLocale CzechLocale() {
  return QLocale(QLocale::Czech, QLocale::Czechia);
}

QVariant CzechFileDetails::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr || role != Qt::DisplayRole || !index.isValid())
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  switch (index.column()) {
    case kSizeColumn:
      // A folder has no size of its own, as in Qt's list.
      return files->isDir(source) ? QString()
                                  : CzechLocale().formattedDataSize(files->size(source));
    case kTypeColumn:
      return CzechType(files->fileInfo(source));
    case kDateColumn:
      return CzechLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
      return QIdentityProxyModel::data(index, role);
  }
}

void PrepareFileDialog(QFileDialog& dialog) {
  // Only Qt's own dialog shows this list; a desktop's native one speaks the desktop's language.
  dialog.setProxyModel(new CzechFileDetails(&dialog));
  dialog.setLocale(CzechLocale());
  if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
    types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    FitColumn(*details->header(), kTypeColumn, WidestType());
    FitColumn(*details->header(), kDateColumn, WidestDate());
  }
  dialog.resize(dialog.sizeHint().expandedTo(QSize(kDialogWidth, kDialogHeight)));
}

}  // namespace trasor
