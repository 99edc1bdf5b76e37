#include "print/PickerListPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <array>

#include "data/NumberText.h"
#include "export/ExportError.h"
#include "print/Code128.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

enum Column { kStop, kAdresa, kObjednavka, kPnc, kPopis, kKusu, kPozor, kOdebrano, kColumnCount };

struct ColumnStyle {
  const char* caption;
  double maxShare;  // of the table's width; the description takes what the others leave
  Qt::Alignment alignment;
};

constexpr std::array<ColumnStyle, kColumnCount> kColumns = {{
    {"ZAST.", 0.08, Qt::AlignRight},
    {"UMÍSTĚNÍ", 0.16, Qt::AlignLeft},
    {"OBJEDNÁVKA", 0.16, Qt::AlignLeft},
    {"KÓD PNC", 0.16, Qt::AlignLeft},
    {"NÁZEV", 1.0, Qt::AlignLeft},
    {"POČET", 0.09, Qt::AlignRight},
    {"POZOR", 0.20, Qt::AlignLeft},
    {"ODEBRÁNO", 0.12, Qt::AlignHCenter},
}};

// Sizes in points (1/72 inch); the painter works in device pixels.
constexpr double kBodyPt = 10;
constexpr double kPiecesPt = 11;  // the quantity is what the picker acts on
constexpr double kTitlePt = 16;
constexpr double kCellPaddingXPt = 2.5;
constexpr double kRowPaddingPt = 4;  // above and below the lines together
constexpr double kHeaderGapPt = 6;   // between the blocks of the first page's header
constexpr double kFooterGapPt = 6;
constexpr double kMapShareOfPage = 0.4;  // the map stays readable at A4 width
constexpr double kMmPt = 72 / 25.4;
constexpr double kA4BodyWidthPt = 190 * kMmPt;  // A4 less 10 mm margins
constexpr double kA4BodyHeightPt = 277 * kMmPt;
constexpr double kTickBoxPt = 6.0 * 72 / 25.4;  // 6 mm: room for a tick made standing
constexpr double kSignLinePt = 110;             // the line to write a name or a time on
constexpr double kGroupLinePt = 0.5;
constexpr double kHeaderLinePt = 1;
constexpr double kFramePt = 0.8;

constexpr double kFactGapPt = 14;  // between two facts on one line

using CellLines = std::array<QStringList, kColumnCount>;

// What one row of the table holds: a batch line, the heading of the lines off the route, or the
// end of the list (totals, the end mark and the fields to fill in).
enum class ItemKind { Line, Heading, End };

constexpr int kEndLines = 7;  // a gap, totals, flags, the end mark, a gap, the fields, their line

constexpr int kBarcodeLines = 2;
constexpr double kModulePt = 0.25 * 72 / 25.4;  // Code 128's narrowest bar, 0,25 mm

constexpr const char* kOffRouteHeading = "Mimo trasu — pozici nelze dojít";

struct Item {
  ItemKind kind = ItemKind::Line;
  const PickerRow* row = nullptr;
  CellLines cells;
  std::size_t group = 0;
};

// A label and its value as text, not yet given a place.
struct Fact {
  QString label;
  QString value;
};

// A fact with its place in the header block: the line counts from 0 below the title, x from the
// left edge. The value may already be shortened.
struct PlacedFact {
  int line = 0;
  double x = 0;           // device pixels
  double labelWidth = 0;  // the label and one blank
  QString label;
  QString value;
};

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// For the Czech literals of this code, which are UTF-8 like the cell texts.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// A cell as it can be printed: its own line breaks kept, tabs as blanks, every other control
// character (and any byte that is no UTF-8) as U+FFFD.
QString Printable(const std::string& cell) {
  QStringList parts;
  std::size_t start = 0;
  // The "<=" lets a last empty part through: "A" followed by a line feed gives "A" and "", and an
  // empty cell gives one empty part.
  while (start <= cell.size()) {
    std::size_t end = cell.find('\n', start);
    if (end == std::string::npos)
      end = cell.size();
    std::string part = cell.substr(start, end - start);
    // A carriage return at the end of a part belongs to the line break and would otherwise be
    // printed as U+FFFD.
    if (!part.empty() && part.back() == '\r')
      part.pop_back();
    // Must come before TerminalSafe, which would treat a tab as a control character.
    std::replace(part.begin(), part.end(), '\t', ' ');
    parts.push_back(Text(TerminalSafe(part)));
    start = end + 1;
  }
  // QTextLayout breaks lines at this separator, and Wrapped looks for it; a plain line feed would
  // not do.
  return parts.join(QChar::LineSeparator);
}

