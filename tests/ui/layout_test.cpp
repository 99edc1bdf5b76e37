// The window as laid out: captions, texts, hints, colours, tab order, grid and menu.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "WindowHarness.h"
#include "ui/LibraryVersions.h"
#include "version/Version.h"

using namespace trasor;
using namespace trasor::test;

// Compares the window's starting state and its reaction to input with literal captions, hints,
// colours, geometries and key sequences. Each test slot builds its own WindowHarness, so window
// state does not carry over, although the clipboard is shared by the whole process. A slot ending
// in _data fills a table, and Qt Test runs the slot of the same base name once per row. Widgets
// and actions are mostly found by object name, so renaming one breaks its lookup here. Slots that
// need focus, keys or live resizing show the window and wait for it first; the others read it
// unshown.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldsStartWithTheirTextsAndHints_data();
  void fieldsStartWithTheirTextsAndHints();
  void labelsAndCaption();
  void outputFieldsAndBackgroundAreMoneyGreen();
  void tabOrderFollowsTheFields();
  void gridStartsWithItsSizes();
  void menuHoldsEveryItemInOrder();
  void editCommandsCarryTheirCaptionsShortcutsAndHints();
  void commandsHaveTheirShortcuts_data();
  void commandsHaveTheirShortcuts();
  void shortcutRunsTheCommandWithTheMenuClosed();
  void aboutBoxNamesVersionBuildAndLibraries();
  void gridGrowsWithTheWindowAndFieldsStay();
  void editCommandsActOnTheFocusedField();
  void editCommandsActOnTheCellEditor();
};

// The column names and types here must match the QFETCH calls in the test of the same name,
// otherwise the fetch fails at run time.
void LayoutTest::fieldsStartWithTheirTextsAndHints_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("hint");
  QTest::addColumn<bool>("readOnly");
  // The values are streamed in the order of the addColumn calls. Object names are plain ASCII, so
  // Latin-1 is enough for them, while texts and hints hold Czech letters and go through Utf8. The
  // object name is also the row name, so a failure report says which field it was.
  const auto row = [](const char* name, const char* text, const char* hint, bool readOnly) {
    QTest::newRow(name) << QString::fromLatin1(name) << Utf8(text) << Utf8(hint) << readOnly;
  };
  row("zSouborImportu", "C:\\DataDoTrasor.xls", "Cesta k souboru se zdroji dat expediční dávky.",
      false);
  // The decimal comma belongs to the expected text; a field starting with "0.2" would fail.
  row("zRychlostv", "0,2", "Průměrná rychlost pojezdu vozíku trasou v m/s.", false);
  row("zDobuNaUzelU", "60", "Doba spotřebovaná na odbavení jedé pozice v sekundách.", false);
  row("zDobuNaPaletuW", "45", "Doba spotřebovaná na výměnu palety v sekundách.", false);
  row("zPocetPaletq", "10", "Počet obsloužených pozic na jednu paletu.", false);
  // The space after the last full stop is part of the hint, because the tooltip is compared
  // exactly. This row and the two below it are the read-only ones.
  row("cNarocnostO", "minut", "Celková náročnost expediční dávky v minutách. ", true);
  row("cDelka", "Délka trasy", "Celková délka trasy v metrech.", true);
  row("cCas", "Čas vypočtu", "Čas výpočtu poslední úlohy.", true);
}

// Each row gets a fresh window, so the values read are the starting ones and not left over from an
// earlier row.
void LayoutTest::fieldsStartWithTheirTextsAndHints() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QString, hint);
  QFETCH(bool, readOnly);
  WindowHarness h;
  QLineEdit* field = h.Field(qPrintable(name));
  QCOMPARE(field->text(), text);
  QCOMPARE(field->toolTip(), hint);
  QCOMPARE(field->isReadOnly(), readOnly);
}

