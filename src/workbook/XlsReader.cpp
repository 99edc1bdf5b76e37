/*
 * Turns the record stream of an .xls workbook into the cells and facts of its first worksheet. The
 * global records are read first and fill what the cells depend on: string table, formats, date
 * system, code page and the offset of the sheet. The sheet's records then go to cells_ and facts_,
 * while a formula with a text result waits in pendingString_ for the record that brings the text.
 * Damage to a cell refuses the workbook; damage to a mere fact is passed over.
 */
#include "workbook/XlsReader.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "workbook/BiffRecord.h"
#include "workbook/CellReference.h"
#include "workbook/CellText.h"
#include "workbook/CompoundFile.h"
#include "workbook/DateFormat.h"
#include "workbook/SheetCells.h"
#include "workbook/SheetFacts.h"
#include "workbook/TextEncoding.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"

namespace trasor {

namespace {

namespace record {
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kMergedCells = 0x00E5;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kBof = 0x0809;
// Beginnings of BIFF2, BIFF3 and BIFF4 streams.
constexpr std::uint16_t kBofBiff2 = 0x0009;
constexpr std::uint16_t kBofBiff3 = 0x0209;
constexpr std::uint16_t kBofBiff4 = 0x0409;
}  // namespace record

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kBiff5Version = 0x0500;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
constexpr std::uint8_t kSheetTypeWorksheet = 0x00;
constexpr std::uint8_t kSheetStateMask = 0x03;  // 0 visible, 1 hidden, 2 very hidden
constexpr std::uint16_t kRowHidden = 0x0020;    // fDyZero of a ROW record's flags
constexpr std::uint16_t kDefaultBiff5CodePage = 1252;

// Facts are no cells: a damaged record that only tells one is passed over, as it was before
// facts were read.
template <typename Read>
void ReadFact(Read read) {
  // Only WorkbookError is held back; other exceptions still end the reading. What read() stored
  // before it threw stays, so the merges ahead of a break in their record are kept.
  try {
    read();
  } catch (const WorkbookError&) {
  }
}

// An unknown code also yields a text, so that the cell still counts as used and its error stays
// visible.
std::string ErrorCellText(std::uint8_t code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    case 0x2A:
      return "#N/A";
    case 0x2B:
      return "#GETTING_DATA";
    default:
      return "#N/A";
  }
}

// An RK value: a 30-bit integer or the upper 30 bits of a double, optionally divided by 100.
double RkValue(std::uint32_t rk) {
  double value = 0;
  // Bit 1 chooses the integer form and bit 0 the division. 0xC0E7 has both set: shifted right by
  // two it is 12345, and the result is 123.45. The cast to a signed type comes before the shift to
  // keep negative numbers: 0xFFFFFFFE gives -1.
  if ((rk & 0x02) != 0) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    // The two flag bits are masked out and the lower half of the double is zero: 0x3FF00000 gives
    // 1.0, and 0x3FF00001 gives 0.01 after the division.
    const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) != 0 ? value / 100 : value;
}

// Reads one stream once. The members are filled in stream order and Read moves the results out of
// them, so each workbook needs its own object, and the bytes behind stream_ must outlive it.
class XlsWorkbook {
 public:
  explicit XlsWorkbook(std::string_view stream) : stream_(stream) {}

  ReadResult Read() {
    // Has to precede ReadSheet, whose cells hold only indices into the strings and formats
    // collected here.
    ReadGlobals();
    if (!firstSheetOffset_)
      throw WorkbookError("sešit .xls nemá žádný pracovní list");
    ReadSheet(*firstSheetOffset_);
    ReadResult result;
    result.cells = cells_.TakeBlock();
    // Needs the final size of the block, hence after TakeBlock. That call throws for a sheet
    // without a block, so front() has a row to look at.
    facts_.MoveInto(result.facts, result.cells.size(), result.cells.front().size());
    result.facts.sheetNames = std::move(worksheetNames_);
    result.facts.sheetReadHidden = firstSheetHidden_;
    // Both tab numbers count every sheet, charts too. With a chart at tab 0 and the first
    // worksheet at tab 1, an active tab of 0 gives true. An active tab of 7 among three sheets
    // names no sheet and gives false.
    result.facts.anotherSheetActive =
        activeTab_ && *activeTab_ < sheetCount_ && *activeTab_ != firstSheetTab_;
    return result;
  }

