#include "workbook/OdsReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CompilerWorkarounds.h"
#include "workbook/CellText.h"
#include "workbook/SheetCells.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XmlStreamParser.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

const std::string kContentPart = "content.xml";
// A spreadsheet cell holds far less; beyond this the file is taken as hostile.
constexpr std::size_t kMaxCellTextBytes = 1u << 20;
constexpr std::uint64_t kMaxRepeat = std::uint64_t{1} << 32;

std::uint64_t RepeatCount(const char** attributes, std::string_view name) {
  const char* text = FindAttribute(attributes, name);
  if (text == nullptr)
    return 1;
  const std::string_view view(text);
  std::uint64_t count = 0;
  const auto result = std::from_chars(view.data(), view.data() + view.size(), count);
  if (result.ec != std::errc() || count == 0)
    return 1;
  return std::min(count, kMaxRepeat);
}

// One cell of the current row, kept until the row ends because a row may be repeated.
struct RowCell {
  std::uint64_t column;
  std::uint64_t count;
  std::string text;
};

class ContentHandler : public XmlHandler {
 public:
  SheetCells cells;
  bool tableFound = false;

  void StartElement(std::string_view name, const char** attributes) override {
    if (tableDone_)
      return;
    if (!inTable_) {
      if (name == "table") {
        inTable_ = true;
        tableFound = true;
      }
      return;
    }
    if (ignoredDepth_ > 0) {
      ++ignoredDepth_;
      return;
    }
    if (inCell_) {
      StartInCell(name, attributes);
      return;
    }
    if (name == "table-row") {
      StartRow(attributes);
    } else if ((name == "table-cell" || name == "covered-table-cell") && inRow_) {
      StartCell(attributes);
    } else if (name == "table" || name == "shapes" || name == "named-expressions") {
      ignoredDepth_ = 1;
    }
  }

  void EndElement(std::string_view name) override {
    if (tableDone_ || !inTable_)
      return;
    if (ignoredDepth_ > 0) {
      --ignoredDepth_;
      return;
    }
    if (inCell_) {
      if (cellDepth_ == 0) {
        EndCell();
      } else {
        EndInCell(name);
      }
      return;
    }
    if (name == "table-row" && inRow_) {
      EndRow();
    } else if (name == "table") {
      inTable_ = false;
      tableDone_ = true;
    }
  }

  void Text(std::string_view text) override {
    if (inCell_ && paragraphDepth_ > 0 && annotationDepth_ == 0)
      Append(text);
  }

 private:
  void Append(std::string_view text) {
    if (paragraphs_.size() + text.size() > kMaxCellTextBytes) {
      throw WorkbookError("the worksheet is too large: a cell of content.xml holds over 1 MiB");
    }
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    paragraphs_.append(text);
    TRASOR_GCC12_FALSE_RESTRICT_END
  }

  void StartRow(const char** attributes) {
    inRow_ = true;
    rowRepeat_ = RepeatCount(attributes, "number-rows-repeated");
    column_ = 0;
    rowCells_.clear();
  }

  void EndRow() {
    inRow_ = false;
    if (!rowCells_.empty()) {
      if (row_ + rowRepeat_ > workbook_limits::kMaxRows) {
        throw WorkbookError("the worksheet is too large: a cell lies beyond row 1048576");
      }
      for (std::uint64_t k = 0; k < rowRepeat_; ++k) {
        const auto row = static_cast<std::uint32_t>(row_ + k);
        for (const RowCell& cell : rowCells_) {
          cells.SetRepeated(row, static_cast<std::uint32_t>(cell.column),
                            static_cast<std::uint32_t>(cell.count), cell.text);
        }
      }
    }
    row_ = std::min(row_ + rowRepeat_, kMaxRepeat);
  }

