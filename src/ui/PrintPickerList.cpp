/*
 * Builds a print preview that paints the picker list on request and carries a painting failure out
 * to the caller. The dialog's paint slot owns the sheet and options and records each outcome in a
 * dialog property. After the modal dialog closes, that property is read and turned into an
 * exception.
 */
#include "ui/PrintPickerList.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVariant>

#include "export/ExportError.h"

namespace trasor {
namespace {

constexpr const char* kPaintError = "trasorPaintError";  // dialog property: the last failure

}  // namespace

std::unique_ptr<QPrintPreviewDialog> MakePickerListPreview(QWidget* parent, PickerSheet sheet,
                                                           PickerPrintOptions options) {
  auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
  dialog->setWindowTitle(QString::fromUtf8("Tisk seznamu pro obsluhu"));
  QPrinter* printer = dialog->printer();
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  // The workbook name must be read before the sheet is moved into the slot below.
  printer->setDocName(QString::fromUtf8("Seznam pro obsluhu – ") +
                      QString::fromStdString(sheet.facts.workbook));
  // The slot holds a plain pointer because ownership passes to the caller; the connection ends
  // with the dialog, so the pointer cannot outlive it.
  QPrintPreviewDialog* raw = dialog.get();
  QObject::connect(raw, &QPrintPreviewDialog::paintRequested, raw,
                   [raw, sheet = std::move(sheet), options = std::move(options)](QPrinter* target) {
                     try {
                       PaintPickerList(*target, sheet, options);
                       // An invalid QVariant removes the property, so a successful repaint clears
                       // an earlier failure and only the last painting counts.
                       raw->setProperty(kPaintError, QVariant());
                     } catch (const std::exception& error) {
                       raw->setProperty(kPaintError, QString::fromUtf8(error.what()));
                     }
                   });
  return dialog;
}

void ShowPickerListPreview(QWidget* parent, PickerSheet sheet, PickerPrintOptions options) {
  const auto dialog = MakePickerListPreview(parent, std::move(sheet), std::move(options));
  dialog->exec();
  const QVariant error = dialog->property(kPaintError);
  if (error.isValid())
    throw ExportError(error.toString().toStdString());
}

}  // namespace trasor
