#pragma once

#include "ui/LaunchOptions.h"

namespace trasor {

class TForm1;

// What `trasor WORKBOOK` (and the desktop file's %f) asks of the shown window: WORKBOOK is
// imported as "Import z xls" would import it, once the event loop runs, so its message boxes
// stand over the window. The path is made absolute first, so the recent list and the next start
// find it from any folder.
void OpenAtStart(TForm1& window, const LaunchOptions& options);

}  // namespace trasor
