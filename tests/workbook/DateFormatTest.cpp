/*
 * Checks which number formats make a cell a date, once by format code and once by built-in number.
 */
#include <gtest/gtest.h>

#include "workbook/DateFormat.h"

namespace trasor {
namespace {

TEST(DateFormat, FormatCodesThatShowDatesOrTimes) {
  for (const char* code :
       {"d.m.yyyy", "D.M.YYYY H:MM:SS", "[$-405]d\\.m\\.yyyy", "h:mm", "[h]:mm:ss", "mm:ss",
        "yyyy-mm-dd", "[Red]d/m/yy", "dd\"th\" mmmm", "m/d/yy h:mm AM/PM"}) {
    EXPECT_TRUE(IsDateFormatCode(code)) << code;
  }
  // Date letters count only outside quotes and brackets: the d in [Red] and the whole of "day" are
  // no date parts.
  for (const char* code : {"General", "0.00", "#,##0.00\\ \"Kč\"", "0%", "0.00E+00", "\"day\" 0",
                           "[Red]0.00", "_(* #,##0_)", "0;[Red]-0", "@", "[$-405]0.00"}) {
    EXPECT_FALSE(IsDateFormatCode(code)) << code;
  }
}

TEST(DateFormat, BuiltInDateFormats) {
  for (unsigned id : {14u, 15u, 18u, 22u, 45u, 46u, 47u})
    EXPECT_TRUE(IsBuiltInDateFormat(id)) << id;
  for (unsigned id : {0u, 1u, 2u, 4u, 10u, 11u, 13u, 23u, 37u, 44u, 48u, 49u, 164u}) {
    EXPECT_FALSE(IsBuiltInDateFormat(id)) << id;
  }
}

}  // namespace
}  // namespace trasor
