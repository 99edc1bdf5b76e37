#include "WindowHarness.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace trasor::test {

void RecordingSink::Show(MessageKind kind, const QString& text, const QString& detail) {
  log_->push_back({kind, text, detail, QApplication::overrideCursor() != nullptr});
}

Clock QuarterSecondClock() {
  auto ticks = std::make_shared<int>(0);
  return [ticks] { return (*ticks)++ * 0.25 / 86400.0; };
}

WindowHarness::WindowHarness()
    : log_(std::make_shared<std::vector<ShownMessage>>()),
      window_(
          std::make_unique<TForm1>(QuarterSecondClock(), std::make_unique<RecordingSink>(log_))) {}

const ShownMessage& WindowHarness::LastMessage() const {
  static const ShownMessage none{MessageKind::Message, QStringLiteral("<no message>"), {}, false};
  return log_->empty() ? none : log_->back();
}

void WindowHarness::Trigger(const char* actionName) {
  auto* action = window_->findChild<QAction*>(QString::fromLatin1(actionName));
  if (action == nullptr) {
    QTest::qFail(qPrintable(QStringLiteral("no action %1").arg(QLatin1String(actionName))),
                 __FILE__, __LINE__);
    return;
  }
  action->trigger();
}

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

QStringList WindowHarness::HeaderRow() {
  return Row(0);
}

QString Fixture(const char* name) {
  return QStringLiteral(TRASOR_UI_TEST_DATA "/") + QString::fromLatin1(name);
}

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace trasor::test
