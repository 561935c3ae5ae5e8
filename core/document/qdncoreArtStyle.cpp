#include "qdncoreArtStyle.h"

#include <AIArtStyle.h>

#include "qdnaipArtStyle.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreArtStyleData.h"

namespace qdn {
namespace core {

namespace {

const AIArtStyleSuite* styleSuite() {
  return aip::suite(aip::sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
}
const AIArtStyleParserSuite* parserSuite() {
  return aip::suite(aip::sAIArtStyleParser, kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion);
}

// A parser that has parsed `style`; null when the host cannot make one or
// parse the style with it (a parser made is then given back). An error the
// host answers to making the parser or parsing the style is kept in
// `refused`: the host answers so for a style it cannot parse, and so it
// refuses.
AIStyleParser parse(AIArtStyleHandle style, AIErr* refused) {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser parser = nullptr;
  if (!parsers || !aip::keptAnswer(parsers->NewParser(&parser), refused) || !parser) return nullptr;
  if (aip::keptAnswer(parsers->ParseStyle(parser, style), refused) && parsers->IsStyleParsed(parser)) return parser;
  aip::neutralAnswer(parsers->DisposeParser(parser), aip::NeutralPlace::kHostObjectGivenBack);
  return nullptr;
}

}  // namespace

// A parser was made through the suite, so it is held.
__IntArtStyleData::~__IntArtStyleData() {
  const AIArtStyleParserSuite* parsers = aip::heldSuite(aip::sAIArtStyleParser);
  if (parser && parsers) aip::neutralAnswer(parsers->DisposeParser(parser), aip::NeutralPlace::kHostObjectGivenBack);
  parser = nullptr;
  delete wrapper;
}

ArtStyle::PaintField::~PaintField() { delete data_; }
ArtStyle::Effect::~Effect() { delete data_; }
ArtStyle::BlendField::~BlendField() { delete data_; }

ArtStyle::ArtStyle(aip::ArtStyle*& wrapper) {
  styleSuite();
  parserSuite();
  const AIArtStyleHandle handle = wrapper ? wrapper->styleHandle() : nullptr;
  if (!handle || !__IntArtStyleData::registry()) return;
  if (data_.intern(handle)) {
    data_->wrapper = wrapper;
    AIErr refused = kNoErr;
    data_->parser = parse(handle, &refused);
    data_->parseAnswered = refused == kNoErr;
  } else if (wrapper != data_->wrapper) {
    delete wrapper;
    wrapper = nullptr;
  }
}

ArtStyle::ArtStyle(const ArtStyle& other) = default;

ArtStyle::~ArtStyle() {}

// An empty handle assigned changes nothing.
ArtStyle& ArtStyle::operator=(const ArtStyle& other) {
  if (other.wrapper()) data_ = other.data_;
  return *this;
}

aip::ArtStyle* ArtStyle::wrapper() const { return data_->wrapper; }

// A style whose parsing the host answered with an error is parsed again
// here, at each parser operation until the host answers: a refusal at the
// handle's making is no style the host cannot parse for the record's life.
AIStyleParser ArtStyle::parser() const {
  if (!wrapper() || data_->parseAnswered) return data_->parser;
  AIErr refused = kNoErr;
  data_->parser = parse(wrapper()->styleHandle(), &refused);
  data_->parseAnswered = refused == kNoErr;
  return data_->parser;
}

bool ArtStyle::operator==(const ArtStyle& other) const {
  if (!wrapper() || !other.wrapper()) return !wrapper() && !other.wrapper();
  return wrapper()->styleHandle() == other.wrapper()->styleHandle();
}

bool ArtStyle::operator!=(const ArtStyle& other) const { return !(*this == other); }

AIArtStyleHandle ArtStyle::styleHandle() const { return wrapper() ? wrapper()->styleHandle() : nullptr; }

bool ArtStyle::isValid() const { return wrapper() && wrapper()->isValid(); }

std::string ArtStyle::name() const { return wrapper() ? wrapper()->name() : std::string(); }

void ArtStyle::setName(const std::string& name) {
  if (wrapper()) wrapper()->setName(name);
}

bool ArtStyle::styleTest() const {
  const AIArtStyleSuite* styles = styleSuite();
  if (!wrapper() || !styles) return true;
  return styles->StyleTest(wrapper()->styleHandle()) != 0;
}

int32_t ArtStyle::styleKind() const {
  const int32_t kind = wrapper() ? wrapper()->styleKind() : KindUnknown;
  return kind == Kind10 || kind == Kind20 ? kind : KindUnknown;
}

uint32_t ArtStyle::styleFlags() const { return wrapper() ? wrapper()->styleFlags() & 0xFFFu : 0; }

namespace {

bool test(AIStyleParser parser, ASBoolean (*const AIArtStyleParserSuite::*function)(AIStyleParser)) {
  const AIArtStyleParserSuite* parsers = parserSuite();
  return parser && parsers && (parsers->*function)(parser) != 0;
}

int32_t count(AIStyleParser parser, ASInt32 (*const AIArtStyleParserSuite::*function)(AIStyleParser)) {
  const AIArtStyleParserSuite* parsers = parserSuite();
  return parser && parsers ? (parsers->*function)(parser) : -1;
}

// A new entry handle of `Entry` whose record holds the style and the host
// handle that `fetch` answers; null when it answers none. `fetch` keeps the
// host's refusal in the place it is handed, which is raised (ai::Error):
// never read as no entry.
template <class Entry, class Record, class Handle, class Fetch>
Entry* makeEntry(AIArtStyleHandle style, Handle Record::*slot, Fetch fetch) {
  Handle host = nullptr;
  aip::raisedRead([&](AIErr* refused) { return fetch(host, refused); });
  if (!host) return nullptr;
  auto* record = new Record;
  record->style = style;
  record->*slot = host;
  return new Entry(record);
}

}  // namespace

bool ArtStyle::parserTestA() const { return test(parser(), &AIArtStyleParserSuite::ParserTestA); }
bool ArtStyle::parserTestB() const { return test(parser(), &AIArtStyleParserSuite::ParserTestB); }
bool ArtStyle::parserTestC() const { return test(parser(), &AIArtStyleParserSuite::ParserTestC); }
bool ArtStyle::parserTestD() const { return test(parser(), &AIArtStyleParserSuite::ParserTestD); }

int32_t ArtStyle::paintFieldCount() const { return count(parser(), &AIArtStyleParserSuite::CountPaintFields); }
int32_t ArtStyle::effectCountA() const { return count(parser(), &AIArtStyleParserSuite::CountEffectsA); }
int32_t ArtStyle::effectCountB() const { return count(parser(), &AIArtStyleParserSuite::CountEffectsB); }

// An entry past the style's is none; one inside them refused is raised.
ArtStyle::PaintField* ArtStyle::paintField(int32_t index) const {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser p = parser();
  if (!p || !parsers || index < 0 || index >= paintFieldCount()) return nullptr;
  return makeEntry<PaintField>(styleHandle(), &__IntArtStylePaintFieldData::field, [&](AIParserPaintField& out, AIErr* refused) {
    return aip::keptAnswer(parsers->GetPaintField(p, index, &out), refused);
  });
}

ArtStyle::PaintField* ArtStyle::paintFieldA() const {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser p = parser();
  if (!p || !parsers || paintFieldCount() <= 0) return nullptr;
  return makeEntry<PaintField>(styleHandle(), &__IntArtStylePaintFieldData::field, [&](AIParserPaintField& out, AIErr* refused) {
    return aip::keptAnswer(parsers->GetPaintFieldA(p, &out), refused);
  });
}

ArtStyle::PaintField* ArtStyle::paintFieldB() const {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser p = parser();
  if (!p || !parsers || paintFieldCount() <= 0) return nullptr;
  return makeEntry<PaintField>(styleHandle(), &__IntArtStylePaintFieldData::field, [&](AIParserPaintField& out, AIErr* refused) {
    return aip::keptAnswer(parsers->GetPaintFieldB(p, &out), refused);
  });
}

ArtStyle::Effect* ArtStyle::effectA(int32_t index) const {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser p = parser();
  if (!p || !parsers || index < 0 || index >= effectCountA()) return nullptr;
  return makeEntry<Effect>(styleHandle(), &__IntArtStyleEffectData::effect, [&](AIParserEffect& out, AIErr* refused) {
    return aip::keptAnswer(parsers->GetEffectA(p, index, &out), refused);
  });
}

ArtStyle::Effect* ArtStyle::effectB(int32_t index) const {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser p = parser();
  if (!p || !parsers || index < 0 || index >= effectCountB()) return nullptr;
  return makeEntry<Effect>(styleHandle(), &__IntArtStyleEffectData::effect, [&](AIParserEffect& out, AIErr* refused) {
    return aip::keptAnswer(parsers->GetEffectB(p, index, &out), refused);
  });
}

// The host answers a style without a blend field with a refusal, as it
// refuses one it has: no field is the answer either way (a listed place).
ArtStyle::BlendField* ArtStyle::blendField() const {
  const AIArtStyleParserSuite* parsers = parserSuite();
  AIStyleParser p = parser();
  if (!p || !parsers) return nullptr;
  return makeEntry<BlendField>(styleHandle(), &__IntArtStyleBlendFieldData::field, [&](AIParserBlendField& out, AIErr*) {
    if (!aip::neutralAnswer(parsers->GetBlendField(p, &out), aip::NeutralPlace::kStyleBlendField)) out = nullptr;
    return true;
  });
}


}  // namespace core
}  // namespace qdn