void LayoutTest::labelsAndCaption() {
  WindowHarness h;
  QCOMPARE(h.Window().windowTitle(), QStringLiteral("TRASOR 0,8"));
  const auto label = [&h](const char* name) {
    return h.Window().findChild<QLabel*>(QString::fromLatin1(name));
  };
  QCOMPARE(label("zLabelCesta")->text(), Utf8("Zadej cestu k importovanému souboru"));
  QCOMPARE(label("Label1")->text(), Utf8("Celková náročnost expediční dávky"));
  // Leading spaces and runs of spaces count in these comparisons, here and in the formula of
  // Label2.
  QCOMPARE(label("Label3")->text(), Utf8(" v minutách je vyjádřena vztahem:"));
  QCOMPARE(label("Label2")->text(), Utf8("D /  v     +   U * n +W    *    q      =   0"));
  QVERIFY(label("Label2")->toolTip().isEmpty());
  QVERIFY(label("Label1")->font().bold());
  QVERIFY(label("Label3")->font().bold());
  // Only the presence of a text is checked for Label4; its place below the grid is checked in
  // gridGrowsWithTheWindowAndFieldsStay.
  QVERIFY(!label("Label4")->text().isEmpty());
  // QRect takes x, y, width and height, and geometry() is relative to the parent widget, so moving
  // a field into another container changes these numbers.
  QCOMPARE(label("Label2")->geometry(), QRect(496, 8, 192, 16));
  QCOMPARE(h.Field("cCas")->geometry(), QRect(736, 8, 81, 21));
  QCOMPARE(h.Field("zPocetPaletq")->geometry(), QRect(632, 32, 25, 21));
}

void LayoutTest::outputFieldsAndBackgroundAreMoneyGreen() {
  WindowHarness h;
  // Line edits paint their background with the palette role Base and plain widgets with Window,
  // which is why the fields and the central widget are asked for different roles.
  const QColor moneyGreen(192, 220, 192);
  for (const char* name : {"cNarocnostO", "cDelka", "cCas"})
    QCOMPARE(h.Field(name)->palette().color(QPalette::Base), moneyGreen);
  // Two of the input fields stand for the rest: the colour must not spread from the window to
  // fields the user types into.
  for (const char* name : {"zSouborImportu", "zRychlostv"})
    QVERIFY(h.Field(name)->palette().color(QPalette::Base) != moneyGreen);
  QCOMPARE(h.Window().centralWidget()->palette().color(QPalette::Window), moneyGreen);
}

void LayoutTest::tabOrderFollowsTheFields() {
  WindowHarness h;
  QStringList order;
  QWidget* w = h.Field("zSouborImportu");
  // The name is stored before the step, so the first entry is the starting field itself and ten
  // rounds give the ten names expected below.
  for (int i = 0; i < 10; ++i) {
    order << w->objectName();
    // Steps at least once, then passes over widgets that Tab does not stop at, such as labels. The
    // focus chain is a ring, so the search ends at the latest on the widget it started from.
    do {
      w = w->nextInFocusChain();
    } while (!(w->focusPolicy() & Qt::TabFocus));
  }
  QCOMPARE(order,
           QStringList({"zSouborImportu", "VyberSouboru", "Tabulka", "cDelka", "cCas", "zRychlostv",
                        "zDobuNaUzelU", "zDobuNaPaletuW", "zPocetPaletq", "cNarocnostO"}));
}

