// The command line of trasor: what it asks for, --help and --version from the real program
// without a display, and the workbook named on it imported at start.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "ui/DisplayPlatform.h"
#include "ui/LaunchOptions.h"
#include "ui/StartWindow.h"
#include "version/Version.h"

using namespace trasor;
using namespace trasor::test;

// The nested enum needs this to travel through the test data table; commandLine_data uses it under
// a short alias.
Q_DECLARE_METATYPE(trasor::LaunchRequest::Kind)

namespace {

// How a run of the program ended. An exit code of -1 stands for a run that crashed, which keeps an
// abort apart from the program's own codes 0, 1 and 2.
struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

// The real program, with no display and no platform chosen: what answers here needs none.
// `display` names an X11 display for it to try.
Finished RunTrasor(const QStringList& arguments, bool offscreen = false,
                   const QString& display = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Otherwise the desktop running the tests would lend the program its display. The variables are
  // removed before the optional ones are added, so the arguments alone decide what it sees.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  if (offscreen)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!display.isEmpty())
    environment.insert(QStringLiteral("DISPLAY"), display);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TRASOR_UI_BINARY), arguments);
  // Waits at most 60000 ms, one minute, so a program that opens a window and stays does not hang
  // the test.
  if (!process.waitForFinished(60000))
    process.kill();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class LaunchTest : public QObject {
  Q_OBJECT

 private slots:
  void commandLine_data();
  void commandLine();
  void helpListsEveryOption();
  void helpAndVersionNeedNoDisplay_data();
  void helpAndVersionNeedNoDisplay();
  void wrongUsageIsRefused();
  void withoutDisplayTheWindowEndsInCzech_data();
  void withoutDisplayTheWindowEndsInCzech();
  void screenshotChoosesOffscreenItself();
  void workbookOnTheCommandLineIsImported();
};

// Each row gives a command line and the request it must produce. The defaults of the helper let a
// row name just what differs from an empty request.
void LaunchTest::commandLine_data() {
  using Kind = LaunchRequest::Kind;
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("screenshot");
  QTest::addColumn<bool>("import");
  QTest::addColumn<bool>("route");
  QTest::addColumn<QString>("error");  // a part of the refusal

  const auto row = [](const char* name, QStringList arguments, Kind kind, const char* path = "",
                      const char* screenshot = "", bool import = false, bool route = false,
                      const char* error = "") {
    // The parser expects the program's name first, as in the list QCoreApplication::arguments
    // returns.
    arguments.prepend(QStringLiteral("trasor"));
    QTest::newRow(name) << arguments << kind << Utf8(path) << Utf8(screenshot) << import << route
                        << Utf8(error);
  };
  row("nothing", {}, Kind::Run);
  row("workbook", {"/data/dávka.xlsx"}, Kind::Run, "/data/dávka.xlsx");
  // The word after --screenshot is its file, so out.png is the picture and x.csv the workbook,
  // with further options allowed after it.
  row("screenshot", {"--screenshot", "out.png", "x.csv", "--import", "--route"}, Kind::Run, "x.csv",
      "out.png", true, true);
  row("screenshot=", {"--screenshot=out.png"}, Kind::Run, "", "out.png");
  row("--help", {"--help"}, Kind::Help);
  // Help is recognized even after a workbook name.
  row("-h", {"x.csv", "-h"}, Kind::Help);
  row("--version", {"--version"}, Kind::Version);
  row("-v", {"-v"}, Kind::Version);
  row("-V", {"-V"}, Kind::Version);
  row("screenshot without file", {"--screenshot"}, Kind::Error, "", "", false, false,
      "--screenshot");
  row("unknown option", {"--verbose"}, Kind::Error, "", "", false, false, "--verbose");
  row("two workbooks", {"a.csv", "b.csv"}, Kind::Error, "", "", false, false, "jen jeden");
  // The refusal names the option that is lacking, not the one that was given.
  row("import without screenshot", {"--import", "a.csv"}, Kind::Error, "", "", false, false,
      "--screenshot");
}

void LaunchTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(LaunchRequest::Kind, kind);
  const LaunchRequest request = ParseLaunchOptions(arguments);
  QCOMPARE(request.kind, kind);
  // A refusal is checked by its text alone; path, picture and flags are compared only for a
  // request to run.
  if (kind == LaunchRequest::Kind::Error) {
    QFETCH(QString, error);
    QVERIFY2(request.text.contains(error), qPrintable(request.text));
    return;
  }
  if (kind != LaunchRequest::Kind::Run)
    return;
  QFETCH(QString, path);
  QFETCH(QString, screenshot);
  QFETCH(bool, import);
  QFETCH(bool, route);
  QCOMPARE(request.options.path, path);
  QCOMPARE(request.options.screenshot, screenshot);
  QCOMPARE(request.options.import, import);
  QCOMPARE(request.options.route, route);
}

// The usage lines are compared word for word, the rest by the presence of each option. In the
// width check "SEŠIT" counts as 5, though it takes 6 bytes in UTF-8.
void LaunchTest::helpListsEveryOption() {
  const QString help = LaunchHelpText();
  QVERIFY(
      help.startsWith(Utf8("Použití: trasor [--help|-h] [--version|-V] [SEŠIT]\n"
                           "         trasor --screenshot SOUBOR [--import] [--route] [SEŠIT]\n")));
  for (const char* option :
       {"-h, --help", "-V, -v, --version", "--screenshot SOUBOR", "--import", "--route", "SEŠIT"})
    QVERIFY2(help.contains(Utf8(option)), option);
  // Characters, not bytes: a terminal of 80 columns shows every line whole.
  for (const QString& line : help.split(QLatin1Char('\n')))
    QVERIFY2(line.size() <= 80, qPrintable(line));
}

