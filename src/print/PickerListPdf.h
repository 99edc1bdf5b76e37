#pragma once

#include <string>

#include "print/PickerListPrinter.h"

namespace trasor {

// The printed picker list as a PDF file on A4 portrait with 10 mm margins, for `--output
// picker.pdf`. Works without a display: it makes sure a Qt application exists
// (EnsureGuiApplication, so call it on the main thread), paints into memory and replaces the file
// atomically. Throws ExportError naming the path and the reason.
PrintedPickerList WritePickerListPdf(const std::string& path, const PickerSheet& sheet,
                                     const PickerPrintOptions& options = {});

// The same PDF as bytes.
std::string PickerListPdf(const PickerSheet& sheet, const PickerPrintOptions& options = {},
                          PrintedPickerList* printed = nullptr);

}  // namespace trasor
