/*
 * Builds JSON values and writes them to a stream, indented or on a single line. The static makers
 * fill the fields that fit the kind, Push and Add extend containers, and Write and WriteLine both
 * enter WriteAt. WriteAt writes scalars itself and passes containers to WriteArray or WriteObject,
 * which call it again for each element one level deeper. Strings are kept raw and escaped only
 * while writing, keys included. What StringOf and ArrayOf refer to is first read at that point or
 * when the layout is chosen, so it must still exist then.
 */
#include "app/JsonValue.h"

#include <algorithm>
#include <cmath>

#include "data/Errors.h"
#include "data/NumberText.h"
#include "text/Utf8Text.h"

namespace trasor {
namespace {

void WriteString(std::ostream& out, const std::string& raw) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  for (char c : ValidUtf8(raw)) {
    // The test against 0x20 needs the unsigned byte: where char is signed, the bytes of a letter
    // such as "Č" are negative and would be taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      case '\t':
        out << "\\t";
        break;
      default:
        if (byte < 0x20)
          out << "\\u00" << kHex[byte >> 4] << kHex[byte & 0x0F];
        else
          out << c;
    }
  }
  out << '"';
}

void Indent(std::ostream& out, int depth) {
  for (int i = 0; i < depth; ++i)
    out << "  ";
}

// How a container is laid out: over several indented lines, on one line with blanks after the
// commas (a flat container in the pretty layout), or on one line without any blank.
enum class Lines { Indented, Flat, Compact };

// Before the n-th element: a comma after the previous one, then a line break and indentation
// unless the container goes on one line.
void Separate(std::ostream& out, std::size_t n, Lines lines, int depth) {
  if (n > 0)
    out << (lines == Lines::Flat ? ", " : ",");
  if (lines == Lines::Indented) {
    out << '\n';
    Indent(out, depth + 1);
  }
}

// The bracket stands at the container's own depth, one level left of the elements that Separate
// indents. No comma precedes it, as JSON allows none after the last element.
void Close(std::ostream& out, Lines lines, int depth, char bracket) {
  if (lines == Lines::Indented) {
    out << '\n';
    Indent(out, depth);
  }
  out << bracket;
}

}  // namespace

JsonValue JsonValue::Bool(bool value) {
  JsonValue v(Kind::Bool);
  v.flag_ = value;
  return v;
}

JsonValue JsonValue::Int(long long value) {
  JsonValue v(Kind::Number);
  v.text_ = FormatInt(value);
  return v;
}

JsonValue JsonValue::Real(long double value) {
  if (!std::isfinite(value))
    return Null();
  JsonValue v(Kind::Number);
  // The project's number text has a decimal comma; JSON wants a point.
  v.text_ = FormatReal(value);
  std::replace(v.text_.begin(), v.text_.end(), ',', '.');
  return v;
}

JsonValue JsonValue::String(std::string value) {
  JsonValue v(Kind::String);
  v.text_ = std::move(value);
  return v;
}

JsonValue JsonValue::StringOf(const std::string& value) {
  JsonValue v(Kind::String);
  v.borrowed_ = &value;
  return v;
}

JsonValue JsonValue::MakeArray(Array items) {
  JsonValue v(Kind::Array);
  v.items_ = std::move(items);
  return v;
}

JsonValue JsonValue::ArrayOf(std::size_t count, std::function<JsonValue(std::size_t)> item) {
  JsonValue v(Kind::Array);
  v.made_ = std::move(item);
  v.madeCount_ = count;
  return v;
}

void JsonValue::ForEachItem(const std::function<void(const JsonValue&)>& use) const {
  // A set made_ marks an array from ArrayOf, and items_ is then not looked at. Each made item is a
  // temporary that ends when `use` returns, so `use` must not keep a reference to it.
  if (!made_) {
    for (const JsonValue& item : items_)
      use(item);
    return;
  }
  for (std::size_t i = 0; i < madeCount_; ++i)
    use(made_(i));
}

