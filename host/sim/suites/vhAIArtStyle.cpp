// "AI Art Style Suite" version 8 and "AI Art Style Parser Suite" version 9
// over the art styles of the open documents ("artStyles" of their files) and
// the style of each art ("style").
//
// The art a style shows (function 0) is the art itself, or for a style with
// effects a result art the host keeps for it: a copy of the art, outside the
// layers. Replacing an art by its style's result (function 35) puts that
// result in the art's place and answers it. A parser's paint fields, effects
// and blend field are handles made from the style and the position; they
// stand for nothing else.

#include <AIArtStyle.h>
#include <AIArtStyleParser.h>
#include <AIDocument.h>

#include <map>
#include <memory>

#include "vhStyleParsers.h"
#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {

// Serves styles and parsers from the lists the documents own, and keeps two maps of its own: the
// result art of styled art and the style each parser was given. Style handles are looked up again
// on each call instead of keeping pointers to styles. A parser is made by newParser and given a
// style by parseStyle; until then its counts give -1 and its entries are refused. Both maps are
// shared by all calls and emptied when the host resets.
constexpr const char* kStyles = kAIArtStyleSuite;
constexpr int kStylesVersion = kAIArtStyleSuiteVersion;
constexpr const char* kParsers = kAIArtStyleParserSuite;
constexpr int kParsersVersion = kAIArtStyleParserSuiteVersion;

// The lambda returns the document's own list by reference; a copy would leave the returned pointer
// aimed at a list that is gone. Callers that must mark or compare the document pass owner to learn
// which one holds the style.
ArtStyle* liveStyle(AIArtStyleHandle handle, Document** owner = nullptr) {
  return liveDefinition<ArtStyle>(handle, [](Document& d) -> auto& { return d.artStyles(); }, owner);
}

// What the host keeps: result art per styled art, and the parsers.
struct StyleState {
  // Keyed by the handle of the original art, not of the copy. The map owns the copy until its
  // entry is erased or replaceWithResult moves it into the tree.
  std::map<AIArtHandle, std::unique_ptr<Art>> results;
  std::map<AIStyleParser, AIArtStyleHandle> parsers;  // the style parsed; null before
  // Raised by 0x10 before use, so the first parser is 0x7010. The reset hook leaves it alone, so
  // numbers given out before a reset are not given out again after it.
  uintptr_t nextParser = 0x7000;

  StyleState() {
    Host::instance().addResetHook([this] {
      results.clear();
      parsers.clear();
    });
  }
};

// Made on first use and never deleted, so the pointer captured by the reset hook stays valid for
// the whole run.
StyleState& state() {
  static auto* made = new StyleState;
  return *made;
}

bool hasEffects(const ArtStyle& style) { return style.effectsA + style.effectsB > 0; }

// The result art of a styled art, made on first use.
Art* resultOf(Art& art) {
  // Indexing the map creates an empty slot for new art, which the next line fills. Later calls
  // give the same copy, and so the same handle, until the entry is removed.
  auto& slot = state().results[art.handle()];
  if (!slot) slot = art.copy();
  return slot.get();
}

// --- "AI Art Style Suite" ---------------------------------------------------------

SPErr styledArt(AIArtHandle handle, AIArtHandle* out) {
  VH_ENTER(kStyles, kStylesVersion, 0);
  Art* art = liveArt(handle);
  if (!art || !out) return kSPBadParameterError;
  // Art without a style, or whose style is gone, gives null here and is answered with its own
  // handle, just like art whose style has no effects.
  const ArtStyle* style = liveStyle(art->style());
  return answerHandle(out, style && hasEffects(*style) ? resultOf(*art)->handle() : handle, kStyles,
                      kStylesVersion, 0);
}

// Art without a live style is refused, not answered with a null handle.
SPErr getArtStyle(AIArtHandle handle, AIArtStyleHandle* out) {
  VH_ENTER(kStyles, kStylesVersion, 1);
  const Art* art = liveArt(handle);
  if (!art || !out || !liveStyle(art->style())) return kSPBadParameterError;
  return answerHandle(out, art->style(), kStyles, kStylesVersion, 1);
}

