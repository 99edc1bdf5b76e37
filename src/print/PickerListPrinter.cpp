/*
 * Lays out a picker sheet for a paged device and paints it. The Printer's constructor does all the
 * measuring: column widths, wrapped cells, the places of the facts and the page breaks. Painting
 * then only reads these results, so what is drawn matches the layout that is handed back.
 * LayOutPickerSheet stops after measuring, while PaintPickerList goes on to draw on the same
 * device. Positions are device pixels from the top left corner of the paintable area.
 */
#include "print/PickerListPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <array>

#include "data/NumberText.h"
#include "export/ExportError.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

// The values index kColumns and the per-column arrays, so a new column needs its entry at the same
// place in kColumns, and kColumnCount must stay last.
enum Column { kPoradi, kAdresa, kObjednavka, kPnc, kPopis, kKusu, kOdebrano, kColumnCount };

struct ColumnStyle {
  const char* caption;
  double maxShare;  // of the table's width; the description takes what the others leave
  Qt::Alignment alignment;
};

// In the order of Column. The shares of the six columns beside the description add up to 0.79,
// which leaves it 0.21 of the width less the cell paddings, unless captions force the others
// wider.
constexpr std::array<ColumnStyle, kColumnCount> kColumns = {{
    {"POŘADÍ", 0.10, Qt::AlignRight},
    {"UMÍSTĚNÍ", 0.16, Qt::AlignLeft},
    {"OBJEDNÁVKA", 0.16, Qt::AlignLeft},
    {"KÓD PNC", 0.16, Qt::AlignLeft},
    {"NÁZEV", 1.0, Qt::AlignLeft},
    {"POČET", 0.09, Qt::AlignRight},
    {"ODEBRÁNO", 0.12, Qt::AlignHCenter},
}};

// Sizes in points (1/72 inch); the painter works in device pixels.
constexpr double kBodyPt = 10;
constexpr double kTitlePt = 16;
constexpr double kCellPaddingXPt = 2.5;
constexpr double kRowPaddingPt = 4;  // above and below the lines together
constexpr double kHeaderGapPt = 6;   // between the blocks of the first page's header
constexpr double kFooterGapPt = 6;
constexpr double kMapShareOfPage = 0.4;  // the map stays readable at A4 width
constexpr double kTickBoxPt = 9;
constexpr double kGroupLinePt = 0.5;
constexpr double kHeaderLinePt = 1;
constexpr double kFramePt = 0.8;

constexpr double kFactGapPt = 14;  // between two facts on one line

using CellLines = std::array<QStringList, kColumnCount>;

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

// Measures once in the constructor and is constant afterwards. It refers to the sheet and the
// device without copying them, so both must outlive it.
class Printer {
 public:
  Printer(const PickerSheet& sheet, const QPaintDevice& device)
      : sheet_(sheet),
        device_(device),
        pixelsPerPt_(device.logicalDpiY() / 72.0),
        pageWidth_(device.width()),
        pageHeight_(device.height()),
        body_(Font(kBodyPt, false)),
        bold_(Font(kBodyPt, true)),
        title_(Font(kTitlePt, true)),
        bodyMetrics_(body_, &device),
        boldMetrics_(bold_, &device),
        titleMetrics_(title_, &device) {
    // One line step for both fonts, so that the lines of bold and regular cells in a row stay
    // level.
    lineHeight_ = std::max(bodyMetrics_.lineSpacing(), boldMetrics_.lineSpacing());
    // The order matters: wrapping needs the column widths, and the page layout needs the wrapped
    // cells and the number of fact lines.
    SizeColumns();
    WrapCells();
    PlaceFacts();
    LayOut();
  }

  const PrintedPickerList& Layout() const { return printed_; }

  void Paint(QPagedPaintDevice& device, const PickerPrintOptions& options) const {
    QPainter painter;
    if (!painter.begin(&device))
      throw ExportError(CannotPaintMessage());
    const std::size_t pageCount = printed_.pages.size();
    for (std::size_t p = 0; p < pageCount; ++p) {
      // begin has already opened the first page, so a new one is asked for only from the second
      // on.
      if (p > 0 && !device.newPage())
        throw ExportError(CannotPaintMessage());
      PaintPage(painter, p, options);
    }
    // Ended by hand because the result can be tested; the painter's destructor would end it
    // without a word.
    if (!painter.end())
      throw ExportError(CannotPaintMessage());
  }

