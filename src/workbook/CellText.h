#pragma once

#include <string>
#include <string_view>

namespace trasor {

// The one text form of non-text cell values, the same for every workbook format. It follows what
// a spreadsheet's automation gives for a value (not what a cell's format displays): numbers in
// the shortest decimal form of at most 15 significant digits with the decimal comma and never an
// exponent, dates as the Czech short date, booleans as "True"/"False".

// 2.5 -> "2,5", 4500123456 -> "4500123456", 0.1 + 0.2 -> "0,3", 1e-7 -> "0,0000001".
// A value that is no finite number gives "#NUM!", the error a spreadsheet shows for it.
std::string NumberCellText(double value);

// A number as .xlsx and .ods store it ("2.5", "4500123456", "1.5E-3"): the same text as
// NumberCellText of its value. Returns false when the literal is no number.
bool NumberLiteralCellText(std::string_view literal, std::string& text);

// A date serial number of the 1900 date system (serial 1 = 1.1.1900, with the fictitious
// 29.2.1900 at 60) or of the 1904 system (serial 0 = 1.1.1904): "d.m.yyyy", followed by
// " h:mm:ss" when the value has a time part to the nearest second. A pure time (0 <= value < 1)
// gives "h:mm:ss" alone. A serial outside 1.1.1900 (1.1.1904) to 31.12.9999 has no date and gives
// NumberCellText(serial).
std::string DateSerialCellText(double serial, bool dateSystem1904);

// An ISO 8601 date or date-time as OpenDocument and .xlsx "d" cells store it ("2024-03-05",
// "2024-03-05T14:30:00.5"): the same text as the date serial of that instant. Returns false when
// the text is no such date.
bool IsoDateCellText(std::string_view iso, std::string& text);

// An ISO 8601 duration as OpenDocument time cells store it ("PT14H30M00S"): the time of day
// the spreadsheet shows, as DateSerialCellText gives it for the fraction of a day. Returns
// false when the text is no such duration.
bool IsoDurationCellText(std::string_view iso, std::string& text);

std::string BooleanCellText(bool value);

}  // namespace trasor
