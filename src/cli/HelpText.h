#pragma once

#include <cstddef>
#include <string>

namespace trasor::cli {

// Columns that every line of the help keeps within: the classic terminal.
inline constexpr std::size_t kHelpColumns = 80;

// The Czech --help: usage, what the program does, the options, the views, how several workbooks
// are printed, the exit statuses and examples. No line is wider than kHelpColumns.
std::string HelpText();

// `text` broken at blanks into lines of at most `width` terminal columns, each but the first
// preceded by `indent` blanks (the first is preceded by nothing: the caller placed it). A word
// wider than the line stays whole.
std::string WrapText(const std::string& text, std::size_t indent, std::size_t width);

}  // namespace trasor::cli
