#include "qdnaipArtboard.h"

#include <AIArtboard.h>
#include <AIDocument.h>

#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIArtboardSuite* artboardSuite() { return suite(sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion); }

// The current document's artboard list for the length of one operation.
class ArtboardList {
 public:
  ArtboardList() : suite_(artboardSuite()) {
    if (!keptAnswer(suite_ ? suite_->GetArtboardList(&list_) : kSPSuiteNotFoundError, &answer_)) list_ = nullptr;
  }
  ~ArtboardList() {
    if (list_) neutralAnswer(suite_->ReleaseArtboardList(list_), NeutralPlace::kHostObjectGivenBack);
  }
  ArtboardList(const ArtboardList&) = delete;
  ArtboardList& operator=(const ArtboardList&) = delete;

  AIArtboardListRef get() const { return list_; }
  // The host's answer to the request for the list.
  AIErr answer() const { return answer_; }

 private:
  const AIArtboardSuite* suite_;
  AIArtboardListRef list_ = nullptr;
  AIErr answer_ = kNoErr;
};

// The properties object of one artboard for the length of one operation.
// A read takes it null when the host cannot make one (the read then answers
// its neutral answer, NeutralPlace::kArtboardRead); a change raises the host's refusal of it as
// ai::Error, the artboard as it was, rather than change nothing untold.
class Properties {
 public:
  enum class Refusal { AnswersNull, Raised };
  Properties(const Artboard& artboard, Refusal refusal) : suite_(artboardSuite()), properties_(nullptr) {
    AIErr answer = kNoErr;
    properties_ = artboard.hostProperties(&answer);
    if (refusal == Refusal::Raised)
      raiseRefused(answer);
    else
      neutralAnswer(answer, NeutralPlace::kArtboardRead);
  }
  ~Properties() {
    if (suite_ && properties_) neutralAnswer(suite_->Dispose(properties_), NeutralPlace::kHostObjectGivenBack);
  }
  Properties(const Properties&) = delete;
  Properties& operator=(const Properties&) = delete;

  AIArtboardPropertiesRef get() const { return properties_; }

 private:
  const AIArtboardSuite* suite_;
  AIArtboardPropertiesRef properties_;
};

// Whether the host answers the Boolean property `get` as `value`. An
// artboard that is none (no document open, an index outside the list)
// answers false; the host's refusal of the list, its count, the properties
// of an artboard that is there or the property is raised (ai::Error): read
// as false, the flag would be answered clear and set at once.
bool flagIs(const Artboard& artboard, AIErr (*const AIArtboardSuite::*get)(AIArtboardPropertiesRef, ASBoolean*),
            bool value) {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!artboards) return false;
  {
    const ArtboardList list;
    ASInt32 count = 0;
    if (list.answer() == kNoDocumentErr) return false;
    raiseRefused(list.answer());
    if (!list.get()) return false;
    raiseRefused(artboards->GetCount(list.get(), &count));
    if (artboard.index() < 0 || artboard.index() >= count) return false;
  }
  const Properties properties(artboard, Properties::Refusal::Raised);
  ASBoolean host = 0;
  if (!properties.get()) return false;
  raiseRefused((artboards->*get)(properties.get(), &host));
  return (host != 0) == value;
}

void setArtboardFlag(const Artboard& artboard,
                     AIErr (*const AIArtboardSuite::*set)(AIArtboardPropertiesRef, ASBoolean), bool value) {
  const AIArtboardSuite* artboards = artboardSuite();
  const Properties properties(artboard, Properties::Refusal::Raised);
  if (artboards && properties.get()) raiseRefused((artboards->*set)(properties.get(), value ? 1 : 0));
}

}  // namespace

