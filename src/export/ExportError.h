#pragma once

#include "data/Errors.h"

namespace trasor {

// A view or a printed list that could not be written: the path and the reason, in Czech
// ("Soubor 'trasa.xlsx' nelze zapsat: složka neexistuje."). The front ends show it as it stands;
// the terminal program ends with exit status 1.
class ExportError : public TrasorError {
 public:
  using TrasorError::TrasorError;
};

}  // namespace trasor
