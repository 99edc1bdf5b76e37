// Qt's own texts in Czech: the file dialog, the buttons of the failure box, the progress dialog.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "WindowHarness.h"
#include "planner/Messages.h"
#include "ui/CzechTranslations.h"

using namespace trasor;
using namespace trasor::test;

namespace {

// findChildren searches the whole tree, so buttons nested inside a button box are found too. The
// order follows the tree, not the screen, so callers look texts up with contains.
QStringList ButtonTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>())
    texts << button->text();
  return texts;
}

}  // namespace

class CzechTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void fileDialogSpeaksCzech();
  void failureBoxButtonsSpeakCzech();
  void missingTranslationIsSaid();
};

void CzechTest::initTestCase() {
  // QtTest runs this before the test slots, so the translators are in place before the first
  // dialog builds its texts.
  QVERIFY(InstallCzechTranslations(*qApp));
}

// Qt's own file dialog; a desktop's native one speaks the desktop's language.
void CzechTest::fileDialogSpeaksCzech() {
  QFileDialog dialog(nullptr, QStringLiteral("Import expediční dávky"));
  // The lookups below need Qt's own child widgets, which a native dialog would not have.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QVERIFY(buttons != nullptr);
  QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), Utf8("Zrušit"));
  QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), Utf8("&Otevřít"));
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    labels << label->text();
  QVERIFY2(labels.contains(Utf8("Hledat v:")), qPrintable(labels.join(QLatin1Char('|'))));
}

void CzechTest::failureBoxButtonsSpeakCzech() {
  QWidget parent;
  MessageBoxSink sink(&parent);
  QStringList buttons;
  // Queued before Show, which blocks: the timer fires inside the box's own event loop, while the
  // box is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    buttons = ButtonTexts(*box);
    // Ends the modal loop, so Show returns and the collected texts can be checked.
    box->accept();
  });
  // The details button appears only when the box has a detail text, so the detail must not be
  // empty.
  sink.Show(MessageKind::Message, Utf8(messages::kImportFailed), QStringLiteral("důvod"));
  QVERIFY2(buttons.contains(Utf8("Ukázat podrobnosti...")), qPrintable(buttons.join('|')));
  QVERIFY2(buttons.contains(QStringLiteral("OK")), qPrintable(buttons.join('|')));
}

// Without qtbase_cs the window still starts, and the user learns why Qt's texts are English.
void CzechTest::missingTranslationIsSaid() {
  QTemporaryDir empty;
  // Must precede the call that warns. QtTest also fails the test if exactly this text never
  // arrives.
  QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(MissingTranslationWarning(empty.path())));
  QVERIFY(!InstallCzechTranslations(*qApp, empty.path()));
  QVERIFY(
      MissingTranslationWarning(empty.path()).contains(QStringLiteral("qt6-translations-l10n")));
}

QTEST_MAIN(CzechTest)
#include "czech_test.moc"
