#include "workbook/OdsReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/CompilerWorkarounds.h"
#include "workbook/CellText.h"
#include "workbook/SheetCells.h"
#include "workbook/SheetFacts.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XmlStreamParser.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

const std::string kContentPart = "content.xml";
const std::string kManifestPart = "META-INF/manifest.xml";
const std::string kSettingsPart = "settings.xml";
constexpr std::uint64_t kMaxRepeat = std::uint64_t{1} << 32;
constexpr std::size_t kMaxSheetNameBytes = 4096;

// A repeat or span count; 1 when absent or no positive number.
std::uint64_t ParseRepeat(const char* text) {
  if (text == nullptr)
    return 1;
  const std::string_view view(text);
  std::uint64_t count = 0;
  const auto result = std::from_chars(view.data(), view.data() + view.size(), count);
  if (result.ec != std::errc() || count == 0)
    return 1;
  return std::min(count, kMaxRepeat);
}

std::uint64_t RepeatCount(const char** attributes, std::string_view name) {
  return ParseRepeat(FindAttribute(attributes, name));
}

bool AttributeIs(const char** attributes, std::string_view name, std::string_view value) {
  const char* text = FindAttribute(attributes, name);
  return text != nullptr && std::string_view(text) == value;
}

// One cell with a value, repeated across `count` columns.
struct RowCell {
  std::uint64_t column;
  std::uint64_t count;
  std::string text;
};

// A row with values as the file gives it, repeated down `repeat` rows: its cells are
// cells[firstCell, firstCell + cellCount) of the content. Rows are built into the table only
// once the whole part has been read.
struct CountedRow {
  std::uint64_t row;
  std::uint64_t repeat;
  std::size_t firstCell;
  std::size_t cellCount;
};

class ContentHandler : public XmlHandler {
 public:
  std::vector<std::string> sheetNames;
  bool firstSheetHidden = false;
  std::vector<CountedRow> rows;
  std::vector<RowCell> cells;  // of all rows, in file order
  SheetFacts facts;

  // 1-based extent of the rows with values; 0 while there are none.
  std::uint64_t LastRow() const { return lastRow_; }
  std::uint64_t LastColumn() const { return lastColumn_; }

  void StartElement(std::string_view name, const char** attributes) override {
    if (name == "table" && tableNesting_++ == 0) {
      StartSheet(attributes);
      return;
    }
    if (!inFirstTable_) {
      if (tableNesting_ == 0)
        StartOutsideTables(name, attributes);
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
      StartCell(name, attributes);
    } else if (name == "table" || name == "shapes" || name == "named-expressions") {
      ignoredDepth_ = 1;
    }
  }

  void EndElement(std::string_view name) override {
    if (name == "table" && tableNesting_ > 0 && --tableNesting_ == 0) {
      inFirstTable_ = false;
      return;
    }
    if (!inFirstTable_) {
      if (name == "style")
        inTableStyle_ = false;
      return;
    }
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
    if (name == "table-row" && inRow_)
      EndRow();
  }

  void Text(std::string_view text) override {
    if (inCell_ && paragraphDepth_ > 0 && annotationDepth_ == 0)
      Append(text);
  }

 private:
  void StartSheet(const char** attributes) {
    const char* sheetName = FindAttribute(attributes, "name");
    std::string text = sheetName != nullptr ? sheetName : "";
    if (text.size() > kMaxSheetNameBytes) {
      std::size_t cut = kMaxSheetNameBytes;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
      text.resize(cut);
    }
    if (sheetNames.size() < workbook_limits::kMaxFactEntries)
      sheetNames.push_back(std::move(text));
    if (sheetNames.size() != 1)
      return;
    inFirstTable_ = true;
    const char* style = FindAttribute(attributes, "style-name");
    firstSheetHidden = style != nullptr && hiddenTableStyles_.count(style) > 0;
  }

