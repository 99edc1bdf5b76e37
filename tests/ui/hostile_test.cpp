// Hostile and careless workbooks in the window: a FIFO and a comment bomb end in the failure box
// while the window keeps serving; the encoding chosen for a CSV in the file dialog is the one read.
#include <sys/stat.h>
#include <zip.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <string>

#include "WindowHarness.h"
#include "planner/Messages.h"

using namespace trasor;
using namespace trasor::test;

namespace {

constexpr std::size_t kCommentBytes = 24u << 20;  // one comment of 24 MiB in the sheet

// A comment body that deflate shrinks only some twentyfold: every 64th letter is drawn at random,
// so the archive stays small (about a megabyte) and no inflation ratio gives it away before the
// parser sees the token.
std::string CommentBody() {
  std::string body(kCommentBytes, 'x');
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < body.size(); i += 64) {
    state = state * 1664525u + 1013904223u;
    body[i] = static_cast<char>('a' + (state >> 24) % 26);
  }
  return body;
}

// The example workbook with one huge comment before its rows: a legal token, far longer than any
// cell, that a reader must refuse rather than scan.
QString WriteCommentBomb(const QString& folder) {
  const QString path = folder + QStringLiteral("/bomb.xlsx");
  QFile::remove(path);
  if (!QFile::copy(QStringLiteral(TRASOR_EXAMPLES "/batch.xlsx"), path))
    qFatal("cannot copy the example to %s", qPrintable(path));
  int error = 0;
  zip_t* archive = zip_open(path.toLocal8Bit().constData(), 0, &error);
  if (archive == nullptr)
    qFatal("cannot open %s", qPrintable(path));
  const char* sheetName = "xl/worksheets/sheet1.xml";
  zip_stat_t stat;
  if (zip_stat(archive, sheetName, 0, &stat) != 0)
    qFatal("no sheet in the example");
  std::string sheet(stat.size, '\0');
  zip_file_t* file = zip_fopen(archive, sheetName, 0);
  if (file == nullptr ||
      zip_fread(file, sheet.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
    qFatal("cannot read the example's sheet");
  zip_fclose(file);
  const std::size_t rows = sheet.find("<sheetData");
  if (rows == std::string::npos)
    qFatal("the example's sheet has no rows");
  // The buffer must live until the archive is closed.
  const std::string bomb =
      sheet.substr(0, rows) + "<!--" + CommentBody() + "-->" + sheet.substr(rows);
  zip_source_t* source = zip_source_buffer(archive, bomb.data(), bomb.size(), 0);
  if (source == nullptr || zip_file_add(archive, sheetName, source, ZIP_FL_OVERWRITE) < 0)
    qFatal("cannot replace the example's sheet");
  if (zip_close(archive) != 0)
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

QString WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// Answers the next file dialog: chooses `path` with the encoding at `encodingIndex` of its list.
void ChooseInNextFileDialog(const QString& path, int encodingIndex, bool* sawTheList) {
  QTimer::singleShot(0, [path, encodingIndex, sawTheList] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    auto* encodings = dialog->findChild<QComboBox*>(QStringLiteral("KodovaniCsv"));
    *sawTheList = encodings != nullptr && encodings->isVisible() && encodings->currentIndex() == 0;
    if (encodings != nullptr)
      encodings->setCurrentIndex(encodingIndex);
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

}  // namespace

class HostileTest : public QObject {
  Q_OBJECT

 private slots:
  void fifoIsRefusedAtOnce();
  void commentBombIsRefusedWhileTheWindowServes();
  void encodingChosenInTheFileDialogIsRead_data();
  void encodingChosenInTheFileDialogIsRead();

 private:
  QTemporaryDir folder_;
};

void HostileTest::fifoIsRefusedAtOnce() {
  const QString fifo = folder_.filePath(QStringLiteral("davka.csv"));
  QVERIFY(mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
  WindowHarness h;
  h.Import("ok.csv");
  h.SetField("zSouborImportu", fifo);
  h.Start("Import");
  QVERIFY(h.Window().IsBusy());  // the reader works off the window's thread
  QVERIFY(h.WaitUntilIdle());
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportFailed));
  QVERIFY2(h.LastMessage().detail.contains(Utf8("není soubor")),
           qPrintable(h.LastMessage().detail));
  QCOMPARE(h.Planner().BatchLines().Count(), 6);  // the batch before stays
  // The window goes on: the next import works.
  h.Import("ok.csv");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
}

void HostileTest::commentBombIsRefusedWhileTheWindowServes() {
  WindowHarness h;
  h.SetField("zSouborImportu", WriteCommentBomb(folder_.path()));
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  int ticksWhileBusy = 0;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, [&] { ticksWhileBusy += h.Window().IsBusy() ? 1 : 0; });
  ticker.start(0);
  h.Start("Import");
  QVERIFY(h.Window().IsBusy());
  QVERIFY(h.WaitUntilIdle());
  ticker.stop();
  QVERIFY(ticksWhileBusy > 0);
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportFailed));
  // The reader's own reason: the token is longer than any workbook text may be.
  QVERIFY2(h.LastMessage().detail.contains(QStringLiteral("16 MiB")),
           qPrintable(h.LastMessage().detail));
  QCOMPARE(h.Planner().BatchLines().Count(), 0);
  QVERIFY(h.Action("Import")->isEnabled());
}

void HostileTest::encodingChosenInTheFileDialogIsRead_data() {
  QTest::addColumn<int>("encoding");
  QTest::addColumn<QString>("popis");
  // "Žehlička" in ISO-8859-2: Ž is 0xAE there, which Windows-1250 reads as "®".
  QTest::newRow("automatic") << 0 << Utf8("®ehlička");
  QTest::newRow("Windows-1250") << 1 << Utf8("®ehlička");
  QTest::newRow("ISO-8859-2") << 2 << Utf8("Žehlička");
}

void HostileTest::encodingChosenInTheFileDialogIsRead() {
  QFETCH(int, encoding);
  QFETCH(QString, popis);
  const QString path = WriteBytes(folder_.filePath(QStringLiteral("latin2.csv")),
                                  "500001;03-05-01a;111;\xAE"
                                  "ehli\xE8ka;1\n");
  WindowHarness h;
  bool sawTheList = false;
  ChooseInNextFileDialog(path, encoding, &sawTheList);
  h.Window().findChild<QToolButton*>("VyberSouboru")->click();
  QVERIFY(sawTheList);  // offered, the automatic guess first
  h.Trigger("Import");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  QCOMPARE(QString::fromStdString(h.Planner().BatchLines().GetPopis(0)), popis);
  // The choice belongs to the file chosen with it: a path typed anew is read with the guess.
  h.Trigger("Reset1");
  h.SetField("zSouborImportu", folder_.filePath(QStringLiteral("./latin2.csv")));
  h.Trigger("Import");
  QCOMPARE(QString::fromStdString(h.Planner().BatchLines().GetPopis(0)), Utf8("®ehlička"));
}

QTEST_MAIN(HostileTest)
#include "hostile_test.moc"
