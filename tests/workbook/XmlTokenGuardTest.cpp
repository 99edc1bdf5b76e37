// The bound on one XML token and one run of text, under every way expat may report where an
// unfinished token starts: the library as it is, with reparse deferral switched on or off where
// its header offers the switch, and stand-ins for an expat that says -1 between scans (every
// other parse, as Debian's deferring security builds do, or always).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "HostileWorkbooks.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookLimits.h"
#include "workbook/XmlStreamParser.h"

namespace trasor {
namespace {

using testing::Filler;
using testing::kMiB;

constexpr std::size_t kLimit = workbook_limits::kMaxXmlTokenBytes;

enum class Expat { kAsInstalled, kDeferralOff, kDeferralOn, kSilentEveryOther, kAlwaysSilent };

XML_Index SilentEveryOtherCall(XML_Parser parser) {
  static thread_local bool silent = false;
  silent = !silent;
  return silent ? -1 : XML_GetCurrentByteIndex(parser);
}

XML_Index AlwaysSilent(XML_Parser) {
  return -1;
}

XmlStreamParser::TokenStartQuery QueryFor(Expat expat) {
  switch (expat) {
    case Expat::kSilentEveryOther:
      return &SilentEveryOtherCall;
    case Expat::kAlwaysSilent:
      return &AlwaysSilent;
    default:
      return &XML_GetCurrentByteIndex;
  }
}

// Returns false when this expat cannot be configured so.
bool Configure(XmlStreamParser& parser, Expat expat) {
  if (expat != Expat::kDeferralOff && expat != Expat::kDeferralOn)
    return true;
#ifdef TRASOR_EXPAT_HAS_REPARSE_DEFERRAL
  XML_SetReparseDeferralEnabled(parser.Expat(), expat == Expat::kDeferralOn ? XML_TRUE : XML_FALSE);
  return true;
#else
  (void)parser;
  return false;
#endif
}

class CountingHandler : public XmlHandler {
 public:
  void StartElement(std::string_view, const char**) override { ++elements; }
  void EndElement(std::string_view) override {}
  void Text(std::string_view text) override { textBytes += text.size(); }
  int elements = 0;
  std::size_t textBytes = 0;
};

struct Token {
  const char* name;
  std::string (*document)(std::size_t bytes);
  const char* refusal;  // what the message says of a token over the bound
  int elements;         // when read: <a>, the <b/> after the token, and the token if a tag
};

constexpr const char* kTokenRefusal = "obsahuje značku, atribut nebo komentář XML delší než 16 MiB";
constexpr const char* kTextRefusal = "obsahuje text delší než 16 MiB";

const Token kTokens[] = {
    {"Comment", [](std::size_t n) { return "<a><!--" + Filler(n) + "--><b/></a>"; }, kTokenRefusal,
     2},
    {"Attribute", [](std::size_t n) { return "<a><b x=\"" + Filler(n) + "\"/><b/></a>"; },
     kTokenRefusal, 3},
    {"Instruction", [](std::size_t n) { return "<a><?pi " + Filler(n) + "?><b/></a>"; },
     kTokenRefusal, 2},
    {"Cdata", [](std::size_t n) { return "<a><![CDATA[" + Filler(n) + "]]><b/></a>"; },
     kTextRefusal, 2},
    {"Text", [](std::size_t n) { return "<a>" + Filler(n) + "<b/></a>"; }, kTextRefusal, 2},
};

struct GuardCase {
  Token token;
  Expat expat;
  std::size_t feedBytes;  // how much each Feed call hands over, as a zip entry inflates
};

std::string NameOf(const ::testing::TestParamInfo<GuardCase>& info) {
  static const char* const kExpat[] = {"AsInstalled", "DeferralOff", "DeferralOn",
                                       "SilentEveryOther", "AlwaysSilent"};
  return std::string(info.param.token.name) + kExpat[static_cast<int>(info.param.expat)] + "Feed" +
         std::to_string(info.param.feedBytes >> 10) + "KiB";
}

class XmlTokenGuard : public ::testing::TestWithParam<GuardCase> {
 protected:
  // Parses the document in the case's pieces; returns the error's text, or "" when it was read.
  std::string Parse(const std::string& document, CountingHandler& handler,
                    std::uint64_t* expatCalls = nullptr) {
    XmlStreamParser parser(handler, "x.xml", QueryFor(GetParam().expat));
    if (!Configure(parser, GetParam().expat))
      return "skip";
    try {
      const std::string_view all(document);
      for (std::size_t at = 0; at < all.size(); at += GetParam().feedBytes)
        parser.Feed(all.substr(at, GetParam().feedBytes));
      parser.Finish();
      if (expatCalls != nullptr)
        *expatCalls = parser.ExpatCalls();
    } catch (const WorkbookError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_P(XmlTokenGuard, ReadsATokenJustUnderTheBound) {
  CountingHandler handler;
  std::uint64_t expatCalls = 0;
  const std::string error = Parse(GetParam().token.document(kLimit - 64), handler, &expatCalls);
  if (error == "skip")
    GTEST_SKIP() << "this expat has no switch for reparse deferral";
  EXPECT_EQ(error, "");
  EXPECT_EQ(handler.elements, GetParam().token.elements);
  // Each scan of an open token at least doubles what it covers: a few dozen scans, where one per
  // 64 KiB piece (256 here) would make the reading quadratic in the token's length. Text is
  // handed on as it comes and never scanned twice.
  if (GetParam().token.refusal == kTokenRefusal) {
    EXPECT_LE(expatCalls, 40u);
  }
}

TEST_P(XmlTokenGuard, RefusesATokenOverTheBound) {
  CountingHandler handler;
  const std::string error = Parse(GetParam().token.document(kLimit + 4 * kMiB), handler);
  if (error == "skip")
    GTEST_SKIP() << "this expat has no switch for reparse deferral";
  EXPECT_NE(error.find(GetParam().token.refusal), std::string::npos) << error;
  // Refused before anything after the token was handed on.
  EXPECT_EQ(handler.elements, 1);
}

std::vector<GuardCase> AllCases() {
  std::vector<GuardCase> cases;
  for (const Token& token : kTokens) {
    for (Expat expat : {Expat::kAsInstalled, Expat::kDeferralOff, Expat::kDeferralOn,
                        Expat::kSilentEveryOther, Expat::kAlwaysSilent}) {
      cases.push_back({token, expat, 64u << 10});
    }
    // Small pieces: rescanning a long token from its start on every piece would take half a
    // minute here, which the test's timeout does not allow.
    cases.push_back({token, Expat::kDeferralOff, 4u << 10});
    cases.push_back({token, Expat::kDeferralOn, 4 * kMiB});
    cases.push_back({token, Expat::kSilentEveryOther, 4 * kMiB});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Tokens, XmlTokenGuard, ::testing::ValuesIn(AllCases()), NameOf);

}  // namespace
}  // namespace trasor
