// What the window remembers between starts and shows of the workbook: fields, geometry, the file
// dialog's folder, the recent workbooks, the title, the long path and the status line of a new
// import.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "ui/PathField.h"
#include "ui/StatusNote.h"
#include "ui/WindowSettings.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// Each test builds its own WindowHarness and checks the window from outside, through widgets and
// actions found by object name. Where something must outlive a start, two harnesses share one ini
// file in folder_: the first sits in an inner block, so it is destroyed before the second one
// reads the file. The other window tests use a harness without a settings file. The recent list is
// also tested without a window, as the plain function WithRecentWorkbook fed from a data table.
const char* const kTypedFields[] = {"zSouborImportu", "zRychlostv", "zDobuNaUzelU",
                                    "zDobuNaPaletuW", "zPocetPaletq"};

// The texts come in the order of kTypedFields, so a test can compare all five fields with one
// literal list.
QStringList FieldTexts(WindowHarness& h) {
  QStringList texts;
  for (const char* name : kTypedFields)
    texts << h.FieldText(name);
  return texts;
}

// Found by object name, and callers use the pointer unchecked: the menu has to exist under this
// name even while it has no entries.
QMenu* RecentMenu(WindowHarness& h) {
  return h.Window().findChild<QMenu*>("NaposledyOtevrene1");
}

// Reads the data of each action, which holds the full path; the visible text starts with a number
// and an ampersand and could not be compared with a path.
QStringList RecentPaths(WindowHarness& h) {
  QStringList paths;
  for (const QAction* action : RecentMenu(h)->actions())
    paths << action->data().toString();
  return paths;
}

// Takes the whole note from Note(), not the label's text(), which may be shortened to the width of
// the widget.
QString Note(WindowHarness& h) {
  return h.Window().findChild<StatusNote*>("cPoznamka")->Note();
}

// A copy of ok.csv under `name` in `folder`.
QString CopyOfOk(const QString& folder, const QString& name) {
  const QString path = folder + QLatin1Char('/') + name;
  // QFile::copy refuses to overwrite, so a copy left by an earlier call under the same name would
  // make the next line fail.
  QFile::remove(path);
  // Ends the whole test program, because a missing workbook would otherwise show up later as a
  // confusing import failure.
  if (!QFile::copy(Fixture("ok.csv"), path))
    qFatal("cannot copy to %s", qPrintable(path));
  return path;
}

// Answers the next file dialog: notes the folder it opened in and chooses `path`.
void ChooseInNextFileDialog(const QString& path, QString* openedIn) {
  // Has to be called before the click that opens the dialog: that click does not return until the
  // dialog is closed, and the queued timer fires inside the dialog's own event loop. The pointer
  // is captured as it is, so the string it points to must live until then.
  QTimer::singleShot(0, [path, openedIn] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    *openedIn = dialog->directory().absolutePath();
    // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void firstStartShowsTheFirstTexts();
  void fieldsAndGeometryAreRememberedForTheNextStart();
  void importNamesTheWorkbookAndRemembersIt();
  // Qt Test pairs this slot with recentList by the _data suffix and runs recentList once for each
  // row.
  void recentList_data();
  void recentList();
  void recentMenuHoldsTheFiveNewestFirst();
  void vanishedWorkbookLeavesTheRecentList();
  void fileDialogOpensWhereItWasLeft();
  void everyImportEmptiesTheStatusLine();
  void longPathShowsItsEndAndImportsWhole();

 private:
  // One folder serves all tests of the object and is deleted with it, which is why each test picks
  // its own file names.
  QTemporaryDir folder_;
};

void SettingsTest::firstStartShowsTheFirstTexts() {
  WindowHarness h;
  QCOMPARE(FieldTexts(h), QStringList({"C:\\DataDoTrasor.xls", "0,2", "60", "45", "10"}));
  QCOMPARE(h.Window().windowTitle(), QStringLiteral("TRASOR 0,8"));
  QVERIFY(RecentMenu(h)->actions().isEmpty());
  // A submenu is greyed out through its menuAction(), so that is where the empty list shows.
  QVERIFY(!RecentMenu(h)->menuAction()->isEnabled());
  QCOMPARE(h.Window().pos(), QPoint(245, 15));
}

void SettingsTest::fieldsAndGeometryAreRememberedForTheNextStart() {
  // Listed in the order of kTypedFields. Each value differs from the first text of its field, so a
  // default cannot pass for a remembered value, and the accented letter checks that the ini file
  // keeps non-ASCII text.
  const QStringList typed = {Utf8("/data/dávka.xlsx"), "0,5", "30", "40", "8"};
  const QString settingsFile = folder_.filePath(QStringLiteral("fields.ini"));
  // Declared outside the block because the first window is gone when the size is compared.
  QSize size;
  {
    WindowHarness first(settingsFile);
    for (int i = 0; i < typed.size(); ++i)
      first.SetField(kTypedFields[i], typed[i]);
    first.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&first.Window()));
    first.Window().resize(first.Window().width() + 90, first.Window().height() + 40);
    // The window system may apply a resize later, so the test waits for the width: 826 at the
    // start plus 90 gives 916. The size is noted after that, otherwise it could be the old one.
    QTRY_COMPARE(first.Window().width(), 826 + 90);
    size = first.Window().size();
    first.Trigger("Konec1");
  }
  WindowHarness second(settingsFile);
  QCOMPARE(FieldTexts(second), typed);
  QCOMPARE(second.Window().size(), size);
  // What is remembered is only what the user types; the results start as always.
  QCOMPARE(second.FieldText("cDelka"), Utf8("Délka trasy"));
}

