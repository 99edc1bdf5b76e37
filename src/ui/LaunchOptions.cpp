#include "ui/LaunchOptions.h"

namespace trasor {

std::optional<LaunchOptions> ParseLaunchOptions(const QStringList& arguments, QString& error) {
  LaunchOptions options;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--screenshot")) {
      if (i + 1 >= arguments.size()) {
        error = QStringLiteral("--screenshot needs the path of the PNG to write");
        return std::nullopt;
      }
      options.screenshot = arguments[++i];
    } else if (argument == QLatin1String("--import")) {
      options.import = true;
    } else if (argument == QLatin1String("--route")) {
      options.route = true;
    } else if (argument.startsWith(QLatin1String("--")) || !options.path.isEmpty()) {
      error = QStringLiteral("unknown argument: %1").arg(argument);
      return std::nullopt;
    } else {
      options.path = argument;
    }
  }
  return options;
}

}  // namespace trasor
