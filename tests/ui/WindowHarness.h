#pragma once

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "ui/MessageSink.h"
#include "ui/SaveMapDialog.h"
#include "ui/SaveViewDialog.h"
#include "ui/StringGrid.h"
#include "ui/mTrasor.h"

namespace trasor::test {

// A message as the window sent it, with whether the hourglass stood while it was shown.
struct ShownMessage {
  MessageKind kind;
  QString text;
  QString detail;
  bool busyCursor;
};

// Answers every message at once and keeps it for the test to read.
class RecordingSink : public MessageSink {
 public:
  explicit RecordingSink(std::shared_ptr<std::vector<ShownMessage>> log) : log_(std::move(log)) {}
  void Show(MessageKind kind, const QString& text, const QString& detail) override;

 private:
  std::shared_ptr<std::vector<ShownMessage>> log_;
};

// What the window asked of the file dialogs, and what they answer: nullopt is the user's cancel.
struct ChooserLog {
  std::optional<SaveTarget> saveAnswer;
  std::optional<QString> mapAnswer;
  int asked = 0;
  QString suggestedName;
  std::vector<SaveFormat> offered;  // by "Uložit jako…"
};

class AnsweringSaveChooser : public SaveFileChooser {
 public:
  explicit AnsweringSaveChooser(std::shared_ptr<ChooserLog> log) : log_(std::move(log)) {}
  std::optional<SaveTarget> ChooseSaveTarget(const QString& suggestedName,
                                             const std::vector<SaveFormat>& formats) override;

 private:
  std::shared_ptr<ChooserLog> log_;
};

class AnsweringMapChooser : public MapFileChooser {
 public:
  explicit AnsweringMapChooser(std::shared_ptr<ChooserLog> log) : log_(std::move(log)) {}
  std::optional<QString> ChooseMapFile(const QString& suggestedName) override;

 private:
  std::shared_ptr<ChooserLog> log_;
};

// Each reading of the clock is a quarter of a second after the one before, so every
// StartTimer/StopTimer pair shows "0,25 sekund".
Clock QuarterSecondClock();
inline constexpr const char* kQuarterSecond = "0,25 sekund";

// One window over a recording sink, the quarter-second clock and file dialogs that answer what
// the test told them (and cancel until it tells them anything). Its settings file is a fresh
// temporary one that goes with the harness, so every harness starts as on the very first start,
// unless the test names a file of its own (to start a second window over what the first one
// remembered).
class WindowHarness {
 public:
  explicit WindowHarness(const QString& settingsFile = {});

  TForm1& Window() { return *window_; }
  TPlanner& Planner() { return window_->Planner(); }
  StringGrid& Grid() { return window_->Grid(); }
  const std::vector<ShownMessage>& Messages() const { return *log_; }
  const ShownMessage& LastMessage() const;
  void ForgetMessages() { log_->clear(); }
  ChooserLog& Dialogs() { return *choosers_; }
  void AnswerSave(const QString& path, SaveFormat format) {
    choosers_->saveAnswer = {path, format};
  }
  void AnswerMap(const QString& path) { choosers_->mapAnswer = path; }

  // Triggers the menu action with this object name and waits until the command has ended (the
  // long ones run in the worker); fails the test when there is no such action.
  void Trigger(const char* actionName);
  // Triggers it and returns while the command may still run.
  void Start(const char* actionName);
  // Spins the event loop until the window runs no command; false when it still runs one after a
  // generous time (a sanitizer build is slow).
  bool WaitUntilIdle();
  QAction* Action(const char* actionName);
  QLineEdit* Field(const char* name);
  QString FieldText(const char* name) { return Field(name)->text(); }
  void SetField(const char* name, const QString& text) { Field(name)->setText(text); }

  // Runs "Import z xls" on a file of tests/ui/data.
  void Import(const char* fixture);

  QStringList HeaderRow();
  QStringList Row(int row);

 private:
  std::shared_ptr<std::vector<ShownMessage>> log_;
  std::shared_ptr<ChooserLog> choosers_;
  QTemporaryDir settingsFolder_;
  QString settingsFile_;
  std::unique_ptr<TForm1> window_;
};

QString Fixture(const char* name);

// Writes a batch of `positions` distinct positions spread over every aisle, one line each, as a
// workbook `folder`/large.csv, and returns its path. The positions are the same on every run.
QString WriteLargeBatch(const QString& folder, int positions);
QString Utf8(const char* text);

// Pixels that are not paper, on a grid of every fourth pixel: how much a picture has drawn.
int InkedPixels(const QImage& image);

// The text the grid's row header shows beside cell row `row` (grid row `row` + 1).
QString RowHeaderText(const StringGrid& grid, int row);
// Double-clicks the cell of grid row `row` (1 is the first row under the header row) as the
// user would, with the mouse on the cell.
void DoubleClickCell(StringGrid& grid, int row, int column);

}  // namespace trasor::test
