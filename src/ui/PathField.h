#pragma once

#include <QLineEdit>
#include <QString>

namespace trasor {

// The import path field. A path longer than the field shows its end while the field is not being
// edited: the middle gives way to "…", so the file name stays in sight, and the tooltip adds the
// whole path to the field's hint. The text is always the whole path; only the painting shortens
// it, and editing shows it whole.
class PathField : public QLineEdit {
  Q_OBJECT

 public:
  PathField(const QString& text, const QString& hint, QWidget* parent = nullptr);

  // What the field shows now: the text, or the text shortened in the middle.
  QString DisplayedText() const;
  bool IsElided() const;
  // The tooltip shown on hovering: the hint, and the whole path when the field shortens it. The
  // toolTip property itself stays the hint.
  QString ToolTipText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QRect TextRect() const;
  bool Fits() const;
};

}  // namespace trasor