 private:
  // Stops at the first EOF record, which closes the global part. A stream that runs out before it
  // is refused, since string table or formats might be incomplete.
  void ReadGlobals() {
    BiffRecordWalker walker(stream_, 0);
    BiffRecord rec;
    if (!walker.Next(rec))
      throw WorkbookError("proud sešitu .xls je prázdný");
    ReadFirstBof(rec);
    while (walker.Next(rec)) {
      if (rec.id == record::kEof)
        return;
      ReadGlobalRecord(rec);
    }
    throw WorkbookError("sešit .xls je neúplný: jeho globální část nemá konec");
  }

  void ReadFirstBof(const BiffRecord& rec) {
    if (rec.id == record::kBofBiff2 || rec.id == record::kBofBiff3 || rec.id == record::kBofBiff4) {
      throw WorkbookError(
          "sešit .xls je ve formátu Excelu 2 až 4, který se nečte (uložte ho jako .xls "
          "Excelu 97 nebo novějšího, nebo jako .xlsx)");
    }
    if (rec.id != record::kBof)
      throw WorkbookError("proud sešitu .xls nezačíná záznamem BOF");
    BiffCursor cursor(rec);
    const std::uint16_t version = cursor.U16();
    // Decides for the rest of the stream how sheet names, format codes and cell texts are read: as
    // Unicode strings or as bytes of the code page.
    if (version == kBiff8Version) {
      biff8_ = true;
    } else if (version == kBiff5Version) {
      biff8_ = false;
    } else {
      throw WorkbookError("sešit .xls má neznámou verzi BIFF " + std::to_string(version));
    }
  }

  void ReadGlobalRecord(const BiffRecord& rec) {
    BiffCursor cursor(rec);
    switch (rec.id) {
      // Thrown on meeting the record, so nothing that follows it is interpreted.
      case record::kFilePass:
        throw WorkbookError(
            "sešit .xls je zašifrovaný (chráněný heslem); uložte ho bez hesla a načtěte znovu");
      case record::kCodePage:
        codePage_ = cursor.U16();
        break;
      case record::kDateMode:
        dateSystem1904_ = cursor.U16() == 1;
        break;
      case record::kFormat: {
        const std::uint16_t formatId = cursor.U16();
        const std::string code =
            biff8_ ? cursor.UnicodeString() : Decoder().Decode(ShortBytes(cursor));
        // A format number defined twice keeps its last definition. The entry is stored for
        // non-dates too, because IsDateXf lets it override the built-in meaning of the number.
        formatIsDate_[formatId] = IsDateFormatCode(code);
        break;
      }
      case record::kXf:
        // Cells name an XF by its position, so each one is stored in order, even if its format is
        // of no interest; leaving one out would shift all later ones. Positions are 16-bit
        // numbers, so no cell could refer to an entry past 65536.
        if (xfFormats_.size() < 65536) {
          cursor.Skip(2);
          xfFormats_.push_back(cursor.U16());
        }
        break;
      case record::kBoundSheet:
        ReadBoundSheet(cursor);
        break;
      case record::kWindow1:
        // The first window's selected tab, among all sheets (charts too): where Excel opens.
        if (!activeTab_) {
          ReadFact([this, &cursor] {
            cursor.Skip(10);
            activeTab_ = cursor.U16();
          });
        }
        break;
      case record::kSst:
        ReadSharedStrings(rec);
        break;
      default:
        break;
    }
  }

