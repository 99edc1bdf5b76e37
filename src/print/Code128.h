#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trasor {

// A Code 128 symbol as bars, made by libzint: each bar's left edge and width in modules (the
// narrowest bar's width), with the quiet zones that a scanner needs on both sides included.
struct BarcodeBars {
  struct Bar {
    double x = 0;
    double width = 0;
  };
  std::vector<Bar> bars;
  double modules = 0;  // the whole symbol's width
};

// Whether this build can print barcodes (libzint was found).
bool BarcodesAvailable();

// nullopt for an empty text, one that Code 128 cannot carry, or a build without libzint.
std::optional<BarcodeBars> Code128Bars(const std::string& text);

}  // namespace trasor