 private:
  static std::string CannotPaintMessage() {
    return "Seznam pro obsluhu nelze vytisknout: na tiskárnu nebo do souboru nelze kreslit.";
  }

  // At 600 dpi a point is 600 / 72 = 8.33 pixels, so the 9 pt tick box gets a side of 75.
  double Pt(double points) const { return points * pixelsPerPt_; }

  // Addresses are bold. Measuring, wrapping and drawing all take the font and metrics from this
  // pair, so the widths agree with what is drawn.
  const QFont& CellFont(int column) const { return column == kAdresa ? bold_ : body_; }
  const QFontMetricsF& CellMetrics(int column) const {
    return column == kAdresa ? boldMetrics_ : bodyMetrics_;
  }

  static std::string CellText(const PickerRow& row, int column) {
    switch (column) {
      case kPoradi:
        return row.poradi;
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
      // The tick box column has no text.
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
    // The column must hold the box even if the caption were narrower.
    natural[kOdebrano] = std::max(natural[kOdebrano], Pt(kTickBoxPt));
    for (const PickerRow& row : sheet_.rows) {
      for (int c = 0; c < kColumnCount; ++c) {
        // The description gets what is left over and the tick box column has no text, so neither
        // is measured.
        if (c == kPopis || c == kOdebrano)
          continue;
        natural[c] = std::max(natural[c], CellMetrics(c).horizontalAdvance(Text(CellText(row, c))));
      }
    }
    double others = 0;
    for (int c = 0; c < kColumnCount; ++c) {
      if (c == kPopis)
        continue;
      // With a page width of 1000 and a share of 0.16, a widest text of 90 gives 90 and one of 220
      // is cut to 160; a caption of 180 would win over both.
      textWidths_[c] =
          std::max(std::min(natural[c], kColumns[c].maxShare * pageWidth_), caption[c]);
      widths_[c] = textWidths_[c] + padding;
      others += widths_[c];
    }
    widths_[kPopis] = pageWidth_ - others;
    // The lower bound keeps a positive width for wrapping when the other columns take nearly the
    // whole page.
    textWidths_[kPopis] = std::max(widths_[kPopis] - padding, Pt(kBodyPt));
    // Left edges are running sums: widths of 50, 80 and 80 give 0, 50 and 130.
    double x = 0;
    for (int c = 0; c < kColumnCount; ++c) {
      lefts_[c] = x;
      x += widths_[c];
    }
  }

  double TextWidth(int column) const { return textWidths_[column]; }

  void WrapCells() {
    // The other columns are at least as wide as their captions, so only the description's caption
    // can wrap.
    for (int c = 0; c < kColumnCount; ++c)
      headerLines_[c] =
          Wrapped(Text(kColumns[c].caption), bold_, boldMetrics_, TextWidth(c), &device_);
    cells_.reserve(sheet_.rows.size());
    for (const PickerRow& row : sheet_.rows) {
      CellLines lines;
      for (int c = 0; c < kColumnCount; ++c) {
        // The list of this column stays empty, and its box is drawn by PaintPiece.
        if (c == kOdebrano)
          continue;
        lines[c] = Wrapped(Printable(CellText(row, c)), CellFont(c), CellMetrics(c), TextWidth(c),
                           &device_);
      }
      cells_.push_back(std::move(lines));
    }
  }

  // The tallest cell sets the height of the row; counting from 1 gives a row without text one line
  // too.
  static int LineCount(const CellLines& lines) {
    int count = 1;
    for (const QStringList& cell : lines)
      count = std::max(count, static_cast<int>(cell.size()));
    return count;
  }

  // The header block of page 1: the title, the facts as "label value" pairs with the value in
  // bold (one group of pairs per line, flowing on where a line is full), and the map's place.
  std::vector<std::vector<Fact>> FactGroups() const {
    const PickerFacts& f = sheet_.facts;
    const auto count = [](std::size_t n) { return Text(FormatInt(static_cast<long long>(n))); };
    std::vector<Fact> source = {{Text("Sešit:"), Text(f.workbook)},
                                {Text("Vytištěno:"), Text(f.printedAt)}};
    // This pair is left out when there is no name, whereas a missing length or effort keeps its
    // label.
    if (!f.routeName.empty())
      source.push_back({Text("Pořadí podle:"), Text(f.routeName)});
    // Printed in place of a route length or an effort that the sheet does not hold.
    const QString dash = Text("–");
    return {
        source,
        {{Text("Délka trasy:"), f.routeLengthM ? Text(FormatInt(*f.routeLengthM) + " m") : dash},
         {Text("Náročnost dávky:"), f.effortMin ? Text(FormatReal(*f.effortMin) + " min") : dash},
         {Text("Objednávky:"), count(sheet_.orders)},
         {Text("Pozice:"), count(sheet_.positions)},
         {Text("Řádky:"), count(sheet_.rows.size())}},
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

  double MapHeight() const { return kMapShareOfPage * pageHeight_; }

  // Must add up the same steps by which PaintHeaderBlock moves down; otherwise the rows of page 1
  // would not end where the layout expects.
  double HeaderBlockHeight() const {
    return titleMetrics_.lineSpacing() + Pt(kHeaderGapPt) + FactsHeight() + Pt(kHeaderGapPt) +
           MapHeight() + Pt(kHeaderGapPt);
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

  // Table header and footer stand on each page, the header block on page 1 only. With a page of
  // 1000, 20 for each of the two and a block of 500, later pages have 960 for rows and page 1 has
  // 460.
  void LayOut() {
    PageGeometry& g = printed_.geometry;
    g.lineHeight = lineHeight_;
    g.rowPadding = Pt(kRowPaddingPt);
    g.pageBody = pageHeight_ - TableHeaderHeight() - FooterHeight();
    g.firstPageBody = g.pageBody - HeaderBlockHeight();
    std::vector<RowShape> shapes;
    shapes.reserve(sheet_.rows.size());
    std::size_t group = 0;
    for (std::size_t r = 0; r < sheet_.rows.size(); ++r) {
      // Only neighbours are compared: addresses A, A, B, A give the groups 0, 0, 1, 2, so an
      // address that comes back later forms a new group.
      if (r > 0 && sheet_.rows[r].adresa != sheet_.rows[r - 1].adresa)
        ++group;
      shapes.push_back({LineCount(cells_[r]), group});
    }
    // Kept for PaintPage, which draws a line where the group changes.
    groups_.clear();
    for (const RowShape& shape : shapes)
      groups_.push_back(shape.group);
    printed_.pages = LayOutPickerList(shapes, g);
  }

  // --- painting ---------------------------------------------------------------------------------

  QPen Pen(double points) const {
    QPen pen(Qt::black);
    pen.setWidthF(Pt(points));
    return pen;
  }

  // Draws up to count lines of a cell from line first on. A cell with fewer lines than the tallest
  // one in its row simply ends earlier.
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
      // drawText wants the baseline, so the font's ascent is added to the top of the line.
      painter.drawText(QPointF(x, top + i * lineHeight_ + metrics.ascent()), line);
    }
  }

  double PaintHeaderBlock(QPainter& painter, const PickerPrintOptions& options) const {
    double y = 0;
    painter.setFont(title_);
    painter.drawText(QPointF(0, y + titleMetrics_.ascent()), Text("Seznam pro obsluhu"));
    y += titleMetrics_.lineSpacing() + Pt(kHeaderGapPt);
    for (const PlacedFact& fact : placedFacts_) {
      const double baseline = y + fact.line * lineHeight_ + bodyMetrics_.ascent();
      painter.setFont(body_);
      painter.drawText(QPointF(fact.x, baseline), fact.label);
      painter.setFont(bold_);
      painter.drawText(QPointF(fact.x + fact.labelWidth, baseline), fact.value);
    }
    y += FactsHeight() + Pt(kHeaderGapPt);
    const QRectF place(0, y, pageWidth_, MapHeight());
    if (options.paintMap) {
      // The callback may change the painter's state, which is put back afterwards, and the clip
      // keeps its drawing inside the map's place.
      painter.save();
      painter.setClipRect(place);
      options.paintMap(painter, place);
      painter.restore();
    } else {
      PaintMapPlaceholder(painter, place);
    }
    // The frame comes after the map so that the map cannot cover it.
    painter.setPen(Pen(kFramePt));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place);
    // Returns where the table header begins.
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

  // Draws the part of a row that the layout put on this page, with top as its upper edge.
  void PaintPiece(QPainter& painter, const RowPiece& piece, double top) const {
    const CellLines& lines = cells_[piece.row];
    const double textTop = top + Pt(kRowPaddingPt) / 2;
    painter.setPen(Qt::black);
    for (int c = 0; c < kColumnCount; ++c) {
      if (c == kOdebrano)
        continue;
      painter.setFont(CellFont(c));
      // A row continued from the page before shows its place and address again.
      const bool repeat = piece.firstLine > 0 && (c == kPoradi || c == kAdresa);
      DrawLines(painter, lines[c], repeat ? 0 : piece.firstLine, piece.lineCount, c, textTop,
                CellMetrics(c));
    }
    // Only the first piece gets the box, centred on its first text line, so a row broken over
    // pages is ticked once.
    if (piece.firstLine == 0) {
      const double side = Pt(kTickBoxPt);
      const double x = lefts_[kOdebrano] + (widths_[kOdebrano] - side) / 2;
      const double y = textTop + (lineHeight_ - side) / 2;
      painter.setPen(Pen(kFramePt));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(x, y, side, side));
    }
  }

  void PaintFooter(QPainter& painter, std::size_t page) const {
    painter.setPen(Qt::black);
    painter.setFont(body_);
    // Raised by the descent so that letters reaching below the baseline stay on the page.
    const double baseline = pageHeight_ - bodyMetrics_.descent();
    const QString pageText = Text("strana " + FormatInt(static_cast<long long>(page) + 1) + " z " +
                                  FormatInt(static_cast<long long>(printed_.pages.size())));
    const double pageTextWidth = bodyMetrics_.horizontalAdvance(pageText);
    // The page number is measured first; the text on the left is shortened to leave it free with a
    // gap of 12 pt.
    const QString left =
        bodyMetrics_.elidedText(Text(sheet_.facts.workbook + "   " + sheet_.facts.printedAt),
                                Qt::ElideRight, pageWidth_ - pageTextWidth - Pt(kHeaderGapPt) * 2);
    painter.drawText(QPointF(0, baseline), left);
    painter.drawText(QPointF(pageWidth_ - pageTextWidth, baseline), pageText);
  }

  void PaintPage(QPainter& painter, std::size_t page, const PickerPrintOptions& options) const {
    double y = 0;
    if (page == 0)
      y = PaintHeaderBlock(painter, options);
    const LaidOutPage& laidOut = printed_.pages[page];
    y = PaintTableHeader(painter, y);
    for (std::size_t i = 0; i < laidOut.pieces.size(); ++i) {
      const RowPiece& piece = laidOut.pieces[i];
      // No line above the first piece of a page, where the table header has already drawn one. A
      // row continued on the same page stays in its group and gets none either.
      if (i > 0 && groups_[piece.row] != groups_[laidOut.pieces[i - 1].row]) {
        painter.setPen(Pen(kGroupLinePt));
        painter.drawLine(QPointF(0, y), QPointF(pageWidth_, y));
      }
      PaintPiece(painter, piece, y);
      // The same height that the layout counted, so the rows end above the footer as planned.
      y += printed_.geometry.RowHeight(piece.lineCount);
    }
    PaintFooter(painter, page);
  }

  const PickerSheet& sheet_;
  const QPaintDevice& device_;
  double pixelsPerPt_;
  double pageWidth_;
  double pageHeight_;
  QFont body_;
  QFont bold_;
  QFont title_;
  QFontMetricsF bodyMetrics_;
  QFontMetricsF boldMetrics_;
  QFontMetricsF titleMetrics_;
  double lineHeight_ = 0;
  std::array<double, kColumnCount> widths_{};
  std::array<double, kColumnCount> textWidths_{};  // widths_ less the padding
  std::array<double, kColumnCount> lefts_{};
  CellLines headerLines_;
  // Wrapped lines by row and column; a RowPiece names its row by the index used here and in
  // groups_.
  std::vector<CellLines> cells_;
  std::vector<std::size_t> groups_;
  std::vector<PlacedFact> placedFacts_;
  int factLines_ = 0;
  PrintedPickerList printed_;
};

}  // namespace

PrintedPickerList LayOutPickerSheet(const PickerSheet& sheet, const QPaintDevice& device) {
  // The result is copied out before the temporary Printer is gone.
  return Printer(sheet, device).Layout();
}

PrintedPickerList PaintPickerList(QPagedPaintDevice& device, const PickerSheet& sheet,
                                  const PickerPrintOptions& options) {
  // Reads size and resolution from the device now, so these must be set before the call and stay
  // unchanged until painting is done.
  const Printer printer(sheet, device);
  printer.Paint(device, options);
  return printer.Layout();
}

}  // namespace trasor
