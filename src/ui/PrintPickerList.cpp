/*
 * Builds Qt's print preview for one picker list or several and runs it modally. Both public Make
 * functions fill a vector of lists and pass it to MakePreview, which sets up an A4 portrait
 * printer and connects the dialog's paint requests to PaintPickerLists. The lists are shared
 * between the paint handler and the barcode check box, so a toggle changes the data the next
 * repaint reads. A painting failure is kept as a dialog property, which ShowPreview turns into an
 * ExportError once the dialog has closed.
 */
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

std::unique_ptr<QPrintPreviewDialog> MakePreview(QWidget* parent, const QString& title,
                                                 const QString& docName,
                                                 std::vector<PrintedList> lists) {
  auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
  dialog->setWindowTitle(title);
  QPrinter* printer = dialog->printer();
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  printer->setDocName(docName);
  QPrintPreviewDialog* raw = dialog.get();
  // Both handlers below hold this one vector, so it lives as long as their connections, and an
  // option changed by the check box is seen by the painter.
  const auto shared = std::make_shared<std::vector<PrintedList>>(std::move(lists));
  if (BarcodesAvailable()) {
    // The barcodes are chosen here, where the pages they take are seen.
    auto* barcodes = new QCheckBox(QString::fromUtf8("Čárové kódy"), raw);
    barcodes->setObjectName(QStringLiteral("CaroveKody"));
    // The first list decides the initial state, and an empty job starts unchecked. This comes
    // before the connect, so setting it does not run the handler and the other lists keep their
    // own option until the user toggles the box.
    barcodes->setChecked(!shared->empty() && shared->front().options.barcodes);
    if (auto* toolbar = raw->findChild<QToolBar*>())
      toolbar->addWidget(barcodes);
    QObject::connect(barcodes, &QCheckBox::toggled, raw, [raw, shared](bool on) {
      for (PrintedList& list : *shared)
        list.options.barcodes = on;
      if (auto* preview = raw->findChild<QPrintPreviewWidget*>())
        preview->updatePreview();
    });
  }
  QObject::connect(raw, &QPrintPreviewDialog::paintRequested, raw, [raw, shared](QPrinter* target) {
    try {
      std::vector<ListToPrint> job;
      // The job only points into the shared lists, which outlive this call.
      for (const PrintedList& list : *shared)
        job.push_back({&list.sheet, &list.options});
      PaintPickerLists(*target, job);
      // An invalid QVariant removes the property, so a repaint that succeeds clears an earlier
      // failure and only the outcome of the last painting counts.
      raw->setProperty(kPaintError, QVariant());
    } catch (const std::exception& error) {
      raw->setProperty(kPaintError, QString::fromUtf8(error.what()));
    }
  });
  return dialog;
}

void ShowPreview(std::unique_ptr<QPrintPreviewDialog> dialog) {
  dialog->exec();
  const QVariant error = dialog->property(kPaintError);
  if (error.isValid())
    throw ExportError(error.toString().toStdString());
}

}  // namespace

std::unique_ptr<QPrintPreviewDialog> MakePickerListPreview(QWidget* parent, PickerSheet sheet,
                                                           PickerPrintOptions options) {
  // The name is copied out here because the sheet is moved away below.
  const QString docName =
      QString::fromUtf8("Seznam pro obsluhu – ") + QString::fromStdString(sheet.facts.workbook);
  std::vector<PrintedList> lists;
  lists.push_back({std::move(sheet), std::move(options)});
  return MakePreview(parent, QString::fromUtf8("Tisk seznamu pro obsluhu"), docName,
                     std::move(lists));
}

void ShowPickerListPreview(QWidget* parent, PickerSheet sheet, PickerPrintOptions options) {
  ShowPreview(MakePickerListPreview(parent, std::move(sheet), std::move(options)));
}

std::unique_ptr<QPrintPreviewDialog> MakePickerListsPreview(QWidget* parent,
                                                            std::vector<PrintedList> lists) {
  // Read before the lists are moved; an empty job has no front element and gets an empty name.
  const QString workbook =
      lists.empty() ? QString() : QString::fromStdString(lists.front().sheet.facts.workbook);
  return MakePreview(parent, QString::fromUtf8("Tisk všech tras"),
                     QString::fromUtf8("Seznamy pro obsluhu všech tras – ") + workbook,
                     std::move(lists));
}

void ShowPickerListsPreview(QWidget* parent, std::vector<PrintedList> lists) {
  ShowPreview(MakePickerListsPreview(parent, std::move(lists)));
}

}  // namespace trasor
