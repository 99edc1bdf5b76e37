#pragma once

#include <QString>
#include <QStringList>

namespace trasor {

// How trasor was started. `trasor WORKBOOK` opens the window and imports WORKBOOK as "Import z xls"
// would. The screenshot mode makes the README's picture: `--screenshot OUT.png` shows the window,
// puts WORKBOOK in the path field, runs the import with `--import` and the route with `--route`,
// saves the window and exits.
struct LaunchOptions {
  QString path;
  QString screenshot;
  bool import = false;
  bool route = false;
};

// What the command line asks for: run the window, print the help or the version, or refuse.
struct LaunchRequest {
  enum class Kind { Run, Help, Version, Error };
  Kind kind = Kind::Run;
  LaunchOptions options;  // Run only
  QString text;           // Help: the help text; Version: the version line; Error: why, in Czech
};

// The arguments with the program name first, as main receives them. Needs no application object,
// so --help and --version answer without a display.
LaunchRequest ParseLaunchOptions(const QStringList& arguments);

// The synopsis that the help and a refusal begin with, "Použití: …", ending in a line break.
QString LaunchUsage();

// The help that --help prints: the synopsis, what the program does, every option and the argument.
QString LaunchHelpText();

}  // namespace trasor
