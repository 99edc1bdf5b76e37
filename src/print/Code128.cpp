/*
 * Turns text into bar positions and widths through the Zint library; a build without it reports
 * barcodes as unavailable and returns nullopt. Encoding failures and empty text give nullopt too,
 * so a caller has one case to handle.
 */
#include "print/Code128.h"

#include <memory>

#if TRASOR_HAVE_ZINT
#include <zint.h>
#endif

namespace trasor {

#if TRASOR_HAVE_ZINT

namespace {

// Lets unique_ptr free the symbol on the early returns as well.
struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

constexpr double kQuietZoneModules = 10;  // as Code 128 asks on either side

}  // namespace

bool BarcodesAvailable() {
  return true;
}

std::optional<BarcodeBars> Code128Bars(const std::string& text) {
  if (text.empty())
    return std::nullopt;
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol)
    return std::nullopt;
  symbol->symbology = BARCODE_CODE128;
  symbol->show_hrt = 0;  // the text stands above the bars already
  symbol->input_mode = UNICODE_MODE;
  symbol->scale = 0.5f;  // one module one unit of the vector
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  // Codes below ZINT_ERROR are warnings, and the symbol is still usable.
  if (ZBarcode_Encode(symbol.get(), data, static_cast<int>(text.size())) >= ZINT_ERROR)
    return std::nullopt;
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr)
    return std::nullopt;
  BarcodeBars bars;
  double right = 0;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
    bars.bars.push_back({kQuietZoneModules + r->x, r->width});
    right = std::max(right, static_cast<double>(r->x + r->width));
  }
  if (bars.bars.empty())
    return std::nullopt;
  // right leaves out the left quiet zone, so both are added here: bars ending at 57 give 77
  // modules.
  bars.modules = right + 2 * kQuietZoneModules;
  return bars;
}

#else

bool BarcodesAvailable() {
  return false;
}

std::optional<BarcodeBars> Code128Bars(const std::string&) {
  return std::nullopt;
}

#endif

}  // namespace trasor