  // A table is hidden by its automatic style: <style:style style:family="table"> with
  // <style:table-properties table:display="false"/>.
  void StartOutsideTables(std::string_view name, const char** attributes) {
    if (name == "style") {
      inTableStyle_ = AttributeIs(attributes, "family", "table");
      const char* styleName = FindAttribute(attributes, "name");
      tableStyle_ = inTableStyle_ && styleName != nullptr ? styleName : "";
    } else if (name == "table-properties" && inTableStyle_ &&
               AttributeIs(attributes, "display", "false") &&
               hiddenTableStyles_.size() < workbook_limits::kMaxFactEntries) {
      hiddenTableStyles_.insert(tableStyle_);
    }
  }

  void Append(std::string_view text) {
    if (paragraphs_.size() + text.size() > workbook_limits::kMaxOdsCellTextBytes) {
      throw WorkbookError("list je příliš velký: buňka v content.xml obsahuje přes 1 MiB textu");
    }
    TRASOR_GCC12_FALSE_RESTRICT_BEGIN
    paragraphs_.append(text);
    TRASOR_GCC12_FALSE_RESTRICT_END
  }

  void StartRow(const char** attributes) {
    inRow_ = true;
    rowRepeat_ = RepeatCount(attributes, "number-rows-repeated");
    column_ = 0;
    rowFirstCell_ = cells.size();
    const char* visibility = FindAttribute(attributes, "visibility");
    if (visibility != nullptr &&
        (std::string_view(visibility) == "collapse" || std::string_view(visibility) == "filter")) {
      facts.AddHiddenRows(row_, rowRepeat_);
    }
  }

  // Counts the row's cells against the limits as if it were built, and keeps it for later.
  void EndRow() {
    inRow_ = false;
    if (cells.size() > rowFirstCell_) {
      if (row_ + rowRepeat_ > workbook_limits::kMaxRows)
        throw WorkbookError("list je příliš velký: buňka leží za řádkem 1048576");
      std::uint64_t rowTextBytes = 0;
      for (std::size_t i = rowFirstCell_; i < cells.size(); ++i) {
        lastColumn_ = std::max(lastColumn_, cells[i].column + cells[i].count);
        rowTextBytes += cells[i].count * cells[i].text.size();
      }
      lastRow_ = row_ + rowRepeat_;
      textBytes_ += rowRepeat_ * rowTextBytes;
      SheetCells::CheckLimits(lastRow_, lastColumn_, textBytes_);
      rows.push_back({row_, rowRepeat_, rowFirstCell_, cells.size() - rowFirstCell_});
    }
    row_ = std::min(row_ + rowRepeat_, kMaxRepeat);
  }

  // The attributes of a cell that the reader uses, found in one pass: this runs for every cell.
  // The first of a local name counts (office:value-type before calcext:value-type).
  struct CellAttributes {
    const char* columnsRepeated = nullptr;
    const char* rowsSpanned = nullptr;
    const char* columnsSpanned = nullptr;
    const char* valueType = nullptr;
    const char* value = nullptr;
    const char* dateValue = nullptr;
    const char* timeValue = nullptr;
    const char* booleanValue = nullptr;
    const char* formula = nullptr;
  };