  void ReadBoundSheet(BiffCursor& cursor) {
    const std::uint32_t offset = cursor.U32();
    const bool hidden = (cursor.U8() & kSheetStateMask) != 0;
    const std::uint8_t type = cursor.U8();
    // Counted before the type is looked at, so that tab numbers stay comparable with activeTab_,
    // which counts charts as well.
    const std::size_t tab = sheetCount_++;
    // Sheets are listed in tab order; chart and macro sheets are no worksheets.
    if (type != kSheetTypeWorksheet)
      return;
    // The first worksheet listed is the one read, even when it is hidden; Read passes that on as a
    // fact.
    if (!firstSheetOffset_) {
      firstSheetOffset_ = offset;
      firstSheetHidden_ = hidden;
      firstSheetTab_ = tab;
    }
    // Past the limit only the names are dropped; the sheets themselves are still counted above.
    if (worksheetNames_.size() < workbook_limits::kMaxFactEntries)
      worksheetNames_.push_back(SheetName(cursor));
  }

  // A name is no cell: a damaged one is left empty rather than refusing the workbook.
  std::string SheetName(BiffCursor& cursor) {
    try {
      return biff8_ ? cursor.UnicodeString(true) : cursor.ByteString(Decoder(), true);
    } catch (const WorkbookError&) {
      return {};
    }
  }

  // A count byte followed by that many bytes, so at most 255. The bytes are still in the file's
  // code page and need Decoder().
  static std::string ShortBytes(BiffCursor& cursor) {
    const std::size_t count = cursor.U8();
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
      bytes.push_back(static_cast<char>(cursor.U8()));
    return bytes;
  }

  // Built on first use from the code page known by then and kept from there on: a code page record
  // that comes later has no effect on it. A code page without a known character set falls back to
  // CP1252 instead of refusing the workbook.
  ByteTextDecoder& Decoder() {
    if (!decoder_) {
      const std::uint16_t codePage = codePage_ == 1200 ? kDefaultBiff5CodePage : codePage_;
      const char* charset = CharsetOfCodePage(codePage);
      decoder_ = std::make_unique<ByteTextDecoder>(charset != nullptr ? charset : "CP1252");
    }
    return *decoder_;
  }

  void ReadSharedStrings(const BiffRecord& rec) {
    BiffCursor cursor(rec);
    cursor.Skip(4);
    const std::uint32_t unique = cursor.U32();
    if (unique > workbook_limits::kMaxSharedStrings) {
      throw WorkbookError("tabulka řetězců sešitu .xls je příliš velká (přes 16 milionů řetězců)");
    }
    sharedStrings_.clear();
    // The announced count is not relied on: the strings end with the record if that comes first,
    // and no memory is set aside by the count. A cell that points past the strings really read is
    // refused in ReadCellRecord.
    for (std::uint32_t i = 0; i < unique && !cursor.AtEnd(); ++i) {
      sharedStrings_.push_back(cursor.UnicodeString());
    }
  }

  // The offset comes from the sheet's BOUNDSHEET record and counts from the start of the stream.
  // It must lead to the BOF of a worksheet; each check refuses the workbook rather than reading
  // cells from a wrong place.
  void ReadSheet(std::uint32_t offset) {
    if (offset >= stream_.size()) {
      throw WorkbookError("sešit .xls je poškozený: jeho první list leží mimo něj");
    }
    BiffRecordWalker walker(stream_, offset);
    BiffRecord rec;
    if (!walker.Next(rec) || rec.id != record::kBof) {
      throw WorkbookError("sešit .xls je poškozený: jeho první list nezačíná záznamem BOF");
    }
    BiffCursor bof(rec);
    // Passes over the version field: the one from the first BOF of the stream holds for the sheet
    // too.
    bof.Skip(2);
    if (bof.U16() != kWorksheetSubstream) {
      throw WorkbookError("první list sešitu .xls není pracovní list");
    }
    // Charts embedded in the sheet bring their own BOF ... EOF; their records are not cells.
    int nested = 0;
    while (walker.Next(rec)) {
      if (rec.id == record::kBof) {
        ++nested;
      } else if (rec.id == record::kEof) {
        // Only an EOF at depth 0 closes the sheet. For BOF BOF EOF EOF the first is read above,
        // the second raises nested to 1, the next EOF lowers it to 0 and the last one ends the
        // loop. A formula still waiting for its text will not get one any more.
        if (nested == 0) {
          EndPendingFormula();
          return;
        }
        --nested;
      } else if (nested == 0) {
        ReadCellRecord(rec);
      }
    }
    throw WorkbookError("sešit .xls je neúplný: jeho první list nemá konec");
  }

