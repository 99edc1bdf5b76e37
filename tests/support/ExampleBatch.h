#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "data/CellTable.h"

#ifndef TRASOR_EXAMPLES_DIR
#error "TRASOR_EXAMPLES_DIR must name the examples folder"
#endif

namespace trasor::testing {

// The example batch of the distribution (examples/batch.csv), one order line per row, cells
// separated by ';', as LoadBatch takes a table.
inline CellTable ExampleBatch() {
  std::ifstream file(TRASOR_EXAMPLES_DIR "/batch.csv");
  CellTable table;
  std::string row;
  while (std::getline(file, row)) {
    CellRow cells;
    std::stringstream split(row);
    std::string cell;
    while (std::getline(split, cell, ';'))
      cells.push_back(cell);
    table.push_back(cells);
  }
  return table;
}

}  // namespace trasor::testing