SPErr setArtStyle(AIArtHandle handle, AIArtStyleHandle style) {
  VH_ENTER(kStyles, kStylesVersion, 6);
  Art* art = liveArt(handle);
  Document* document = nullptr;
  // liveStyle fills document before the last comparison reads it, so the order of these tests
  // matters. A style of another open document is refused.
  if (!art || !liveStyle(style, &document) || document != art->document()) return kSPBadParameterError;
  art->setStyle(style);
  // The kept copy was made while the old style was set. Dropping it lets styledArt make a new one
  // that matches the new style.
  state().results.erase(handle);
  document->markChanged();
  return kSPNoError;
}

ASBoolean styleTest(AIArtStyleHandle handle) {
  VH_ENTER_VALUE(kStyles, kStylesVersion, 8, 0);
  const ArtStyle* style = liveStyle(handle);
  return style && style->test ? 1 : 0;
}

SPErr getStyleName(AIArtStyleHandle handle, ai::UnicodeString& name, ASInt32* unnamed) {
  VH_ENTER(kStyles, kStylesVersion, 9);
  const ArtStyle* style = liveStyle(handle);
  if (!style) return kSPBadParameterError;
  assignString(name, style->name);
  // A style without a name is still a success: the caller gets empty text and 1 here. The pointer
  // may be null.
  if (unnamed) *unnamed = style->name.empty() ? 1 : 0;
  return kSPNoError;
}

SPErr setName(AIArtStyleHandle handle, const ai::UnicodeString& name) {
  VH_ENTER(kStyles, kStylesVersion, 10);
  Document* document = nullptr;
  ArtStyle* style = liveStyle(handle, &document);
  if (!style) return kSPBadParameterError;
  style->name = stringText(name);
  document->markChanged();
  return kSPNoError;
}

ASBoolean validate(AIArtStyleHandle handle) {
  VH_ENTER_VALUE(kStyles, kStylesVersion, 25, 0);
  return liveStyle(handle) ? 1 : 0;
}

SPErr getKind(AIArtStyleHandle handle, ASInt16* kind) {
  VH_ENTER(kStyles, kStylesVersion, 27);
  const ArtStyle* style = liveStyle(handle);
  if (!style || !kind) return kSPBadParameterError;
  *kind = static_cast<ASInt16>(style->kind);
  return kSPNoError;
}

SPErr getFlags(AIArtStyleHandle handle, ASUInt32 mask, ASUInt32* flags) {
  VH_ENTER(kStyles, kStylesVersion, 33);
  const ArtStyle* style = liveStyle(handle);
  if (!style || !flags) return kSPBadParameterError;
  *flags = style->flags & mask;
  return kSPNoError;
}

// Uses the copy that styledArt may already have handed out, so a handle the caller got there is
// the one that ends up in the tree. Without such a copy, a new one is made.
SPErr replaceWithResult(AIArtHandle handle, AIArtHandle* out) {
  VH_ENTER(kStyles, kStylesVersion, 35);
  Art* art = liveArt(handle);
  if (!art || !out || art->isLayerGroup()) return kSPBadParameterError;
  Document* document = art->document();
  const ArtStyle* style = liveStyle(art->style());
  std::unique_ptr<Art> result;
  auto kept = state().results.find(handle);
  if (kept != state().results.end()) {
    // The copy is moved out before its entry is erased; erasing first would destroy it.
    result = std::move(kept->second);
    state().results.erase(kept);
  } else {
    result = art->copy();
  }
  // The style is taken off the result when it has no effects or no longer exists. With effects,
  // the result keeps whatever style the copy carries.
  if (!style || !hasEffects(*style)) result->setStyle(nullptr);
  // Parent and index must be read before detach, whose dropped result destroys the art. For child
  // 2 of 5, detaching leaves four children, and inserting at 2 puts the result in the old place
  // with its neighbours unchanged.
  Art* parent = art->parent();
  const size_t index = art->index();
  art->detach();
  Art* placed = parent->insert(std::move(result), index);
  document->markChanged();
  return answerHandle(out, placed->handle(), kStyles, kStylesVersion, 35);
}