  void StartCell(const char** attributes) {
    inCell_ = true;
    cellDepth_ = 0;
    paragraphDepth_ = 0;
    annotationDepth_ = 0;
    paragraphCount_ = 0;
    paragraphs_.clear();
    columnRepeat_ = RepeatCount(attributes, "number-columns-repeated");
    valueText_.clear();
    hasValue_ = false;
    const char* type = FindAttribute(attributes, "value-type");
    if (type == nullptr)
      return;
    const std::string_view t(type);
    if (t == "float" || t == "percentage" || t == "currency") {
      hasValue_ = NumberValue(FindAttribute(attributes, "value"));
    } else if (t == "date") {
      const char* value = FindAttribute(attributes, "date-value");
      hasValue_ = value != nullptr && IsoDateCellText(value, valueText_);
    } else if (t == "time") {
      const char* value = FindAttribute(attributes, "time-value");
      hasValue_ = value != nullptr && IsoDurationCellText(value, valueText_);
    } else if (t == "boolean") {
      const char* value = FindAttribute(attributes, "boolean-value");
      if (value != nullptr) {
        valueText_ = BooleanCellText(std::string_view(value) == "true");
        hasValue_ = true;
      }
    }
  }

  bool NumberValue(const char* value) {
    return value != nullptr && NumberLiteralCellText(value, valueText_);
  }

  void StartInCell(std::string_view name, const char** attributes) {
    ++cellDepth_;
    if (name == "annotation") {
      ++annotationDepth_;
      return;
    }
    if (annotationDepth_ > 0)
      return;
    if (name == "p" || name == "h") {
      if (paragraphDepth_ == 0 && paragraphCount_++ > 0)
        Append("\n");
      ++paragraphDepth_;
    } else if (paragraphDepth_ == 0) {
      return;
    } else if (name == "s") {
      const std::uint64_t count = RepeatCount(attributes, "c");
      if (count > kMaxCellTextBytes)
        Append(std::string(kMaxCellTextBytes + 1, ' '));
      Append(std::string(static_cast<std::size_t>(count), ' '));
    } else if (name == "tab") {
      Append("\t");
    } else if (name == "line-break") {
      Append("\n");
    }
  }

  void EndInCell(std::string_view name) {
    --cellDepth_;
    if (name == "annotation") {
      if (annotationDepth_ > 0)
        --annotationDepth_;
    } else if ((name == "p" || name == "h") && annotationDepth_ == 0 && paragraphDepth_ > 0) {
      --paragraphDepth_;
    }
  }

  void EndCell() {
    inCell_ = false;
    std::string text = hasValue_ ? std::move(valueText_) : std::move(paragraphs_);
    if (!text.empty()) {
      if (column_ + columnRepeat_ > workbook_limits::kMaxColumns) {
        throw WorkbookError("the worksheet is too large: a cell lies beyond column 16384");
      }
      rowCells_.push_back({column_, columnRepeat_, std::move(text)});
    }
    column_ = std::min(column_ + columnRepeat_, kMaxRepeat);
  }

  bool inTable_ = false;
  bool tableDone_ = false;
  int ignoredDepth_ = 0;

  bool inRow_ = false;
  std::uint64_t row_ = 0;
  std::uint64_t rowRepeat_ = 1;
  std::uint64_t column_ = 0;
  std::vector<RowCell> rowCells_;

  bool inCell_ = false;
  int cellDepth_ = 0;
  int paragraphDepth_ = 0;
  int annotationDepth_ = 0;
  int paragraphCount_ = 0;
  std::uint64_t columnRepeat_ = 1;
  bool hasValue_ = false;
  std::string valueText_;
  std::string paragraphs_;
};

}  // namespace

CellTable ReadOds(ZipArchive& archive) {
  if (!archive.Contains(kContentPart))
    throw WorkbookError("the .ods package has no content.xml");
  ContentHandler handler;
  XmlStreamParser parser(handler, kContentPart);
  archive.Stream(kContentPart, [&parser](std::string_view chunk) { parser.Feed(chunk); });
  parser.Finish();
  if (!handler.tableFound)
    throw WorkbookError("the .ods spreadsheet has no sheet");
  return handler.cells.TakeBlock();
}

CellTable ReadOdsBytes(std::string_view bytes) {
  ZipArchive archive(bytes);
  return ReadOds(archive);
}

}  // namespace trasor