void SettingsTest::importNamesTheWorkbookAndRemembersIt() {
  const QString settingsFile = folder_.filePath(QStringLiteral("import.ini"));
  {
    WindowHarness first(settingsFile);
    first.Import("ok.csv");
    QCOMPARE(first.Window().windowTitle(), Utf8("TRASOR 0,8 — ok.csv"));
    // The title carries the bare file name, the recent list the full path.
    QCOMPARE(RecentPaths(first), QStringList({Fixture("ok.csv")}));
    // A failed import keeps the title of the batch that stays.
    first.Import("no-such-batch.xls");
    QCOMPARE(first.Window().windowTitle(), Utf8("TRASOR 0,8 — ok.csv"));
    // Reset clears the title, but the second start below still finds the path in the field and in
    // the recent list.
    first.Trigger("Reset1");
    QCOMPARE(first.Window().windowTitle(), QStringLiteral("TRASOR 0,8"));
  }  // never closed: the import that succeeded was remembered
  WindowHarness second(settingsFile);
  QCOMPARE(second.FieldText("zSouborImportu"), Fixture("ok.csv"));
  QCOMPARE(RecentPaths(second), QStringList({Fixture("ok.csv")}));
  QAction* entry = second.Action("Naposledy1");
  // The ampersand makes the digit the keyboard shortcut of the entry. Just the start and the end
  // of the text are checked, so the middle of a path may be shown in any form.
  QVERIFY(entry->text().startsWith(QStringLiteral("&1 ")));
  QVERIFY(entry->text().endsWith(QStringLiteral("ok.csv")));
  // QAction::trigger() does not wait for the import, so the message and the batch may be read only
  // after WaitUntilIdle().
  entry->trigger();
  QVERIFY(second.WaitUntilIdle());
  QCOMPARE(second.LastMessage().text, Utf8(messages::kImportOk));
  QCOMPARE(second.FieldText("zSouborImportu"), Fixture("ok.csv"));
  QCOMPARE(second.Planner().BatchLines().Count(), 6);
}

void SettingsTest::recentList_data() {
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QString>("imported");
  QTest::addColumn<QStringList>("after");
  QTest::newRow("first") << QStringList() << "/a.csv" << QStringList({"/a.csv"});
  QTest::newRow("newest first") << QStringList({"/a.csv"}) << "/b.csv"
                                << QStringList({"/b.csv", "/a.csv"});
  // A path already in the list moves instead of being added twice: three entries stay three, and
  // /a.csv and /b.csv keep their order.
  QTest::newRow("again moves to the front")
      << QStringList({"/a.csv", "/b.csv", "/c.csv"}) << "/c.csv"
      << QStringList({"/c.csv", "/a.csv", "/b.csv"});
  // Six paths for five places: /6 goes to the front and /5, the last one, drops out.
  QTest::newRow("the oldest goes") << QStringList({"/1", "/2", "/3", "/4", "/5"}) << "/6"
                                   << QStringList({"/6", "/1", "/2", "/3", "/4"});
  QTest::newRow("no empty path") << QStringList({"/a.csv"}) << "" << QStringList({"/a.csv"});
}

void SettingsTest::recentList() {
  QFETCH(QStringList, before);
  QFETCH(QString, imported);
  QFETCH(QStringList, after);
  // The rows are written for a limit of five; another kRecentCount would need other expectations
  // in the row where the oldest goes.
  QCOMPARE(WithRecentWorkbook(before, imported, WindowSettings::kRecentCount), after);
}

void SettingsTest::recentMenuHoldsTheFiveNewestFirst() {
  WindowHarness h;
  QStringList imported;
  for (int i = 1; i <= 6; ++i) {
    // Six separate copies are needed, as the same path again would just move to the front.
    // Prepending keeps the list in the order the menu should have.
    imported.prepend(CopyOfOk(folder_.path(), QStringLiteral("davka%1.csv").arg(i)));
    h.SetField("zSouborImportu", imported.first());
    h.Trigger("Import");
  }
  // The list runs from davka6 to davka1, so its first five end with davka2.csv, which the fifth
  // entry must hold; davka1.csv has dropped out.
  QCOMPARE(RecentPaths(h), imported.mid(0, 5));
  QCOMPARE(h.Action("Naposledy5")->data().toString(), imported[4]);
}

