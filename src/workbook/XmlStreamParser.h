#pragma once

#include <expat.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace trasor {

class ZipArchive;
class WorkbookError;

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
//
// Where the unfinished token starts, expat tells after a parse (XML_GetCurrentByteIndex) only
// when it scanned: builds with reparse deferral (upstream 2.6, and Debian's security updates of
// 2.5) may keep new bytes without scanning them and then answer -1. The guard therefore also
// counts for itself: every callback records where its event ends (what expat keeps unscanned
// starts no earlier than that) and refuses a finished token that is too long.
class XmlStreamParser {
 public:
  // Where the token that the last parse could not finish starts, or -1 when the parser does not
  // say. Tests put in a stand-in to play an expat that keeps silent.
  using TokenStartQuery = XML_Index (*)(XML_Parser);

  // partName names the part in error messages ("xl/worksheets/sheet1.xml").
  XmlStreamParser(XmlHandler& handler, std::string partName,
                  TokenStartQuery tokenStart = &XML_GetCurrentByteIndex);
  XmlStreamParser(const XmlStreamParser&) = delete;
  XmlStreamParser& operator=(const XmlStreamParser&) = delete;

  // Throws WorkbookError on malformed or oversized XML; a handler's exception passes through
  // unchanged.
  void Feed(std::string_view chunk);
  void Finish();

  // The expat parser itself, for tests that configure it as other builds of expat are.
  XML_Parser Expat() const { return parser_.get(); }
  // How often expat was asked to parse: each time it scans an unfinished token from its start.
  std::uint64_t ExpatCalls() const { return expatCalls_; }

 private:
  struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
  };

  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
  static void OnEnd(void* self, const XML_Char* name);
  static void OnText(void* self, const XML_Char* text, int length);
  static void OnDoctype(void* self, const XML_Char* name, const XML_Char* systemId,
                        const XML_Char* publicId, int hasInternalSubset);
  // Comments, processing instructions, CDATA marks, the XML declaration and whatever else has
  // no handler of its own: nothing to read in them, but each proves that expat got past it.
  static void OnOtherMarkup(void* self, const XML_Char* text, int length);
  static void OnComment(void* self, const XML_Char* text);
  static void OnInstruction(void* self, const XML_Char* target, const XML_Char* data);
  static void OnCdataMark(void* self);
  static void OnXmlDecl(void* self, const XML_Char* version, const XML_Char* encoding,
                        int standalone);
  enum class EventKind { kToken, kText };
  void NoteEventEnd(EventKind kind);
  WorkbookError OversizedTokenError(XML_Size line) const;
  void ParseNow(std::string_view data, bool isFinal);
  void Parse(const char* data, std::size_t length, bool isFinal);
  void CheckUnfinishedToken();
  bool DueToParse(std::size_t pendingBytes) const;
  void Stop(std::exception_ptr error);

  XmlHandler& handler_;
  std::string partName_;
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
  TokenStartQuery tokenStart_;
  std::exception_ptr error_;
  std::string pending_;            // fed but not yet handed to expat
  std::uint64_t parsedBytes_ = 0;  // handed to expat so far
  std::uint64_t expatCalls_ = 0;
  std::uint64_t lastEventEnd_ = 0;     // byte after the last event expat reported
  std::uint64_t unfinishedBytes_ = 0;  // of the token the last parse could not finish
  bool expatKeptSilent_ = false;       // the last parse did not say where that token starts
  std::uint64_t textRunBytes_ = 0;     // text since the last tag
};

// Parses a whole part held in memory.
void ParseXml(XmlHandler& handler, const std::string& partName, std::string_view content);

// Parses a part of a package as it inflates, without holding it whole.
void ParseXmlPart(XmlHandler& handler, ZipArchive& archive, const std::string& partName);

}  // namespace trasor
