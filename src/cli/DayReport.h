#pragma once

#include "cli/CliOptions.h"
#include "cli/WorkbookReport.h"

namespace trasor::cli {

// A day run of one workbook: the split into tours, then the tours view, the day document
// (--format json) and the tours folder (--tours-dir), or with --tour K that tour planned as a
// batch for the chosen view. --tour beyond the day's tours is a usage error (exit status 2).
// Never throws.
WorkbookReport PlanDay(const CliOptions& options, const WorkbookInput& input, DocumentLayout layout,
                       const ProgressHook& progress);

}  // namespace trasor::cli
