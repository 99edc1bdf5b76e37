#include "ui/CommandProgress.h"

#include <QCloseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <cmath>

#include "data/NumberText.h"

namespace trasor {
namespace {

constexpr int kSteps = 1000;  // resolution of the bar of a command that reports its progress

// Escape and the window's close button cancel like "Zrušit" does where the command can stop; the
// dialog of one that cannot stop cannot be sent away while it runs.
class ProgressDialog : public QProgressDialog {
 public:
  ProgressDialog(QWidget* parent, bool stoppable)
      : QProgressDialog(parent), stoppable_(stoppable) {}

  void reject() override {
    if (stoppable_)
      emit canceled();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (stoppable_)
      emit canceled();
  }

 private:
  bool stoppable_;
};

}  // namespace

CommandProgress::CommandProgress(QWidget* window) : QObject(window), window_(window) {
  delayTimer_.setSingleShot(true);
  connect(&delayTimer_, &QTimer::timeout, this, &CommandProgress::ShowDialog);
}

CommandProgress::~CommandProgress() {
  delete dialog_;
}

void CommandProgress::Begin(const QString& label, std::function<void()> stop) {
  End();
  label_ = label;
  stop_ = std::move(stop);
  running_ = true;
  stopping_ = false;
  fraction_ = 0;
  bestLengthM_ = -1;
  delayTimer_.start(delay_);
}

void CommandProgress::Report(double fraction, double bestLengthM) {
  if (!running_)
    return;  // a late report of a command that has ended
  fraction_ = fraction;
  bestLengthM_ = bestLengthM;
  if (dialog_ == nullptr || !stop_)
    return;
  dialog_->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kSteps)));
  dialog_->setLabelText(LabelText());
}

void CommandProgress::End() {
  running_ = false;
  delayTimer_.stop();
  if (dialog_ != nullptr) {
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
  }
}

QString CommandProgress::LabelText() const {
  QString text = label_;
  if (stopping_)
    return text + QStringLiteral("\nZastavuji, trasa bude nejlepší dosud nalezená…");
  if (bestLengthM_ >= 0) {
    text += QStringLiteral("\nZatím nejlepší: ") +
            QString::fromStdString(FormatInt(std::llround(bestLengthM_))) + QStringLiteral(" m");
  }
  return text;
}

void CommandProgress::ShowDialog() {
  if (!running_)
    return;
  auto* dialog = new ProgressDialog(window_, static_cast<bool>(stop_));
  dialog->setObjectName(QStringLiteral("Prubeh"));
  dialog->setWindowTitle(QStringLiteral("TRASOR"));
  dialog->setWindowModality(Qt::NonModal);
  dialog->setAutoClose(false);
  dialog->setAutoReset(false);
  dialog->setMinimumDuration(0);
  if (stop_) {
    dialog->setCancelButtonText(QStringLiteral("Zrušit"));
    dialog->setRange(0, kSteps);
    dialog->setValue(static_cast<int>(std::lround(std::clamp(fraction_, 0.0, 1.0) * kSteps)));
  } else {
    dialog->setCancelButton(nullptr);
    dialog->setRange(0, 0);  // busy: the command says nothing of its progress
  }
  // "Zrušit", Escape and closing the dialog all cancel, and QProgressDialog hides itself then.
  // A command that can stop ends at its next safe point with the best route so far; until then,
  // and for a command that cannot stop, the dialog comes back, so no busy window stands without it.
  connect(dialog, &QProgressDialog::canceled, this, [this] {
    if (!running_ || dialog_ == nullptr)
      return;
    if (stop_ && !stopping_) {
      stopping_ = true;
      stop_();
      dialog_->setLabelText(LabelText());
      if (auto* zrusit = dialog_->findChild<QPushButton*>())
        zrusit->setEnabled(false);
    }
    dialog_->show();
  });
  dialog->setLabelText(LabelText());
  dialog_ = dialog;
  dialog->show();
}

}  // namespace trasor