QFont Font(double points, bool bold) {
  QFont font;
  // The families are tried in this order; the style hint guides the choice when none of them is
  // installed.
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Noto Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  // Letter spacing other than 100 % turns ligatures off: "fi" stays two letters that a search in
  // the PDF finds, not the one glyph U+FB01. A twentieth of a per cent moves no letter visibly.
  font.setLetterSpacing(QFont::PercentageSpacing, 100.05);
  return font;
}

// The lines of a text wrapped to `width`: at word boundaries, and inside a word only where one
// word is wider than the column.
QStringList Wrapped(const QString& text, const QFont& font, const QFontMetricsF& metrics,
                    double width, const QPaintDevice* device) {
  // Most short cells end here, without the cost of a text layout. An empty text also returns as
  // one empty line.
  if (!text.contains(QChar::LineSeparator) && metrics.horizontalAdvance(text) <= width)
    return {text};
  // The layout gets the device so that it measures in the same pixels as the metrics and the
  // width.
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Setting the width is what breaks the line; its start and length are known only afterwards.
    line.setLineWidth(width);
    QString piece = text.mid(line.textStart(), line.textLength());
    // The separator counts as part of the line it ends. It goes first, so that blanks before it
    // are then at the end and can be cut; left in place they would shift right-aligned text.
    piece.remove(QChar::LineSeparator);
    while (!piece.isEmpty() && piece.back().isSpace())
      piece.chop(1);
    lines.push_back(piece);
  }
  layout.endLayout();
  if (lines.isEmpty())
    lines.push_back(QString());
  return lines;
}

// The footer's room below the body of a page: a gap and one line of text.
constexpr double FooterHeightPt() {
  return kFooterGapPt + kBodyPt * 1.4;
}

class Printer {
 public:
  Printer(const PickerSheet& sheet, const QPaintDevice& device, const PickerPrintOptions& options)
      : sheet_(sheet),
        device_(device),
        mapOnFirstPage_(options.mapOnFirstPage),
        barcodes_(options.barcodes && BarcodesAvailable()),
        pixelsPerPt_(device.logicalDpiY() / 72.0),
        pageWidth_(device.width()),
        pageHeight_(device.height()),
        body_(Font(kBodyPt, false)),
        bold_(Font(kBodyPt, true)),
        pieces_(Font(kPiecesPt, true)),
        title_(Font(kTitlePt, true)),
        bodyMetrics_(body_, &device),
        boldMetrics_(bold_, &device),
        piecesMetrics_(pieces_, &device),
        titleMetrics_(title_, &device) {
    lineHeight_ = std::max(
        {bodyMetrics_.lineSpacing(), boldMetrics_.lineSpacing(), piecesMetrics_.lineSpacing()});
    ascent_ = std::max({bodyMetrics_.ascent(), boldMetrics_.ascent(), piecesMetrics_.ascent()});
    SizeColumns();
    WrapCells();
    PlaceFacts();
    LayOut();
  }

  const PrintedPickerList& Layout() const { return printed_; }

  // Onto a painter already active on the device, from its current page on.
  void Paint(QPainter& painter, QPagedPaintDevice& device,
             const PickerPrintOptions& options) const {
    const std::size_t pageCount = printed_.pages.size();
    for (std::size_t p = 0; p < pageCount; ++p) {
      if (p > 0 && !device.newPage())
        throw ExportError(CannotPaintMessage());
      PaintPage(painter, p, options);
      if (p == 0 && !options.mapPages.empty())
        PaintMapPages(painter, device, options);
    }
  }