Artboard::Artboard(int32_t index) : valid_(1), index_(index) {
  artboardSuite();
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

Artboard::~Artboard() {}

Artboard* Artboard::clone() const { return new Artboard(index_); }

int32_t Artboard::index() const { return index_; }

// A wrapper's read: the host's refusal answers null (NeutralPlace::kArtboardRead).
AIArtboardPropertiesRef Artboard::properties() const {
  AIErr refused = kNoErr;
  AIArtboardPropertiesRef properties = hostProperties(&refused);
  return neutralAnswer(refused, NeutralPlace::kArtboardRead) ? properties : nullptr;
}

AIArtboardPropertiesRef Artboard::hostProperties(AIErr* result) const {
  AIArtboardPropertiesRef properties = nullptr;
  return keptAnswer(fetchProperties(properties), result) ? properties : nullptr;
}

AIErr Artboard::fetchProperties(AIArtboardPropertiesRef& properties) const {
  properties = nullptr;
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return kSPSuiteNotFoundError;
  const ArtboardList list;
  AIErr answer = kNoErr;
  if (!keptAnswer(artboards->Init(&properties), &answer)) return answer;
  if (!properties) return kSPBadParameterError;
  // An object the host could not fill stands for no artboard: handing it out
  // would make an index past the last artboard look like one.
  if (keptAnswer(list.answer(), &answer))
    keptAnswer(list.get() ? artboards->GetArtboardProperties(list.get(), index_, properties) : kSPBadParameterError,
               &answer);
  if (answer) {
    neutralAnswer(artboards->Dispose(properties), NeutralPlace::kHostObjectGivenBack);
    properties = nullptr;
  }
  return answer;
}

AIErr Artboard::read(ArtboardRect& bounds, ArtboardPoint& rulerOrigin, std::string& name) const {
  const AIArtboardSuite* artboards = artboardSuite();
  AIArtboardPropertiesRef fetched = nullptr;
  if (const AIErr refused = fetchProperties(fetched)) return refused;
  struct Disposal {
    const AIArtboardSuite* suite;
    AIArtboardPropertiesRef properties;
    ~Disposal() { neutralAnswer(suite->Dispose(properties), NeutralPlace::kHostObjectGivenBack); }
  } const disposal{artboards, fetched};
  AIRealRect hostBounds{0, 0, 0, 0};
  AIRealPoint hostOrigin{0, 0};
  ai::UnicodeString text;
  AIErr answer = kNoErr;
  if (!keptAnswer(artboards->GetPosition(fetched, &hostBounds), &answer) ||
      !keptAnswer(artboards->GetRulerOrigin(fetched, &hostOrigin), &answer) ||
      !keptAnswer(artboards->GetName(fetched, text), &answer))
    return answer;
  const double scale = documentScaleFactor();
  bounds = artboardRectFromHost(hostBounds, scale);
  rulerOrigin = ArtboardPoint(hostOrigin.h * scale, hostOrigin.v * scale);
  name = fromUnicodeString(text);
  return kNoErr;
}

bool Artboard::dispose() {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return false;
  const ArtboardList list;
  if (!list.get()) return false;
  AIErr refused = kNoErr;
  keptAnswer(artboards->Delete(list.get(), index_), &refused);
  if (refused != kNoErr) return false;
  valid_ = 0;
  return true;
}

bool Artboard::operator==(const Artboard* other) const { return valid_ && other && index_ == other->index(); }

// A wrapper's read: a refused call, or a scale the host refused (the
// rectangle would be wrong by the document's factor), answers the empty
// rectangle (NeutralPlace::kArtboardRead). A caller that acts on the bounds
// asks hostBounds.
ArtboardRect Artboard::bounds() const {
  AIErr refused = kNoErr;
  const ArtboardRect bounds = hostBounds(&refused);
  return neutralAnswer(refused, NeutralPlace::kArtboardRead) ? bounds : ArtboardRect();
}

ArtboardRect Artboard::hostBounds(AIErr* result) const {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return ArtboardRect();
  AIArtboardListRef list = nullptr;
  if (!keptAnswer(artboards->GetArtboardList(&list), result)) return ArtboardRect();
  AIArtboardPropertiesRef properties = nullptr;
  AIRealRect host{0, 0, 0, 0};
  AIErr answer = kNoErr;
  if (keptAnswer(artboards->Init(&properties), &answer) &&
      keptAnswer(artboards->GetArtboardProperties(list, index_, properties), &answer))
    keptAnswer(artboards->GetPosition(properties, &host), &answer);
  if (properties) neutralAnswer(artboards->Dispose(properties), NeutralPlace::kHostObjectGivenBack);
  neutralAnswer(artboards->ReleaseArtboardList(list), NeutralPlace::kHostObjectGivenBack);
  if (!keptAnswer(answer, result)) return ArtboardRect();
  AIErr refused = kNoErr;
  const double scale = documentScaleFactor(&refused);
  if (!keptAnswer(refused, result)) return ArtboardRect();
  return artboardRectFromHost(host, scale);
}

void Artboard::setBounds(const ArtboardRect& bounds) {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return;
  const Properties properties(*this, Properties::Refusal::Raised);
  if (properties.get())
    raiseRefused(artboards->SetPosition(properties.get(), hostRectFromArtboard(bounds, documentScaleFactor())));
}

// The ruler origin keeps the host's orientation: only the scale applies.
ArtboardPoint Artboard::rulerOrigin() const {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return ArtboardPoint();
  const Properties properties(*this, Properties::Refusal::AnswersNull);
  AIRealPoint host{0, 0};
  if (!properties.get()) return ArtboardPoint();
  raiseRefused(artboards->GetRulerOrigin(properties.get(), &host));
  const double scale = documentScaleFactor();
  return ArtboardPoint(host.h * scale, host.v * scale);
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin) {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return;
  const Properties properties(*this, Properties::Refusal::Raised);
  const double scale = documentScaleFactor();
  if (properties.get())
    raiseRefused(artboards->SetRulerOrigin(properties.get(), AIRealPoint{origin.x / scale, origin.y / scale}));
}

std::string Artboard::name() const {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return std::string();
  const Properties properties(*this, Properties::Refusal::AnswersNull);
  ai::UnicodeString text;
  if (!properties.get()) return std::string();
  raiseRefused(artboards->GetName(properties.get(), text));
  return fromUnicodeString(text);
}

void Artboard::setName(const std::string& name) {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return;
  const Properties properties(*this, Properties::Refusal::Raised);
  if (properties.get()) raiseRefused(artboards->SetName(properties.get(), toUnicodeString(name)));
}

bool Artboard::isActive() const {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return false;
  // A refused list is raised as the refused question of the active one
  // is: read as "not active", a caller would act on another artboard. The
  // host's answer that no document is open is none: with no document, no
  // artboard is active.
  const ArtboardList list;
  ASInt32 active = -1;
  if (list.answer() == kNoDocumentErr) return false;
  raiseRefused(list.answer());
  if (!list.get()) return false;
  raiseRefused(artboards->GetActive(list.get(), &active));
  return active == index_;
}

ArtColor Artboard::color() const {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return ArtColor::none();
  const Properties properties(*this, Properties::Refusal::AnswersNull);
  AIColor host;
  if (!properties.get()) return ArtColor::none();
  raiseRefused(artboards->GetColor(properties.get(), &host));
  return ArtColor(host);
}

void Artboard::setColor(const ArtColor& value) {
  const AIArtboardSuite* artboards = artboardSuite();
  if (!valid_ || !artboards) return;
  AIColor host = value.hostColor();
  if (value != ArtColor::none()) {
    switch (value.colorType()) {
      case ArtColorTypeGray:
      case ArtColorTypeRGB:
      case ArtColorTypeLab:
      case ArtColorTypeHSB:
      case ArtColorTypeCustomRGB:
      case ArtColorTypeCustomLab: host = value.asRGB().hostColor(); break;
      default: host = value.asCMYK().hostColor(); break;
    }
  }
  const Properties properties(*this, Properties::Refusal::Raised);
  if (properties.get()) raiseRefused(artboards->SetColor(properties.get(), host));
}

bool Artboard::isFlagAClear() const { return valid_ && flagIs(*this, &AIArtboardSuite::GetFlagA, false); }

void Artboard::setFlagAClear(bool clear) { setFlagA(!clear); }

bool Artboard::flagA() const { return valid_ && flagIs(*this, &AIArtboardSuite::GetFlagA, true); }

void Artboard::setFlagA(bool value) {
  if (valid_) setArtboardFlag(*this, &AIArtboardSuite::SetFlagA, value);
}

bool Artboard::flagB() const { return valid_ && flagIs(*this, &AIArtboardSuite::GetFlagB, true); }

void Artboard::setFlagB(bool value) {
  if (valid_) setArtboardFlag(*this, &AIArtboardSuite::SetFlagB, value);
}

}  // namespace aip
}  // namespace qdn
