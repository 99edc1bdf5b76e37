#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

#include "print/PickerLayout.h"
#include "print/PickerSheet.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace trasor {

// Paints the route map of the batch into the place the first page keeps for it (device pixels).
using MapPainter = std::function<void(QPainter& painter, const QRectF& place)>;

struct PickerPrintOptions {
  // Without one, the place stays framed and labelled, ready for the map.
  MapPainter paintMap;
  // Page 1 keeps its place for the map; without it the table starts below the facts.
  bool mapOnFirstPage = true;
  // Maps on pages of their own, landscape, each painted into the page above its footer; they
  // follow page 1.
  std::vector<MapPainter> mapPages;
  // Each line's address and product code as Code 128 below its texts (BarcodesAvailable).
  bool barcodes = false;
};

// The room for the map in points on A4 with 10 mm margins: page 1's place, and the place on a
// landscape page of its own. PaintPickerList gives the painters these on such a page.
QSizeF FirstPageMapPlacePt();
QSizeF MapPagePlacePt();

// The table's pages as they were (or would be) printed (map pages of their own not counted):
// which rows went onto which page. The rows are the
// sheet's lines on the walk, then (when there are any) the heading and the lines off the route,
// then the end of the list, numbered in that order.
struct PrintedPickerList {
  PageGeometry geometry;
  std::vector<LaidOutPage> pages;
};

// The printed picker list, made for the floor and for a black-and-white printer: a header on the
// first page (workbook, date and time, route length, batch effort, numbers of orders, positions,
// lines and flagged lines, the effort parameters, and the place of the route map), then one row
// per batch line: ZAST. (the stop's number along the walk), UMÍSTĚNÍ, OBJEDNÁVKA, KÓD PNC, NÁZEV,
// POČET (bold, a size up), POZOR ("!" and the batch check's reason) and a 6 mm box to tick. The
// lines the walk does not reach follow under "Mimo trasu — pozici nelze dojít"; the list ends with
// its totals, "Konec seznamu" and the fields "Vychystal", "Začátek", "Konec", "Podpis". Texts wrap
// in their column at word boundaries; a thin line parts two positions; the header row of the
// table comes again on every page and the footer names the batch (workbook, print time,
// checksum) and says "strana N z M". Fonts are 10 pt and more (DejaVu Sans where installed, so
// that Czech letters always render). Page size and margins are the device's (A4 portrait for
// WritePickerListPdf).

// The layout on this device, without painting.
PrintedPickerList LayOutPickerSheet(const PickerSheet& sheet, const QPaintDevice& device,
                                    const PickerPrintOptions& options = {});

// Paints every page onto the device (a QPdfWriter, or the QPrinter of a print preview), starting
// on its current page. Throws ExportError when the device cannot be painted on.
PrintedPickerList PaintPickerList(QPagedPaintDevice& device, const PickerSheet& sheet,
                                  const PickerPrintOptions& options = {});

// Several lists in one job, each starting on a new page and numbering its own pages.
struct ListToPrint {
  const PickerSheet* sheet = nullptr;
  const PickerPrintOptions* options = nullptr;
};
std::vector<PrintedPickerList> PaintPickerLists(QPagedPaintDevice& device,
                                                const std::vector<ListToPrint>& lists);

}  // namespace trasor
