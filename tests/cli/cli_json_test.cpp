/*
 * Pins the exact text that JsonValue writes: escapes, numbers, and the indented layout of Write
 * beside the single line of WriteLine. The tests build values with the static makers, extend them
 * through Add and Push, and compare what reaches a string stream. A changed blank, line break or
 * order of keys therefore fails here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "app/JsonValue.h"

namespace trasor::cli {
namespace {

// Write ends the document with a line break, so the expected texts end with one too.
std::string Written(const JsonValue& value) {
  std::ostringstream out;
  value.Write(out);
  return out.str();
}

TEST(CliJsonValue, EscapesStringsAndKeepsUtf8) {
  const auto text = JsonValue::String("Dávka \"A\"\\B\n\t\x01");
  EXPECT_EQ(Written(text), "\"Dávka \\\"A\\\"\\\\B\\n\\t\\u0001\"\n");
}

TEST(CliJsonValue, InvalidUtf8BecomesReplacementCharacter) {
  // The byte F8 cannot occur in valid UTF-8; the three bytes expected in its place encode U+FFFD.
  EXPECT_EQ(Written(JsonValue::String("P\xF8")), "\"P\xEF\xBF\xBD\"\n");
}

TEST(CliJsonValue, RealNumbersUseADecimalPointAndNonFiniteIsNull) {
  // A whole number is written without a decimal part.
  EXPECT_EQ(Written(JsonValue::Real(57)), "57\n");
  EXPECT_EQ(Written(JsonValue::Real(0.047L)), "0.047\n");
  EXPECT_EQ(Written(JsonValue::Real(-2.5L)), "-2.5\n");
  // JSON has no notation for infinity or NaN.
  EXPECT_EQ(Written(JsonValue::Real(std::numeric_limits<long double>::infinity())), "null\n");
  EXPECT_EQ(Written(JsonValue::Real(std::numeric_limits<long double>::quiet_NaN())), "null\n");
}

TEST(CliJsonValue, DocumentLayout) {
  JsonValue doc = JsonValue::MakeObject();
  doc.Add("a", JsonValue::Int(1));
  doc.Add("flat", JsonValue::MakeObject({{"ok", JsonValue::Bool(true)}, {"n", JsonValue::Null()}}));
  // Holding objects is what puts each item on its own line; the array of plain strings below stays
  // on one.
  JsonValue list = JsonValue::MakeArray();
  list.Push(JsonValue::MakeObject({{"x", JsonValue::String("1")}}));
  list.Push(JsonValue::MakeObject({{"x", JsonValue::String("2")}}));
  doc.Add("records", std::move(list));
  doc.Add("texts", JsonValue::MakeArray({JsonValue::String("a"), JsonValue::String("b")}));
  doc.Add("none", JsonValue::MakeArray());
  EXPECT_EQ(Written(doc),
            "{\n"
            "  \"a\": 1,\n"
            "  \"flat\": {\"ok\": true, \"n\": null},\n"
            "  \"records\": [\n"
            "    {\"x\": \"1\"},\n"
            "    {\"x\": \"2\"}\n"
            "  ],\n"
            "  \"texts\": [\"a\", \"b\"],\n"
            "  \"none\": []\n"
            "}\n");
}

// One record of JSON Lines: the same document on one line, without blanks.
TEST(CliJsonValue, OneLineLayout) {
  JsonValue doc = JsonValue::MakeObject();
  doc.Add("a", JsonValue::Int(1));
  doc.Add("flat", JsonValue::MakeObject({{"ok", JsonValue::Bool(true)}, {"n", JsonValue::Null()}}));
  JsonValue list = JsonValue::MakeArray();
  // The blank inside the string must survive, as only those of the layout are dropped.
  list.Push(JsonValue::MakeObject({{"x", JsonValue::String("1 2")}}));
  list.Push(JsonValue::MakeArray());
  doc.Add("records", std::move(list));
  // The line break has to be escaped, or the record would spread over two lines.
  doc.Add("texts", JsonValue::MakeArray({JsonValue::String("a\n"), JsonValue::Real(0.5L)}));
  std::ostringstream out;
  doc.WriteLine(out);
  EXPECT_EQ(out.str(),
            "{\"a\":1,\"flat\":{\"ok\":true,\"n\":null},\"records\":[{\"x\":\"1 2\"},[]],"
            "\"texts\":[\"a\\n\",0.5]}\n");
}

// The long lists of the run document are made as they are written; every layout decision (flat,
// indented, empty) must come out as for the same items held.
TEST(CliJsonValue, ArraysMadeItemByItemAreWrittenAsHeldOnes) {
  // Empty, flat and indented lists, the last also with empty containers as items.
  const std::vector<std::vector<JsonValue>> cases = {
      {},
      {JsonValue::String("a"), JsonValue::Int(2)},
      {JsonValue::MakeObject({{"x", JsonValue::String("1")}}), JsonValue::MakeArray()},
      {JsonValue::MakeArray(), JsonValue::MakeObject()},
  };
  for (const std::vector<JsonValue>& items : cases) {
    JsonValue held = JsonValue::MakeObject();
    held.Add("list", JsonValue::MakeArray(items));
    JsonValue made = JsonValue::MakeObject();
    // The function refers to `items`, which outlives the writing below.
    made.Add("list",
             JsonValue::ArrayOf(items.size(), [&items](std::size_t i) { return items[i]; }));
    EXPECT_EQ(Written(made), Written(held));
    std::ostringstream heldLine;
    std::ostringstream madeLine;
    held.WriteLine(heldLine);
    made.WriteLine(madeLine);
    EXPECT_EQ(madeLine.str(), heldLine.str());
  }
}

}  // namespace
}  // namespace trasor::cli
