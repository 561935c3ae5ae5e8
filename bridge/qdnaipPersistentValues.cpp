#include "qdnaipPersistentValues.h"

#include <AICustomColor.h>
#include <IAIUnicodeString.h>

#include <string>

#include <memory>

#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPersistent.h"

namespace qdn {
namespace aip {

namespace {

// The host's font of `name`, with a reference for the caller; null when it
// has none (or there is no host-application object). The host's refusal of
// its font list is kept in `result` (as keptAnswer does).
Font* hostFontNamed(const std::string& name, AIErr* result) {
  Illustrator* app = Illustrator::instance();
  return app ? app->fontNamed(name, result) : nullptr;
}

// The origin member of a rectangle, by the origin's kind.
PersistentArtboardPoint* originMember(PersistentDictionary& view, const char* key, const PersistentArtboardPoint*) {
  return view.getOrAddArtboardPoint(key, ArtboardPoint());
}
PersistentPoint* originMember(PersistentDictionary& view, const char* key, const PersistentPoint*) {
  return view.getOrAddPoint(key, Point());
}

}  // namespace

bool isFiledIn(const json::Node* object, const plat::PersistentData* member) {
  json::Node* node = member ? member->node() : nullptr;
  json::Node* filed = object && node ? object->member(node->key()) : nullptr;
  const bool found = filed && filed == node;
  json::releaseNode(filed);
  json::releaseNode(node);
  return found;
}

// ---------------------------------------------------------------------------
// Kinds stored as numbers

// What a value is made of is held in owners until all of it is made, and
// only then handed to the members, which the destructor deletes: a
// constructor that throws runs no destructor.
PersistentNumbers::PersistentNumbers(json::Node* node, int32_t typeCode, std::initializer_list<Field> fields)
    : PersistentData(node, typeCode), view_(nullptr) {
  std::unique_ptr<plat::PersistentDictionary> view(new plat::PersistentDictionary(json::retainNode(node)));
  std::vector<std::unique_ptr<plat::PersistentNumber>> members;
  members.reserve(fields.size());
  for (const Field& field : fields) members.emplace_back(view->getOrAddDouble(field.key, field.defaultValue));
  members_.reserve(members.size());
  for (auto& member : members) members_.push_back(member.release());
  view_ = view.release();
}

PersistentNumbers::~PersistentNumbers() {
  for (plat::PersistentNumber* member : members_) delete member;
  delete view_;
}

double PersistentNumbers::number(size_t field) const { return members_[field]->doubleValue(); }

bool PersistentNumbers::setNumbers(std::initializer_list<double> values) {
  bool stored = true;
  size_t field = 0;
  for (double value : values) {
    plat::PersistentNumber* member = members_[field++];
    stored = member->setDouble(value) && isFiledIn(wrapped(), member) && stored;
  }
  return stored;
}

PersistentArtboardPoint::PersistentArtboardPoint(json::Node* node)
    : PersistentNumbers(node, kPersistentArtboardPointCode, {{"__abx", 0}, {"__aby", 0}}) {}

PersistentArtboardPoint::PersistentArtboardPoint(const ArtboardPoint& value, const std::string& key)
    : PersistentArtboardPoint(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

ArtboardPoint PersistentArtboardPoint::value() const { return ArtboardPoint(number(0), number(1)); }

bool PersistentArtboardPoint::setValue(const ArtboardPoint& value) { return setNumbers({value.x, value.y}); }

PersistentPoint::PersistentPoint(json::Node* node)
    : PersistentNumbers(node, kPersistentPointCode, {{"__x", 0}, {"__y", 0}}) {}

PersistentPoint::PersistentPoint(const Point& value, const std::string& key)
    : PersistentPoint(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

Point PersistentPoint::value() const { return Point(number(0), number(1)); }

bool PersistentPoint::setValue(const Point& value) { return setNumbers({value.x, value.y}); }

PersistentSize::PersistentSize(json::Node* node)
    : PersistentNumbers(node, kPersistentSizeCode, {{"__w", 0}, {"__h", 0}}) {}

PersistentSize::PersistentSize(const Size& value, const std::string& key)
    : PersistentSize(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

Size PersistentSize::value() const { return Size(number(0), number(1)); }

bool PersistentSize::setValue(const Size& value) { return setNumbers({value.width, value.height}); }

PersistentMatrix::PersistentMatrix(json::Node* node)
    : PersistentNumbers(node, kPersistentMatrixCode,
                        {{"__a", 1}, {"__b", 0}, {"__c", 0}, {"__d", 1}, {"__tx", 0}, {"__ty", 0}}) {}

PersistentMatrix::PersistentMatrix(const TransformMatrix& value, const std::string& key)
    : PersistentMatrix(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

TransformMatrix PersistentMatrix::value() const {
  return TransformMatrix(number(0), number(1), number(2), number(3), number(4), number(5));
}

bool PersistentMatrix::setValue(const TransformMatrix& value) {
  return setNumbers({value.a, value.b, value.c, value.d, value.tx, value.ty});
}

PersistentColor::PersistentColor(json::Node* node)
    : PersistentNumbers(node, kPersistentColorCode, {{"__r", 0}, {"__g", 0}, {"__b", 0}, {"__o", 1}}) {
  rebuild();
}

PersistentColor::PersistentColor(const Color& value, const std::string& key)
    : PersistentColor(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

Color PersistentColor::value() const { return cached_; }

bool PersistentColor::setValue(const Color& value) {
  const bool stored = setNumbers({value.r, value.g, value.b, value.a});
  rebuild();
  return stored;
}

void PersistentColor::rebuild() { cached_ = Color(number(0), number(1), number(2), number(3)); }

// ---------------------------------------------------------------------------
// Art colours

namespace {

// "__type" of the framework's own two kinds, beside the record's kinds.
constexpr int64_t kStoredLab = 64217;
constexpr int64_t kStoredHSB = 64231;

// Writes the number (as an integer or a double) and tells whether it reached
// the stored object.
bool storeInt(const json::Node* object, plat::PersistentNumber* member, int64_t value) {
  return member->setInt(value) && isFiledIn(object, member);
}
bool storeDouble(const json::Node* object, plat::PersistentNumber* member, double value) {
  return member->setDouble(value) && isFiledIn(object, member);
}

}  // namespace

// What a colour is stored as: every member's value, read from the colour
// before any member is written.
struct PersistentArtColor::Stored {
  int64_t type = kAINoneColorKind;
  double c[4] = {0, 0, 0, 0};
  int used = 0;
  bool custom = false;
  int64_t customFlags = 1;
  std::string customName;
  double customTint = 1;
  int64_t customType = kAICustomFourColor;
};

namespace {

// Throws the host's refusal (ai::Error) to convert the colour or give its
// custom definition.
template <class Stored>
Stored storedForm(const ArtColor& value) {
  Stored out;
  const AIColor record = value.hostColor();
  out.type = record.kind;
  double* c = out.c;
  auto custom = [&](int32_t customType) {
    out.custom = true;
    out.customFlags = value.customFlags();
    out.customName = value.customName();
    out.customTint = record.c.custom.tint;
    out.customType = customType;
  };
  switch (value.colorType()) {
    case ArtColorTypeGray: c[0] = record.c.gray.level, out.used = 1; break;
    case ArtColorTypeRGB: c[0] = record.c.rgb.red, c[1] = record.c.rgb.green, c[2] = record.c.rgb.blue, out.used = 3; break;
    case ArtColorTypeCMYK:
      // A custom colour of a kind the host does not define reads as CMYK but
      // has no CMYK values of its own.
      if (record.kind != kAIFourColorKind) break;
      c[0] = record.c.cmyk.cyan, c[1] = record.c.cmyk.magenta, c[2] = record.c.cmyk.yellow;
      c[3] = record.c.cmyk.black, out.used = 4;
      break;
    case ArtColorTypeLab:
      out.type = kStoredLab;
      value.lab(c[0], c[1], c[2]), out.used = 3;
      break;
    case ArtColorTypeHSB:
      out.type = kStoredHSB;
      value.hsb(c[0], c[1], c[2]), out.used = 3;
      break;
    case ArtColorTypeCustomRGB:
      custom(kAICustomThreeColor);
      value.rgb(c[0], c[1], c[2]), out.used = 3;
      break;
    case ArtColorTypeCustomCMYK:
      custom(kAICustomFourColor);
      value.cmyk(c[0], c[1], c[2], c[3]), out.used = 4;
      break;
    case ArtColorTypeCustomLab:
      custom(kAICustomLabColor);
      value.lab(c[0], c[1], c[2]), out.used = 3;
      break;
    default: break;  // pattern, gradient, none: the kind alone
  }
  return out;
}

}  // namespace

PersistentArtColor::PersistentArtColor(json::Node* node)
    : PersistentData(node, kPersistentArtColorCode),
      view_(nullptr),
      type_(nullptr),
      components_{nullptr, nullptr, nullptr, nullptr},
      customFlags_(nullptr),
      customName_(nullptr),
      customTint_(nullptr),
      customType_(nullptr) {
  // Held until all of it is made, as a number value's members.
  using Number = std::unique_ptr<plat::PersistentNumber>;
  std::unique_ptr<plat::PersistentDictionary> view(new plat::PersistentDictionary(json::retainNode(node)));
  Number type(view->getOrAddInt("__type", int64_t(kAINoneColorKind)));
  Number components[4] = {Number(view->getOrAddDouble("__c1", 0)), Number(view->getOrAddDouble("__c2", 0)),
                          Number(view->getOrAddDouble("__c3", 0)), Number(view->getOrAddDouble("__c4", 0))};
  Number customFlags(view->getOrAddInt("__customFlags", int64_t(1)));
  std::unique_ptr<plat::PersistentString> customName(view->getOrAddString("__customName", std::string()));
  Number customTint(view->getOrAddDouble("__customTint", 1));
  Number customType(view->getOrAddInt("__customType", int64_t(kAICustomFourColor)));
  view_ = view.release();
  type_ = type.release();
  for (int i = 0; i < 4; ++i) components_[i] = components[i].release();
  customFlags_ = customFlags.release();
  customName_ = customName.release();
  customTint_ = customTint.release();
  customType_ = customType.release();
}

// The colour is read whole, raising a refusal, before the new object is
// made: never the none colour stored for a colour the host would not give.
PersistentArtColor::PersistentArtColor(const ArtColor& value, const std::string& key)
    : PersistentArtColor(storedForm<Stored>(value), key) {}

PersistentArtColor::PersistentArtColor(const Stored& form, const std::string& key)
    : PersistentArtColor(json::newNode(json::kObjectType, key)) {
  // The members of a new object are its own: each takes its value.
  static_cast<void>(store(form));
}

PersistentArtColor::~PersistentArtColor() {
  delete type_;
  for (plat::PersistentNumber* component : components_) delete component;
  delete customFlags_;
  delete customName_;
  delete customTint_;
  delete customType_;
  delete view_;
}

ArtColor PersistentArtColor::value() const {
  if (!cached_) cached_.reset(new ArtColor(built()));
  return *cached_;
}

// The colour is read whole before anything is written: a host that refuses
// to convert it or to give its custom definition leaves the stored colour
// as it was, and the answer is the call's own false.
bool PersistentArtColor::setValue(const ArtColor& value) {
  Stored form;
  try {
    form = storedForm<Stored>(value);
  } catch (const ai::Error&) {
    // Refusal: failure answer.
    return false;
  }
  return store(form);
}

bool PersistentArtColor::setStored(const PersistentArtColor& other) {
  if (&other == this) return true;
  return store(other.stored());
}

PersistentArtColor::Stored PersistentArtColor::stored() const {
  Stored form;
  form.type = type_->intValue();
  for (int i = 0; i < 4; ++i) form.c[i] = component(i);
  form.used = 4;
  form.customFlags = customFlags_->intValue();
  form.customName = customName_->value();
  form.customTint = customTint_->doubleValue();
  form.customType = customType_->intValue();
  return form;
}

bool PersistentArtColor::store(const Stored& form) {
  const json::Node* object = wrapped();
  // Every member is written, the unused ones with their defaults, so that
  // nothing of the previous colour stays behind.
  bool stored = storeInt(object, type_, form.type);
  for (int i = 0; i < 4; ++i) stored = storeDouble(object, components_[i], i < form.used ? form.c[i] : 0) && stored;
  stored = storeInt(object, customFlags_, form.customFlags) && stored;
  stored = customName_->setValue(form.customName) && isFiledIn(object, customName_) && stored;
  stored = storeDouble(object, customTint_, form.customTint) && stored;
  stored = storeInt(object, customType_, form.customType) && stored;
  cached_.reset();
  return stored;
}

double PersistentArtColor::component(int index) const { return components_[index]->doubleValue(); }

ArtColor PersistentArtColor::built() const {
  const double c1 = component(0), c2 = component(1), c3 = component(2), c4 = component(3);
  switch (type_->intValue()) {
    case kAIGrayColorKind: return ArtColor(c1);
    case kAIFourColorKind: return ArtColor(c1, c2, c3, c4);
    case kAIThreeColorKind: return ArtColor::fromRGB(c1, c2, c3);
    case kStoredLab: return ArtColor::fromLab(c1, c2, c3);
    case kStoredHSB: return ArtColor::fromHSB(c1, c2, c3);
    case kAICustomColorKind: {
      ArtColor plain;
      switch (customType_->intValue()) {
        case kAICustomFourColor: plain = ArtColor(c1, c2, c3, c4); break;
        case kAICustomThreeColor: plain = ArtColor::fromRGB(c1, c2, c3); break;
        case kAICustomLabColor: plain = ArtColor::fromLab(c1, c2, c3); break;
        default: return ArtColor();
      }
      // The host's refusal to give the document's custom colours, or to make
      // the colour, is raised: the plain colour would be read as the user's
      // named colour, and a search that skipped the refused ones would make
      // a second colour of the name.
      plain.useCustom(customName_->value(), customTint_->doubleValue(),
                      static_cast<uint16_t>(customFlags_->intValue() & 0xFFFF));
      return plain;
    }
    default: return ArtColor();
  }
}

// ---------------------------------------------------------------------------
// Rectangles

template <class Origin, class OriginValue, class RectValue>
PersistentRectangle<Origin, OriginValue, RectValue>::PersistentRectangle(json::Node* node, int32_t typeCode,
                                                                         const char* originKey, const char* sizeKey)
    : PersistentData(node, typeCode), view_(nullptr), origin_(nullptr), size_(nullptr) {
  // Held until all of it is made, as a number value's members.
  std::unique_ptr<PersistentDictionary> view(new PersistentDictionary(json::retainNode(node)));
  std::unique_ptr<Origin> origin(originMember(*view, originKey, static_cast<const Origin*>(nullptr)));
  std::unique_ptr<PersistentSize> size(view->getOrAddSize(sizeKey, Size()));
  view_ = view.release();
  origin_ = origin.release();
  size_ = size.release();
}

template <class Origin, class OriginValue, class RectValue>
PersistentRectangle<Origin, OriginValue, RectValue>::~PersistentRectangle() {
  delete origin_;
  delete size_;
  delete view_;
}

template <class Origin, class OriginValue, class RectValue>
RectValue PersistentRectangle<Origin, OriginValue, RectValue>::value() const {
  return RectValue(origin_->value(), size_->value());
}

template <class Origin, class OriginValue, class RectValue>
bool PersistentRectangle<Origin, OriginValue, RectValue>::setValue(const RectValue& value) {
  const bool origin = origin_->setValue(OriginValue(value.origin)) && isFiledIn(wrapped(), origin_);
  const bool size = size_->setValue(Size(value.size)) && isFiledIn(wrapped(), size_);
  return origin && size;
}

template class PersistentRectangle<PersistentArtboardPoint, ArtboardPoint, ArtboardRect>;
template class PersistentRectangle<PersistentPoint, Point, Rect>;

PersistentArtboardRect::PersistentArtboardRect(json::Node* node)
    : PersistentRectangle(node, kPersistentArtboardRectCode, "__aborigin", "__absize") {}

PersistentArtboardRect::PersistentArtboardRect(const ArtboardRect& value, const std::string& key)
    : PersistentArtboardRect(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

PersistentRect::PersistentRect(json::Node* node) : PersistentRectangle(node, kPersistentRectCode, "__origin", "__size") {}

PersistentRect::PersistentRect(const Rect& value, const std::string& key)
    : PersistentRect(json::newNode(json::kObjectType, key)) {
  setValue(value);
}

// ---------------------------------------------------------------------------
// Fonts

// A value without a face takes the default font's name; one the host
// refuses, or a default font it refuses, is raised rather than written as
// no name.
PersistentFont::PersistentFont(json::Node* node)
    : PersistentData(node, kPersistentFontCode), view_(nullptr), face_(nullptr), size_(nullptr), font_(nullptr) {
  // Held until all of it is made, as a number value's members.
  std::unique_ptr<plat::PersistentDictionary> view(new plat::PersistentDictionary(json::retainNode(node)));
  AIErr refused = kNoErr;
  HeldFont font(defaultFont(&refused));
  const std::string defaultName = font ? font->name(&refused) : std::string();
  std::unique_ptr<plat::PersistentString> face(view->getString("__face"));
  if (!face && refused) throw ai::Error(refused);
  if (!face) face.reset(view->getOrAddString("__face", defaultName));
  std::unique_ptr<plat::PersistentNumber> size(view->getOrAddDouble("__size", 12));
  const std::string stored = face->value();
  // "__face" keeps a name the host does not know; the font is then the
  // default one. A font list the host refused is no such name: the font is
  // left to find at its first use.
  if (!font || refused || stored != defaultName) {
    AIErr listRefused = kNoErr;
    if (Font* named = hostFontNamed(stored, &listRefused))
      font.reset(named);
    else if (listRefused != kNoErr)
      font.reset();
  }
  view_ = view.release();
  face_ = face.release();
  size_ = size.release();
  font_ = font.release();
}

// A font whose name the host refuses makes no value: the refusal is raised
// before anything could be filed.
PersistentFont::PersistentFont(Font* font, double size, const std::string& key)
    : PersistentFont(json::newNode(json::kObjectType, key)) {
  bool filed = false;
  if (const AIErr refused = font ? storeFont(font, filed) : kNoErr) throw ai::Error(refused);
  setSize(size);
}

PersistentFont::~PersistentFont() {
  releaseFont(font_);
  delete face_;
  delete size_;
  delete view_;
}

Font* PersistentFont::font() const {
  if (font_) return font_;
  AIErr refused = kNoErr;
  HeldFont found(hostFontNamed(face_->value(), &refused));
  if (!found) found.reset(defaultFont(&refused));
  raiseRefused(refused);
  font_ = found.release();
  return font_;
}

bool PersistentFont::setFont(Font* font) {
  bool filed = false;
  return font && storeFont(font, filed) == kNoErr && filed;
}

AIErr PersistentFont::storeFont(Font* font, bool& filed) {
  AIErr refused = kNoErr;
  const std::string name = font->name(&refused);
  if (refused) return refused;
  retainFont(font);
  releaseFont(font_);
  font_ = font;
  filed = face_->setValue(name) && isFiledIn(wrapped(), face_);
  return kNoErr;
}

// A font list the host refused is no name it does not know: nothing is
// stored, and the setting fails.
bool PersistentFont::setFontNamed(const std::string& name) {
  AIErr refused = kNoErr;
  Font* found = hostFontNamed(name, &refused);
  if (refused != kNoErr) return false;
  // A refused default font is no font either (and holds none to release).
  if (!found) found = defaultFont(&refused);
  if (refused != kNoErr) return false;
  const bool stored = setFont(found);
  releaseFont(found);
  return stored;
}

double PersistentFont::size() const { return size_->doubleValue(); }

bool PersistentFont::setSize(double size) { return size_->setDouble(size) && isFiledIn(wrapped(), size_); }

}  // namespace aip
}  // namespace qdn