void LayoutTest::gridStartsWithItsSizes() {
  WindowHarness h;
  StringGrid& grid = h.Grid();
  QCOMPARE(grid.ColCount(), 8);
  QCOMPARE(grid.RowCount(), 2);
  // One width for each column, indexed by the column number; the array must stay as long as the
  // column count checked above.
  const int widths[] = {76, 117, 107, 79, 182, 64, 64, 64};
  for (int c = 0; c < 8; ++c)
    QCOMPARE(grid.columnWidth(c), widths[c]);
  QCOMPARE(grid.horizontalHeader()->height(), 24);
  // The view counts rows without the header, so its row 0 is grid row 1, while the header checked
  // above is grid row 0.
  QCOMPARE(grid.rowHeight(0), 18);
  // Interactive sections are the ones the user can drag to another size, both for columns and for
  // rows.
  QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  QCOMPARE(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  QVERIFY(grid.tabKeyNavigation());
  QVERIFY(grid.editTriggers() != QAbstractItemView::NoEditTriggers);
  QCOMPARE(grid.geometry(), QRect(8, 64, 809, 609));
  // Cell counts the header as row 0, so this loop covers the header captions as well as the one
  // data row.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 8; ++c)
      QVERIFY(grid.Cell(r, c).isEmpty());
}

void LayoutTest::menuHoldsEveryItemInOrder() {
  WindowHarness h;
  QStringList bar;
  for (QAction* a : h.Window().menuBar()->actions())
    bar << a->text();
  // QAction::text() keeps the "&" that marks the access key, so the comparison covers the access
  // keys along with the words and their order.
  QCOMPARE(bar, QStringList({"&Soubor", Utf8("Ú&pravy"), "&Grafy", "&Data",
                             Utf8("Souřadnice &hranic"), Utf8("&Nápověda")}));
  // Joins object name and caption, for example "Konec1=Kon&ec", so one list comparison checks
  // names, captions and order together. A separator has neither and would appear as a bare "=", so
  // adding one to a menu changes the expected list.
  const auto items = [&h](const char* menu) {
    QStringList names;
    for (QAction* a : h.Window().findChild<QMenu*>(QString::fromLatin1(menu))->actions())
      names << a->objectName() + QLatin1Char('=') + a->text();
    return names;
  };
  // The submenu's own action carries no object name.
  QCOMPARE(items("Soubor1"),
           QStringList({"Import=&Import z xls", Utf8("=&Naposledy otevřené"),
                        Utf8("UlozitJako1=&Uložit jako…"),
                        Utf8("TiskObsluhy1=&Tisk seznamu pro obsluhu…"),
                        Utf8("Kopiruj=&Kopíruj formát xls"), "Reset1=&Reset", "Konec1=Kon&ec"}));
  QCOMPARE(items("Upravy1"), QStringList({"Copy1=&Copy", "Cut1=Cu&t", "Paste1=&Paste"}));
  QCOMPARE(items("Grafy1"),
           QStringList({"Regaly1=&Mimo ulice", "Ulice121=Ulice &1", "Ulice21=Ulice &2",
                        "Ulice31=Ulice &3", "Ulice41=Ulice &4", "Ulice51=Ulice &5",
                        "Ulice61=Ulice &6", "Ulice71=Ulice &7", "MapaTrasy1=Mapa &trasy",
                        Utf8("MapaSNejkratsi1=Mapa s &nejkratší trasou"),
                        Utf8("UlozitMapu1=&Uložit mapu…")}));
  QCOMPARE(
      items("Data1"),
      QStringList({Utf8("Objednvky1=&Objednávky"), "Pozice1=&Pozice",
                   Utf8("KontrolaDavky1=&Kontrola dávky"), Utf8("Optimlncesta1=Optimální &cesta"),
                   Utf8("Nejkratsitrasa1=Nejkratší &trasa"),
                   Utf8("NavratNaStart1=Nejkratší trasa s &návratem na start"),
                   Utf8("Hodnotyobjednvky1=&Hodnota objednávek"), "Obsluha=&Data pro obsluhu",
                   Utf8("RozdelitNaTrasy1=&Rozdělit na trasy…"),
                   Utf8("UlozitTrasy1=&Uložit trasy…"), Utf8("TiskTras1=Tisk &všech tras…")}));
  QCOMPARE(items("Napoveda1"), QStringList({"Oprogramu1=&O programu"}));
  // The hint belongs to the action that represents the menu in the bar, so it is read through
  // menuAction() and not from an item inside the menu.
  QCOMPARE(h.Window().findChild<QMenu*>("Data1")->menuAction()->statusTip(),
           Utf8("Zorazí data dávky v gridu."));
  QVERIFY(h.Window().findChild<QAction*>("Grafhranice1") != nullptr);
}

void LayoutTest::editCommandsCarryTheirCaptionsShortcutsAndHints() {
  WindowHarness h;
  struct Expected {
    const char* name;
    QKeySequence shortcut;
    const char* tip;
    const char* status;
  };
  // The captions checked here are tooltips; the menu texts with their access keys are covered by
  // menuHoldsEveryItemInOrder.
  const Expected expected[] = {
      {"Copy1", QKeySequence(Qt::CTRL | Qt::Key_C), "Copy",
       "Copies the selection and puts it on the Clipboard"},
      {"Cut1", QKeySequence(Qt::CTRL | Qt::Key_X), "Cut",
       "Cuts the selection and puts it on the Clipboard"},
      {"Paste1", QKeySequence(Qt::CTRL | Qt::Key_V), "Paste", "Inserts Clipboard contents"},
  };
  for (const Expected& e : expected) {
    auto* action = h.Window().findChild<QAction*>(QString::fromLatin1(e.name));
    // QVERIFY returns from the slot on failure, so the pointer is not used when the action is
    // missing, and the remaining entries are then not checked.
    QVERIFY(action != nullptr);
    QCOMPARE(action->shortcut(), e.shortcut);
    QCOMPARE(action->toolTip(), QString::fromLatin1(e.tip));
    QCOMPARE(action->statusTip(), QString::fromLatin1(e.status));
  }
}

// The row name is a readable caption for the report; the first column holds the object name by
// which the test finds the action.
void LayoutTest::commandsHaveTheirShortcuts_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QKeySequence>("shortcut");
  QTest::newRow("Import z xls") << "Import" << QKeySequence(Qt::CTRL | Qt::Key_O);
  // Shift keeps this apart from Ctrl+C, which belongs to Copy1; the count in the test would reach
  // 2 if both used the same keys.
  QTest::newRow("Kopíruj formát xls")
      << "Kopiruj" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
  QTest::newRow("Reset") << "Reset1" << QKeySequence(Qt::CTRL | Qt::Key_R);
  QTest::newRow("Konec") << "Konec1" << QKeySequence(Qt::CTRL | Qt::Key_Q);
  QTest::newRow("Optimální cesta") << "Optimlncesta1" << QKeySequence(Qt::Key_F5);
  QTest::newRow("Hodnota objednávek") << "Hodnotyobjednvky1" << QKeySequence(Qt::Key_F6);
  QTest::newRow("Data pro obsluhu") << "Obsluha" << QKeySequence(Qt::Key_F7);
  QTest::newRow("Nejkratší trasa") << "Nejkratsitrasa1" << QKeySequence(Qt::Key_F8);
  QTest::newRow("Uložit jako") << "UlozitJako1" << QKeySequence(Qt::CTRL | Qt::Key_S);
  QTest::newRow("Tisk seznamu pro obsluhu") << "TiskObsluhy1" << QKeySequence(Qt::CTRL | Qt::Key_P);
  QTest::newRow("O programu") << "Oprogramu1" << QKeySequence(Qt::Key_F1);
}