  // Goes from the cell's XF position to a format number and from there to date or not. A position
  // beyond the table counts as no date, so the cell shows its plain number.
  bool IsDateXf(std::uint16_t xf) const {
    if (xf >= xfFormats_.size())
      return false;
    const std::uint16_t formatId = xfFormats_[xf];
    const auto custom = formatIsDate_.find(formatId);
    // The file's own definition wins, also when it says that the number is no date format.
    return custom != formatIsDate_.end() ? custom->second : IsBuiltInDateFormat(formatId);
  }

  std::string NumberText(double value, std::uint16_t xf) const {
    return IsDateXf(xf) ? DateSerialCellText(value, dateSystem1904_) : NumberCellText(value);
  }

  void Put(std::uint16_t row, std::uint16_t column, std::string text) {
    cells_.Set(row, column, std::move(text));
  }

  std::string CellString(BiffCursor& cursor) {
    return biff8_ ? cursor.UnicodeString() : cursor.ByteString(Decoder());
  }

  void ReadCellRecord(const BiffRecord& rec) {
    // These three kinds are dealt with first because they must not end a waiting formula: STRING
    // completes it, and the other two are facts, not cells.
    switch (rec.id) {
      case record::kString:
        ReadFormulaString(rec);
        return;
      case record::kRow:
        ReadFact([this, &rec] { ReadRow(rec); });
        return;
      case record::kMergedCells:
        ReadFact([this, &rec] { ReadMergedCells(rec); });
        return;
      default:
        break;
    }
    // Any cell record shows that the text of the previous formula did not come, so that formula is
    // closed before the new cell is read. This also leaves pendingString_ free for a FORMULA read
    // below.
    switch (rec.id) {
      case record::kLabelSst:
      case record::kLabel:
      case record::kRString:
      case record::kNumber:
      case record::kRk:
      case record::kMulRk:
      case record::kFormula:
      case record::kBoolErr:
        EndPendingFormula();
        break;
      default:
        // Shared and array formula records may come between a FORMULA and its STRING.
        return;
    }
    BiffCursor cursor(rec);
    const std::uint16_t row = cursor.U16();
    const std::uint16_t column = cursor.U16();
    // Branches off before the XF is read, because this record has one XF for each of its values.
    if (rec.id == record::kMulRk) {
      ReadMulRk(cursor, row, column, rec);
      return;
    }
    const std::uint16_t xf = cursor.U16();
    switch (rec.id) {
      case record::kLabelSst: {
        const std::uint32_t index = cursor.U32();
        // Refuses the whole workbook instead of leaving the cell empty, which would hide a lost
        // value. With 5 strings the valid indices are 0 to 4.
        if (index >= sharedStrings_.size()) {
          throw WorkbookError("sešit .xls je poškozený: buňka " + FormatCellReference(row, column) +
                              " odkazuje na řetězec " + std::to_string(index) + " tabulky o " +
                              std::to_string(sharedStrings_.size()) + " řetězcích");
        }
        Put(row, column, sharedStrings_[index]);
        break;
      }
      case record::kLabel:
      case record::kRString:
        Put(row, column, CellString(cursor));
        break;
      case record::kNumber:
        Put(row, column, NumberText(cursor.F64(), xf));
        break;
      case record::kRk:
        Put(row, column, NumberText(RkValue(cursor.U32()), xf));
        break;
      case record::kFormula:
        ReadFormula(cursor, row, column, xf);
        break;
      case record::kBoolErr: {
        const std::uint8_t value = cursor.U8();
        // Tells what the byte before it means: an error code when not zero, otherwise a truth
        // value.
        const bool isError = cursor.U8() != 0;
        Put(row, column, isError ? ErrorCellText(value) : BooleanCellText(value != 0));
        break;
      }
      default:
        break;
    }
  }

