/*
 * Builds a modal form of three text fields, filled with the caller's last texts, and returns what
 * they hold once OK is pressed. The texts are trimmed but not parsed, so "abc" comes back as typed
 * and the caller has to check it. Whether OK can be pressed is worked out from all three fields
 * again after each edit.
 */
#include "ui/TourCapsDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trasor {

std::optional<TourCapsTexts> AskTourCaps(QWidget* parent, const TourCapsTexts& last) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("RozdelitNaTrasyDialog"));
  dialog.setWindowTitle(QStringLiteral("Rozdělit na trasy"));
  auto* form = new QFormLayout;
  auto* minutes = new QLineEdit(last.minutes);
  auto* positions = new QLineEdit(last.positions);
  auto* pallets = new QLineEdit(last.pallets);
  minutes->setObjectName(QStringLiteral("zLimitMinut"));
  positions->setObjectName(QStringLiteral("zLimitPozic"));
  pallets->setObjectName(QStringLiteral("zLimitPalet"));
  form->addRow(QStringLiteral("Náročnost trasy nejvýš [min]:"), minutes);
  form->addRow(QStringLiteral("Pozic na trase nejvýš:"), positions);
  form->addRow(QStringLiteral("Palet na trase nejvýš:"), pallets);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  // The lambda copies the pointers, not the texts, so each call reads the fields as they stand.
  // Blanks alone count as empty, by the same trim as in the result.
  const auto anyGiven = [=] {
    buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(!minutes->text().trimmed().isEmpty() ||
                     !positions->text().trimmed().isEmpty() ||
                     !pallets->text().trimmed().isEmpty());
  };
  for (QLineEdit* field : {minutes, positions, pallets})
    QObject::connect(field, &QLineEdit::textChanged, &dialog, anyGiven);
  // The texts given to the constructors came before the connections and raised no signal, so OK
  // gets its first state here.
  anyGiven();
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return TourCapsTexts{minutes->text().trimmed(), positions->text().trimmed(),
                       pallets->text().trimmed()};
}

}  // namespace trasor
