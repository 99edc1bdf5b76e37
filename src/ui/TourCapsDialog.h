#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace trasor {

// The caps of "Rozdělit na trasy…" as typed: an empty text is a cap not given.
struct TourCapsTexts {
  QString minutes;
  QString positions;
  QString pallets;
};

// Asks for the caps; nullopt when the user cancels. The dialog accepts only when at least one is
// filled in: a day is never split without a cap.
std::optional<TourCapsTexts> AskTourCaps(QWidget* parent, const TourCapsTexts& last);

}  // namespace trasor
