#include "ui/PrintPickerList.h"

#include <QCheckBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVariant>

#include "export/ExportError.h"
#include "print/Code128.h"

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
  printer->setDocName(QString::fromUtf8("Seznam pro obsluhu – ") +
                      QString::fromStdString(sheet.facts.workbook));
  QPrintPreviewDialog* raw = dialog.get();
  const auto shared = std::make_shared<PickerPrintOptions>(std::move(options));
  if (BarcodesAvailable()) {
    // The barcodes are chosen here, where the pages they take are seen.
    auto* barcodes = new QCheckBox(QString::fromUtf8("Čárové kódy"), raw);
    barcodes->setObjectName(QStringLiteral("CaroveKody"));
    barcodes->setChecked(shared->barcodes);
    if (auto* toolbar = raw->findChild<QToolBar*>())
      toolbar->addWidget(barcodes);
    QObject::connect(barcodes, &QCheckBox::toggled, raw, [raw, shared](bool on) {
      shared->barcodes = on;
      if (auto* preview = raw->findChild<QPrintPreviewWidget*>())
        preview->updatePreview();
    });
  }
  QObject::connect(raw, &QPrintPreviewDialog::paintRequested, raw,
                   [raw, sheet = std::move(sheet), shared](QPrinter* target) {
                     try {
                       PaintPickerList(*target, sheet, *shared);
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
