// "Uložit jako…" through the chooser interface: the formats offered, what each writes, the grid's
// hand edits, a cancel; and Qt's own dialog answered offscreen.
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "ExampleViews.h"
#include "ExportTestSupport.h"
#include "export/ExportError.h"
#include "export/TextTable.h"
#include "ui/SaveViewDialog.h"
#include "workbook/ReadWorkbook.h"

using namespace trasor;
using namespace trasor::testing;

// Drives SaveGridAs with a chooser whose answer is fixed beforehand, so a test decides the target
// and then checks the formats offered, the path returned or the bytes on disk. The content saved
// is a small picker list with one cell edited after its view was built. A separate table checks
// how a typed name and a filter settle path and format, and the last test lets a timer answer the
// real dialog. The metatype declaration lets SaveFormat values travel through the QFETCH data
// tables.
Q_DECLARE_METATYPE(trasor::SaveFormat)

namespace {

// Answers with a preset target and keeps what it was asked.
class AnsweringChooser : public SaveFileChooser {
 public:
  explicit AnsweringChooser(std::optional<SaveTarget> answer) : answer_(std::move(answer)) {}
  // Each call overwrites what was recorded, so a chooser used for two saves shows only the latest
  // question. The answer is copied out and stays the same for the next call.
  std::optional<SaveTarget> ChooseSaveTarget(const QString& suggestedName,
                                             const std::vector<SaveFormat>& formats) override {
    suggested = suggestedName;
    offered = formats;
    return answer_;
  }
  QString suggested;
  std::vector<SaveFormat> offered;

 private:
  std::optional<SaveTarget> answer_;
};

// The picker list of a small batch as the grid shows it after a hand edit of one description.
SaveSources EditedPicker() {
  TSeznamd lines;
  lines.AddData("271034", "05-03-02b", "007 521", "Pračka předem plněná 7 kg", "1", "3", "0");
  lines.AddData("271035", "12-20-01c", "925 060 412", "Lednice; \"A+++\"", "2", "5", "0");
  const GridView view = PickerView(lines);
  // Row 0 holds the headers, so table row 1 is the view's row 0.
  CellTable shown = {view.headers, view.rows[0], view.rows[1]};
  // Only the table changes; the view still holds "Pračka předem plněná 7 kg". A save that took its
  // text from the view would therefore fail the tests below.
  shown.MutableRow(1)[1] = "Pračka – ruční oprava";
  SaveSources sources;
  sources.shown = ShownGrid(shown, view);
  return sources;
}

}  // namespace

// Qt Test runs a slot once for each row its _data twin adds, and the two are paired by name alone,
// so rename them together.
class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheFormatsInOrderWithJsonOnlyWhenThereIsARun();
  void writesWhatTheGridShows_data();
  void writesWhatTheGridShows();
  void cancellingWritesNothing();
  void typedNamesGetTheirFormat_data();
  void typedNamesGetTheirFormat();
  void qtsDialogAnswersWithTheChosenFilter();
};

void SaveDialogTest::offersTheFormatsInOrderWithJsonOnlyWhenThereIsARun() {
  AnsweringChooser chooser(std::nullopt);
  SaveSources sources = EditedPicker();
  SaveGridAs(chooser, sources);
  QCOMPARE(chooser.suggested, QStringLiteral("Obsluha.xlsx"));
  // The extra parentheses keep the commas of the braced list from being read as separate macro
  // arguments.
  QVERIFY((chooser.offered ==
           std::vector{SaveFormat::Xlsx, SaveFormat::CsvCz, SaveFormat::Csv, SaveFormat::Text}));
  // Setting this callback is the only change between the two saves, and it makes Json appear
  // before Text.
  sources.runDocument = [] { return std::string("{}\n"); };
  SaveGridAs(chooser, sources);
  QVERIFY((chooser.offered == std::vector{SaveFormat::Xlsx, SaveFormat::CsvCz, SaveFormat::Csv,
                                          SaveFormat::Json, SaveFormat::Text}));
}

