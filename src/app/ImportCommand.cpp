#include "app/ImportCommand.h"

#include <algorithm>
#include <utility>

#include "planner/CheckBatch.h"
#include "planner/Messages.h"
#include "workbook/ReadWorkbook.h"
#include "workbook/WorkbookError.h"

namespace trasor {

CellTable GridOfBlock(CellTable block) {
  std::size_t width = 0;
  for (const auto& row : block)
    width = std::max(width, row.size());
  for (auto& row : block)
    row.resize(width);
  block.emplace_back(width);
  block.emplace_back(width);
  return block;
}

namespace {

ImportOutcome Refused(const WorkbookError& error) {
  ImportOutcome outcome;
  outcome.kind = ImportOutcome::Kind::Failed;
  outcome.message = messages::kImportFailed;
  outcome.reason = error.what();
  return outcome;
}

ImportOutcome Load(TPlanner& planner, ReadResult read) {
  ImportOutcome outcome;
  outcome.grid = GridOfBlock(std::move(read.cells));
  if (planner.LoadBatch(outcome.grid)) {
    outcome.kind = ImportOutcome::Kind::Imported;
    outcome.message = messages::kImportOk;
  } else {
    outcome.kind = ImportOutcome::Kind::Warning;
    outcome.message = messages::kImportWarning;
  }
  outcome.notes = CheckBatch(outcome.grid, read.facts);
  return outcome;
}

}  // namespace

ImportOutcome RunImport(TPlanner& planner, const std::string& path, const ReadOptions& options) {
  ReadResult read;
  try {
    read = ReadWorkbookWithFacts(path, options);
  } catch (const WorkbookError& error) {
    return Refused(error);
  }
  return Load(planner, std::move(read));
}

ImportOutcome RunImportBytes(TPlanner& planner, std::string_view bytes,
                             const ReadOptions& options) {
  ReadResult read;
  try {
    read = ReadWorkbookBytesWithFacts(bytes, options);
  } catch (const WorkbookError& error) {
    return Refused(error);
  }
  return Load(planner, std::move(read));
}

ImportOutcome RunImportTable(TPlanner& planner, const CellTable& block) {
  ReadResult read;
  read.cells = block;
  return Load(planner, std::move(read));
}

}  // namespace trasor