  static std::string CannotPaintMessage() {
    return "Seznam pro obsluhu nelze vytisknout: na tiskárnu nebo do souboru nelze kreslit.";
  }

 private:
  // At 600 dpi a point is 600 / 72 = 8.33 pixels, so the 9 pt tick box gets a side of 75.
  double Pt(double points) const { return points * pixelsPerPt_; }

  const QFont& CellFont(int column) const {
    return column == kKusu ? pieces_ : column == kAdresa || column == kStop ? bold_ : body_;
  }
  const QFontMetricsF& CellMetrics(int column) const {
    return column == kKusu                        ? piecesMetrics_
           : column == kAdresa || column == kStop ? boldMetrics_
                                                  : bodyMetrics_;
  }

  static std::string CellText(const PickerRow& row, int column) {
    switch (column) {
      case kStop:
        return row.stop;
      case kAdresa:
        return row.adresa;
      case kObjednavka:
        return row.objednavka;
      case kPnc:
        return row.pnc;
      case kPopis:
        return row.popis;
      case kKusu:
        return row.kusu;
      case kPozor:
        return row.flag.empty() ? std::string() : "! " + row.flag;
      default:
        return {};
    }
  }

  // Each column as wide as its widest text, up to its share but never narrower than its caption;
  // the description takes the rest.
  void SizeColumns() {
    const double padding = 2 * Pt(kCellPaddingXPt);
    std::array<double, kColumnCount> natural{};
    std::array<double, kColumnCount> caption{};
    for (int c = 0; c < kColumnCount; ++c)
      caption[c] = natural[c] = boldMetrics_.horizontalAdvance(Text(kColumns[c].caption));
    natural[kOdebrano] = std::max(natural[kOdebrano], Pt(kTickBoxPt));
    for (const std::vector<PickerRow>* part : {&sheet_.rows, &sheet_.offRoute}) {
      for (const PickerRow& row : *part) {
        for (int c = 0; c < kColumnCount; ++c) {
          if (c == kPopis || c == kOdebrano)
            continue;
          natural[c] =
              std::max(natural[c], CellMetrics(c).horizontalAdvance(Text(CellText(row, c))));
        }
      }
    }
    double others = 0;
    for (int c = 0; c < kColumnCount; ++c) {
      if (c == kPopis)
        continue;
      textWidths_[c] =
          std::max(std::min(natural[c], kColumns[c].maxShare * pageWidth_), caption[c]);
      widths_[c] = textWidths_[c] + padding;
      others += widths_[c];
    }
    widths_[kPopis] = pageWidth_ - others;
    textWidths_[kPopis] = std::max(widths_[kPopis] - padding, Pt(kBodyPt));
    double x = 0;
    for (int c = 0; c < kColumnCount; ++c) {
      lefts_[c] = x;
      x += widths_[c];
    }
  }

  double TextWidth(int column) const { return textWidths_[column]; }

