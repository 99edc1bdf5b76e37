/*
 * Builds the Czech line for a failed write from an errno value: a fixed opening, then the reason
 * where the number is known.
 */
#include "cli/OutputFailure.h"

#include <cerrno>

#include "data/NumberText.h"

namespace trasor::cli {
namespace {

// The system's own texts are English; a dispatcher reads these.
std::string Reason(int error) {
  switch (error) {
    case ENOSPC:
      return "na zařízení nezbývá místo";
    case EDQUOT:
      return "překročena disková kvóta";
    case EFBIG:
      return "soubor by byl příliš velký";
    case EBADF:
      return "standardní výstup je zavřený";
    case EPIPE:
      return "čtenář výstupu skončil";
    case EIO:
      return "chyba zařízení";
    // An error without its own text keeps its number, so 13 reads "systémová chyba 13" and can
    // still be looked up.
    default:
      return "systémová chyba " + FormatInt(error);
  }
}

}  // namespace

std::string OutputFailure(int error) {
  // With 0 the line ends here, without a colon.
  std::string text = "výstup nelze zapsat";
  if (error != 0)
    text += ": " + Reason(error);
  return text;
}

}  // namespace trasor::cli