void SettingsTest::vanishedWorkbookLeavesTheRecentList() {
  WindowHarness h;
  const QString path = CopyOfOk(folder_.path(), QStringLiteral("zmizela.csv"));
  h.SetField("zSouborImportu", path);
  h.Trigger("Import");
  QCOMPARE(RecentPaths(h), QStringList({path}));
  // Removed after the import, so the entry is still in the menu when it is chosen and the failing
  // import itself has to take it out.
  QVERIFY(QFile::remove(path));
  h.Trigger("Naposledy1");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportFailed));
  QVERIFY(RecentPaths(h).isEmpty());
  QVERIFY(!RecentMenu(h)->menuAction()->isEnabled());
}

void SettingsTest::fileDialogOpensWhereItWasLeft() {
  const QString settingsFile = folder_.filePath(QStringLiteral("dialog.ini"));
  QString openedIn;
  {
    WindowHarness first(settingsFile);
    ChooseInNextFileDialog(Fixture("ok.csv"), &openedIn);
    first.Window().findChild<QToolButton*>("VyberSouboru")->click();
    // The field gets the path with the separators of the platform, so the expected path is
    // converted as well.
    QCOMPARE(first.FieldText("zSouborImportu"), QDir::toNativeSeparators(Fixture("ok.csv")));
    QVERIFY(first.Messages().empty());  // choosing fills the field; the import is the user's call
  }
  WindowHarness second(settingsFile);
  second.SetField("zSouborImportu", QStringLiteral("nikde.csv"));
  // Cleared so that the folder noted in the first window cannot stand in for the one the second
  // dialog opens in.
  openedIn.clear();
  ChooseInNextFileDialog(Fixture("ok.csv"), &openedIn);
  second.Window().findChild<QToolButton*>("VyberSouboru")->click();
  QCOMPARE(openedIn, QStringLiteral(TRASOR_UI_TEST_DATA));
  // With a path in the field that exists, its folder comes first.
  second.SetField("zSouborImportu", QStringLiteral(TRASOR_EXAMPLES "/batch.csv"));
  ChooseInNextFileDialog(Fixture("ok.csv"), &openedIn);
  second.Window().findChild<QToolButton*>("VyberSouboru")->click();
  QCOMPARE(openedIn, QStringLiteral(TRASOR_EXAMPLES));
}

void SettingsTest::everyImportEmptiesTheStatusLine() {
  WindowHarness h;
  h.Import("outside.csv");
  h.Trigger("Optimlncesta1");
  // Makes sure there is a note to empty; without it the check after the next import would prove
  // nothing.
  QVERIFY(Note(h).contains(QStringLiteral("20-05-01a")));
  h.Import("ok.csv");
  QCOMPARE(Note(h), QString());
  h.Trigger("Nejkratsitrasa1");
  QVERIFY(Note(h).contains(Utf8("Nejkratší trasa")));
  h.Import("no-such-batch.xls");
  QCOMPARE(Note(h), QString());
  // The batch of ok.csv outlasts the failed import, so the command can fill the note again before
  // the import of warning.csv.
  h.Trigger("Nejkratsitrasa1");
  h.Import("warning.csv");
  QCOMPARE(Note(h), QString());
}

void SettingsTest::longPathShowsItsEndAndImportsWhole() {
  QDir folder(folder_.path());
  // Long enough that the path does not fit into the field, which the check of IsElided() below
  // relies on.
  const QString deep =
      QStringLiteral("expedicni-davky-skladu-v-brne/rok-2024/cervenec/ranni-smena");
  QVERIFY(folder.mkpath(deep));
  const QString path = CopyOfOk(folder.filePath(deep), QStringLiteral("davka-42.csv"));
  WindowHarness h;
  h.Window().show();
  // Waits for an active window, not just an exposed one, because keyboard focus is given only in
  // an active window.
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  auto* field = h.Window().findChild<PathField*>("zSouborImportu");
  field->setText(path);
  // The path is shortened only while the field is not being edited, so the focus has to go
  // elsewhere first.
  h.Grid().setFocus();
  QTRY_VERIFY(!field->hasFocus());
  QVERIFY(field->IsElided());
  const QString shown = field->DisplayedText();
  QVERIFY2(shown.contains(Utf8("…")) && shown.endsWith(QStringLiteral("davka-42.csv")),
           qPrintable(shown));
  QVERIFY(field->fontMetrics().horizontalAdvance(shown) < field->width());
  // Shortening concerns the display alone: text() must stay whole, since the import below reads
  // its path from this field.
  QCOMPARE(field->text(), path);
  QCOMPARE(field->ToolTipText(), Utf8("Cesta k souboru se zdroji dat expediční dávky.\n") + path);
  // Being edited, the field shows the whole path.
  field->setFocus();
  QTRY_VERIFY(field->hasFocus());
  QCOMPARE(field->DisplayedText(), path);
  h.Trigger("Import");
  QCOMPARE(h.LastMessage().text, Utf8(messages::kImportOk));
  QCOMPARE(h.Window().windowTitle(), Utf8("TRASOR 0,8 — davka-42.csv"));
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
