#include "qdnaipUID.h"

#include <cstdio>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

// The code points whose escapes host UID names carry, as ranges.
struct CodePoints {
  char32_t first;
  char32_t last;
};
const CodePoints kEscapedCharacters[] = {
    {0x21, 0x2F},     {0x3B, 0x40},     {0x5B, 0x5E},     {0x60, 0x60},     {0x7B, 0x7E},     {0xA1, 0xAC},
    {0xAE, 0xBF},     {0xD7, 0xD7},     {0xF7, 0xF7},     {0x2C6, 0x2C7},   {0x2D8, 0x2DD},   {0x2013, 0x2014},
    {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026}, {0x2030, 0x2030}, {0x2039, 0x203A},
    {0x2044, 0x2044}, {0x20AC, 0x20AC}, {0x2122, 0x2122}, {0x2202, 0x2202}, {0x2206, 0x2206}, {0x220F, 0x220F},
    {0x2211, 0x2211}, {0x221A, 0x221A}, {0x221E, 0x221E}, {0x222B, 0x222B}, {0x2248, 0x2248}, {0x2260, 0x2260},
    {0x2264, 0x2265}, {0x25CA, 0x25CA}, {0xF8FF, 0xF8FF}, {0xFB01, 0xFB02},
};

// The digit escapes, decoded after the table in this order, and last the
// underscore's.
const char* const kLastEscapes[][2] = {
    {"_x39_", "9"}, {"_x38_", "8"}, {"_x37_", "7"}, {"_x36_", "6"}, {"_x35_", "5"}, {"_x34_", "4"},
    {"_x32_", "2"}, {"_x31_", "1"}, {"_x30_", "0"}, {"_x33_", "3"}, {"_x5F_", "_"},
};

// The character as UTF-8 (every escaped one is in the basic plane).
std::string utf8Of(char32_t codePoint) { return utils::wideToUtf8(std::u16string(1, static_cast<char16_t>(codePoint))); }

std::string escapeOf(char32_t codePoint) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(codePoint));
  return std::string("_x") + hex + "_";
}

const AIUIDSuite* uidSuite() { return suite(sAIUID, kAIUIDSuite, kAIUIDSuiteVersion); }
const AIUIDREFSuite* uidrefSuite() { return suite(sAIUIDREF, kAIUIDREFSuite, kAIUIDREFSuiteVersion); }
const AIUIDUtilsSuite* utilsSuite() { return suite(sAIUIDUtils, kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion); }

// The four UID suites, acquired together by the operations that make
// wrappers.
void acquireUIDSuites() {
  suite(sAIUIDPool, kAIUIDPoolSuite, kAIUIDPoolSuiteVersion);
  uidSuite();
  uidrefSuite();
  utilsSuite();
}

// The current document pinned in the registry while it lives: a pin of its
// own, or one more level of the pin already there. `pinned` says whether a
// document is pinned.
class DocumentPin {
 public:
  DocumentPin() : globals_(pluginGlobals()) {
    if (!globals_) return;
    if (globals_->pinnedDocument) {
      ++globals_->pinCount;
      return;
    }
    suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
    AIDocumentHandle document = nullptr;
    const AIDocumentSuite* documents = suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
    if (documents && keptAnswer(documents->GetDocument(&document), &refused_) && document) {
      globals_->pinnedDocument = document;
      ++globals_->pinCount;
    }
  }
  ~DocumentPin() {
    if (!pinned()) return;
    if (--globals_->pinCount < 1) {
      globals_->pinCount = 0;
      globals_->pinnedDocument = nullptr;
    }
  }
  DocumentPin(const DocumentPin&) = delete;
  DocumentPin& operator=(const DocumentPin&) = delete;

  bool pinned() const { return globals_ && globals_->pinnedDocument; }
  // The host's refusal to tell the current document (no document is
  // pinned then); kNoErr when it answered.
  AIErr refused() const { return refused_; }

 private:
  PluginGlobals* globals_;
  AIErr refused_ = kNoErr;
};

// The wrapper of a UID reference that the host just handed out: an existing
// wrapper keeps its own reference, so the new one goes back to the host.
UID* wrapAnswered(AIUIDRef uid) {
  PluginGlobals* globals = existingPluginGlobals();
  UID* existing = nullptr;
  if (uid && globals && globals->uids.get(uid, existing) && existing) {
    if (const AIUIDSuite* uids = uidSuite()) neutralAnswer(uids->Release(uid), NeutralPlace::kHostObjectGivenBack);
  }
  return uidForRef(uid);
}

