// "Rozdělit na trasy…": a small day split on the worker, its tours in the grid, a tour chosen as
// the batch for the existing views and the map.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>
#include <tuple>

#include "WindowHarness.h"
#include "bench/GeneratedDay.h"
#include "ui/RouteMapWidget.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// Splits a generated day of orders into tours in the window and checks the tours in the grid, a
// chosen tour as the batch, the saved folder and the printed lists. A case writes the day as a CSV
// file, puts its path in the import field and sets a caps chooser before it triggers the split;
// saving, printing and choosing a tour work on the day that the split leaves in the window. PDFs
// are judged by what pdfinfo and pdftotext report.
QString WriteDay(const QTemporaryDir& folder, int orders) {
  const QString path = folder.filePath(QStringLiteral("den.csv"));
  std::ofstream out(path.toStdString(), std::ios::binary);
  for (const auto& row : bench::GeneratedDay(5).Lines(orders)) {
    // The separator goes before each cell but the first, so a line does not end in a stray ";".
    for (std::size_t c = 0; c < row.size(); ++c)
      out << (c == 0 ? "" : ";") << row[c];
    out << "\n";
  }
  // The stream is closed as the function returns, so the caller gets the path of a complete file.
  return path;
}

// A program that does not start or finish gives an empty string, which the callers turn into no
// pages or no text.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000))
    return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
  // Picks the number out of a line such as "Pages:   3"; without one the result is 0, which fails
  // the callers' minimum.
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                            .match(Output(QStringLiteral("pdfinfo"), {pdf}));
  return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The first line of text on page `page` (1-based).
QString TopOfPage(const QString& pdf, int page) {
  // The same number for first and last page limits the text to that one page.
  const QString number = QString::number(page);
  const QString text = Output(QStringLiteral("pdftotext"),
                              {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                               QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Blank lines from the page's top margin are passed over; a page without text gives an empty
  // string.
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty())
      return line.trimmed();
  }
  return {};
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using BatchLine = std::tuple<std::string, std::string, std::string, std::string>;

// A multiset ignores the order of the lines but counts equal ones, so a line lost from a pair of
// duplicates is noticed.
std::multiset<BatchLine> LinesOf(const TSeznamd& lines) {
  std::multiset<BatchLine> set;
  for (int i = 0; i < lines.Count(); ++i)
    set.emplace(lines.GetObjednavka(i), lines.GetAdresa(i), lines.GetPnc(i), lines.GetKusu(i));
  return set;
}

// A day of `orders` orders in `folder`, split in the window under a 45-minute cap.
void SplitDay(WindowHarness& h, const QTemporaryDir& folder, int orders) {
  // The split reads the day from the import field, so the path has to be there before the command
  // runs.
  h.SetField("zSouborImportu", WriteDay(folder, orders));
  h.Window().SetTourCapsChooser([](const TourCapsTexts&) {
    // Minutes are the first text; the other two caps stay blank.
    return std::optional<TourCapsTexts>{TourCapsTexts{QStringLiteral("45"), {}, {}}};
  });
  h.Trigger("RozdelitNaTrasy1");
}

// Waits for the print preview, prints it to `pdf` and closes it; `pages` gets what it showed.
void PrintPreviewTo(QWidget& window, const QString& pdf, int& pages) {
  // Has to be called before the print command, since the preview is dealt with while that command
  // runs. `pages` is held by reference and must outlive the wait.
  auto* timer = new QTimer(&window);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [&window, &pages, pdf, timer, tries] {
    auto* dialog = window.findChild<QPrintPreviewDialog*>();
    auto* preview = dialog != nullptr ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
    const bool ready = preview != nullptr && dialog->isVisible() && preview->pageCount() > 0;
    // Counts the ticks on which the preview is not ready. After 1000 of them, about 20 seconds,
    // the code goes on, removes the timer and closes a dialog that is there, leaving `pages` as it
    // was.
    if (!ready && ++*tries < 1000)
      return;
    timer->deleteLater();
    if (ready) {
      pages = preview->pageCount();
      // Set before print(), so that the pages go to the file.
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(pdf);
      preview->print();
    }
    if (dialog != nullptr)
      dialog->reject();
  });
  timer->start(20);
}

}  // namespace