JsonValue JsonValue::MakeObject(Object members) {
  JsonValue v(Kind::Object);
  v.members_ = std::move(members);
  return v;
}

JsonValue& JsonValue::Push(JsonValue item) {
  // An ArrayOf array is refused as well: an item appended to items_ would never be written,
  // because ForEachItem reads made_ instead.
  if (kind_ != Kind::Array || made_)
    throw InternalError("JSON: Push on a value that is no array");
  items_.push_back(std::move(item));
  return *this;
}

JsonValue& JsonValue::Add(std::string key, JsonValue value) {
  if (kind_ != Kind::Object)
    throw InternalError("JSON: Add on a value that is no object");
  members_.emplace_back(std::move(key), std::move(value));
  return *this;
}

// An empty array or object reads as one token, so it keeps its container on one line:
// {"ok": true, "notes": []}.
bool JsonValue::IsFlat() const {
  return IsScalar() || (ItemCount() == 0 && members_.empty());
}

// Serves arrays and objects alike, since the list that does not belong to the kind is empty.
// ForEachItem cannot stop early, so every item of an ArrayOf array is made here once, before the
// writing makes it again.
bool JsonValue::HoldsOnlyScalars() const {
  bool flat = true;
  ForEachItem([&flat](const JsonValue& v) { flat = flat && v.IsFlat(); });
  return flat && std::all_of(members_.begin(), members_.end(),
                             [](const auto& member) { return member.second.IsFlat(); });
}

void JsonValue::Write(std::ostream& out) const {
  WriteAt(out, 0, Layout::Pretty);
  out << '\n';
}

void JsonValue::WriteLine(std::ostream& out) const {
  WriteAt(out, 0, Layout::OneLine);
  out << '\n';
}

void JsonValue::WriteAt(std::ostream& out, int depth, Layout layout) const {
  switch (kind_) {
    case Kind::Null:
      out << "null";
      return;
    case Kind::Bool:
      out << (flag_ ? "true" : "false");
      return;
    case Kind::Number:
      out << text_;
      return;
    case Kind::String:
      WriteString(out, borrowed_ != nullptr ? *borrowed_ : text_);
      return;
    case Kind::Array:
      WriteArray(out, depth, layout);
      return;
    case Kind::Object:
      WriteObject(out, depth, layout);
      return;
  }
}

void JsonValue::WriteArray(std::ostream& out, int depth, Layout layout) const {
  if (ItemCount() == 0) {
    out << "[]";
    return;
  }
  // OneLine is tested first, which spares that layout the extra pass over the items. In the pretty
  // layout [1, 2] stays on one line, while an array holding a filled array or object is broken
  // into lines.
  const Lines lines = layout == Layout::OneLine ? Lines::Compact
                      : HoldsOnlyScalars()      ? Lines::Flat
                                                : Lines::Indented;
  out << '[';
  // ForEachItem passes no index, so the position that decides about the comma is counted here.
  std::size_t i = 0;
  ForEachItem([&](const JsonValue& item) {
    Separate(out, i++, lines, depth);
    item.WriteAt(out, depth + 1, layout);
  });
  Close(out, lines, depth, ']');
}

void JsonValue::WriteObject(std::ostream& out, int depth, Layout layout) const {
  if (members_.empty()) {
    out << "{}";
    return;
  }
  // The run document itself stays one member per line even where it holds only scalars.
  const Lines lines = layout == Layout::OneLine         ? Lines::Compact
                      : depth > 0 && HoldsOnlyScalars() ? Lines::Flat
                                                        : Lines::Indented;
  out << '{';
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Separate(out, i, lines, depth);
    WriteString(out, members_[i].first);
    out << (lines == Lines::Compact ? ":" : ": ");
    members_[i].second.WriteAt(out, depth + 1, layout);
  }
  Close(out, lines, depth, '}');
}

}  // namespace trasor
