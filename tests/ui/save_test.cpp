// "Soubor → Uložit jako…" and "Soubor → Tisk seznamu pro obsluhu…" from the window.
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "workbook/ReadWorkbook.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// Triggers the window's save and print commands through a WindowHarness and checks what they leave
// behind: workbooks and CSV are read back with ReadWorkbook, JSON with Qt's parser, the printed
// PDF with pdftotext. A case that saves a file gives its answer with AnswerSave before it triggers
// the command, and a case that prints arms AnswerPrintPreview first, because its results are
// checked as soon as Trigger returns. The cases share one temporary folder, so each uses file
// names of its own. A file that cannot be opened reads as empty bytes, which then fail the check
// on its content.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The grid as read back: the used block, so the empty rows and columns at the end go.
CellTable WithoutEmptyEnd(CellTable table) {
  // A row without cells counts as empty too, since all_of is true for an empty range.
  const auto empty = [](const CellRow& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
  };
  // The size is tested before back(), which is undefined on an empty vector; a table of blank rows
  // ends up empty. Blank rows between filled ones stay, because the loop stops at the first filled
  // row from the end.
  while (!table.empty() && empty(table.back()))
    table.pop_back();
  return table;
}

// What the print preview showed before the test closed it, and the list printed to a PDF.
struct PreviewSeen {
  // Pages the preview had laid out when it was read.
  int pages = 0;
  int darkPixels = 0;
  // Stays false when the wait runs out, so the test can tell a preview that never came from one
  // with wrong content.
  bool opened = false;
};

// Waits for the window's print preview, reads it, prints it to `pdf` and closes it.
void AnswerPrintPreview(QWidget& window, PreviewSeen& seen, const QString& pdf) {
  // The timer belongs to the window and goes with it if the preview never comes. `seen` is held by
  // reference, so the caller must keep it alive until then; `pdf` is copied.
  auto* timer = new QTimer(&window);
  // The count is on the heap because the ticks come after this function has returned.
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [&window, &seen, pdf, timer, tries] {
    auto* dialog = window.findChild<QPrintPreviewDialog*>();
    auto* preview = dialog != nullptr ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
    // Gives up after 500 ticks of 20 ms, about ten seconds. An open dialog is still rejected, so
    // that a command waiting for it can end and the test fails on `opened` instead of hanging.
    if (++*tries > 500) {
      timer->deleteLater();
      if (dialog != nullptr)
        dialog->reject();
      return;
    }
    // A hidden dialog or one without pages is not ready yet; returning leaves the timer running
    // for another look.
    if (preview == nullptr || !dialog->isVisible() || preview->pageCount() == 0)
      return;
    seen.opened = true;
    seen.pages = preview->pageCount();
    const QImage shown = preview->grab().toImage();
    // Every second pixel in both directions is enough to tell print from blank paper, at a quarter
    // of the reads.
    for (int y = 0; y < shown.height(); y += 2) {
      for (int x = 0; x < shown.width(); x += 2)
        seen.darkPixels += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
    }
    // The format and file name have to be set before print(), which sends the pages to wherever
    // the dialog's printer points.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(pdf);
    preview->print();
    // deleteLater, because the timer is still emitting the signal this code runs in. The dialog is
    // rejected last, as the printing above needs its printer.
    timer->deleteLater();
    dialog->reject();
  });
  timer->start(20);
}

// What tests/export/xlsx_facts.py reads from an .xlsx (sheet, title, the kind of every cell),
// without the creation time, which differs between two writes.
QStringList XlsxFacts(const QString& xlsx) {
  // A failed run becomes a one-line list holding the script's error output, so a comparison with
  // real facts shows the reason.
  QProcess process;
  process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TRASOR_XLSX_FACTS), xlsx});
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return {QStringLiteral("xlsx_facts.py failed: ") + process.readAllStandardError()};
  QStringList facts = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
  // Two files written a moment apart would otherwise differ in this line alone.
  facts.removeIf([](const QString& fact) { return fact.startsWith(QStringLiteral("created")); });
  return facts;
}

// The "-" sends the text to standard output, and "-layout" keeps the cells of a table row on one
// line. A run that does not finish gives an empty string, in which the caller's searches find
// nothing.
QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(60000))
    return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Qt Test runs the private slots in the order declared here and calls csvDialects once for each
// row of csvDialects_data.
class SaveTest : public QObject {
  Q_OBJECT

