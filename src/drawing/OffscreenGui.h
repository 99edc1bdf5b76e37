#pragma once

namespace trasor {

// Pictures and printed pages are painted with Qt Gui, which needs an application object for its
// fonts. The window has one; a terminal program does not, and may run without a display. This
// makes sure one exists: when the process has no Qt application yet, it creates a
// QGuiApplication on the "offscreen" platform (unless QT_QPA_PLATFORM names another), which lives
// until the process ends. Call it from the main thread before painting; images and PDF pages may
// then be painted on any thread.
void EnsureGuiApplication();

}  // namespace trasor
