// Qt's own file dialogs in the Czech window: sizes, types and dates of the file list in Czech,
// and the file type list wide enough for its longest entry, in each of the window's dialogs.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "WindowHarness.h"
#include "ui/CzechFileDialog.h"
#include "ui/SaveMapDialog.h"
#include "ui/SaveViewDialog.h"
#include "ui/WorkbookFileDialog.h"

using namespace trasor;
using namespace trasor::test;

// Opens one of the window's file dialogs and returns when it is closed.
using Opener = std::function<void()>;
Q_DECLARE_METATYPE(Opener)

namespace {

// The list row of `name` in the folder the dialog shows, once Qt has read the folder.
QModelIndex RowOf(const QFileDialog& dialog, const QString& name) {
  const QAbstractItemModel* list = dialog.proxyModel();
  const auto* files = dialog.findChild<QFileSystemModel*>();
  if (list == nullptr || files == nullptr)
    return {};
  const QModelIndex source = files->index(dialog.directory().filePath(name));
  return dialog.proxyModel()->mapFromSource(source);
}

QString Column(const QFileDialog& dialog, const QString& name, int column) {
  const QModelIndex row = RowOf(dialog, name);
  return row.sibling(row.row(), column).data().toString();
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void listIsCzech();
  void everyDialogIsCzechAndShowsItsTypesWhole_data();
  void everyDialogIsCzechAndShowsItsTypesWhole();
};

void FileDialogTest::listIsCzech() {
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("archiv")));
  QFile workbook(folder.filePath(QStringLiteral("davka.xlsx")));
  QVERIFY(workbook.open(QIODevice::WriteOnly));
  workbook.write(QByteArray(3700, 'x'));
  workbook.close();
  // A day whose month and day differ in every order, in the afternoon.
  const QDateTime modified(QDate(2026, 12, 31), QTime(15, 4));
  QVERIFY(workbook.open(QIODevice::ReadWrite));
  QVERIFY(workbook.setFileTime(modified, QFileDevice::FileModificationTime));
  workbook.close();

  QFileDialog dialog(nullptr, QString(), folder.path());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  PrepareFileDialog(dialog);
  dialog.show();
  QTRY_VERIFY(RowOf(dialog, QStringLiteral("davka.xlsx")).isValid());
  QTRY_VERIFY(!Column(dialog, QStringLiteral("davka.xlsx"), 3).isEmpty());

  QCOMPARE(Column(dialog, QStringLiteral("davka.xlsx"), 3),
           QLocale(QLocale::Czech, QLocale::Czechia).toString(modified, QLocale::ShortFormat));
  QVERIFY2(Column(dialog, QStringLiteral("davka.xlsx"), 3).startsWith(QStringLiteral("31.12.")),
           qPrintable(Column(dialog, QStringLiteral("davka.xlsx"), 3)));
  QCOMPARE(Column(dialog, QStringLiteral("davka.xlsx"), 1), QStringLiteral("3,61 KiB"));
  QCOMPARE(Column(dialog, QStringLiteral("davka.xlsx"), 2), QStringLiteral("Soubor xlsx"));
  QCOMPARE(Column(dialog, QStringLiteral("archiv"), 2), Utf8("Složka"));
  QCOMPARE(Column(dialog, QStringLiteral("archiv"), 1), QString());
  // The names stay the list's own.
  QCOMPARE(Column(dialog, QStringLiteral("davka.xlsx"), 0), QStringLiteral("davka.xlsx"));
}

void FileDialogTest::everyDialogIsCzechAndShowsItsTypesWhole_data() {
  QTest::addColumn<Opener>("open");
  QTest::newRow("import") << Opener(
      [] { ChooseWorkbookFile(nullptr, QDir::tempPath(), CsvEncoding::kAuto); });
  QTest::newRow("save as") << Opener([] {
    FileDialogChooser(nullptr).ChooseSaveTarget(
        QStringLiteral("trasa.xlsx"),
        {SaveFormat::Xlsx, SaveFormat::CsvCz, SaveFormat::Csv, SaveFormat::Json, SaveFormat::Text});
  });
  QTest::newRow("map") << Opener(
      [] { MapFileDialogChooser(nullptr).ChooseMapFile(QStringLiteral("mapa.png")); });
}

void FileDialogTest::everyDialogIsCzechAndShowsItsTypesWhole() {
  QFETCH(Opener, open);
  // What the dialog shows while it is open; it is then cancelled.
  struct {
    bool czechList = false;
    int typeListWidth = 0;
    int longestTypeWidth = 0;
    int typeColumn = 0;
    int dateColumn = 0;
  } seen;
  QTimer::singleShot(0, [&seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    seen.czechList = qobject_cast<CzechFileDetails*>(dialog->proxyModel()) != nullptr;
    if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
      seen.typeListWidth = types->width();
      for (int i = 0; i < types->count(); ++i)
        seen.longestTypeWidth = std::max(
            seen.longestTypeWidth, types->fontMetrics().horizontalAdvance(types->itemText(i)));
    }
    if (const auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
      seen.typeColumn = details->header()->sectionSize(2);
      seen.dateColumn = details->header()->sectionSize(3);
    }
    dialog->reject();
  });
  open();
  QVERIFY(seen.czechList);
  QVERIFY(seen.longestTypeWidth > 0);
  QVERIFY2(
      seen.typeListWidth > seen.longestTypeWidth,
      qPrintable(QStringLiteral("%1 <= %2").arg(seen.typeListWidth).arg(seen.longestTypeWidth)));
}

QTEST_MAIN(FileDialogTest)
#include "filedialog_test.moc"
