/*
 * Converts the XML of one worksheet part into a block of cell texts and a set of facts about the
 * sheet, in one streaming pass. SheetHandler is a state machine whose flags say which element is
 * open. A cell's start tag settles its position, type and style and clears the text buffers, text
 * events fill them, and the end tag turns them into the final text. Position carries over between
 * cells and rows, so events must come in document order.
 */
#include "workbook/XlsxSheetReader.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "workbook/CellReference.h"
#include "workbook/CellText.h"
#include "workbook/SheetCells.h"
#include "workbook/SheetFacts.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsxEscapes.h"
#include "workbook/XlsxStyles.h"
#include "workbook/XmlStreamParser.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

enum class CellType {
  kNumber,
  kSharedString,
  kInlineString,
  kFormulaString,
  kBoolean,
  kError,
  kIsoDate
};

// A missing or unknown t falls back to a number, so a non-empty value in such a cell has to parse
// as one when the cell ends.
CellType ParseCellType(const char* type) {
  if (type == nullptr)
    return CellType::kNumber;
  const std::string_view t(type);
  if (t == "s")
    return CellType::kSharedString;
  if (t == "inlineStr")
    return CellType::kInlineString;
  if (t == "str")
    return CellType::kFormulaString;
  if (t == "b")
    return CellType::kBoolean;
  if (t == "e")
    return CellType::kError;
  if (t == "d")
    return CellType::kIsoDate;
  return CellType::kNumber;
}

bool IsTrue(const char* value) {
  return value != nullptr && (std::string_view(value) == "1" || std::string_view(value) == "true");
}

class SheetHandler : public XmlHandler {
 public:
  // Keeps references to the shared strings and styles, so both must outlive the handler.
  SheetHandler(const XlsxSharedStringTable& sharedStrings, const XlsxStyles& styles,
               bool dateSystem1904, std::string part)
      : sharedStrings_(sharedStrings),
        styles_(styles),
        dateSystem1904_(dateSystem1904),
        part_(std::move(part)) {}

  SheetCells cells;
  SheetFacts facts;

  void StartElement(std::string_view name, const char** attributes) override {
    if (name == "sheetData") {
      inSheetData_ = true;
    } else if (!inSheetData_) {
      // Merged ranges are picked up only outside sheetData; other elements out there are ignored.
      if (name == "mergeCell")
        AddMergedRange(FindAttribute(attributes, "ref"));
      return;
    } else if (name == "row") {
      StartRow(attributes);
    } else if (name == "c") {
      StartCell(attributes);
    } else if (!inCell_) {
      return;
    } else if (name == "v" && depthInCell_ == 0) {
      // Only a v, f or is element directly under the cell counts, which depth 0 ensures.
      inValue_ = true;
      hasValueElement_ = true;
    } else if (name == "f" && depthInCell_ == 0) {
      hasFormula_ = true;
    } else if (name == "is" && depthInCell_ == 0) {
      inInline_ = true;
    } else if (name == "rPh") {
      // Text inside rPh is a pronunciation guide, so the t elements below it must stay out of the
      // cell text.
      ++phoneticDepth_;
    } else if (name == "t" && inInline_ && phoneticDepth_ == 0) {
      inInlineText_ = true;
    }
    // Counts the open elements below the cell, leaving out the cell's own tag. For is, r and t
    // nested in a cell the depth goes 1, 2, 3, and their end tags bring it back to 0, which
    // EndElement needs to recognise the end of the cell.
    if (inCell_ && name != "c")
      ++depthInCell_;
  }

  void EndElement(std::string_view name) override {
    if (!inSheetData_)
      return;
    if (name == "sheetData") {
      inSheetData_ = false;
      return;
    }
    if (name == "c" && inCell_ && depthInCell_ == 0) {
      EndCell();
      return;
    }
    if (!inCell_)
      return;
    --depthInCell_;
    if (name == "v") {
      inValue_ = false;
    } else if (name == "is") {
      inInline_ = false;
    } else if (name == "rPh") {
      if (phoneticDepth_ > 0)
        --phoneticDepth_;
    } else if (name == "t") {
      inInlineText_ = false;
    }
  }

  void Text(std::string_view text) override {
    if (inValue_) {
      value_.append(text);
    } else if (inInlineText_) {
      inlineText_.append(text);
    }
  }

