#pragma once

#include <QAction>
#include <QLineEdit>
#include <QString>
#include <memory>
#include <vector>

#include "ui/MessageSink.h"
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

// Each reading of the clock is a quarter of a second after the one before, so every
// StartTimer/StopTimer pair shows "0,25 sekund".
Clock QuarterSecondClock();
inline constexpr const char* kQuarterSecond = "0,25 sekund";

// One window over a recording sink and the quarter-second clock.
class WindowHarness {
 public:
  WindowHarness();

  TForm1& Window() { return *window_; }
  TPlanner& Planner() { return window_->Planner(); }
  StringGrid& Grid() { return window_->Grid(); }
  const std::vector<ShownMessage>& Messages() const { return *log_; }
  const ShownMessage& LastMessage() const;
  void ForgetMessages() { log_->clear(); }

  // Triggers the menu action with this object name; fails the test when there is none.
  void Trigger(const char* actionName);
  QLineEdit* Field(const char* name);
  QString FieldText(const char* name) { return Field(name)->text(); }
  void SetField(const char* name, const QString& text) { Field(name)->setText(text); }

  // Runs "Import z xls" on a file of tests/ui/data.
  void Import(const char* fixture);

  QStringList HeaderRow();
  QStringList Row(int row);

 private:
  std::shared_ptr<std::vector<ShownMessage>> log_;
  std::unique_ptr<TForm1> window_;
};

QString Fixture(const char* name);
QString Utf8(const char* text);

}  // namespace trasor::test
