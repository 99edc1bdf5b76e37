#pragma once

#include <string>

namespace trasor {

// Decodes the escapes by which .xlsx strings carry characters that XML cannot hold: "_xHHHH_" is
// the UTF-16 code unit HHHH (Excel writes "_x000D_" for a carriage return and "_x0001_" for a
// control character; two escapes in a row may make a surrogate pair), and "_x005F_" escapes the
// underscore of a literal "_x0041_". Anything else stays as it is.
std::string DecodeXlsxEscapes(std::string text);

}  // namespace trasor