void LaunchTest::helpAndVersionNeedNoDisplay_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("begins");
  QTest::newRow("--help") << "--help" << Utf8("Použití: trasor ");
  QTest::newRow("-h") << "-h" << Utf8("Použití: trasor ");
  // The line break right after the number makes sure nothing follows the version on its line.
  QTest::newRow("--version") << "--version" << QStringLiteral("trasor %1\n").arg(kVersion);
  QTest::newRow("-v") << "-v" << QStringLiteral("trasor %1\n").arg(kVersion);
  QTest::newRow("-V") << "-V" << QStringLiteral("trasor %1\n").arg(kVersion);
}

void LaunchTest::helpAndVersionNeedNoDisplay() {
  QFETCH(QString, option);
  QFETCH(QString, begins);
  const Finished run = RunTrasor({option});
  QCOMPARE(run.exitCode, 0);
  QVERIFY2(run.out.startsWith(begins), qPrintable(run.out));
  // A complaint from Qt about the missing display would land here and fail the test, even with the
  // right answer on standard output.
  QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

// Wrong usage ends with code 2 and writes both the reason and the usage to standard error.
// Standard output stays empty, so a script reading it gets nothing false.
void LaunchTest::wrongUsageIsRefused() {
  const Finished run = RunTrasor({QStringLiteral("--verbose")}, true);
  QCOMPARE(run.exitCode, 2);
  QVERIFY2(run.err.contains(Utf8("neznámá volba --verbose")), qPrintable(run.err));
  QVERIFY2(run.err.contains(Utf8("Použití: trasor")), qPrintable(run.err));
  QVERIFY(run.out.isEmpty());
  // A platform chosen with Qt's own option is a display: the line is read to its end.
  const Finished chosen = RunTrasor(
      {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--verbose")});
  // The unknown option is still reported, so "-platform offscreen" was not itself taken for a
  // mistake or a workbook.
  QCOMPARE(chosen.exitCode, 2);
  QVERIFY2(chosen.err.contains(Utf8("neznámá volba --verbose")), qPrintable(chosen.err));
}

// No display at all, and one named that does not answer (Qt aborts on it unless caught): one
// Czech sentence, no abort.
void LaunchTest::withoutDisplayTheWindowEndsInCzech_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("display");
  QTest::newRow("no display") << QStringList() << QString();
  QTest::newRow("with a workbook") << QStringList{Fixture("ok.csv")} << QString();
  QTest::newRow("display that does not answer") << QStringList() << QStringLiteral(":97");
}

void LaunchTest::withoutDisplayTheWindowEndsInCzech() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, display);
  const Finished run = RunTrasor(arguments, false, display);
  // Code 1 sets a missing display apart from wrong usage, which gives 2, and from an abort, which
  // RunTrasor reports as -1.
  QCOMPARE(run.exitCode, 1);
  // Compares the whole of standard error, so one extra line from Qt would fail the test.
  QCOMPARE(run.err, Utf8(NoDisplaySentence()) + QLatin1Char('\n'));
  QVERIFY(run.out.isEmpty());
}

// RunTrasor is not asked for the offscreen platform and has removed every display variable, so the
// picture can come about only if the program picks a platform itself.
void LaunchTest::screenshotChoosesOffscreenItself() {
  QTemporaryDir folder;
  const QString picture = folder.filePath(QStringLiteral("okno.png"));
  const Finished run = RunTrasor({QStringLiteral("--screenshot"), picture, Fixture("ok.csv")});
  QCOMPARE(run.exitCode, 0);
  // An image that is missing or cannot be read has width 0.
  QVERIFY2(QImage(picture).width() > 0, qPrintable(run.err));
}

// Runs inside the test process, unlike the tests above, so that the window and the planner can be
// examined.
void LaunchTest::workbookOnTheCommandLineIsImported() {
  WindowHarness h;
  const QString before = QDir::currentPath();
  // Gives the relative name "ok.csv" a folder to be resolved against.
  QVERIFY(QDir::setCurrent(QStringLiteral(TRASOR_UI_TEST_DATA)));
  LaunchOptions options;
  options.path = QStringLiteral("ok.csv");
  OpenAtStart(h.Window(), options);
  // Restored before any check, since a failing check leaves the function at once and later tests
  // would inherit the folder.
  QDir::setCurrent(before);
  // The import may end after OpenAtStart has returned, so this waits with the event loop running.
  QTRY_COMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  QVERIFY(h.WaitUntilIdle());
  QCOMPARE(h.Planner().BatchLines().Count(), 6);
  // The path is made whole, so the next start and the recent list find it from anywhere.
  QCOMPARE(h.FieldText("zSouborImportu"), QDir::toNativeSeparators(Fixture("ok.csv")));
  // The title carries the bare file name, although the field above holds the full path.
  QCOMPARE(h.Window().windowTitle(), Utf8("TRASOR 0,8 — ok.csv"));
}

QTEST_MAIN(LaunchTest)
#include "launch_test.moc"
