#pragma once

#include <expat.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace trasor {

// What a streaming parse reports. Names come without their namespace prefix ("x:c" -> "c",
// "table:table-cell" -> "table-cell"): the parts we read use fixed vocabularies, and real files
// differ in the prefixes they bind.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // attributes: expat's null-terminated array of name, value pairs.
  virtual void StartElement(std::string_view name, const char** attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;
};

// The local part of a qualified name.
std::string_view LocalName(std::string_view qualifiedName);
// The same for a name as expat gives it, measured and split in one pass.
std::string_view LocalName(const char* qualifiedName);
// The value of the attribute with that local name, or nullptr.
const char* FindAttribute(const char** attributes, std::string_view localName);

// An expat parser that refuses any document type declaration (no entity expansion can be asked
// for) and carries exceptions thrown by the handler out of expat's callbacks.
class XmlStreamParser {
 public:
  // partName names the part in error messages ("xl/worksheets/sheet1.xml").
  XmlStreamParser(XmlHandler& handler, std::string partName);
  XmlStreamParser(const XmlStreamParser&) = delete;
  XmlStreamParser& operator=(const XmlStreamParser&) = delete;

  // Throws WorkbookError on malformed XML; a handler's exception passes through unchanged.
  void Feed(std::string_view chunk);
  void Finish();

 private:
  struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
  };

  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
  static void OnEnd(void* self, const XML_Char* name);
  static void OnText(void* self, const XML_Char* text, int length);
  static void OnDoctype(void* self, const XML_Char* name, const XML_Char* systemId,
                        const XML_Char* publicId, int hasInternalSubset);
  void Parse(const char* data, std::size_t length, bool isFinal);
  void Stop(std::exception_ptr error);

  XmlHandler& handler_;
  std::string partName_;
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
  std::exception_ptr error_;
};

// Parses a whole part held in memory.
void ParseXml(XmlHandler& handler, const std::string& partName, std::string_view content);

}  // namespace trasor