 private slots:
  void xlsxHoldsTheShownGridWithHandEdits();
  void csvDialects_data();
  void csvDialects();
  void jsonIsTheRunDocumentOfTheWindow();
  void cancelledSaveWritesNothing();
  void checkViewFileIsTheTerminalProgramsOne();
  void emptyViewSavesItsHeaderAlone();
  void printingWaitsForTheRoute();
  void printPreviewRendersThePickerListInTheOrderOfTheWalk();

 private:
  // Lives as long as the test object, so files stay until the last case is done and are then
  // removed with the folder.
  QTemporaryDir folder_;
};

void SaveTest::xlsxHoldsTheShownGridWithHandEdits() {
  WindowHarness h;
  h.Import("ok.csv");
  // This text is not in the imported file, so finding it in the saved one shows that the grid was
  // written and not the import.
  h.Grid().SetCell(2, 4, Utf8("Lednice – upravená ručně"));
  const QString path = folder_.filePath(QStringLiteral("davka.xlsx"));
  h.AnswerSave(path, SaveFormat::Xlsx);
  // Drops what the import reported; the check after the save then sees messages of the save alone.
  h.ForgetMessages();
  h.Trigger("UlozitJako1");
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  QCOMPARE(h.Dialogs().suggestedName, Utf8("Dávka.xlsx"));
  QCOMPARE(h.Dialogs().offered,
           (std::vector<SaveFormat>{SaveFormat::Xlsx, SaveFormat::CsvCz, SaveFormat::Csv,
                                    SaveFormat::Json, SaveFormat::Text}));
  // The reader trims nothing the test knows of, so it is the grid's side that loses its blank rows
  // at the end before the comparison.
  const CellTable read = ReadWorkbook(path.toStdString());
  QCOMPARE(read, WithoutEmptyEnd(h.Grid().Table()));
  QCOMPARE(read.at(2).at(4), std::string("Lednice – upravená ručně"));
  // Digits with spaces must come back as the same text, not as a number.
  QCOMPARE(read.at(1).at(3), std::string("111 000 001"));
}

void SaveTest::csvDialects_data() {
  // The format travels as an int and is cast back to SaveFormat in the test.
  QTest::addColumn<int>("format");
  QTest::addColumn<QByteArray>("start");
  // EF BB BF is the UTF-8 byte order mark, and the bytes after it spell "ŘÁDEK;OBJEDN". D and E
  // are escaped as well, because a hex escape takes in each hex digit that follows: "\x81DE" would
  // be read as one oversized character.
  QTest::newRow("csv-cz") << static_cast<int>(SaveFormat::CsvCz)
                          << QByteArray("\xEF\xBB\xBF\xC5\x98\xC3\x81\x44\x45K;OBJEDN");
  // The same header without the mark and with a comma; a mark at the front would make startsWith
  // fail.
  QTest::newRow("csv") << static_cast<int>(SaveFormat::Csv)
                       << QByteArray("\xC5\x98\xC3\x81\x44\x45K,OBJEDN");
}

void SaveTest::csvDialects() {
  QFETCH(int, format);
  QFETCH(QByteArray, start);
  WindowHarness h;
  h.Import("ok.csv");
  // The format's number in the name gives each data row its own file.
  const QString path = folder_.filePath(QStringLiteral("davka-%1.csv").arg(format));
  h.AnswerSave(path, static_cast<SaveFormat>(format));
  h.Trigger("UlozitJako1");
  const QByteArray bytes = FileBytes(path);
  // The first 40 bytes in the failure message show which mark and separator were written.
  QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
  QVERIFY(bytes.contains("\r\n"));
  // TRASOR's own reader gives the grid back.
  QCOMPARE(ReadWorkbook(path.toStdString()), WithoutEmptyEnd(h.Grid().Table()));
}

