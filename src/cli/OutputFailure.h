#pragma once

#include <string>

namespace trasor::cli {

// "výstup nelze zapsat: na zařízení nezbývá místo" for the error number of the failed write
// (0: not known), in Czech as every message of trasor-cli.
std::string OutputFailure(int error);

}  // namespace trasor::cli