void SaveDialogTest::writesWhatTheGridShows_data() {
  QTest::addColumn<SaveFormat>("format");
  QTest::addColumn<QString>("name");
  // Only a prefix is compared: the headers and the first data row, not the second.
  QTest::addColumn<QByteArray>("starts");
  // The trailing separator stands for the empty ODEBRÁNO cell.
  QTest::newRow("csv-cz") << SaveFormat::CsvCz << "a.csv"
                          << QByteArray(
                                 "\xEF\xBB\xBF"
                                 "KÓD PNC;NÁZEV;UMÍSTĚNÍ;POČET;ODEBRÁNO\r\n"
                                 "007 521;Pračka – ruční oprava;05-03-02b;1;\r\n");
  QTest::newRow("csv") << SaveFormat::Csv << "a.csv"
                       << QByteArray(
                              "KÓD PNC,NÁZEV,UMÍSTĚNÍ,POČET,ODEBRÁNO\r\n"
                              "007 521,Pračka – ruční oprava,05-03-02b,1,\r\n");
  // Columns are as wide as their longest cell plus two spaces, counted in characters, not bytes.
  // The first is 11 + 2 = 13 wide because of "925 060 412" in the second row, so "007 521" gets
  // six spaces after it. The empty last cell leaves no trailing spaces.
  QTest::newRow("txt") << SaveFormat::Text << "a.txt"
                       << QByteArray(
                              "KÓD PNC      NÁZEV                  UMÍSTĚNÍ   POČET  "
                              "ODEBRÁNO\n"
                              "007 521      Pračka – ruční oprava  05-03-02b  1\n");
  QTest::newRow("json") << SaveFormat::Json << "run.json" << QByteArray("{\"schema\": 1}\n");
}

void SaveDialogTest::writesWhatTheGridShows() {
  QFETCH(SaveFormat, format);
  QFETCH(QString, name);
  QFETCH(QByteArray, starts);
  ScratchFolder folder;
  const QString path = QString::fromStdString(folder / name.toStdString());
  // Both CSV cases write to a.csv, so the separator and the byte order mark must follow the format
  // in the target, not the file's ending.
  AnsweringChooser chooser(SaveTarget{path, format});
  SaveSources sources = EditedPicker();
  sources.runDocument = [] { return std::string("{\"schema\": 1}\n"); };
  QCOMPARE(SaveGridAs(chooser, sources), std::optional<QString>(path));
  const QByteArray bytes = QByteArray::fromStdString(ReadBytes(path.toStdString()));
  QVERIFY2(bytes.startsWith(starts), bytes.constData());
}

void SaveDialogTest::cancellingWritesNothing() {
  ScratchFolder folder;
  AnsweringChooser chooser(std::nullopt);
  // An empty optional reports the cancel; a completed save returns the path instead.
  QCOMPARE(SaveGridAs(chooser, EditedPicker()), std::optional<QString>());
  QVERIFY(std::filesystem::is_empty(folder.Path()));
  // And an .xlsx that is written holds the edit, the codes as texts.
  const QString path = QString::fromStdString(folder / "obsluha.xlsx");
  AnsweringChooser xlsx(SaveTarget{path, SaveFormat::Xlsx});
  SaveGridAs(xlsx, EditedPicker());
  const CellTable read = ReadWorkbook(path.toStdString());
  // Row 0 read back is the header row. A code stored as a number could not keep its leading zeros
  // and space.
  QCOMPARE(QString::fromStdString(read[1][0]), QStringLiteral("007 521"));
  QCOMPARE(QString::fromStdString(read[1][1]), QString::fromUtf8("Pračka – ruční oprava"));
  // A folder that does not exist is the command's error, with the path in it.
  AnsweringChooser missing(SaveTarget{path + QStringLiteral("/x.csv"), SaveFormat::CsvCz});
  // The target's parent is the workbook just written, a regular file, so nothing can be created
  // beneath it.
  QVERIFY_THROWS_EXCEPTION(ExportError, SaveGridAs(missing, EditedPicker()));
}

