#pragma once

#include <optional>
#include <string>

#include "planner/EffortParams.h"

namespace trasor::cli {

// For the first parameter, in the order the effort converts them (v, U, W, q), whose text is no
// number under the decimal comma: a line that names the option and shows the expected form, e.g.
// `--v "0.2" není číslo; čísla se píší s desetinnou čárkou, např. "0,2"`. nullopt when all parse.
std::optional<std::string> ParameterHint(const EffortParams& params);

}  // namespace trasor::cli
