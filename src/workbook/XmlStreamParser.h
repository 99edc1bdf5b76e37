#pragma once

#include <expat.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace trasor {

class ZipArchive;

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
// for), carries exceptions thrown by the handler out of expat's callbacks, and bounds what it
// holds: a token (a start tag, a comment) that is still unfinished after kMaxXmlTokenBytes, or a
// run of text longer than that, ends the parse.
//
// Expat 2.5 scans an unfinished token again from its start each time more bytes arrive, so
// feeding a long token in fixed chunks costs time quadratic in its length. The parser therefore
// holds back what it is fed until it has at least as many new bytes as the unfinished token is
// long: every scan of a token then at least doubles what it covers, and the total stays linear.
class XmlStreamParser {
 public:
  // partName names the part in error messages ("xl/worksheets/sheet1.xml").
  XmlStreamParser(XmlHandler& handler, std::string partName);
  XmlStreamParser(const XmlStreamParser&) = delete;
  XmlStreamParser& operator=(const XmlStreamParser&) = delete;

  // Throws WorkbookError on malformed or oversized XML; a handler's exception passes through
  // unchanged.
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
  void ParseNow(std::string_view data, bool isFinal);
  void Parse(const char* data, std::size_t length, bool isFinal);
  void CheckUnfinishedToken();
  bool DueToParse(std::size_t pendingBytes) const;
  void Stop(std::exception_ptr error);

  XmlHandler& handler_;
  std::string partName_;
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
  std::exception_ptr error_;
  std::string pending_;                // fed but not yet handed to expat
  std::uint64_t parsedBytes_ = 0;      // handed to expat so far
  std::uint64_t unfinishedBytes_ = 0;  // of the token the last parse could not finish
  std::uint64_t textRunBytes_ = 0;     // text since the last tag
};

// Parses a whole part held in memory.
void ParseXml(XmlHandler& handler, const std::string& partName, std::string_view content);

// Parses a part of a package as it inflates, without holding it whole.
void ParseXmlPart(XmlHandler& handler, ZipArchive& archive, const std::string& partName);

}  // namespace trasor