// --- "AI Art Style Parser Suite" ------------------------------------------------------

const ArtStyle* parsedStyle(AIStyleParser parser) {
  // The style is looked up again for each question, so a parser whose style has gone counts as not
  // parsed.
  auto it = state().parsers.find(parser);
  return it == state().parsers.end() ? nullptr : liveStyle(it->second);
}

SPErr newParser(AIStyleParser* parser) {
  VH_ENTER(kParsers, kParsersVersion, 0);
  if (!parser) return kSPBadParameterError;
  // The number is used up even when the answer turns out null, but such a parser is never entered
  // in the map.
  AIStyleParser made = reinterpret_cast<AIStyleParser>(state().nextParser += 0x10);
  if (Host::instance().nullAnswerDue(kParsers, kParsersVersion, 0)) {
    *parser = nullptr;
    return kSPNoError;
  }
  state().parsers[made] = nullptr;
  *parser = made;
  return kSPNoError;
}

SPErr disposeParser(AIStyleParser parser) {
  VH_ENTER(kParsers, kParsersVersion, 1);
  // erase gives the number of entries removed, so disposing of the same parser twice is refused
  // the second time.
  return state().parsers.erase(parser) ? kSPNoError : kSPBadParameterError;
}

SPErr parseStyle(AIStyleParser parser, AIArtStyleHandle handle) {
  VH_ENTER(kParsers, kParsersVersion, 2);
  auto it = state().parsers.find(parser);
  const ArtStyle* style = liveStyle(handle);
  // A style whose parse flag is off is refused. The parser then keeps the style it had before.
  if (it == state().parsers.end() || !style || !style->parse) return kSPBadParameterError;
  it->second = handle;
  return kSPNoError;
}

ASBoolean isParsed(AIStyleParser parser) {
  VH_ENTER_VALUE(kParsers, kParsersVersion, 4, 0);
  return parsedStyle(parser) ? 1 : 0;
}

// The member pointer picks which count to read. -1 means that no style is parsed, which keeps it
// apart from a parsed style with 0 entries.
template <int Function, int ArtStyle::*Count>
ASInt32 count(AIStyleParser parser) {
  VH_ENTER_VALUE(kParsers, kParsersVersion, Function, -1);
  const ArtStyle* style = parsedStyle(parser);
  return style ? style->*Count : -1;
}

// A handle standing for the entry at `index` of a list of the parsed style.
template <class Handle>
SPErr entry(AIStyleParser parser, ASInt32 index, int count, Handle* out, int function) {
  // Valid indexes run from 0 to count - 1. Callers pass a count of 0 when there is no style, so
  // the range test refuses that case too.
  if (!out || !parsedStyle(parser) || index < 0 || index >= count) return kSPBadParameterError;
  // The value is built from parser, function and index. Parser 0x7010, function 9 and index 2 give
  // 0x7010 + 0xA00 + 2 = 0x7A12, and asking again gives the same handle.
  return answerHandle(out, reinterpret_cast<Handle>(reinterpret_cast<uintptr_t>(parser) + 0x100 * (function + 1) +
                                                    static_cast<uintptr_t>(index)),
                      kParsers, kParsersVersion, function);
}

template <int Function, int ArtStyle::*Count>
SPErr effect(AIStyleParser parser, ASInt32 index, AIParserEffect* out) {
  VH_ENTER(kParsers, kParsersVersion, Function);
  const ArtStyle* style = parsedStyle(parser);
  return entry(parser, index, style ? style->*Count : 0, out, Function);
}

SPErr paintField(AIStyleParser parser, ASInt32 index, AIParserPaintField* out) {
  VH_ENTER(kParsers, kParsersVersion, 11);
  const ArtStyle* style = parsedStyle(parser);
  return entry(parser, index, style ? style->paintFields : 0, out, 11);
}

