#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace trasor {

// A JSON value, built in key order and written pretty-printed. Numbers are kept as their JSON text
// so that no conversion goes through the process locale.
class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::vector<std::pair<std::string, JsonValue>>;

  JsonValue() = default;  // null
  static JsonValue Null() { return JsonValue(); }
  static JsonValue Bool(bool value);
  static JsonValue Int(long long value);
  // A real number written with a decimal point; NaN and infinities, which JSON cannot carry,
  // become null.
  static JsonValue Real(long double value);
  static JsonValue String(std::string value);
  // A string that the value refers to instead of holding a copy: for the batch's texts, which may
  // run to hundreds of megabytes, in a document written at once. `value` must outlive it.
  static JsonValue StringOf(const std::string& value);
  static JsonValue MakeArray(Array items = {});
  // An array of `count` items that are made one at a time, item(0) first, only while the array is
  // written: for lists as long as the batch, which the document then never holds whole. What
  // item(i) refers to must outlive the writing; it may be called more than once for one item.
  static JsonValue ArrayOf(std::size_t count, std::function<JsonValue(std::size_t)> item);
  static JsonValue MakeObject(Object members = {});

  // Appends to an array or an object; throws InternalError on any other value.
  JsonValue& Push(JsonValue item);
  JsonValue& Add(std::string key, JsonValue value);

  // Two-space indentation; an array or object that holds only scalars (and empty arrays or
  // objects) goes on one line.
  void Write(std::ostream& out) const;
  // The whole value on one line without blanks, then a line break: one record of JSON Lines.
  void WriteLine(std::ostream& out) const;

 private:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  explicit JsonValue(Kind kind) : kind_(kind) {}

  bool IsScalar() const { return kind_ != Kind::Array && kind_ != Kind::Object; }
  std::size_t ItemCount() const { return made_ ? madeCount_ : items_.size(); }
  // Calls `use` with each item in turn, held or made.
  void ForEachItem(const std::function<void(const JsonValue&)>& use) const;
  bool IsFlat() const;
  bool HoldsOnlyScalars() const;
  enum class Layout { Pretty, OneLine };
  void WriteAt(std::ostream& out, int depth, Layout layout) const;
  void WriteArray(std::ostream& out, int depth, Layout layout) const;
  void WriteObject(std::ostream& out, int depth, Layout layout) const;

  Kind kind_ = Kind::Null;
  bool flag_ = false;
  std::string text_;                       // the number's JSON text, or the string
  const std::string* borrowed_ = nullptr;  // the string, when it is referred to (StringOf)
  Array items_;
  std::function<JsonValue(std::size_t)> made_;  // the items of ArrayOf, instead of items_
  std::size_t madeCount_ = 0;
  Object members_;
};

}  // namespace trasor
