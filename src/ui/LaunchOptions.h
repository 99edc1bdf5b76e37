#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace trasor {

// How trasor was started: `trasor [PATH]` puts PATH in the path field. The screenshot mode that
// makes the README's picture is not advertised: `--screenshot OUT.png` shows the window, runs
// the import with `--import` and the route with `--route`, saves the window and exits.
struct LaunchOptions {
  QString path;
  QString screenshot;
  bool import = false;
  bool route = false;
};

// The arguments after the program name; nullopt, with `error` set, for an argument it does not
// know.
std::optional<LaunchOptions> ParseLaunchOptions(const QStringList& arguments, QString& error);

}  // namespace trasor
