#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace trasor {

// The text of "Nápověda → O programu": the program and its version, the build date, and the
// libraries with their versions and licences (rich text).
QString AboutText();

// The About box over `parent`, ready to open; it deletes itself when closed.
QMessageBox* MakeAboutBox(QWidget* parent);

}  // namespace trasor