// The wrapper of the UID reference that `ask` has the host answer, inside a
// pin of the current document. The host's refusal of the document or of
// the question is no "no identifier", and is raised.
template <class Ask>
UID* wrapAsked(Ask ask) {
  const DocumentPin pin;
  raiseRefused(pin.refused());
  if (!pin.pinned()) return nullptr;
  acquireUIDSuites();
  AIUIDRef uid = nullptr;
  raiseRefused(ask(uid));
  return wrapAnswered(uid);
}

}  // namespace

UID* uidForRef(AIUIDRef uid) {
  if (!uid) return nullptr;
  const DocumentPin pin;
  if (!pin.pinned()) return nullptr;
  acquireUIDSuites();
  return internWrapper(&PluginGlobals::uids, uid);
}

UID* uidForArt(AIArtHandle art) {
  if (!art) return nullptr;
  return wrapAsked([art](AIUIDRef& uid) {
    const AIUIDUtilsSuite* utils = utilsSuite();
    AIErr answer = kNoErr;
    if (utils) keptAnswer(utils->GetArtUID(art, 1, &uid), &answer);
    return answer;
  });
}

UID* uidFromUIDRef(AIUIDREFRef uidref) {
  if (!uidref) return nullptr;
  return wrapAsked([uidref](AIUIDRef& uid) {
    const AIUIDREFSuite* uidrefs = uidrefSuite();
    AIErr answer = kNoErr;
    if (uidrefs) keptAnswer(uidrefs->GetUID(uidref, &uid), &answer);
    return answer;
  });
}

AIUIDREFRef UID::ref() const {
  return raisedRead([this](AIErr* refused) { return ref(refused); });
}

AIUIDREFRef UID::ref(AIErr* result) const {
  const DocumentPin pin;
  keptAnswer(pin.refused(), result);
  if (!pin.pinned()) return nullptr;
  AIUIDREFRef uidref = nullptr;
  if (const AIUIDSuite* uids = uidSuite())
    if (!keptAnswer(uids->NewUIDREF(handle(), &uidref), result)) return nullptr;
  return uidref;
}

AIArtHandle UID::artHandle() const {
  AIErr refused = kNoErr;
  const AIArtHandle art = artHandle(&refused);
  raiseRefused(refused);
  return art;
}

// The pin is held across the reference's making and use.
AIArtHandle UID::artHandle(AIErr* result) const {
  const DocumentPin pin;
  if (!keptAnswer(pin.refused(), result) || !pin.pinned()) return nullptr;
  AIUIDREFRef uidref = ref(result);
  if (!uidref) return nullptr;
  AIArtHandle art = nullptr;
  const AIUIDUtilsSuite* utils = utilsSuite();
  AIErr answer = kNoErr;
  keptAnswer(utils ? utils->GetReferencedArt(uidref, &art) : kSPBadParameterError, &answer);
  if (const AIUIDREFSuite* uidrefs = uidrefSuite())
    neutralAnswer(uidrefs->Release(uidref), NeutralPlace::kHostObjectGivenBack);
  return keptAnswer(answer, result) ? art : nullptr;
}

Art* UID::art() const {
  AIArtHandle handle = artHandle();
  return handle ? new Art(handle) : nullptr;
}

std::string UID::name() const {
  const AIUIDSuite* uids = uidSuite();
  if (!uids) return std::string();
  // A name the host refuses to give, or whose text its string suite will
  // not make, is raised: never read as no name.
  ai::UnicodeString text = toUnicodeString(std::string());
  raiseRefused(uids->GetName(handle(), text));
  return decodeNameEscapes(fromUnicodeString(text));
}

UID::UID(AIUIDRef uid) : SharedHostWrapper(uid) {
  suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
  uidSuite();
}

UID::~UID() { giveBackHost(handle()); }

void UID::giveBackHost(AIUIDRef uid) noexcept {
  if (uid && documentReferencesGoBack())
    if (const AIUIDSuite* uids = heldSuite(sAIUID))
      neutralAnswer(uids->Release(uid), NeutralPlace::kHostObjectGivenBack);
}

void UID::release() noexcept { releaseWrapper(&PluginGlobals::uids, this); }

// ---------------------------------------------------------------------------
// Name escapes

void buildNameEscapeMap() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals || globals->nameEscapes) return;
  globals->nameEscapes = new utils::Map<std::string, std::string>;
  for (const CodePoints& range : kEscapedCharacters) {
    for (char32_t c = range.first; c <= range.last; ++c) globals->nameEscapes->add(utf8Of(c), escapeOf(c));
  }
}

std::string decodeNameEscapes(const std::string& text) {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return std::string();
  buildNameEscapeMap();
  std::string decoded = text;
  for (const auto& entry : *globals->nameEscapes) decoded = utils::replaceAll(decoded, entry.second, entry.first);
  for (const auto& escape : kLastEscapes) decoded = utils::replaceAll(decoded, escape[0], escape[1]);
  return decoded;
}

}  // namespace aip
}  // namespace qdn