  void ReadMulRk(BiffCursor& cursor, std::uint16_t row, std::uint16_t firstColumn,
                 const BiffRecord& rec) {
    // xf and RK pairs of six bytes each, then the last column.
    if (rec.segments.front().size() < 6) {
      throw WorkbookError("sešit .xls je poškozený: záznam MULRK v řádku " +
                          std::to_string(row + 1) + " je zkrácený");
    }
    // The six bytes besides the pairs are row, first column and last column. A record of 24 bytes
    // thus holds (24 - 6) / 6 = 3 pairs; the number comes from the size, and the last column is
    // not read.
    const std::size_t pairs = (rec.segments.front().size() - 6) / 6;
    for (std::size_t i = 0; i < pairs; ++i) {
      const std::uint16_t xf = cursor.U16();
      const double value = RkValue(cursor.U32());
      const std::size_t column = firstColumn + i;
      // Without this stop the cast below would wrap column 65536 round to column 0.
      if (column > 0xFFFF)
        break;
      Put(row, static_cast<std::uint16_t>(column), NumberText(value, xf));
    }
  }

  // Takes the eight result bytes stored with the formula; the formula itself is not evaluated.
  void ReadFormula(BiffCursor& cursor, std::uint16_t row, std::uint16_t column, std::uint16_t xf) {
    std::uint8_t result[8];
    for (std::uint8_t& byte : result)
      byte = cursor.U8();
    // Two closing 0xFF bytes mark a result that is no number; as a double they would be a NaN. The
    // number 1.0 ends in F0 3F and so takes this branch.
    if (result[6] != 0xFF || result[7] != 0xFF) {
      double value = 0;
      std::memcpy(&value, result, sizeof value);
      Put(row, column, NumberText(value, xf));
      return;
    }
    switch (result[0]) {
      case 0x00:  // a text: it follows in a STRING record
        // Nothing is put yet. ReadFormulaString fills the cell, or EndPendingFormula reports it as
        // having no value.
        pendingString_ = std::pair<std::uint16_t, std::uint16_t>(row, column);
        break;
      case 0x01:
        Put(row, column, BooleanCellText(result[2] != 0));
        break;
      case 0x02:
        Put(row, column, ErrorCellText(result[2]));
        break;
      // The cell stays unused and is not reported as lacking a value.
      default:  // 0x03: the empty text
        break;
    }
  }

  // A FORMULA that announces a text result which no STRING record follows holds no value: its
  // writer never computed it. (A formula given the empty text as result, as xlwt writes them,
  // cannot be told from one computed to "".)
  void EndPendingFormula() {
    if (pendingString_)
      facts_.AddFormulasWithoutValue(pendingString_->first, 1, pendingString_->second, 1);
    pendingString_.reset();
  }

  void ReadRow(const BiffRecord& rec) {
    BiffCursor cursor(rec);
    const std::uint16_t row = cursor.U16();
    // The flags lie at byte 12, after the two bytes of the row number and the ten skipped here.
    cursor.Skip(10);
    if ((cursor.U16() & kRowHidden) != 0)
      facts_.AddHiddenRows(row, 1);
  }

