/*
 * Feeds XML to expat in pieces and passes its events to a handler, with prefixes cut from element
 * names. Incoming bytes wait in a buffer until enough have gathered, then go to expat, and after
 * each parse that is not the last the length of the unfinished token is measured to decide how
 * long to wait next. Errors raised inside callbacks are stored, the parser is stopped, and Parse
 * throws them once expat has returned. Finish must follow the last Feed.
 */
#include "workbook/XmlStreamParser.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/ZipArchive.h"

namespace trasor {

namespace {

// Bytes handed to expat at a time while no token is unfinished for long.
constexpr std::size_t kParseChunkBytes = 64u << 10;

std::string XmlErrorText(XML_Error code) {
  switch (code) {
    case XML_ERROR_NO_MEMORY:
      return "nedostatek paměti";
    case XML_ERROR_SYNTAX:
      return "chyba syntaxe";
    case XML_ERROR_NO_ELEMENTS:
      return "chybí kořenový prvek";
    case XML_ERROR_INVALID_TOKEN:
      return "neplatný znak nebo značka";
    case XML_ERROR_UNCLOSED_TOKEN:
      return "neukončená značka";
    case XML_ERROR_PARTIAL_CHAR:
      return "neúplný znak";
    case XML_ERROR_TAG_MISMATCH:
      return "koncová značka neodpovídá počáteční";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
      return "zdvojený atribut";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      return "obsah za koncem dokumentu";
    case XML_ERROR_UNDEFINED_ENTITY:
      return "nedefinovaná entita";
    case XML_ERROR_BAD_CHAR_REF:
      return "chybný odkaz na znak";
    case XML_ERROR_MISPLACED_XML_PI:
      return "deklarace XML není na začátku";
    case XML_ERROR_UNKNOWN_ENCODING:
      return "neznámé kódování";
    case XML_ERROR_INCORRECT_ENCODING:
      return "text neodpovídá deklarovanému kódování";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      return "neukončený oddíl CDATA";
    case XML_ERROR_XML_DECL:
      return "chybná deklarace XML";
    default:
      return "chyba XML č. " + std::to_string(static_cast<int>(code));
  }
}

}  // namespace

std::string_view LocalName(std::string_view qualifiedName) {
  const std::size_t colon = qualifiedName.rfind(':');
  return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

// Each colon moves the start forward, so the last one wins, as in the overload above.
std::string_view LocalName(const char* qualifiedName) {
  const char* local = qualifiedName;
  const char* end = qualifiedName;
  for (; *end != '\0'; ++end) {
    if (*end == ':')
      local = end + 1;
  }
  return std::string_view(local, static_cast<std::size_t>(end - local));
}

// Prefixes are ignored, so r:id is found as id; if two attributes share a local name, the first is
// returned.
const char* FindAttribute(const char** attributes, std::string_view localName) {
  for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (LocalName(attributes[i]) == localName)
      return attributes[i + 1];
  }
  return nullptr;
}

XmlStreamParser::XmlStreamParser(XmlHandler& handler, std::string partName)
    : handler_(handler), partName_(std::move(partName)), parser_(XML_ParserCreate("UTF-8")) {
  // The encoding passed to expat overrides the one the document declares. expat also keeps a
  // pointer to this object as user data, so the object must stay at its address.
  if (!parser_)
    throw WorkbookError("nedostatek paměti pro čtení části " + partName_);
  XML_SetUserData(parser_.get(), this);
  XML_SetElementHandler(parser_.get(), &XmlStreamParser::OnStart, &XmlStreamParser::OnEnd);
  XML_SetCharacterDataHandler(parser_.get(), &XmlStreamParser::OnText);
  XML_SetStartDoctypeDeclHandler(parser_.get(), &XmlStreamParser::OnDoctype);
}

// Keeps only the first error, since expat may still make a callback or two after being stopped.
// XML_FALSE makes the stop final, so the parse cannot be resumed.
void XmlStreamParser::Stop(std::exception_ptr error) {
  if (!error_)
    error_ = std::move(error);
  XML_StopParser(parser_.get(), XML_FALSE);
}

void XmlStreamParser::OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  parser->textRunBytes_ = 0;
  // Exceptions must not travel through expat's C frames, so they are caught here and rethrown in
  // Parse.
  try {
    parser->handler_.StartElement(LocalName(name), attributes);
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnEnd(void* self, const XML_Char* name) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  parser->textRunBytes_ = 0;
  try {
    parser->handler_.EndElement(LocalName(name));
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnText(void* self, const XML_Char* text, int length) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  // expat may split one text into many callbacks, so the length is summed until the next tag
  // resets it; checking single pieces would miss a long run.
  parser->textRunBytes_ += static_cast<std::uint64_t>(length);
  if (parser->textRunBytes_ > workbook_limits::kMaxXmlTokenBytes) {
    parser->Stop(std::make_exception_ptr(
        WorkbookError("část " + parser->partName_ + " obsahuje text delší než 16 MiB (na řádku " +
                      std::to_string(XML_GetCurrentLineNumber(parser->parser_.get())) +
                      "); tolik textu žádná buňka tabulky neunese")));
    return;
  }
  try {
    parser->handler_.Text(std::string_view(text, static_cast<std::size_t>(length)));
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                int) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  parser->Stop(std::make_exception_ptr(WorkbookError(
      "část " + parser->partName_ + " deklaruje typ dokumentu (DOCTYPE), což žádný sešit nedělá")));
}

void XmlStreamParser::Parse(const char* data, std::size_t length, bool isFinal) {
  while (true) {
    // XML_Parse takes an int length, so larger input is cut into pieces, and only the last piece
    // may carry the final flag.
    const int piece = static_cast<int>(length > INT_MAX / 2 ? INT_MAX / 2 : length);
    const bool last = isFinal && static_cast<std::size_t>(piece) == length;
    const XML_Status status = XML_Parse(parser_.get(), data, piece, last ? XML_TRUE : XML_FALSE);
    // Checked before the status, because a stopped parser also reports failure and the stored
    // exception would be lost behind a general XML error.
    if (error_)
      std::rethrow_exception(error_);
    if (status != XML_STATUS_OK) {
      throw WorkbookError("část " + partName_ + " je poškozené XML (" +
                          XmlErrorText(XML_GetErrorCode(parser_.get())) + " na řádku " +
                          std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ")");
    }
    parsedBytes_ += static_cast<std::size_t>(piece);
    data += piece;
    length -= static_cast<std::size_t>(piece);
    // Tested at the end so that empty input still reaches expat once, which Finish relies on to
    // close the document when nothing is pending.
    if (length == 0)
      return;
  }
}

void XmlStreamParser::CheckUnfinishedToken() {
  // After a parse that was not the last, expat's current event is the token it could not finish.
  const XML_Index tokenStart = XML_GetCurrentByteIndex(parser_.get());
  // With 200000 bytes parsed and the token starting at byte 150000, 50000 bytes are unfinished. A
  // negative index means no current event and counts as 0, and the min keeps the unsigned
  // subtraction from wrapping.
  unfinishedBytes_ =
      tokenStart < 0 ? 0 : parsedBytes_ - std::min<std::uint64_t>(parsedBytes_, tokenStart);
  if (unfinishedBytes_ > workbook_limits::kMaxXmlTokenBytes) {
    throw WorkbookError("část " + partName_ +
                        " obsahuje značku, atribut nebo komentář XML delší než 16 MiB (od řádku " +
                        std::to_string(XML_GetCurrentLineNumber(parser_.get())) +
                        "); takový sešit žádný tabulkový program nevytvoří");
  }
}

void XmlStreamParser::ParseNow(std::string_view data, bool isFinal) {
  Parse(data.data(), data.size(), isFinal);
  if (!isFinal)
    CheckUnfinishedToken();
}

// With no unfinished token 64 KiB are enough; with one of 100 KiB, parsing waits for another 100
// KiB.
bool XmlStreamParser::DueToParse(std::size_t pendingBytes) const {
  // Wait for as many new bytes as the unfinished token is long (so each scan of it at least
  // doubles what it covers), but no longer than the token could still be legal.
  return pendingBytes >= std::max<std::uint64_t>(kParseChunkBytes, unfinishedBytes_) ||
         unfinishedBytes_ + pendingBytes > workbook_limits::kMaxXmlTokenBytes;
}

void XmlStreamParser::Feed(std::string_view chunk) {
  // A large enough chunk skips the buffer and its copy, but only when nothing is pending, since
  // older bytes must reach expat first.
  if (pending_.empty() && DueToParse(chunk.size())) {
    ParseNow(chunk, false);
    return;
  }
  pending_.append(chunk);
  if (DueToParse(pending_.size())) {
    ParseNow(pending_, false);
    pending_.clear();
  }
}

// Parses what Feed held back and tells expat that the input is over. Without this call the tail
// would stay unread and a document cut short would go unnoticed.
void XmlStreamParser::Finish() {
  ParseNow(pending_, true);
  pending_.clear();
}

void ParseXml(XmlHandler& handler, const std::string& partName, std::string_view content) {
  XmlStreamParser parser(handler, partName);
  // Content below 64 KiB is only buffered here; the parse itself then happens in Finish.
  parser.Feed(content);
  parser.Finish();
}

void ParseXmlPart(XmlHandler& handler, ZipArchive& archive, const std::string& partName) {
  XmlStreamParser parser(handler, partName);
  archive.Stream(partName, [&parser](std::string_view chunk) { parser.Feed(chunk); });
  parser.Finish();
}

}  // namespace trasor