void SaveTest::jsonIsTheRunDocumentOfTheWindow() {
  WindowHarness h;
  // No answer is prepared; this call is made just to record which formats the dialog offers.
  h.Trigger("UlozitJako1");
  // Before an import there is no run to describe.
  QVERIFY(std::find(h.Dialogs().offered.begin(), h.Dialogs().offered.end(), SaveFormat::Json) ==
          h.Dialogs().offered.end());

  h.Import("outside.csv");
  // Typed with a decimal comma; the document must hold the text as typed, not a converted number.
  h.SetField("zRychlostv", QStringLiteral("0,5"));
  h.Trigger("Optimlncesta1");
  // Taken while the route is in the grid, less the header row, because the next command puts
  // another view there.
  const qsizetype routeEntries = h.Grid().RowCount() - 1;
  // With another view showing, the document must still describe the whole run, the route included.
  h.Trigger("Hodnotyobjednvky1");
  const QString path = folder_.filePath(QStringLiteral("beh.json"));
  h.AnswerSave(path, SaveFormat::Json);
  h.Trigger("UlozitJako1");
  QJsonParseError error;
  const QJsonObject doc = QJsonDocument::fromJson(FileBytes(path), &error).object();
  // A missing file gives empty bytes, which are no valid JSON, so this check catches a save that
  // wrote nothing.
  QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
  QCOMPARE(doc.value("workbook").toString(), Fixture("outside.csv"));
  QCOMPARE(doc.value("import").toObject().value("ok").toBool(), true);
  QCOMPARE(doc.value("import").toObject().value("lines").toInt(), 3);
  QCOMPARE(doc.value("parameters").toObject().value("v").toString(), QStringLiteral("0,5"));
  QCOMPARE(doc.value("route_length_m").toInt(), h.Planner().RouteLength());
  // The document holds a bare number where the window shows a unit, so " min" is added before
  // comparing.
  QCOMPARE(QString::number(doc.value("effort_min").toDouble()) + QStringLiteral(" min"),
           h.FieldText("cNarocnostO"));
  QCOMPARE(doc.value("route").toArray().size(), routeEntries);
  QCOMPARE(doc.value("orders").toArray().size(), qsizetype{h.Planner().Orders().Count()});
  QCOMPARE(doc.value("not_on_route").toArray(), QJsonArray({QStringLiteral("20-05-01a")}));
  QCOMPARE(doc.value("messages").toArray(), QJsonArray({Utf8(messages::kImportOk)}));
  // value() gives undefined, not null, for a missing key, so this also requires that the key is
  // written.
  QVERIFY(doc.value("error").isNull());
  QCOMPARE(doc.value("route_locked").toInt(), 1);

  // An error that ended a command is the document's error; what was done before stays.
  WindowHarness failing;
  failing.Import("ok.csv");
  // Not a number, so the route command ends with an error, yet the route it had found by then must
  // be in the document.
  failing.SetField("zRychlostv", QStringLiteral("ab"));
  failing.Trigger("Optimlncesta1");
  QCOMPARE(failing.LastMessage().kind, MessageKind::Error);
  failing.AnswerSave(path, SaveFormat::Json);
  failing.Trigger("UlozitJako1");
  const QJsonObject failed = QJsonDocument::fromJson(FileBytes(path)).object();
  QCOMPARE(failed.value("error").toString(), failing.LastMessage().text);
  // The error is the last message, after those of the import, which is why the messages are not
  // cleared in this part.
  QCOMPARE(failed.value("messages").toArray().last().toString(), failing.LastMessage().text);
  QVERIFY(failed.value("effort_min").isNull());
  QVERIFY(!failed.value("route").toArray().isEmpty());
}

void SaveTest::cancelledSaveWritesNothing() {
  WindowHarness h;
  h.Import("ok.csv");
  h.ForgetMessages();
  // With no answer prepared the dialog counts as cancelled: it is asked once and the command ends
  // without a message.
  h.Trigger("UlozitJako1");
  QCOMPARE(h.Dialogs().asked, 1);
  QVERIFY(h.Messages().empty());
  // A folder that does not exist: the command's error names the file.
  h.AnswerSave(folder_.filePath(QStringLiteral("no-such-folder/davka.xlsx")), SaveFormat::Xlsx);
  h.Trigger("UlozitJako1");
  QCOMPARE(h.LastMessage().kind, MessageKind::Error);
  QVERIFY2(h.LastMessage().text.contains(QStringLiteral("davka.xlsx")),
           qPrintable(h.LastMessage().text));
}

// Both front ends describe a view alike: the check view's .xlsx from the window is the one
// trasor-cli writes for the same workbook, sheet name, title (with the workbook) and number
// cells included.
void SaveTest::checkViewFileIsTheTerminalProgramsOne() {
  WindowHarness h;
  h.Import("warning.csv");
  h.Trigger("KontrolaDavky1");
  const QString window = folder_.filePath(QStringLiteral("okno.xlsx"));
  h.AnswerSave(window, SaveFormat::Xlsx);
  h.Trigger("UlozitJako1");
  // The suggested name comes from the view that is showing, here the check, where the orders gave
  // "Dávka.xlsx".
  QCOMPARE(h.Dialogs().suggestedName, Utf8("Kontrola dávky.xlsx"));

  const QString terminal = folder_.filePath(QStringLiteral("cli.xlsx"));
  QProcess cli;
  cli.start(QStringLiteral(TRASOR_CLI_BINARY),
            {QStringLiteral("--view"), QStringLiteral("check"), QStringLiteral("-o"), terminal,
             Fixture("warning.csv")});
  QVERIFY(cli.waitForFinished(60000));
  // Exit code 3 is the expected end here and not a failure to write; the file is compared below.
  QCOMPARE(cli.exitCode(), 3);  // refused rows

  // Facts are compared instead of bytes, since the creation time inside the files differs.
  const QStringList facts = XlsxFacts(window);
  QCOMPARE(facts, XlsxFacts(terminal));
  QVERIFY2(facts.contains(Utf8("sheet Kontrola dávky")), qPrintable(facts.join('|')));
  QVERIFY2(facts.contains(Utf8("title Kontrola dávky – warning.csv")), qPrintable(facts.join('|')));
  // The two cells show that number and text cells are told apart; equal files alone would not
  // prove that.
  QVERIFY2(facts.contains(QStringLiteral("cell A2 number")), qPrintable(facts.join('|')));
  QVERIFY2(facts.contains(QStringLiteral("cell B2 text")), qPrintable(facts.join('|')));
}