  // Ranges of eight bytes (first and last row, first and last column); a count larger than the
  // record holds is taken as far as the record goes.
  void ReadMergedCells(const BiffRecord& rec) {
    BiffCursor cursor(rec);
    const std::uint16_t count = cursor.U16();
    for (std::uint16_t i = 0; i < count && !cursor.AtEnd(); ++i) {
      const std::uint16_t firstRow = cursor.U16();
      const std::uint16_t lastRow = cursor.U16();
      const std::uint16_t firstColumn = cursor.U16();
      const std::uint16_t lastColumn = cursor.U16();
      // A reversed range is left out, since the unsigned sizes below would wrap to huge numbers.
      // Rows 4 to 6 and columns 0 to 1 give a merge of 3 x 2 cells.
      if (lastRow >= firstRow && lastColumn >= firstColumn) {
        facts_.AddMergedRange(firstRow, firstColumn, lastRow - firstRow + 1u,
                              lastColumn - firstColumn + 1u);
      }
    }
  }

  // Ignored unless a formula waits for it. An empty text leaves the cell empty, yet the formula
  // does not count as lacking a value, because the wait ends without a fact being added.
  void ReadFormulaString(const BiffRecord& rec) {
    if (!pendingString_)
      return;
    BiffCursor cursor(rec);
    Put(pendingString_->first, pendingString_->second, CellString(cursor));
    pendingString_.reset();
  }

  // A view only; the caller keeps the bytes alive.
  std::string_view stream_;
  bool biff8_ = true;
  bool dateSystem1904_ = false;
  std::uint16_t codePage_ = kDefaultBiff5CodePage;
  std::unique_ptr<ByteTextDecoder> decoder_;
  // Keyed by format number and holding only the formats the file defines itself.
  std::map<std::uint16_t, bool> formatIsDate_;
  // The format number of each XF, indexed by the position that cells give.
  std::vector<std::uint16_t> xfFormats_;
  std::vector<std::string> sharedStrings_;
  // Empty until a worksheet has been listed; Read refuses the workbook if it stays so.
  std::optional<std::uint32_t> firstSheetOffset_;
  bool firstSheetHidden_ = false;
  std::size_t firstSheetTab_ = 0;
  std::size_t sheetCount_ = 0;  // every sheet of BOUNDSHEET, charts too
  std::optional<std::size_t> activeTab_;
  std::vector<std::string> worksheetNames_;
  SheetFacts facts_;
  // Row and column, from 0, of the one formula whose text is still to come.
  std::optional<std::pair<std::uint16_t, std::uint16_t>> pendingString_;
  SheetCells cells_;
};

// Tried in this order, so a file that has both "Workbook" and "Book" is read from the former.
const char* const kWorkbookStreams[] = {"Workbook", "Book", "WORKBOOK", "BOOK"};

}  // namespace

std::vector<unsigned char> ReadXlsWorkbookStream(const CompoundFile& file) {
  for (const char* name : kWorkbookStreams) {
    auto stream = file.ReadStream(name);
    if (stream)
      return std::move(*stream);
  }
  // Asked only after every stream name has failed, so that a password-protected workbook gets a
  // reason the user can act on instead of the general one below.
  if (file.HasStream("EncryptedPackage")) {
    throw WorkbookError(
        "sešit je zašifrovaný (chráněný heslem); uložte ho bez hesla a načtěte znovu");
  }
  throw WorkbookError("složený soubor neobsahuje sešit Excelu (chybí proud Workbook)");
}

ReadResult ReadXlsWorkbookRecords(const std::vector<unsigned char>& stream) {
  const std::string_view bytes(reinterpret_cast<const char*>(stream.data()), stream.size());
  return XlsWorkbook(bytes).Read();
}

ReadResult ReadXls(const CompoundFile& file) {
  // The temporary stream lives until the whole call has returned, long enough for the view taken
  // of it.
  return ReadXlsWorkbookRecords(ReadXlsWorkbookStream(file));
}

ReadResult ReadXlsBytes(std::string_view bytes) {
  const CompoundFile file(bytes);
  return ReadXls(file);
}

}  // namespace trasor