  void WrapCells() {
    for (int c = 0; c < kColumnCount; ++c)
      headerLines_[c] =
          Wrapped(Text(kColumns[c].caption), bold_, boldMetrics_, TextWidth(c), &device_);
    items_.reserve(sheet_.rows.size() + sheet_.offRoute.size() + 2);
    std::size_t group = 0;
    const auto addLines = [&](const std::vector<PickerRow>& rows) {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0 && rows[r].adresa != rows[r - 1].adresa)
          ++group;
        Item item{ItemKind::Line, &rows[r], {}, group};
        for (int c = 0; c < kColumnCount; ++c) {
          if (c == kOdebrano)
            continue;
          item.cells[c] = Wrapped(Printable(CellText(rows[r], c)), CellFont(c), CellMetrics(c),
                                  TextWidth(c), &device_);
        }
        items_.push_back(std::move(item));
      }
    };
    addLines(sheet_.rows);
    if (!sheet_.offRoute.empty()) {
      // The heading keeps the group of the first line under it, so that it never ends a page.
      ++group;
      items_.push_back({ItemKind::Heading, nullptr, {}, group});
      addLines(sheet_.offRoute);
    }
    items_.push_back({ItemKind::End, nullptr, {}, ++group});
  }

  static int TextLines(const Item& item) {
    int count = 1;
    for (const QStringList& cell : item.cells)
      count = std::max(count, static_cast<int>(cell.size()));
    return count;
  }

  // A line's barcodes take a strip of two text lines below its texts.
  int LineCount(const Item& item) const {
    if (item.kind == ItemKind::End)
      return kEndLines;
    return TextLines(item) + (barcodes_ && item.kind == ItemKind::Line ? kBarcodeLines : 0);
  }

  // The header block of page 1: the title, the facts as "label value" pairs with the value in
  // bold (one group of pairs per line, flowing on where a line is full), and the map's place.
  std::vector<std::vector<Fact>> FactGroups() const {
    const PickerFacts& f = sheet_.facts;
    const auto count = [](std::size_t n) { return Text(FormatInt(static_cast<long long>(n))); };
    std::vector<Fact> source = {{Text("Sešit:"), Text(f.workbook)},
                                {Text("Vytištěno:"), Text(f.printedAt)}};
    if (!f.routeName.empty())
      source.push_back({Text("Pořadí podle:"), Text(f.routeName)});
    const QString dash = Text("–");
    return {
        source,
        {{Text("Délka trasy:"), f.routeLengthM ? Text(FormatInt(*f.routeLengthM) + " m") : dash},
         {Text("Náročnost dávky:"), f.effortMin ? Text(FormatReal(*f.effortMin) + " min") : dash},
         {Text("Objednávky:"), count(sheet_.orders)},
         {Text("Pozice:"), count(sheet_.positions)},
         {Text("Řádky:"), count(sheet_.totals.lines)},
         {Text("Řádky s POZOR:"), count(sheet_.flagged)}},
        {{Text("Parametry náročnosti:"),
          Text("v = " + f.params.v + " m/s · U = " + f.params.U + " s · W = " + f.params.W +
               " s · q = " + f.params.q)}},
    };
  }

  void PlaceFacts() {
    const double space = bodyMetrics_.horizontalAdvance(QStringLiteral(" "));
    const double gap = Pt(kFactGapPt);
    int line = 0;
    for (const std::vector<Fact>& group : FactGroups()) {
      double x = 0;
      for (const Fact& fact : group) {
        const double labelWidth = bodyMetrics_.horizontalAdvance(fact.label) + space;
        // A value may take what its label leaves of a full line. Longer ones lose their middle, so
        // the beginning and the end of a file name stay readable.
        const double room = std::max(pageWidth_ - labelWidth, Pt(kBodyPt));
        const QString value = boldMetrics_.elidedText(fact.value, Qt::ElideMiddle, room);
        const double width = labelWidth + boldMetrics_.horizontalAdvance(value);
        // On a page 1000 wide, a fact of 350 at x = 700 would end at 1050 and goes to the next
        // line. The test for x > 0 keeps the first fact of a group from leaving an empty line
        // behind.
        if (x > 0 && x + width > pageWidth_) {
          ++line;
          x = 0;
        }
        placedFacts_.push_back({line, x, labelWidth, fact.label, value});
        x += width + gap;
      }
      // Every group begins on a line of its own, so after the loop this is also the number of
      // lines.
      ++line;
    }
    factLines_ = line;
  }

  double FactsHeight() const { return factLines_ * lineHeight_; }

  double MapHeight() const { return mapOnFirstPage_ ? kMapShareOfPage * pageHeight_ : 0; }

  double HeaderBlockHeight() const {
    return titleMetrics_.lineSpacing() + Pt(kHeaderGapPt) + FactsHeight() + Pt(kHeaderGapPt) +
           (mapOnFirstPage_ ? MapHeight() + Pt(kHeaderGapPt) : 0);
  }

  // Used both to reserve the room and to place the line under the captions, so the two cannot
  // differ.
  double TableHeaderHeight() const {
    int lines = 1;
    for (const QStringList& caption : headerLines_)
      lines = std::max(lines, static_cast<int>(caption.size()));
    return Pt(kRowPaddingPt) + lines * lineHeight_;
  }

  double FooterHeight() const { return Pt(kFooterGapPt) + bodyMetrics_.lineSpacing(); }

  void LayOut() {
    PageGeometry& g = printed_.geometry;
    g.lineHeight = lineHeight_;
    g.rowPadding = Pt(kRowPaddingPt);
    g.minRowHeight = Pt(kTickBoxPt + kRowPaddingPt);
    g.pageBody = pageHeight_ - TableHeaderHeight() - FooterHeight();
    g.firstPageBody = g.pageBody - HeaderBlockHeight();
    std::vector<RowShape> shapes;
    shapes.reserve(items_.size());
    for (const Item& item : items_)
      shapes.push_back({LineCount(item), item.group});
    printed_.pages = LayOutPickerList(shapes, g);
  }

  // --- painting ---------------------------------------------------------------------------------

  QPen Pen(double points) const {
    QPen pen(Qt::black);
    pen.setWidthF(Pt(points));
    return pen;
  }

  void DrawLines(QPainter& painter, const QStringList& lines, int first, int count, int column,
                 double top, const QFontMetricsF& metrics) const {
    const double left = lefts_[column] + Pt(kCellPaddingXPt);
    const double width = TextWidth(column);
    for (int i = 0; i < count && first + i < lines.size(); ++i) {
      const QString& line = lines[first + i];
      double x = left;
      if (kColumns[column].alignment & Qt::AlignRight)
        x = left + width - metrics.horizontalAdvance(line);
      else if (kColumns[column].alignment & Qt::AlignHCenter)
        x = left + (width - metrics.horizontalAdvance(line)) / 2;
      // One baseline for the row, whatever the cell's font: POČET's larger digits stand beside
      // the address, not below it.
      painter.drawText(QPointF(x, top + i * lineHeight_ + ascent_), line);
    }
  }

  double PaintHeaderBlock(QPainter& painter, const PickerPrintOptions& options) const {
    double y = 0;
    painter.setFont(title_);
    const std::string title = sheet_.facts.caption.empty()
                                  ? std::string("Seznam pro obsluhu")
                                  : "Seznam pro obsluhu – " + sheet_.facts.caption;
    painter.drawText(QPointF(0, y + titleMetrics_.ascent()), Text(title));
    y += titleMetrics_.lineSpacing() + Pt(kHeaderGapPt);
    for (const PlacedFact& fact : placedFacts_) {
      const double baseline = y + fact.line * lineHeight_ + bodyMetrics_.ascent();
      painter.setFont(body_);
      painter.drawText(QPointF(fact.x, baseline), fact.label);
      painter.setFont(bold_);
      painter.drawText(QPointF(fact.x + fact.labelWidth, baseline), fact.value);
    }
    y += FactsHeight() + Pt(kHeaderGapPt);
    if (!mapOnFirstPage_)
      return y;
    const QRectF place(0, y, pageWidth_, MapHeight());
    if (options.paintMap) {
      painter.save();
      painter.setClipRect(place);
      options.paintMap(painter, place);
      painter.restore();
    } else {
      PaintMapPlaceholder(painter, place);
    }
    painter.setPen(Pen(kFramePt));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place);
    return y + MapHeight() + Pt(kHeaderGapPt);
  }

  void PaintMapPlaceholder(QPainter& painter, const QRectF& place) const {
    painter.setPen(Qt::black);
    painter.setFont(bold_);
    const QString label = Text("Mapa trasy");
    const QString note = Text("(místo pro mapu trasy dávky)");
    // Two lines around the middle of the place: the label above it, the note below.
    const double middle = place.center().y();
    painter.drawText(QPointF(place.center().x() - boldMetrics_.horizontalAdvance(label) / 2,
                             middle - lineHeight_ + boldMetrics_.ascent()),
                     label);
    painter.setFont(body_);
    painter.drawText(QPointF(place.center().x() - bodyMetrics_.horizontalAdvance(note) / 2,
                             middle + bodyMetrics_.ascent()),
                     note);
  }

  double PaintTableHeader(QPainter& painter, double top) const {
    painter.setPen(Qt::black);
    painter.setFont(bold_);
    for (int c = 0; c < kColumnCount; ++c) {
      // Half of the row padding goes above the text and the other half stays below, as in the
      // rows.
      DrawLines(painter, headerLines_[c], 0, static_cast<int>(headerLines_[c].size()), c,
                top + Pt(kRowPaddingPt) / 2, boldMetrics_);
    }
    const double bottom = top + TableHeaderHeight();
    painter.setPen(Pen(kHeaderLinePt));
    painter.drawLine(QPointF(0, bottom), QPointF(pageWidth_, bottom));
    return bottom;
  }

  void PaintHeading(QPainter& painter, double top) const {
    painter.setPen(Qt::black);
    painter.setFont(bold_);
    painter.drawText(QPointF(0, top + Pt(kRowPaddingPt) / 2 + boldMetrics_.ascent()),
                     Text(kOffRouteHeading));
  }

  static QString Count(std::size_t n) { return Text(FormatInt(static_cast<long long>(n))); }

  // The totals, the end mark and the fields the picker fills in by hand.
  void PaintEnd(QPainter& painter, double top) const {
    const PickerTotals& t = sheet_.totals;
    double baseline = top + Pt(kRowPaddingPt) / 2 + lineHeight_ + boldMetrics_.ascent();
    painter.setPen(Pen(kHeaderLinePt));
    painter.drawLine(QPointF(0, top + lineHeight_ / 2), QPointF(pageWidth_, top + lineHeight_ / 2));
    painter.setPen(Qt::black);
    painter.setFont(bold_);
    QString pieces = Text(FormatInt(t.pieces));
    if (t.linesWithoutPieces > 0)
      pieces += Text(" (bez " + FormatInt(static_cast<long long>(t.linesWithoutPieces)) +
                     " řádků s neplatným počtem)");
    const QString totals = Text("Celkem: zastávky ") + Count(t.stops) + Text(" · řádky ") +
                           Count(t.lines) + Text(" · kusy ") + pieces + Text(" · objednávky ") +
                           Count(t.orders);
    painter.drawText(QPointF(0, baseline),
                     boldMetrics_.elidedText(totals, Qt::ElideRight, pageWidth_));
    baseline += lineHeight_;
    painter.setFont(body_);
    painter.drawText(QPointF(0, baseline), Text("Řádky s POZOR: ") + Count(sheet_.flagged) +
                                               Text(" · mimo trasu: ") +
                                               Count(sheet_.offRoute.size()));
    baseline += lineHeight_;
    painter.setFont(title_);
    painter.drawText(QPointF(0, baseline + titleMetrics_.ascent() - boldMetrics_.ascent()),
                     Text("Konec seznamu"));
    baseline += 3 * lineHeight_;
    painter.setFont(body_);
    double x = 0;
    const double gap = Pt(kFactGapPt);
    for (const char* field : {"Vychystal:", "Začátek:", "Konec:", "Podpis:"}) {
      const QString label = Text(field);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(x, baseline), label);
      x += bodyMetrics_.horizontalAdvance(label) + Pt(2);
      const double lineLength = std::min(
          Pt(kSignLinePt) * (field[0] == 'Z' || field[0] == 'K' ? 0.5 : 1.0), pageWidth_ - x);
      painter.setPen(Pen(kGroupLinePt));
      painter.drawLine(QPointF(x, baseline + Pt(1)), QPointF(x + lineLength, baseline + Pt(1)));
      x += lineLength + gap;
    }
  }

  void PaintPiece(QPainter& painter, const RowPiece& piece, double top) const {
    const Item& item = items_[piece.row];
    if (item.kind == ItemKind::Heading) {
      PaintHeading(painter, top);
      return;
    }
    if (item.kind == ItemKind::End) {
      PaintEnd(painter, top);
      return;
    }
    const CellLines& lines = item.cells;
    const double textTop = top + Pt(kRowPaddingPt) / 2;
    painter.setPen(Qt::black);
    for (int c = 0; c < kColumnCount; ++c) {
      if (c == kOdebrano)
        continue;
      painter.setFont(CellFont(c));
      // A row continued from the page before shows its place and address again.
      const bool repeat = piece.firstLine > 0 && (c == kStop || c == kAdresa);
      DrawLines(painter, lines[c], repeat ? 0 : piece.firstLine, piece.lineCount, c, textTop,
                CellMetrics(c));
    }
    const int textLines = TextLines(item);
    if (barcodes_ && piece.firstLine + piece.lineCount >= textLines + kBarcodeLines) {
      const double stripTop = textTop + (textLines - piece.firstLine) * lineHeight_;
      const double height = kBarcodeLines * lineHeight_ - Pt(3);
      // The address from its column on, the product code from its own, each up to the next.
      PaintBarcode(painter, item.row->adresa, lefts_[kAdresa], lefts_[kPnc] - Pt(4), stripTop,
                   height);
      PaintBarcode(painter, item.row->pnc, lefts_[kPnc], lefts_[kKusu] - Pt(4), stripTop, height);
    }
    if (piece.firstLine == 0) {
      const double side = Pt(kTickBoxPt);
      const double x = lefts_[kOdebrano] + (widths_[kOdebrano] - side) / 2;
      const double y = top + (printed_.geometry.RowHeight(piece.lineCount) - side) / 2;
      painter.setPen(Pen(kFramePt));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(x, y, side, side));
    }
  }

  // Bars of 0,25 mm a module where they fit between `left` and `right`, narrower where not (but
  // never wider, which scanners read no better).
  void PaintBarcode(QPainter& painter, const std::string& text, double left, double right,
                    double top, double height) const {
    const std::optional<BarcodeBars> bars = Code128Bars(text);
    if (!bars)
      return;
    const double module = std::min(Pt(kModulePt), (right - left) / bars->modules);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const BarcodeBars::Bar& bar : bars->bars)
      painter.drawRect(QRectF(left + bar.x * module, top, bar.width * module, height));
    painter.restore();
  }

  void PaintFooterAt(QPainter& painter, std::size_t page, double pageWidth, double pageHeight,
                     const PickerPrintOptions& options) const {
    painter.setPen(Qt::black);
    painter.setFont(body_);
    const double baseline = pageHeight - bodyMetrics_.descent();
    const QString pageText = Text("strana " + FormatInt(static_cast<long long>(page) + 1) + " z " +
                                  FormatInt(static_cast<long long>(PageCount(options))));
    const double pageTextWidth = bodyMetrics_.horizontalAdvance(pageText);
    // The batch's identifier: the same lines give the same checksum on every print.
    const QString left = bodyMetrics_.elidedText(
        Text(sheet_.facts.workbook + " · " + sheet_.facts.printedAt + " · dávka " + sheet_.batchId),
        Qt::ElideMiddle, pageWidth - pageTextWidth - Pt(kHeaderGapPt) * 2);
    painter.drawText(QPointF(0, baseline), left);
    painter.drawText(QPointF(pageWidth - pageTextWidth, baseline), pageText);
  }

  // The map pages, landscape, between page 1 and the rest of the table; the device turns back
  // to the layout it had for the table.
  void PaintMapPages(QPainter& painter, QPagedPaintDevice& device,
                     const PickerPrintOptions& options) const {
    const QPageLayout table = device.pageLayout();
    QPageLayout landscape = table;
    landscape.setOrientation(QPageLayout::Landscape);
    for (std::size_t m = 0; m < options.mapPages.size(); ++m) {
      if (!device.setPageLayout(landscape) || !device.newPage())
        throw ExportError(CannotPaintMessage());
      const QRect paint = landscape.paintRectPixels(device.logicalDpiX());
      const QRectF place(0, 0, paint.width(), paint.height() - Pt(FooterHeightPt()));
      painter.save();
      painter.setClipRect(place);
      options.mapPages[m](painter, place);
      painter.restore();
      PaintFooterAt(painter, 1 + m, paint.width(), paint.height(), options);
    }
    if (!device.setPageLayout(table))
      throw ExportError(CannotPaintMessage());
  }

  std::size_t PageCount(const PickerPrintOptions& options) const {
    return printed_.pages.size() + options.mapPages.size();
  }

  // A table page's number among all pages: the map pages follow page 1.
  std::size_t PrintedPage(std::size_t tablePage, const PickerPrintOptions& options) const {
    return tablePage == 0 ? 0 : tablePage + options.mapPages.size();
  }

  void PaintPage(QPainter& painter, std::size_t page, const PickerPrintOptions& options) const {
    double y = 0;
    if (page == 0)
      y = PaintHeaderBlock(painter, options);
    const LaidOutPage& laidOut = printed_.pages[page];
    y = PaintTableHeader(painter, y);
    for (std::size_t i = 0; i < laidOut.pieces.size(); ++i) {
      const RowPiece& piece = laidOut.pieces[i];
      if (i > 0 && items_[piece.row].group != items_[laidOut.pieces[i - 1].row].group &&
          items_[piece.row].kind != ItemKind::End) {
        painter.setPen(Pen(kGroupLinePt));
        painter.drawLine(QPointF(0, y), QPointF(pageWidth_, y));
      }
      PaintPiece(painter, piece, y);
      y += printed_.geometry.RowHeight(piece.lineCount);
    }
    PaintFooterAt(painter, PrintedPage(page, options), pageWidth_, pageHeight_, options);
  }

  const PickerSheet& sheet_;
  const QPaintDevice& device_;
  bool mapOnFirstPage_ = true;
  bool barcodes_ = false;
  double pixelsPerPt_;
  double pageWidth_;
  double pageHeight_;
  QFont body_;
  QFont bold_;
  QFont pieces_;
  QFont title_;
  QFontMetricsF bodyMetrics_;
  QFontMetricsF boldMetrics_;
  QFontMetricsF piecesMetrics_;
  QFontMetricsF titleMetrics_;
  double lineHeight_ = 0;
  double ascent_ = 0;  // of the tallest font of a row
  std::array<double, kColumnCount> widths_{};
  std::array<double, kColumnCount> textWidths_{};  // widths_ less the padding
  std::array<double, kColumnCount> lefts_{};
  CellLines headerLines_;
  std::vector<Item> items_;
  std::vector<PlacedFact> placedFacts_;
  int factLines_ = 0;
  PrintedPickerList printed_;
};

}  // namespace

