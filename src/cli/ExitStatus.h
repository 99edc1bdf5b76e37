#pragma once

namespace trasor::cli {

// Exit statuses of trasor-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUnreadableWorkbook = 1;
inline constexpr int kExitOutputFailed = 1;  // standard output could not be written
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRefusedRows = 3;  // the rows taken are still planned and printed
inline constexpr int kExitError = 4;        // what was computed before the error is printed

}  // namespace trasor::cli