 private:
  void StartRow(const char** attributes) {
    const char* r = FindAttribute(attributes, "r");
    if (r != nullptr) {
      const auto row = ParseRowNumber(r);
      if (!row)
        throw WorkbookError("část " + part_ + " má chybné číslo řádku " + QuoteForMessage(r));
      row_ = *row;
    } else {
      // Rows count from 0: a first row without r gets 0, and one after row 4 gets 5. rowSeen_
      // tells the start of the sheet from a real row 0.
      row_ = rowSeen_ ? row_ + 1 : 0;
    }
    rowSeen_ = true;
    nextColumn_ = 0;
    if (IsTrue(FindAttribute(attributes, "hidden")))
      facts.AddHiddenRows(row_, 1);
  }

  void AddMergedRange(const char* ref) {
    // A fact, not a value: a reference that makes no sense is passed over.
    if (ref == nullptr)
      return;
    const auto range = ParseCellRange(ref);
    if (!range)
      return;
    const auto& [first, last] = *range;
    // Both ends are inclusive, hence the added 1: rows 2 to 4 give 4 - 2 + 1 = 3 rows.
    facts.AddMergedRange(first.row, first.column, last.row - first.row + 1,
                         last.column - first.column + 1);
  }

  void StartCell(const char** attributes) {
    if (inCell_)
      throw WorkbookError("část " + part_ + " vnořuje buňku do buňky");
    // One pass over the attributes: this runs for every cell of the sheet.
    const char* r = nullptr;
    const char* t = nullptr;
    const char* s = nullptr;
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
      const std::string_view name = LocalName(attributes[i]);
      if (name == "r") {
        r = attributes[i + 1];
      } else if (name == "t") {
        t = attributes[i + 1];
      } else if (name == "s") {
        s = attributes[i + 1];
      }
    }
    if (r != nullptr) {
      const auto reference = ParseCellReference(r);
      if (!reference)
        throw WorkbookError("část " + part_ + " má chybný odkaz na buňku " + QuoteForMessage(r));
      // The cell's own reference wins over the enclosing row but leaves row_ alone, which later
      // cells without r still use.
      cellRow_ = reference->row;
      cellColumn_ = reference->column;
    } else {
      cellRow_ = row_;
      cellColumn_ = nextColumn_;
    }
    // After a cell at column 2, a cell without r lands in column 3, even if columns were skipped
    // earlier.
    nextColumn_ = cellColumn_ + 1;
    type_ = ParseCellType(t);
    unsigned style = 0;
    if (s != nullptr) {
      const std::string_view view(s);
      // A missing or unreadable s leaves style at 0, so the cell takes the first cell format.
      std::from_chars(view.data(), view.data() + view.size(), style);
    }
    isDate_ = styles_.IsDateStyle(style);
    inCell_ = true;
    depthInCell_ = 0;
    phoneticDepth_ = 0;
    hasValueElement_ = false;
    hasFormula_ = false;
    value_.clear();
    inlineText_.clear();
  }

  void EndCell() {
    inCell_ = false;
    inValue_ = inInline_ = inInlineText_ = false;
    // This check has to come before CellText, which moves the buffers out and could make a stored
    // value look empty.
    if (hasFormula_ && FormulaHasNoValue())
      facts.AddFormulasWithoutValue(cellRow_, 1, cellColumn_, 1);
    cells.Set(cellRow_, cellColumn_, CellText());
  }

  // A writer that computes nothing (a script, a converter) leaves a formula without <v> or with an
  // empty one (openpyxl); only a text result can be the empty text.
  bool FormulaHasNoValue() const {
    if (type_ == CellType::kInlineString)
      return inlineText_.empty() && value_.empty();
    if (type_ == CellType::kFormulaString)
      return !hasValueElement_;
    return value_.empty();
  }

  [[noreturn]] void Damaged(const std::string& what) const {
    throw WorkbookError("část " + part_ + " má v buňce " +
                        FormatCellReference(cellRow_, cellColumn_) + " " + what);
  }

  // Call it once per cell: several branches move the buffers out, and StartCell clears them before
  // they are filled again.
  std::string CellText() {
    switch (type_) {
      case CellType::kSharedString:
        return SharedString();
      case CellType::kInlineString:
        // Some writers put an inline string's text into <v>.
        return DecodeXlsxEscapes(inlineText_.empty() ? std::move(value_) : std::move(inlineText_));
      case CellType::kFormulaString:
        return DecodeXlsxEscapes(std::move(value_));
      case CellType::kError:
        return std::move(value_);
      case CellType::kBoolean:
        if (value_.empty())
          return {};
        // Anything other than 0 or false counts as true, unexpected words included.
        return BooleanCellText(value_ != "0" && value_ != "false");
      case CellType::kIsoDate: {
        if (value_.empty())
          return {};
        std::string text;
        if (!IsoDateCellText(value_, text))
          Damaged("chybné datum " + QuoteForMessage(value_));
        return text;
      }
      case CellType::kNumber:
        break;
    }
    if (value_.empty())
      return {};
    return NumberText();
  }

  std::string NumberText() {
    std::string text;
    // A plain number is passed on as its literal text, while a date needs the numeric value, so
    // only dates are parsed here.
    if (!isDate_) {
      if (!NumberLiteralCellText(value_, text))
        Damaged("chybné číslo " + QuoteForMessage(value_));
      return text;
    }
    double number = 0;
    const char* begin = value_.data();
    const char* end = begin + value_.size();
    // from_chars takes no leading plus sign, so it is skipped: +45000 is read as 45000.
    if (begin != end && *begin == '+')
      ++begin;
    const auto result = std::from_chars(begin, end, number);
    // The whole text must be used up: 12abc yields 12 but stops early and is rejected.
    if (result.ec != std::errc() || result.ptr != end)
      Damaged("chybné číslo " + QuoteForMessage(value_));
    return DateSerialCellText(number, dateSystem1904_);
  }

  std::string SharedString() {
    // An empty value returns before the table is looked at, so a workbook without shared strings
    // fails only when a cell really points into them.
    if (value_.empty())
      return {};
    if (!sharedStrings_.present) {
      throw WorkbookError("chybí tabulka sdílených řetězců: buňka " +
                          FormatCellReference(cellRow_, cellColumn_) + " části " + part_ +
                          " na ni odkazuje, ale sešit ji nemá");
    }
    std::size_t index = 0;
    // Indexes count from 0: with 3 strings, 2 is the last valid one and 3 is damage. A minus sign
    // or an overflow already fails in from_chars.
    const auto result = std::from_chars(value_.data(), value_.data() + value_.size(), index);
    if (result.ec != std::errc() || result.ptr != value_.data() + value_.size() ||
        index >= sharedStrings_.strings.size()) {
      Damaged("odkaz na sdílený řetězec " + QuoteForMessage(value_) +
              " mimo tabulku sdílených řetězců (" + std::to_string(sharedStrings_.strings.size()) +
              " řetězců)");
    }
    return sharedStrings_.strings[index];
  }

  const XlsxSharedStringTable& sharedStrings_;
  const XlsxStyles& styles_;
  const bool dateSystem1904_;
  const std::string part_;

  bool inSheetData_ = false;
  bool rowSeen_ = false;
  std::uint32_t row_ = 0;
  std::uint32_t nextColumn_ = 0;

  bool inCell_ = false;
  int depthInCell_ = 0;
  int phoneticDepth_ = 0;
  bool inValue_ = false;
  bool inInline_ = false;
  bool inInlineText_ = false;
  bool hasValueElement_ = false;
  bool hasFormula_ = false;
  std::uint32_t cellRow_ = 0;
  std::uint32_t cellColumn_ = 0;
  CellType type_ = CellType::kNumber;
  bool isDate_ = false;
  std::string value_;
  std::string inlineText_;
};

}  // namespace

ReadResult ReadXlsxSheet(ZipArchive& archive, const std::string& part,
                         const XlsxSharedStringTable& sharedStrings, const XlsxStyles& styles,
                         bool dateSystem1904) {
  SheetHandler handler(sharedStrings, styles, dateSystem1904, part);
  ParseXmlPart(handler, archive, part);
  ReadResult result;
  // TakeBlock comes first because the facts are handed over with the row and column counts of the
  // finished block.
  result.cells = handler.cells.TakeBlock();
  handler.facts.MoveInto(result.facts, result.cells.size(), result.cells.front().size());
  return result;
}

}  // namespace trasor
