/*
 * Turns the command line into a LaunchRequest and composes the usage and help texts. Qt's parser
 * first reads the arguments by the shared option table; what it rejects is worded by RefusalOf.
 * Help and version are answered next, and then the workbook and the combination of options are
 * checked. A request that passes every check keeps the kind Run. Nothing here prints or exits: the
 * caller acts on the kind it gets back.
 */
#include "ui/LaunchOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <vector>

#include "version/Version.h"

namespace trasor {
namespace {

struct OptionText {
  QStringList names;
  QString valueName;  // empty for a flag
  const char* description;
};

// One table for the parser and for the help, so the help lists exactly what is parsed.
const std::vector<OptionText>& Options() {
  // Built on the first call and kept. The order of the entries is their order in the help.
  static const std::vector<OptionText> kOptions = {
      {{QStringLiteral("h"), QStringLiteral("help")}, {}, "Vypíše tuto nápovědu a skončí."},
      // -V as trasor-cli has it; -v stays for those who learnt it first.
      {{QStringLiteral("V"), QStringLiteral("v"), QStringLiteral("version")},
       {},
       "Vypíše verzi programu a skončí."},
      {{QStringLiteral("screenshot")},
       QStringLiteral("SOUBOR"),
       "Uloží obrázek okna do SOUBORU (PNG) a skončí."},
      {{QStringLiteral("import")}, {}, "S --screenshot: před snímkem naimportuje SEŠIT."},
      {{QStringLiteral("route")}, {}, "S --screenshot: před snímkem spočte optimální cestu."},
  };
  return kOptions;
}

}  // namespace

// Two lines, so that the help fits a terminal of 80 columns.
QString LaunchUsage() {
  return QStringLiteral(
      "Použití: trasor [--help|-h] [--version|-V] [SEŠIT]\n"
      "         trasor --screenshot SOUBOR [--import] [--route] [SEŠIT]\n");
}

namespace {

QString OptionLabel(const OptionText& option) {
  QStringList names;
  // A one-letter name gets one dash, a longer one two, which gives "-h, --help" or "--screenshot
  // SOUBOR".
  for (const QString& name : option.names)
    names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
  QString label = names.join(QStringLiteral(", "));
  if (!option.valueName.isEmpty())
    label += QLatin1Char(' ') + option.valueName;
  return label;
}

LaunchRequest Refusal(const QString& why) {
  LaunchRequest request;
  request.kind = LaunchRequest::Kind::Error;
  request.text = why;
  return request;
}

// The parser's own messages are English without a translator, so the refusal is worded here.
LaunchRequest RefusalOf(const QCommandLineParser& parser, const QStringList& arguments) {
  // The parser gives names without their dashes, so the length decides which to put back. Only the
  // first unknown option is named.
  if (!parser.unknownOptionNames().isEmpty()) {
    const QString name = parser.unknownOptionNames().constFirst();
    return Refusal(QStringLiteral("neznámá volba %1%2")
                       .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
  }
  if (arguments.contains(QStringLiteral("--screenshot")))
    return Refusal(QStringLiteral("--screenshot potřebuje cestu k souboru PNG"));
  return Refusal(parser.errorText());
}

}  // namespace

QString LaunchHelpText() {
  QString text = LaunchUsage() + QLatin1Char('\n');
  text += QString::fromUtf8(
      "Naplánuje trasu vychystání expediční dávky skladem. SEŠIT (.xls, .xlsx, .ods\n"
      "nebo .csv) se po startu naimportuje, jako by se zvolilo „Import z xls“.\n"
      "Bez displeje skončí; --screenshot si pak zvolí platformu offscreen sám.\n\nVolby:\n");
  // Two passes, since the column must fit the widest label. That is "--screenshot SOUBOR" with 19
  // characters, so each description starts after 2 + 19 + 2 = 23.
  int width = 0;
  for (const OptionText& option : Options())
    width = std::max(width, static_cast<int>(OptionLabel(option).size()));
  for (const OptionText& option : Options()) {
    text += QStringLiteral("  ") + OptionLabel(option).leftJustified(width + 2) +
            QString::fromUtf8(option.description) + QLatin1Char('\n');
  }
  text += QString::fromUtf8("\nArgument:\n  ") + QStringLiteral("SEŠIT").leftJustified(width + 2) +
          QString::fromUtf8("Sešit s expediční dávkou, který se naimportuje.\n");
  return text;
}

LaunchRequest ParseLaunchOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  // Letters after a single dash are separate options: "-hV" means -h and -V, and "-help" is
  // refused because of its "e".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  for (const OptionText& option : Options()) {
    QCommandLineOption parsed(option.names, QString::fromUtf8(option.description));
    // A value name makes the option take a value; an empty one leaves it a flag.
    parsed.setValueName(option.valueName);
    parser.addOption(parsed);
  }
  // Unlike process(), parse() only reports failure and leaves printing and exiting to the caller.
  // As it comes first, an unknown option is refused even beside --help.
  if (!parser.parse(arguments))
    return RefusalOf(parser, arguments);

  LaunchRequest request;
  // Answered before the checks below, so --help with two workbooks still gives the help; it also
  // wins over --version.
  if (parser.isSet(QStringLiteral("help"))) {
    request.kind = LaunchRequest::Kind::Help;
    request.text = LaunchHelpText();
    return request;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    request.kind = LaunchRequest::Kind::Version;
    request.text = QStringLiteral("trasor ") + QString::fromLatin1(kVersion);
    return request;
  }
  const QStringList workbooks = parser.positionalArguments();
  if (workbooks.size() > 1)
    return Refusal(QStringLiteral("jen jeden sešit, ne %1").arg(workbooks.size()));
  LaunchOptions& options = request.options;
  // Without a workbook, value(0) gives an empty path.
  options.path = workbooks.value(0);
  options.screenshot = parser.value(QStringLiteral("screenshot"));
  options.import = parser.isSet(QStringLiteral("import"));
  options.route = parser.isSet(QStringLiteral("route"));
  if ((options.import || options.route) && !parser.isSet(QStringLiteral("screenshot")))
    return Refusal(QStringLiteral("--import a --route platí jen s --screenshot"));
  // "--screenshot=" passes the parser as an option that is set, with an empty value, so it is
  // caught here.
  if (parser.isSet(QStringLiteral("screenshot")) && options.screenshot.isEmpty())
    return Refusal(QStringLiteral("--screenshot potřebuje cestu k souboru PNG"));
  return request;
}

}  // namespace trasor
