#pragma once

#include <QString>

class QWidget;

namespace trasor {

// Whether a message is a result or refusal of a command, a result the user must look into (an
// import that did not take every row), or the report of an error that ended a command.
enum class MessageKind { Message, Warning, Error };

// Where the window's modal messages go. The window never opens a message box itself, so a test can
// answer and read every message.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // `detail` is shown on request (the reason behind a failed import); empty when there is none.
  virtual void Show(MessageKind kind, const QString& text, const QString& detail) = 0;
};

// The ordinary sink: a modal message box with an OK button over the window. Its detail pane shows
// at least kDetailLines lines, so that a batch check can be read without scrolling at once.
class MessageBoxSink : public MessageSink {
 public:
  explicit MessageBoxSink(QWidget* parent) : parent_(parent) {}
  void Show(MessageKind kind, const QString& text, const QString& detail) override;

 private:
  QWidget* parent_;
};

// For runs without anyone to answer (the screenshot mode): every message goes to the error
// stream, one line each, and the command goes on.
class StreamMessageSink : public MessageSink {
 public:
  void Show(MessageKind kind, const QString& text, const QString& detail) override;
};

inline constexpr int kDetailLines = 15;

// The caption of every message box; the window's own name, as users know it.
inline constexpr const char* kMessageCaption = "TRASOR";

}  // namespace trasor
