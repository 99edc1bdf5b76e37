#include "workbook/XmlStreamParser.h"

#include <climits>
#include <cstring>

#include "workbook/WorkbookError.h"

namespace trasor {

std::string_view LocalName(std::string_view qualifiedName) {
  const std::size_t colon = qualifiedName.rfind(':');
  return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::string_view LocalName(const char* qualifiedName) {
  const char* local = qualifiedName;
  const char* end = qualifiedName;
  for (; *end != '\0'; ++end) {
    if (*end == ':')
      local = end + 1;
  }
  return std::string_view(local, static_cast<std::size_t>(end - local));
}

const char* FindAttribute(const char** attributes, std::string_view localName) {
  for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (LocalName(attributes[i]) == localName)
      return attributes[i + 1];
  }
  return nullptr;
}

XmlStreamParser::XmlStreamParser(XmlHandler& handler, std::string partName)
    : handler_(handler), partName_(std::move(partName)), parser_(XML_ParserCreate("UTF-8")) {
  if (!parser_)
    throw WorkbookError("out of memory while reading " + partName_);
  XML_SetUserData(parser_.get(), this);
  XML_SetElementHandler(parser_.get(), &XmlStreamParser::OnStart, &XmlStreamParser::OnEnd);
  XML_SetCharacterDataHandler(parser_.get(), &XmlStreamParser::OnText);
  XML_SetStartDoctypeDeclHandler(parser_.get(), &XmlStreamParser::OnDoctype);
}

void XmlStreamParser::Stop(std::exception_ptr error) {
  if (!error_)
    error_ = std::move(error);
  XML_StopParser(parser_.get(), XML_FALSE);
}

void XmlStreamParser::OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  try {
    parser->handler_.StartElement(LocalName(name), attributes);
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnEnd(void* self, const XML_Char* name) {
  auto* parser = static_cast<XmlStreamParser*>(self);
  try {
    parser->handler_.EndElement(LocalName(name));
  } catch (...) {
    parser->Stop(std::current_exception());
  }
}

void XmlStreamParser::OnText(void* self, const XML_Char* text, int length) {
  auto* parser = static_cast<XmlStreamParser*>(self);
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
      "the part " + parser->partName_ + " declares a document type, which no workbook does")));
}

void XmlStreamParser::Parse(const char* data, std::size_t length, bool isFinal) {
  while (true) {
    const int piece = static_cast<int>(length > INT_MAX / 2 ? INT_MAX / 2 : length);
    const bool last = isFinal && static_cast<std::size_t>(piece) == length;
    const XML_Status status = XML_Parse(parser_.get(), data, piece, last ? XML_TRUE : XML_FALSE);
    if (error_)
      std::rethrow_exception(error_);
    if (status != XML_STATUS_OK) {
      throw WorkbookError("the part " + partName_ + " is damaged XML (" +
                          XML_ErrorString(XML_GetErrorCode(parser_.get())) + " at line " +
                          std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ")");
    }
    data += piece;
    length -= static_cast<std::size_t>(piece);
    if (length == 0)
      return;
  }
}

void XmlStreamParser::Feed(std::string_view chunk) {
  Parse(chunk.data(), chunk.size(), false);
}

void XmlStreamParser::Finish() {
  Parse(nullptr, 0, true);
}

void ParseXml(XmlHandler& handler, const std::string& partName, std::string_view content) {
  XmlStreamParser parser(handler, partName);
  parser.Feed(content);
  parser.Finish();
}

}  // namespace trasor
