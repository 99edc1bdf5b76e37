#include <iostream>

#include "cli/RunCli.h"

int main(int argc, char** argv) {
  return trasor::cli::RunCli(argc, argv, std::cout, std::cerr);
}
