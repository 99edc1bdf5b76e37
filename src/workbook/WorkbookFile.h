#pragma once

#include <string>

namespace trasor {

// The bytes of the workbook file at `path`. Only a regular file is opened: a folder, a FIFO, a
// socket or a device is refused at once with a reason that says it is no file, before anything
// could block on it. The file is checked by name, opened without blocking and checked again on
// the open descriptor (a swap in between is caught), then read through that descriptor. Throws
// WorkbookError with the reason in Czech and without the path (the caller names the workbook).
std::string ReadWorkbookFile(const std::string& path);

}  // namespace trasor