PrintedPickerList LayOutPickerSheet(const PickerSheet& sheet, const QPaintDevice& device,
                                    const PickerPrintOptions& options) {
  return Printer(sheet, device, options).Layout();
}

QSizeF FirstPageMapPlacePt() {
  return {kA4BodyWidthPt, kMapShareOfPage * kA4BodyHeightPt};
}

QSizeF MapPagePlacePt() {
  return {kA4BodyHeightPt, kA4BodyWidthPt - FooterHeightPt()};
}

PrintedPickerList PaintPickerList(QPagedPaintDevice& device, const PickerSheet& sheet,
                                  const PickerPrintOptions& options) {
  return PaintPickerLists(device, {{&sheet, &options}}).front();
}

std::vector<PrintedPickerList> PaintPickerLists(QPagedPaintDevice& device,
                                                const std::vector<ListToPrint>& lists) {
  // One painter for the whole job: ending it ends a printer's job (and a PDF file).
  QPainter painter;
  if (!painter.begin(&device))
    throw ExportError(Printer::CannotPaintMessage());
  std::vector<PrintedPickerList> printed;
  printed.reserve(lists.size());
  for (const ListToPrint& list : lists) {
    if (!printed.empty() && !device.newPage())
      throw ExportError(Printer::CannotPaintMessage());
    const Printer printer(*list.sheet, device, *list.options);
    printer.Paint(painter, device, *list.options);
    printed.push_back(printer.Layout());
  }
  if (!painter.end())
    throw ExportError(Printer::CannotPaintMessage());
  return printed;
}

}  // namespace trasor