void LayoutTest::commandsHaveTheirShortcuts() {
  QFETCH(QString, action);
  QFETCH(QKeySequence, shortcut);
  WindowHarness h;
  QCOMPARE(h.Action(qPrintable(action))->shortcut(), shortcut);
  // No two actions of the window share a shortcut.
  int holders = 0;
  // findChildren searches the whole tree, so actions in menus count too. Qt treats a key held by
  // two enabled actions in the same context as ambiguous and triggers neither, hence the count
  // must be exactly 1, the action itself.
  for (const QAction* a : h.Window().findChildren<QAction*>())
    holders += a->shortcut() == shortcut ? 1 : 0;
  QCOMPARE(holders, 1);
}

void LayoutTest::shortcutRunsTheCommandWithTheMenuClosed() {
  WindowHarness h;
  h.Window().show();
  // Window shortcuts only work in the active window, so being visible is not enough before the key
  // is sent.
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  // With the focus in a text field, the test also shows that the field does not swallow F5.
  h.Field("zRychlostv")->setFocus();
  QTest::keyClick(&h.Window(), Qt::Key_F5);
  // The results are read only once the harness reports idle. Nothing was imported, so the length
  // comes out as "0 m" and the route still counts as ready.
  QVERIFY(h.WaitUntilIdle());
  QCOMPARE(h.FieldText("cDelka"), QStringLiteral("0 m"));
  QCOMPARE(h.Planner().RouteReady(), 1);
}