// The grid shows an empty list as its headers over one empty row; the file holds the headers.
void SaveTest::emptyViewSavesItsHeaderAlone() {
  WindowHarness h;
  h.Trigger("Objednvky1");
  QCOMPARE(h.Grid().RowCount(), 2);
  const QString csv = folder_.filePath(QStringLiteral("prazdna.csv"));
  h.AnswerSave(csv, SaveFormat::Csv);
  h.Trigger("UlozitJako1");
  // The comparison covers the whole file: no byte order mark, one header line ended by CR LF, and
  // no line for the grid's empty row.
  QCOMPARE(FileBytes(csv), Utf8("ŘÁDEK,OBJEDNÁVKA,ADRESA,PNC,POPIS,KUSŮ,POŘADÍ,TEST\r\n").toUtf8());
  const QString xlsx = folder_.filePath(QStringLiteral("prazdna.xlsx"));
  h.AnswerSave(xlsx, SaveFormat::Xlsx);
  h.Trigger("UlozitJako1");
  QCOMPARE(ReadWorkbook(xlsx.toStdString()).size(), std::size_t{1});
}

void SaveTest::printingWaitsForTheRoute() {
  WindowHarness h;
  h.Import("ok.csv");
  h.Trigger("TiskObsluhy1");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kRouteFirstPicker));
  // The message must come instead of the preview, so no dialog may exist under the window.
  QCOMPARE(h.Window().findChild<QPrintPreviewDialog*>(), nullptr);
}

void SaveTest::printPreviewRendersThePickerListInTheOrderOfTheWalk() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  h.Import("ok.csv");
  h.Trigger("Optimlncesta1");
  h.Trigger("Nejkratsitrasa1");
  h.Trigger("Obsluha");
  // The picker view lists the lines in the shortest route's order; the printed list does too.
  QStringList shown;
  // Row 0 is the header; column 2 holds the address.
  for (int r = 1; r < h.Grid().RowCount(); ++r)
    shown << h.Grid().Cell(r, 2);
  h.ForgetMessages();
  PreviewSeen seen;
  const QString pdf = folder_.filePath(QStringLiteral("obsluha.pdf"));
  // Armed before the command, because the preview is read and closed while Trigger is still
  // running.
  AnswerPrintPreview(h.Window(), seen, pdf);
  h.Trigger("TiskObsluhy1");
  QVERIFY2(h.Messages().empty(), qPrintable(h.LastMessage().text));
  QVERIFY(seen.opened);
  QCOMPARE(seen.pages, 1);
  // Counts sampled pixels darker than grey 100; a blank page would have next to none.
  QVERIFY2(seen.darkPixels > 200, qPrintable(QString::number(seen.darkPixels)));
  // The dialog may be deleted a little after it closes, so this polls instead of checking once.
  QTRY_COMPARE(h.Window().findChild<QPrintPreviewDialog*>(), nullptr);

  const QString text = PdfText(pdf);
  QVERIFY2(text.contains(Utf8("nejkratší trasa bez návratu")), qPrintable(text));
  QVERIFY(text.contains(QStringLiteral("ok.csv")));
  // Each search starts one character past the start of the previous hit, so the addresses must
  // appear in the grid's order. After a hit at 120 the next search starts at 121: it cannot find
  // the same entry again but does find an equal address further down.
  qsizetype at = 0;
  for (const QString& address : shown) {
    at = text.indexOf(address, at);
    QVERIFY2(at >= 0, qPrintable(address));
    at += 1;  // the same address may follow on the next line
  }
}

QTEST_MAIN(SaveTest)
#include "save_test.moc"