// Holds no state: each case has a folder and a window of its own.
class ToursTest : public QObject {
  Q_OBJECT

 private slots:
  void splitsTheDayAndMakesAChosenTourTheBatch();
  void asksAgainForNoCapAndForABadOne();
  void savesTheToursFolderAsTheTerminalDoes();
  void printsEveryTourInOneJobEachFromANewPage();
};

void ToursTest::splitsTheDayAndMakesAChosenTourTheBatch() {
  QTemporaryDir folder;
  // A named settings file, so that a second window further down can start from what this one
  // stored.
  const QString settings = folder.filePath(QStringLiteral("trasor.ini"));
  WindowHarness h(settings);
  h.SetField("zSouborImportu", WriteDay(folder, 12));
  int asked = 0;
  // The answer depends on what is offered: from the second call on, anything but the 45 typed
  // before is answered with a cancel.
  h.Window().SetTourCapsChooser([&asked](const TourCapsTexts& last) {
    ++asked;
    // The caps typed last come back to the dialog.
    if (asked > 1 && last.minutes != QStringLiteral("45"))
      return std::optional<TourCapsTexts>{};
    return std::optional<TourCapsTexts>{TourCapsTexts{QStringLiteral("45"), {}, {}}};
  });
  h.Trigger("RozdelitNaTrasy1");
  QVERIFY(h.Window().Day().has_value());
  // A reference into the window's day, so it is not used after the second split below.
  const DayPlan& plan = h.Window().Day()->plan.value();
  QVERIFY(plan.tours.size() >= 2);
  QCOMPARE(h.Grid().Cell(0, 0), QStringLiteral("TRASA"));
  QCOMPARE(h.Grid().RowCount(), static_cast<int>(plan.tours.size()) + 1);
  // Grid row 2 is the second tour, because the header takes row 0.
  QCOMPARE(h.Grid().Cell(2, 0), QStringLiteral("2"));

  // A double click on the second tour's row: its lines are the batch.
  DoubleClickCell(h.Grid(), 2, 0);
  // Rows and tour numbers count from 1 but the vector from 0, so tour 2 is tours[1].
  QCOMPARE(h.Planner().BatchLines().Count(), plan.tours[1].lines);
  h.Trigger("Optimlncesta1");
  QVERIFY(h.Planner().RouteReady() == 1);
  h.Trigger("MapaTrasy1");
  QVERIFY(h.Window().ShowsRouteMap());
  // Another tour by number, and the split asked again keeps the caps typed.
  QVERIFY(h.Window().ChooseTour(1));
  QCOMPARE(h.Planner().BatchLines().Count(), plan.tours[0].lines);
  // One past the last tour must be refused.
  QVERIFY(!h.Window().ChooseTour(static_cast<int>(plan.tours.size()) + 1));
  // The "Trasa" spin box chooses as well, and follows a choice made otherwise.
  auto* spin = h.Window().findChild<QSpinBox*>(QStringLiteral("zTrasa"));
  QVERIFY(spin != nullptr);
  // Shows 1 although the choice was made in code; then setValue makes the choice from the box's
  // side.
  QCOMPARE(spin->value(), 1);
  spin->setValue(2);
  QCOMPARE(h.Planner().BatchLines().Count(), plan.tours[1].lines);
  h.Trigger("RozdelitNaTrasy1");
  QCOMPARE(asked, 2);
  QCOMPARE(h.Grid().Cell(0, 0), QStringLiteral("TRASA"));
  // A later window offers the caps typed last.
  WindowHarness later(settings);
  QString offered;
  // Records the offer and cancels, so no split runs in this window.
  later.Window().SetTourCapsChooser([&offered](const TourCapsTexts& last) {
    offered = last.minutes;
    return std::optional<TourCapsTexts>{};
  });
  later.Trigger("RozdelitNaTrasy1");
  QCOMPARE(offered, QStringLiteral("45"));
}