void LayoutTest::aboutBoxNamesVersionBuildAndLibraries() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  h.Trigger("Oprogramu1");
  QMessageBox* box = nullptr;
  // The assignment sits inside the polled condition, so the lookup is repeated until the box
  // exists and is visible, and the pointer found last is used below.
  QTRY_VERIFY((box = h.Window().findChild<QMessageBox*>("Oprogramu")) != nullptr &&
              box->isVisible());
  const QString text = box->text();
  QVERIFY(text.contains(QStringLiteral("TRASOR ") + QString::fromLatin1(kVersionCaption)));
  QVERIFY(text.contains(QString::fromLatin1(kVersion)));
  // Both ends are anchored: four digits, two and two joined by hyphens, with nothing around them.
  QVERIFY(
      QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(BuildDate()).hasMatch());
  QVERIFY(text.contains(BuildDate()));
  QStringList names;
  for (const LibraryVersion& library : LibraryVersions()) {
    names << library.name;
    // Only the start is anchored, so "1.2" and "1.2.3" pass while "v1.2" does not. The message
    // names the library, since the loop would otherwise not show which one failed.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(library.version).hasMatch(),
             qPrintable(library.name + QLatin1Char(' ') + library.version));
    QVERIFY(text.contains(library.version) && text.contains(library.licence));
  }
  QCOMPARE(names,
           QStringList({"Qt", "libgsf", "libzip", "expat", "utf8proc", "GLPK", "libxlsxwriter"}));
  // qVersion() gives the version of the Qt library loaded at run time, which can differ from the
  // one compiled against.
  QVERIFY(text.contains(QString::fromLatin1(qVersion())));
  box->close();
  // findChild also finds hidden widgets, so this waits until the closed box is really destroyed,
  // which may happen only after further events.
  QTRY_COMPARE(h.Window().findChild<QMessageBox*>("Oprogramu"), nullptr);
}

void LayoutTest::gridGrowsWithTheWindowAndFieldsStay() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&h.Window()));
  const QRect before = h.Grid().geometry();
  const QRect field = h.Field("cDelka")->geometry();
  h.Window().resize(h.Window().width() + 200, h.Window().height() + 150);
  // Polled because the layout may follow the resize later; once the width has arrived, the
  // remaining values are compared at once.
  QTRY_COMPARE(h.Grid().width(), before.width() + 200);
  QCOMPARE(h.Grid().height(), before.height() + 150);
  QCOMPARE(h.Grid().pos(), before.topLeft());
  QCOMPARE(h.Field("cDelka")->geometry(), field);
  auto* footer = h.Window().findChild<QLabel*>("Label4");
  // QRect::bottom() is y + height - 1. From the starting y of 64 and height of 609, the grid grows
  // to 759, its bottom() is 822 and the footer belongs at 830, which leaves seven free pixel rows
  // between them.
  QCOMPARE(footer->y(), h.Grid().geometry().bottom() + 8);
}

void LayoutTest::editCommandsActOnTheFocusedField() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  auto* copy = h.Window().findChild<QAction*>("Copy1");
  auto* cut = h.Window().findChild<QAction*>("Cut1");
  auto* paste = h.Window().findChild<QAction*>("Paste1");

  QLineEdit* length = h.Field("cDelka");
  length->setFocus();
  // The edit actions depend on the focused widget, so the focus change must have arrived before
  // their state is read.
  QTRY_COMPARE(QApplication::focusWidget(), length);
  length->selectAll();
  QVERIFY(copy->isEnabled());
  QVERIFY(!cut->isEnabled());  // a computed field is not typed into
  QVERIFY(!paste->isEnabled());
  copy->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), Utf8("Délka trasy"));

  QLineEdit* q = h.Field("zPocetPaletq");
  q->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), q);
  q->selectAll();
  QVERIFY(cut->isEnabled());
  cut->trigger();
  // Cut must both empty the field and leave its old text, "10", on the clipboard.
  QCOMPARE(q->text(), QString());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10"));
  QGuiApplication::clipboard()->setText(QStringLiteral("12"));
  // Polled because the action may learn of the new clipboard content only after events are
  // processed. The field is empty after the cut, so the paste gives "12" and not a mix with the
  // old value.
  QTRY_VERIFY(paste->isEnabled());
  paste->trigger();
  QCOMPARE(q->text(), QStringLiteral("12"));
}

void LayoutTest::editCommandsActOnTheCellEditor() {
  WindowHarness h;
  h.Window().show();
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  StringGrid& grid = h.Grid();
  // SetCell counts the header as row 0 and the model does not, so grid cell (1, 1) is model index
  // (0, 1); the column is the same in both.
  grid.SetCell(1, 1, QStringLiteral("03-05-01a"));
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(0, 1));
  grid.edit(grid.model()->index(0, 1));
  QLineEdit* editor = nullptr;
  // The cell editor is a temporary widget created by the view, so it is found through the focus.
  // The cast gives null as long as the grid itself holds the focus.
  QTRY_VERIFY((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
  QCOMPARE(editor->text(), QStringLiteral("03-05-01a"));
  editor->selectAll();
  h.Window().findChild<QAction*>("Copy1")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("03-05-01a"));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
