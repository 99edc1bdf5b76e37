/*
 * Drives the main window from a test with nobody at the screen. Messages go into a log and the
 * file choosers return answers prepared by the test, so no dialog waits for a click. A test fills
 * fields and triggers actions by object name, waits until the window is idle, then reads the grid
 * or the log. The free functions supply input files and look at images and grid cells.
 */
#include "WindowHarness.h"

#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <memory>

namespace trasor::test {

// The cursor state has to be taken at this moment, since the override may be gone by the time a
// test reads the log.
void RecordingSink::Show(MessageKind kind, const QString& text, const QString& detail) {
  log_->push_back({kind, text, detail, QApplication::overrideCursor() != nullptr});
}

// Both choosers write to the same log, so asked counts their calls together and suggestedName
// holds the latest from either.
std::optional<SaveTarget> AnsweringSaveChooser::ChooseSaveTarget(
    const QString& suggestedName, const std::vector<SaveFormat>& formats) {
  ++log_->asked;
  log_->suggestedName = suggestedName;
  log_->offered = formats;
  return log_->saveAnswer;
}

std::optional<QString> AnsweringMapChooser::ChooseMapFile(const QString& suggestedName) {
  ++log_->asked;
  log_->suggestedName = suggestedName;
  return log_->mapAnswer;
}

// Time moves by calls, not by the real clock: each call returns the current tick and then adds
// one, a quarter second as a fraction of a day. The third call gives 0.5 / 86400. The shared
// counter keeps copies of the clock in step.
Clock QuarterSecondClock() {
  auto ticks = std::make_shared<int>(0);
  return [ticks] { return (*ticks)++ * 0.25 / 86400.0; };
}

// Members are initialised in the order of their declaration, so the folder must be declared before
// settingsFile_, and both it and the logs before window_.
WindowHarness::WindowHarness(const QString& settingsFile)
    : log_(std::make_shared<std::vector<ShownMessage>>()),
      choosers_(std::make_shared<ChooserLog>()),
      settingsFile_(settingsFile.isEmpty() ? settingsFolder_.filePath(QStringLiteral("trasor.ini"))
                                           : settingsFile),
      window_(std::make_unique<TForm1>(QuarterSecondClock(), std::make_unique<RecordingSink>(log_),
                                       std::make_unique<WindowSettings>(settingsFile_))) {
  window_->SetSaveFileChooser(std::make_unique<AnsweringSaveChooser>(choosers_));
  window_->SetMapFileChooser(std::make_unique<AnsweringMapChooser>(choosers_));
}

// The reference points into the log's vector and may dangle once another message is added. The
// fallback is static so that it outlives the call.
const ShownMessage& WindowHarness::LastMessage() const {
  static const ShownMessage none{MessageKind::Message, QStringLiteral("<no message>"), {}, false};
  return log_->empty() ? none : log_->back();
}

// qFail records the failure but does not leave the function, so a missing action comes back as
// null and callers must check for it.
QAction* WindowHarness::Action(const char* actionName) {
  auto* action = window_->findChild<QAction*>(QString::fromLatin1(actionName));
  if (action == nullptr)
    QTest::qFail(qPrintable(QStringLiteral("no action %1").arg(QLatin1String(actionName))),
                 __FILE__, __LINE__);
  return action;
}

void WindowHarness::Start(const char* actionName) {
  if (QAction* action = Action(actionName))
    action->trigger();
}

void WindowHarness::Trigger(const char* actionName) {
  Start(actionName);
  if (!WaitUntilIdle())
    QTest::qFail(qPrintable(QStringLiteral("%1 did not end").arg(QLatin1String(actionName))),
                 __FILE__, __LINE__);
}

// qWait runs the event loop between looks, so the window can handle the events that end its work.
// The last look decides, so work that ends right at the deadline still counts as done.
bool WindowHarness::WaitUntilIdle() {
  const QDeadlineTimer deadline(std::chrono::minutes(5));
  while (window_->IsBusy() && !deadline.hasExpired())
    QTest::qWait(5);
  return !window_->IsBusy();
}

// Unlike a missing action, a missing field aborts the whole run, so the result is never null.
QLineEdit* WindowHarness::Field(const char* name) {
  auto* field = window_->findChild<QLineEdit*>(QString::fromLatin1(name));
  if (field == nullptr)
    qFatal("no field %s", name);
  return field;
}

void WindowHarness::Import(const char* fixture) {
  SetField("zSouborImportu", Fixture(fixture));
  Trigger("Import");
}

QStringList WindowHarness::Row(int row) {
  QStringList cells;
  for (int c = 0; c < Grid().ColCount(); ++c)
    cells << Grid().Cell(row, c);
  return cells;
}

// The grid counts its header as row 0, so data starts at row 1.
QStringList WindowHarness::HeaderRow() {
  return Row(0);
}

QString Fixture(const char* name) {
  return QStringLiteral(TRASOR_UI_TEST_DATA "/") + QString::fromLatin1(name);
}

// Needs at least one position, as the stride divides by it. There are 408 sections of 15 places,
// 6120 in all: 1000 positions give a stride of 6, and a request above 6120 gives stride 1 and a
// file of 6120 lines.
QString WriteLargeBatch(const QString& folder, int positions) {
  // Places of the aisle rows, section by section; every stride-th one is taken.
  static const int kAisleRows[] = {1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 22};
  QStringList places;
  for (const int row : kAisleRows) {
    const int lastSection = row == 1 ? 34 : row == 19 ? 26 : 29;
    for (int section = 1; section <= lastSection; ++section)
      for (int slot = 1; slot <= 5; ++slot)
        for (const char letter : {'a', 'b', 'c'})
          places << QStringLiteral("%1-%2-%3%4")
                        .arg(row, 2, 10, QLatin1Char('0'))
                        .arg(section, 2, 10, QLatin1Char('0'))
                        .arg(slot, 2, 10, QLatin1Char('0'))
                        .arg(QLatin1Char(letter));
  }
  const qsizetype stride = std::max<qsizetype>(1, places.size() / positions);
  const QString path = folder + QStringLiteral("/large.csv");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    qFatal("cannot write %s", qPrintable(path));
  for (int i = 0; i < positions && i * stride < places.size(); ++i) {
    // Order numbers repeat after 40 lines, so neighbouring places fall to different orders.
    file.write(QStringLiteral("%1;%2;P%3;popis;1\n")
                   .arg(600000 + i % 40)
                   .arg(places[i * stride])
                   .arg(i)
                   .toUtf8());
  }
  return path;
}

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// Looks at every fourth pixel both ways, so a 100 by 100 image gives at most 625. A transparent
// pixel counts as inked, since its colour differs from opaque white.
int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4)
      inked += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
  }
  return inked;
}

QString RowHeaderText(const StringGrid& grid, int row) {
  return grid.model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

void DoubleClickCell(StringGrid& grid, int row, int column) {
  // The model does not count the header, so grid row 1 is model row 0; columns are the same in
  // both.
  const QModelIndex cell = grid.model()->index(row - 1, column);
  // The click goes to viewport coordinates, so the cell must be scrolled into view before its
  // rectangle is taken.
  grid.scrollTo(cell);
  const QPoint centre = grid.visualRect(cell).center();
  // Qt reads a double click as a press, a release and a second press within the interval.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace trasor::test