  static CellAttributes FindCellAttributes(const char** attributes) {
    CellAttributes found;
    const auto take = [](const char*& slot, const char* value) {
      if (slot == nullptr)
        slot = value;
    };
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
      const std::string_view name = LocalName(attributes[i]);
      const char* value = attributes[i + 1];
      if (name == "number-columns-repeated") {
        take(found.columnsRepeated, value);
      } else if (name == "number-rows-spanned") {
        take(found.rowsSpanned, value);
      } else if (name == "number-columns-spanned") {
        take(found.columnsSpanned, value);
      } else if (name == "value-type") {
        take(found.valueType, value);
      } else if (name == "value") {
        take(found.value, value);
      } else if (name == "date-value") {
        take(found.dateValue, value);
      } else if (name == "time-value") {
        take(found.timeValue, value);
      } else if (name == "boolean-value") {
        take(found.booleanValue, value);
      } else if (name == "formula") {
        take(found.formula, value);
      }
    }
    return found;
  }

  void StartCell(std::string_view name, const char** attributes) {
    inCell_ = true;
    cellDepth_ = 0;
    paragraphDepth_ = 0;
    annotationDepth_ = 0;
    paragraphCount_ = 0;
    paragraphs_.clear();
    const CellAttributes cell = FindCellAttributes(attributes);
    columnRepeat_ = ParseRepeat(cell.columnsRepeated);
    valueText_.clear();
    hasValue_ = false;
    if (name == "table-cell" && (cell.rowsSpanned != nullptr || cell.columnsSpanned != nullptr)) {
      // A repeated cell repeats its merge down the repeated rows; across, the first one counts.
      facts.AddMergedRange(row_, column_, ParseRepeat(cell.rowsSpanned),
                           ParseRepeat(cell.columnsSpanned), rowRepeat_);
    }
    if (cell.valueType == nullptr) {
      // A formula that its writer never computed keeps no value of any type.
      if (cell.formula != nullptr)
        facts.AddFormulasWithoutValue(row_, rowRepeat_, column_, columnRepeat_);
      return;
    }
    const std::string_view t(cell.valueType);
    if (t == "float" || t == "percentage" || t == "currency") {
      hasValue_ = NumberValue(cell.value);
    } else if (t == "date") {
      hasValue_ = cell.dateValue != nullptr && IsoDateCellText(cell.dateValue, valueText_);
    } else if (t == "time") {
      hasValue_ = cell.timeValue != nullptr && IsoDurationCellText(cell.timeValue, valueText_);
    } else if (t == "boolean") {
      if (cell.booleanValue != nullptr) {
        valueText_ = BooleanCellText(std::string_view(cell.booleanValue) == "true");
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
      if (count > workbook_limits::kMaxOdsCellTextBytes)
        Append(std::string(workbook_limits::kMaxOdsCellTextBytes + 1, ' '));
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
      if (column_ + columnRepeat_ > workbook_limits::kMaxColumns)
        throw WorkbookError("list je příliš velký: buňka leží za sloupcem 16384");
      cells.push_back({column_, columnRepeat_, std::move(text)});
    }
    column_ = std::min(column_ + columnRepeat_, kMaxRepeat);
  }

  int tableNesting_ = 0;
  bool inFirstTable_ = false;
  int ignoredDepth_ = 0;
  bool inTableStyle_ = false;
  std::string tableStyle_;
  std::set<std::string> hiddenTableStyles_;

  bool inRow_ = false;
  std::uint64_t row_ = 0;
  std::uint64_t rowRepeat_ = 1;
  std::uint64_t column_ = 0;
  std::size_t rowFirstCell_ = 0;
  std::uint64_t lastRow_ = 0;     // 1-based extent of the rows with values so far
  std::uint64_t lastColumn_ = 0;  // 1-based
  std::uint64_t textBytes_ = 0;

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

// Whether META-INF/manifest.xml gives content.xml encryption data: the package was saved with a
// password, and content.xml holds no XML until it is decrypted.
class ManifestHandler : public XmlHandler {
 public:
  bool contentEncrypted = false;

  void StartElement(std::string_view name, const char** attributes) override {
    if (name == "file-entry") {
      const char* path = FindAttribute(attributes, "full-path");
      inContentEntry_ = path != nullptr && std::string_view(path) == kContentPart;
    } else if (name == "encryption-data" && inContentEntry_) {
      contentEncrypted = true;
    }
  }
  void EndElement(std::string_view name) override {
    if (name == "file-entry")
      inContentEntry_ = false;
  }
  void Text(std::string_view) override {}

 private:
  bool inContentEntry_ = false;
};

// The table the spreadsheet opens on: the first config item "ActiveTable" of settings.xml.
class SettingsHandler : public XmlHandler {
 public:
  struct Found {};  // thrown to end the parse once the item has been read

  std::string activeTable;

  void StartElement(std::string_view name, const char** attributes) override {
    inActiveTable_ = name == "config-item" && AttributeIs(attributes, "name", "ActiveTable");
  }
  void EndElement(std::string_view) override {
    if (inActiveTable_)
      throw Found{};
  }
  void Text(std::string_view text) override {
    if (inActiveTable_ && activeTable.size() + text.size() <= kMaxSheetNameBytes)
      activeTable.append(text);
  }

 private:
  bool inActiveTable_ = false;
};

void RefuseEncrypted(ZipArchive& archive) {
  if (!archive.Contains(kManifestPart))
    return;
  ManifestHandler manifest;
  ParseXmlPart(manifest, archive, kManifestPart);
  if (manifest.contentEncrypted) {
    throw WorkbookError(
        "sešit .ods je zašifrovaný (chráněný heslem); uložte ho bez hesla a načtěte znovu");
  }
}

// Settings only tell where the spreadsheet opens: a file without them, or with damaged ones,
// still gives its table.
std::string ActiveTable(ZipArchive& archive) {
  if (!archive.Contains(kSettingsPart))
    return {};
  SettingsHandler settings;
  try {
    ParseXmlPart(settings, archive, kSettingsPart);
  } catch (const SettingsHandler::Found&) {
    return settings.activeTable;
  } catch (const WorkbookError&) {
  }
  return {};
}

// The block from A1 to the last cell with a value. A row that the file repeats is built once and
// held once by the table for all its repeats, as is each run of rows without values between
// them: a row repeated a million times costs one row. The counts were checked against the
// limits as the rows were read.
CellTable BlockOf(ContentHandler& content) {
  const auto lastRow = static_cast<std::uint32_t>(content.LastRow());
  const auto lastColumn = static_cast<std::uint32_t>(content.LastColumn());
  SheetCells::CheckBlockExtent(lastRow, lastColumn);
  CellTable block;
  std::uint64_t nextRow = 0;
  for (const CountedRow& counted : content.rows) {
    if (counted.row > nextRow)
      block.AppendRepeated(CellRow(lastColumn), static_cast<std::size_t>(counted.row - nextRow));
    CellRow cells(lastColumn);
    for (std::size_t i = counted.firstCell; i < counted.firstCell + counted.cellCount; ++i) {
      RowCell& cell = content.cells[i];
      const auto first = cells.begin() + static_cast<std::ptrdiff_t>(cell.column);
      if (cell.count == 1)
        *first = std::move(cell.text);
      else
        std::fill(first, first + static_cast<std::ptrdiff_t>(cell.count), cell.text);
    }
    block.AppendRepeated(std::move(cells), static_cast<std::size_t>(counted.repeat));
    nextRow = counted.row + counted.repeat;
  }
  std::vector<CountedRow>().swap(content.rows);
  std::vector<RowCell>().swap(content.cells);
  return block;
}

}  // namespace

ReadResult ReadOds(ZipArchive& archive) {
  if (!archive.Contains(kContentPart))
    throw WorkbookError("v balíku .ods chybí content.xml");
  RefuseEncrypted(archive);
  ContentHandler handler;
  ParseXmlPart(handler, archive, kContentPart);
  if (handler.sheetNames.empty())
    throw WorkbookError("sešit .ods nemá žádný list");

  ReadResult result;
  result.cells = BlockOf(handler);
  handler.facts.MoveInto(result.facts, result.cells.size(), result.cells.front().size());
  result.facts.sheetNames = std::move(handler.sheetNames);
  result.facts.sheetReadHidden = handler.firstSheetHidden;
  const std::string active = ActiveTable(archive);
  result.facts.anotherSheetActive = !active.empty() && active != result.facts.sheetNames.front();
  return result;
}

ReadResult ReadOdsBytes(std::string_view bytes) {
  ZipArchive archive(bytes);
  return ReadOds(archive);
}

}  // namespace trasor
