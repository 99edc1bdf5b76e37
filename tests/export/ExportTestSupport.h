/*
 * Builds source-tree paths to the helper scripts that export tests run.
 */
#pragma once

#include <string>

#include "TestFiles.h"

namespace trasor::testing {

inline std::string HelperScript(const std::string& name) {
  return std::string(TRASOR_SOURCE_DIR) + "/tests/export/" + name;
}

}  // namespace trasor::testing
