#pragma once

#include <QString>

class QWidget;

namespace trasor {

// Whether a message is a result or refusal of a command, or the report of an error that ended one.
enum class MessageKind { Message, Error };

// Where the window's modal messages go. The window never opens a message box itself, so a test can
// answer and read every message.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // `detail` is shown on request (the reason behind a failed import); empty when there is none.
  virtual void Show(MessageKind kind, const QString& text, const QString& detail) = 0;
};

// The ordinary sink: a modal message box with an OK button over the window.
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

// The caption of every message box; the window's own name, as users know it.
inline constexpr const char* kMessageCaption = "TRASOR";

}  // namespace trasor
