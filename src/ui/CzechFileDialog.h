#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

class QFileDialog;

namespace trasor {

// The Czech locale of the window's own texts: dates, sizes and numbers in Qt's widgets.
QLocale CzechLocale();

// Qt's file list formats sizes and dates in the locale of the process's environment and names
// the file types through a context its Czech translation lacks, so a dialog in a Czech window
// would show "Folder", "31 Dec" and "3.61 KiB". This proxy gives the size, type and date columns
// in Czech and leaves everything else (names, icons, sorting) to the list it shows.
class CzechFileDetails : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// Makes one of Qt's own file dialogs Czech and wide enough for its longest file type. Call it
// once the name filters are set, before the dialog is shown.
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace trasor