void SaveDialogTest::typedNamesGetTheirFormat_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<SaveFormat>("filter");
  QTest::addColumn<QString>("path");
  QTest::addColumn<SaveFormat>("format");
  // The ending beats the filter. As .csv belongs to two formats, the filter decides only when it
  // is Csv itself; under Xlsx the result is CsvCz.
  QTest::newRow("csv under the xlsx filter is csv-cz")
      << "d/a.csv" << SaveFormat::Xlsx << "d/a.csv" << SaveFormat::CsvCz;
  // Endings match regardless of case, and the typed spelling stays in the path.
  QTest::newRow("csv under the programs' filter")
      << "a.CSV" << SaveFormat::Csv << "a.CSV" << SaveFormat::Csv;
  QTest::newRow("xlsx under the text filter")
      << "a.xlsx" << SaveFormat::Text << "a.xlsx" << SaveFormat::Xlsx;
  QTest::newRow("bare name") << "trasa" << SaveFormat::Csv << "trasa.csv" << SaveFormat::Csv;
  // An unknown ending counts as part of the name, so the filter's ending is appended, not swapped
  // in.
  QTest::newRow("unknown ending") << "a.tsv" << SaveFormat::Text << "a.tsv.txt" << SaveFormat::Text;
  QTest::newRow("json") << "run.json" << SaveFormat::Xlsx << "run.json" << SaveFormat::Json;
}

void SaveDialogTest::typedNamesGetTheirFormat() {
  QFETCH(QString, typed);
  QFETCH(SaveFormat, filter);
  QFETCH(QString, path);
  QFETCH(SaveFormat, format);
  const SaveTarget target = ResolveSaveTarget(typed, filter);
  QCOMPARE(target.path, path);
  QCOMPARE(target.format, format);
}

void SaveDialogTest::qtsDialogAnswersWithTheChosenFilter() {
  ScratchFolder folder;
  QWidget parent;
  FileDialogChooser chooser(&parent);
  const QString typed = QString::fromStdString(folder / "trasa");
  int filters = 0;
  // Queued before the dialog opens, because ChooseSaveTarget blocks until it is answered; the
  // timer fires inside the dialog's event loop. The captured locals outlive that call.
  QTimer::singleShot(0, [&typed, &filters] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      filters = static_cast<int>(dialog->nameFilters().size());
      dialog->selectNameFilter(SaveFormatFilter(SaveFormat::Csv));
      // Selecting a filter in code does not emit this signal as a user's pick does, so the test
      // emits it itself.
      emit dialog->filterSelected(SaveFormatFilter(SaveFormat::Csv));
      dialog->selectFile(typed);
      // QFileDialog makes accept() protected while QDialog has it public. The cast gets access,
      // and the virtual call still runs QFileDialog's version.
      static_cast<QDialog*>(dialog)->accept();
    } else if (modal != nullptr) {
      // Closing another kind of modal window lets the blocked call return; filters then stays 0
      // and the test fails instead of hanging.
      modal->close();
    }
  });
  const auto target = chooser.ChooseSaveTarget(
      QStringLiteral("Trasa.xlsx"),
      {SaveFormat::Xlsx, SaveFormat::CsvCz, SaveFormat::Csv, SaveFormat::Text});
  QCOMPARE(filters, 4);
  QVERIFY(target.has_value());
  // The ending comes from the filter picked in the dialog, not from the suggested Trasa.xlsx.
  QCOMPARE(target->path, typed + QStringLiteral(".csv"));
  QCOMPARE(target->format, SaveFormat::Csv);
}

QTEST_MAIN(SaveDialogTest)
#include "export_save_dialog_test.moc"