// Treated as a list of one entry or none, so a style without a blend field is refused by the range
// test in entry.
SPErr blendField(AIStyleParser parser, AIParserBlendField* out) {
  VH_ENTER(kParsers, kParsersVersion, 13);
  const ArtStyle* style = parsedStyle(parser);
  return entry(parser, 0, style && style->blendField ? 1 : 0, out, 13);
}

// The two single paint fields: the first and the last, when there are any.
template <int Function, bool Last>
SPErr singlePaintField(AIStyleParser parser, AIParserPaintField* out) {
  VH_ENTER(kParsers, kParsersVersion, Function);
  const ArtStyle* style = parsedStyle(parser);
  const int fields = style ? style->paintFields : 0;
  // With 3 fields the last has index 2. With none, the index is 0 or -1 against a count of 0, and
  // both are refused. With a single field both functions mean index 0, yet their handles differ
  // because the function number is part of the value.
  return entry(parser, Last ? fields - 1 : 0, fields, out, Function);
}

// Test is the position in the style's parserTests. A parser without a parsed style gives 0, the
// same as a test that is off.
template <int Function, int Test>
ASBoolean parserTest(AIStyleParser parser) {
  VH_ENTER_VALUE(kParsers, kParsersVersion, Function, 0);
  const ArtStyle* style = parsedStyle(parser);
  return style && style->parserTests[Test] ? 1 : 0;
}

AIArtStyleSuite makeStyles() {
  // Members not assigned below keep what unbuiltSuite put there.
  AIArtStyleSuite s = unbuiltSuite<AIArtStyleSuite>();
  s.GetArtStyledArt = styledArt;
  s.GetArtStyle = getArtStyle;
  s.SetArtStyle = setArtStyle;
  s.StyleTest = styleTest;
  s.GetArtStyleName = getStyleName;
  s.SetArtStyleName = setName;
  s.ValidateArtStyle = validate;
  s.GetArtStyleKind = getKind;
  s.GetArtStyleFlags = getFlags;
  s.ReplaceWithStyleResult = replaceWithResult;
  return s;
}

// A count and its getter must name the same member, as count<5> and effect<9> do with effectsA;
// otherwise the indexes accepted would not match the count reported.
AIArtStyleParserSuite makeParsers() {
  AIArtStyleParserSuite s = unbuiltSuite<AIArtStyleParserSuite>();
  s.NewParser = newParser;
  s.DisposeParser = disposeParser;
  s.ParseStyle = parseStyle;
  s.IsStyleParsed = isParsed;
  s.CountEffectsA = count<5, &ArtStyle::effectsA>;
  s.CountEffectsB = count<6, &ArtStyle::effectsB>;
  s.CountPaintFields = count<7, &ArtStyle::paintFields>;
  s.GetEffectA = effect<9, &ArtStyle::effectsA>;
  s.GetEffectB = effect<10, &ArtStyle::effectsB>;
  s.GetPaintField = paintField;
  s.GetBlendField = blendField;
  s.GetPaintFieldA = singlePaintField<24, false>;
  s.GetPaintFieldB = singlePaintField<25, true>;
  s.ParserTestA = parserTest<31, 0>;
  s.ParserTestB = parserTest<32, 1>;
  s.ParserTestC = parserTest<33, 2>;
  s.ParserTestD = parserTest<34, 3>;
  return s;
}

const AIArtStyleSuite kStyleTable = makeStyles();
const AIArtStyleParserSuite kParserTable = makeParsers();
SuiteRegistration styleRegistration(kStyles, kStylesVersion, &kStyleTable);
SuiteRegistration parserRegistration(kParsers, kParsersVersion, &kParserTable);

}  // namespace

// Stands outside the unnamed namespace so that other files can call it. It counts parsers not yet
// disposed of, including those that have not parsed a style.
size_t liveStyleParsers() { return state().parsers.size(); }

}  // namespace vhost
