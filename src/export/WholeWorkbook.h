#pragma once

#include <xlsxwriter.h>

#include <functional>
#include <string>

namespace trasor {

// libxlsxwriter keeps each sheet in a working file until the workbook closes and never checks
// that writing those files succeeds: when their disk fills (a small /tmp most often), parts are
// cut at a buffer's end while the workbook still closes without an error. So a workbook is read
// back before it may replace a file, and written again with its working files beside the target
// when /tmp could not hold them.
enum class WorkingFiles { SystemTemporary, BesideTarget };

// A workbook to be written to `temporaryPath`, its working files where `where` says. Nullptr
// when the library has no memory.
lxw_workbook* NewWorkbook(const std::string& temporaryPath, WorkingFiles where);

// Whether the .xlsx at `file` holds every part whole: the zip opens and each part inflates to
// well-formed XML.
bool WorkbookPartsComplete(const std::string& file);

// Runs `write`, which makes the workbook at `temporaryPath` through NewWorkbook(…, where), closes
// it (throwing ExportError on what the library reports) and returns errno as the close left it;
// once more with the working files beside the target when the first workbook is not whole or
// the first attempt failed.
// Throws the ExportError for `path` when the second is not whole either: the reason of a full disk
// or a size limit where errno says one, else that the workbook was not written whole.
void WriteWorkbookWhole(const std::string& temporaryPath, const std::string& path,
                        const std::function<int(WorkingFiles where)>& write);

}  // namespace trasor
