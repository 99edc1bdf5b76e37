#pragma once

namespace trasor::cli {

// Exit statuses of trasor-cli. A run of several workbooks ends with the largest of their
// statuses; results that could not be written end it with kExitOutputFailed whatever was planned,
// since they are lost.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUnreadableWorkbook = 1;
inline constexpr int kExitOutputFailed = 1;  // standard output could not be written
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRefusedRows = 3;  // the rows taken are still planned and printed
inline constexpr int kExitError = 4;        // what was computed before the error is printed

}  // namespace trasor::cli
