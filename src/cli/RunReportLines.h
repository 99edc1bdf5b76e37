#pragma once

#include <string>
#include <vector>

#include "app/PlanRun.h"
#include "app/RowNoteText.h"
#include "cli/ExitStatus.h"
#include "cli/ParameterHint.h"
#include "cli/WorkbookReport.h"

namespace trasor::cli {

// A batch run and a day run end the same ways and word their messages alike; both kinds of run
// carry the import's kind, messages, notes, error and parameters under the same names.
template <class Run>
int ExitStatusOf(const Run& run) {
  if (run.WorkbookUnreadable())
    return kExitUnreadableWorkbook;
  if (run.EndedByError())
    return kExitError;
  if (run.RowsRefused())
    return kExitRefusedRows;
  return kExitOk;
}

// The import's message, the batch check's notes on what it read, then the rest in order; a note
// the chain wrote itself is the program's own.
template <class Run>
std::vector<ReportLine> MessagesOf(const Run& run, const std::vector<std::string>& ownAfterwards,
                                   bool quiet) {
  std::vector<ReportLine> lines;
  for (std::size_t i = 0; i < run.messages.size(); ++i) {
    const std::string& message = run.messages[i];
    lines.push_back(
        {IsChainNote(message) ? ReportLine::Kind::Own : ReportLine::Kind::Window, message});
    // Under --quiet the lines go nowhere: a hundred thousand notes are not worded for that.
    if (i == 0 && !quiet) {
      for (const RowNote& note : run.notes)
        lines.push_back({ReportLine::Kind::Note, NoteLine(note)});
    }
  }
  if (run.WorkbookUnreadable() && run.error)
    lines.push_back({ReportLine::Kind::OwnNamingBook, *run.error});
  if (run.EndedByError()) {
    if (const auto hint = ParameterHint(run.params))
      lines.push_back({ReportLine::Kind::Own, *hint});
  }
  for (const std::string& own : ownAfterwards)
    lines.push_back({ReportLine::Kind::Own, own});
  return lines;
}

}  // namespace trasor::cli
