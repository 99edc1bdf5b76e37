#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

namespace trasor {

// The progress dialog of a command that runs in the worker. It appears only when the command runs
// longer than the delay, so quick commands never flash it. A command that can stop gets "Zrušit"
// and a bar that follows its reports; one that cannot shows a busy bar and no button.
//
// The dialog is not modal: the commands that touch the planner are disabled while one runs, and
// the user can still read, scroll and copy the grid. (A modal QProgressDialog would also run the
// event loop inside each report, where the end of the command could pull the dialog away.)
class CommandProgress : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDelay{500};

  explicit CommandProgress(QWidget* window);
  ~CommandProgress() override;

  void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
  // `stop` runs when the user chooses "Zrušit"; an empty one means the command cannot stop.
  void Begin(const QString& label, std::function<void()> stop);
  // bestLengthM < 0: no route yet.
  void Report(double fraction, double bestLengthM);
  void End();

  // The dialog while it is shown; null before the delay and after End.
  QProgressDialog* Dialog() const { return dialog_; }

 private:
  void ShowDialog();
  QString LabelText() const;

  QWidget* window_;
  QTimer delayTimer_;
  std::chrono::milliseconds delay_ = kDelay;
  QPointer<QProgressDialog> dialog_;
  QString label_;
  std::function<void()> stop_;
  bool running_ = false;
  bool stopping_ = false;
  double fraction_ = 0;
  double bestLengthM_ = -1;
};

}  // namespace trasor