void ToursTest::asksAgainForNoCapAndForABadOne() {
  WindowHarness h;
  QTemporaryDir folder;
  h.SetField("zSouborImportu", WriteDay(folder, 4));
  // Three answers that cannot be used: no cap at all, a cap of zero, and a fraction as the second
  // cap.
  for (const TourCapsTexts& typed : {TourCapsTexts{}, TourCapsTexts{QStringLiteral("0"), {}, {}},
                                     TourCapsTexts{{}, QStringLiteral("2,5"), {}}}) {
    h.ForgetMessages();
    h.Window().SetTourCapsChooser([typed](const TourCapsTexts&) { return typed; });
    h.Trigger("RozdelitNaTrasy1");
    // The window is new and none of the answers may produce a split, so there is no day after any
    // round.
    QVERIFY(!h.Window().Day().has_value());
    QCOMPARE(h.Messages().size(), std::size_t{1});
  }
}

void ToursTest::savesTheToursFolderAsTheTerminalDoes() {
  QTemporaryDir folder;
  WindowHarness h;
  // Both commands need a split day and stay disabled until there is one.
  QVERIFY(!h.Action("UlozitTrasy1")->isEnabled());
  QVERIFY(!h.Action("TiskTras1")->isEnabled());
  SplitDay(h, folder, 12);
  QVERIFY(h.Action("UlozitTrasy1")->isEnabled());
  QVERIFY(h.Action("TiskTras1")->isEnabled());
  // Copied as a number, since the loop below chooses tours and imports files in the same window.
  const std::size_t tours = h.Window().Day()->plan->tours.size();
  QVERIFY(tours >= 2);

  // This folder does not exist yet; the command has to create it.
  const QString saved = folder.filePath(QStringLiteral("trasy"));
  QString suggested;
  h.Window().SetToursFolderChooser([&](const QString& offered) {
    suggested = offered;
    return std::optional<QString>(saved);
  });
  h.ForgetMessages();
  h.Trigger("UlozitTrasy1");
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  // The suggestion lies next to the day's file and takes its base name: den.csv gives den-trasy.
  QCOMPARE(suggested, folder.filePath(QStringLiteral("den-trasy")));
  QStringList expected{QStringLiteral("tours.csv"), QStringLiteral("tours.xlsx")};
  for (std::size_t t = 1; t <= tours; ++t) {
    // Two digits with a leading zero, so tour 1 is "tour-01" and names sort in tour order up to
    // 99.
    const QString stem = QStringLiteral("tour-%1").arg(t, 2, 10, QLatin1Char('0'));
    expected << stem + QStringLiteral(".pdf") << stem + QStringLiteral(".xlsx");
  }
  // Sorted like the listing it is compared with. Equality also rules out extra files: three tours
  // must give exactly 2 + 3 * 2 = 8.
  expected.sort();
  QCOMPARE(QDir(saved).entryList(QDir::Files, QDir::Name), expected);

  // The terminal's folder of the same day and cap holds the same tours table.
  const QString cli = folder.filePath(QStringLiteral("cli"));
  QProcess run;
  // The same file and the same 45 minutes as in the window, or the tables could not be compared
  // byte by byte.
  run.start(QStringLiteral(TRASOR_CLI_BINARY),
            {QStringLiteral("--tour-max-min"), QStringLiteral("45"), QStringLiteral("--tours-dir"),
             cli, folder.filePath(QStringLiteral("den.csv"))});
  QVERIFY(run.waitForFinished(120000));
  QCOMPARE(run.exitCode(), 0);
  QCOMPARE(FileBytes(saved + QStringLiteral("/tours.csv")),
           FileBytes(cli + QStringLiteral("/tours.csv")));

  for (std::size_t t = 1; t <= tours; ++t) {
    const QString stem = saved + QStringLiteral("/tour-%1").arg(t, 2, 10, QLatin1Char('0'));
    QVERIFY(PdfPages(stem + QStringLiteral(".pdf")) >= 1);
    QCOMPARE(TopOfPage(stem + QStringLiteral(".pdf"), 1),
             Utf8("Seznam pro obsluhu – trasa %1 z %2").arg(t).arg(tours));
    // The tour's workbook imports back as the batch the tour is.
    QVERIFY(h.Window().ChooseTour(static_cast<int>(t)));
    // Taken before the import, which replaces the batch of the chosen tour.
    const std::multiset<BatchLine> chosen = LinesOf(h.Planner().BatchLines());
    QVERIFY(h.Window().ImportFile(stem + QStringLiteral(".xlsx")));
    // The import goes on after ImportFile returns, so the batch may be read only once the window
    // is idle.
    QVERIFY(h.WaitUntilIdle());
    QVERIFY(LinesOf(h.Planner().BatchLines()) == chosen);
  }

  // Without a chooser the folder dialog asks, opened in the day's folder of an earlier save.
  h.Window().SetToursFolderChooser({});
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("den-trasy")));
  QString opened;
  // Queued before the command, because Trigger does not return while the modal dialog is open; the
  // call runs from the dialog's event loop. If another kind of window is active, `opened` stays
  // empty and the check below fails.
  QTimer::singleShot(0, [&opened] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      opened = dialog->directory().absolutePath();
      // Called by name because accept() is protected in QFileDialog.
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
  h.Trigger("UlozitTrasy1");
  QCOMPARE(opened, QDir(folder.filePath(QStringLiteral("den-trasy"))).absolutePath());
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("den-trasy/tours.csv"))));

  // A folder that cannot be made is reported as the window reports errors.
  QFile blocker(folder.filePath(QStringLiteral("soubor")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  h.Window().SetToursFolderChooser([&](const QString&) {
    return std::optional<QString>(blocker.fileName() + QStringLiteral("/trasy"));
  });
  h.ForgetMessages();
  h.Trigger("UlozitTrasy1");
  // One message and no more, and the command stays enabled for another try.
  QCOMPARE(h.Messages().size(), std::size_t{1});
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QVERIFY(h.Action("UlozitTrasy1")->isEnabled());
}

void ToursTest::printsEveryTourInOneJobEachFromANewPage() {
  QTemporaryDir folder;
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  SplitDay(h, folder, 12);
  const int tours = static_cast<int>(h.Window().Day()->plan->tours.size());
  QVERIFY(tours >= 2);
  const QString pdf = folder.filePath(QStringLiteral("trasy.pdf"));
  // Stays 0 if the preview never gets ready, and the page comparison then fails.
  int shown = 0;
  PrintPreviewTo(h.Window(), pdf, shown);
  h.ForgetMessages();
  h.Trigger("TiskTras1");
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  // Polls, because the dialog may be deleted only after the command has returned.
  QTRY_COMPARE(h.Window().findChild<QPrintPreviewDialog*>(), nullptr);
  const int pages = PdfPages(pdf);
  QCOMPARE(pages, shown);
  QVERIFY(pages >= tours);
  // Each tour's list opens a page of its own, the tours in their order.
  QStringList captions;
  // Collects captions from the top of pages. Pages that continue a list add nothing if they start
  // with other text, while a tour that began halfway down a page would be missing: three tours on
  // four pages must still give three captions, numbered 1 to 3.
  for (int p = 1; p <= pages; ++p) {
    const QString top = TopOfPage(pdf, p);
    if (top.startsWith(Utf8("Seznam pro obsluhu")))
      captions << top;
  }
  QStringList expected;
  for (int t = 1; t <= tours; ++t)
    expected << Utf8("Seznam pro obsluhu – trasa %1 z %2").arg(t).arg(tours);
  QCOMPARE(captions, expected);
}

QTEST_MAIN(ToursTest)
#include "tours_test.moc"
