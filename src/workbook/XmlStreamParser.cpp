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

XmlStreamParser::XmlStreamParser(XmlHandler& handler, std::string partName,
                                 TokenStartQuery tokenStart)
    : handler_(handler),
      partName_(std::move(partName)),
      parser_(XML_ParserCreate("UTF-8")),
      tokenStart_(tokenStart) {
  if (!parser_)
    throw WorkbookError("nedostatek paměti pro čtení části " + partName_);
  XML_Parser parser = parser_.get();
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, &XmlStreamParser::OnStart, &XmlStreamParser::OnEnd);
  XML_SetCharacterDataHandler(parser, &XmlStreamParser::OnText);
  XML_SetStartDoctypeDeclHandler(parser, &XmlStreamParser::OnDoctype);
  XML_SetCommentHandler(parser, &XmlStreamParser::OnComment);
  XML_SetProcessingInstructionHandler(parser, &XmlStreamParser::OnInstruction);
  XML_SetCdataSectionHandler(parser, &XmlStreamParser::OnCdataMark, &XmlStreamParser::OnCdataMark);
  XML_SetXmlDeclHandler(parser, &XmlStreamParser::OnXmlDecl);
  // The expanding variant: a default handler must not change how references are reported.
  XML_SetDefaultHandlerExpand(parser, &XmlStreamParser::OnOtherMarkup);
}

void XmlStreamParser::NoteEventEnd(EventKind kind) {
  // Inside a callback expat always knows where the event is, whatever it says between parses.
  XML_Parser parser = parser_.get();
  const XML_Index start = XML_GetCurrentByteIndex(parser);
  if (start < 0)
    return;
  const auto bytes = static_cast<std::uint64_t>(XML_GetCurrentByteCount(parser));
  lastEventEnd_ = static_cast<std::uint64_t>(start) + bytes;
  // A token can end in a parse that was never given the chance to judge it unfinished (the last
  // one, or one after expat kept silent): judge it whole here. Text has a bound of its own.
  if (kind == EventKind::kToken && bytes > workbook_limits::kMaxXmlTokenBytes)
    Stop(std::make_exception_ptr(OversizedTokenError(XML_GetCurrentLineNumber(parser))));
}

void XmlStreamParser::OnOtherMarkup(void* self, const XML_Char*, int) {
  static_cast<XmlStreamParser*>(self)->NoteEventEnd(EventKind::kToken);
}

void XmlStreamParser::OnComment(void* self, const XML_Char*) {
  static_cast<XmlStreamParser*>(self)->NoteEventEnd(EventKind::kToken);
}

void XmlStreamParser::OnInstruction(void* self, const XML_Char*, const XML_Char*) {
  static_cast<XmlStreamParser*>(self)->NoteEventEnd(EventKind::kToken);
}

void XmlStreamParser::OnCdataMark(void* self) {
  static_cast<XmlStreamParser*>(self)->NoteEventEnd(EventKind::kToken);
}

void XmlStreamParser::OnXmlDecl(void* self, const XML_Char*, const XML_Char*, int) {
  static_cast<XmlStreamParser*>(self)->NoteEventEnd(EventKind::kToken);
}

WorkbookError XmlStreamParser::OversizedTokenError(XML_Size line) const {
  return WorkbookError("část " + partName_ +
                       " obsahuje značku, atribut nebo komentář XML delší než 16 MiB (od řádku " +
                       std::to_string(line) + "); takový sešit žádný tabulkový program nevytvoří");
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
  parser->NoteEventEnd(EventKind::kToken);
  if (parser->error_)
    return;
  parser->textRunBytes_ = 0;
  try {
    parser->handler_.StartElement(LocalName(name), attributes);
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnEnd(void* self, const XML_Char* name) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  parser->NoteEventEnd(EventKind::kToken);
  parser->textRunBytes_ = 0;
  try {
    parser->handler_.EndElement(LocalName(name));
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnText(void* self, const XML_Char* text, int length) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  parser->NoteEventEnd(EventKind::kText);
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
    const int piece = static_cast<int>(length > INT_MAX / 2 ? INT_MAX / 2 : length);
    const bool last = isFinal && static_cast<std::size_t>(piece) == length;
    ++expatCalls_;
    const XML_Status status = XML_Parse(parser_.get(), data, piece, last ? XML_TRUE : XML_FALSE);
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
    if (length == 0)
      return;
  }
}

void XmlStreamParser::CheckUnfinishedToken() {
  // After a parse that was not the last, expat's current event is the token it could not finish.
  const XML_Index tokenStart = tokenStart_(parser_.get());
  const std::uint64_t sinceLastEvent = parsedBytes_ - std::min(parsedBytes_, lastEventEnd_);
  if (tokenStart >= 0) {
    unfinishedBytes_ = parsedBytes_ - std::min<std::uint64_t>(
                                          parsedBytes_, static_cast<std::uint64_t>(tokenStart));
    expatKeptSilent_ = false;
  } else if (!expatKeptSilent_ && sinceLastEvent <= 2 * workbook_limits::kMaxXmlTokenBytes) {
    // Expat kept the new bytes without scanning them, which a deferring expat does only while it
    // holds less than twice the token it last failed to finish. What it holds starts at that
    // token; it scans again once it is fed at least as much more, so wait for that (DueToParse)
    // rather than judge a token that may have ended in the bytes not yet looked at.
    unfinishedBytes_ = sinceLastEvent;
    expatKeptSilent_ = true;
    return;
  } else {
    // Silent again although fed enough to scan, or holding more than a deferring expat would:
    // no event since the last one ended, so the token is at most what came since.
    unfinishedBytes_ = sinceLastEvent;
    expatKeptSilent_ = false;
  }
  if (unfinishedBytes_ > workbook_limits::kMaxXmlTokenBytes)
    throw OversizedTokenError(XML_GetCurrentLineNumber(parser_.get()));
}

void XmlStreamParser::ParseNow(std::string_view data, bool isFinal) {
  Parse(data.data(), data.size(), isFinal);
  if (!isFinal)
    CheckUnfinishedToken();
}

bool XmlStreamParser::DueToParse(std::size_t pendingBytes) const {
  // Wait for as many new bytes as the unfinished token is long (so each scan of it at least
  // doubles what it covers), but no longer than the token could still be legal. After a silent
  // parse only the first rule holds: fewer bytes would let a deferring expat keep silent again.
  const bool enoughToDouble =
      pendingBytes >= std::max<std::uint64_t>(kParseChunkBytes, unfinishedBytes_);
  if (expatKeptSilent_)
    return enoughToDouble;
  return enoughToDouble || unfinishedBytes_ + pendingBytes > workbook_limits::kMaxXmlTokenBytes;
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
