/*
 * Paints a picker sheet into a PDF held in memory; the file variant then passes the finished bytes
 * to ReplaceFile. The page layout that the painting worked out goes back to the caller beside the
 * PDF.
 */
#include "print/PickerListPdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "drawing/OffscreenGui.h"
#include "export/AtomicFile.h"
#include "version/Version.h"

namespace trasor {
namespace {

constexpr double kMarginMm = 10;
constexpr int kResolutionDpi = 600;  // fine enough for any printer; glyphs stay vector outlines

}  // namespace

std::string PickerListPdf(const PickerSheet& sheet, const PickerPrintOptions& options,
                          PrintedPickerList* printed) {
  // Comes first because Qt's fonts need a GUI application.
  EnsureGuiApplication();
  QByteArray bytes;
  {
    // The block ends the writer before the buffer it writes to, and both before the bytes are
    // read.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Resolution and page layout must be set before painting, which takes its measures from the
    // writer.
    writer.setResolution(kResolutionDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(QString::fromUtf8("Seznam pro obsluhu – ") +
                    QString::fromStdString(sheet.facts.workbook));
    writer.setCreator(QString::fromUtf8("TRASOR ") + QString::fromUtf8(kVersion));
    PrintedPickerList result = PaintPickerList(writer, sheet, options);
    if (printed != nullptr)
      *printed = std::move(result);
  }
  return bytes.toStdString();
}

PrintedPickerList WritePickerListPdf(const std::string& path, const PickerSheet& sheet,
                                     const PickerPrintOptions& options) {
  PrintedPickerList printed;
  // The PDF is complete before ReplaceFile is entered, so an error while painting leaves the
  // existing file as it was.
  ReplaceFile(path, PickerListPdf(sheet, options, &printed));
  return printed;
}

}  // namespace trasor
