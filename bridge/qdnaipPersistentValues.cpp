#include "qdnaipPersistentValues.h"

#include <AICustomColor.h>

#include "qdnaipFont.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPersistent.h"

namespace qdn {
namespace aip {

namespace {

// The font of that name among the host's fonts, with a reference for the
// caller; null when there is none (or no host-application object).
Font* hostFontNamed(const std::string& name) {
  Illustrator* app = Illustrator::instance();
  return app ? app->fontNamed(name) : nullptr;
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

PersistentNumbers::PersistentNumbers(json::Node* node, int32_t typeCode, std::initializer_list<Field> fields)
    : PersistentData(node, typeCode), view_(new plat::PersistentDictionary(json::retainNode(node))) {
  for (const Field& field : fields) members_.push_back(view_->getOrAddDouble(field.key, field.defaultValue));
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

PersistentArtColor::PersistentArtColor(json::Node* node)
    : PersistentData(node, kPersistentArtColorCode),
      view_(new plat::PersistentDictionary(json::retainNode(node))),
      type_(view_->getOrAddInt("__type", int64_t(kAINoneColorKind))),
      components_{view_->getOrAddDouble("__c1", 0), view_->getOrAddDouble("__c2", 0),
                  view_->getOrAddDouble("__c3", 0), view_->getOrAddDouble("__c4", 0)},
      customFlags_(view_->getOrAddInt("__customFlags", int64_t(1))),
      customName_(view_->getOrAddString("__customName", std::string())),
      customTint_(view_->getOrAddDouble("__customTint", 1)),
      customType_(view_->getOrAddInt("__customType", int64_t(kAICustomFourColor))) {
  // The cached colour's construction holds the custom colour suite.
  rebuild();
}

PersistentArtColor::PersistentArtColor(const ArtColor& value, const std::string& key)
    : PersistentArtColor(json::newNode(json::kObjectType, key)) {
  setValue(value);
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

ArtColor PersistentArtColor::value() const { return cached_; }

bool PersistentArtColor::setValue(const ArtColor& value) {
  const json::Node* object = wrapped();
  // Every member starts from its default, so that nothing of the previous
  // colour stays behind.
  bool stored = storeInt(object, type_, kAINoneColorKind);
  for (plat::PersistentNumber* component : components_) stored = storeDouble(object, component, 0) && stored;
  stored = storeInt(object, customFlags_, 1) && stored;
  stored = customName_->setValue(std::string()) && isFiledIn(object, customName_) && stored;
  stored = storeDouble(object, customTint_, 1) && stored;
  stored = storeInt(object, customType_, kAICustomFourColor) && stored;

  const AIColor record = value.hostColor();
  stored = storeInt(object, type_, record.kind) && stored;
  double c[4] = {0, 0, 0, 0};
  int used = 0;
  auto custom = [&](int32_t customType) {
    stored = storeInt(object, customFlags_, value.customFlags()) && stored;
    stored = customName_->setValue(value.customName()) && isFiledIn(object, customName_) && stored;
    stored = storeDouble(object, customTint_, record.c.custom.tint) && stored;
    stored = storeInt(object, customType_, customType) && stored;
  };
  switch (value.colorType()) {
    case ArtColorTypeGray: c[0] = record.c.gray.level, used = 1; break;
    case ArtColorTypeRGB: c[0] = record.c.rgb.red, c[1] = record.c.rgb.green, c[2] = record.c.rgb.blue, used = 3; break;
    case ArtColorTypeCMYK:
      // A custom colour of a kind the host does not define reads as CMYK but
      // has no CMYK values of its own.
      if (record.kind != kAIFourColorKind) break;
      c[0] = record.c.cmyk.cyan, c[1] = record.c.cmyk.magenta, c[2] = record.c.cmyk.yellow;
      c[3] = record.c.cmyk.black, used = 4;
      break;
    case ArtColorTypeLab:
      stored = storeInt(object, type_, kStoredLab) && stored;
      value.lab(c[0], c[1], c[2]), used = 3;
      break;
    case ArtColorTypeHSB:
      stored = storeInt(object, type_, kStoredHSB) && stored;
      value.hsb(c[0], c[1], c[2]), used = 3;
      break;
    case ArtColorTypeCustomRGB:
      custom(kAICustomThreeColor);
      value.rgb(c[0], c[1], c[2]), used = 3;
      break;
    case ArtColorTypeCustomCMYK:
      custom(kAICustomFourColor);
      value.cmyk(c[0], c[1], c[2], c[3]), used = 4;
      break;
    case ArtColorTypeCustomLab:
      custom(kAICustomLabColor);
      value.lab(c[0], c[1], c[2]), used = 3;
      break;
    default: break;  // pattern, gradient, none: the kind alone
  }
  for (int i = 0; i < used; ++i) stored = storeDouble(object, components_[i], c[i]) && stored;
  rebuild();
  return stored;
}

double PersistentArtColor::component(int index) const { return components_[index]->doubleValue(); }

void PersistentArtColor::rebuild() {
  const double c1 = component(0), c2 = component(1), c3 = component(2), c4 = component(3);
  switch (type_->intValue()) {
    case kAIGrayColorKind: cached_ = ArtColor(c1); return;
    case kAIFourColorKind: cached_ = ArtColor(c1, c2, c3, c4); return;
    case kAIThreeColorKind: cached_ = ArtColor::fromRGB(c1, c2, c3); return;
    case kStoredLab: cached_ = ArtColor::fromLab(c1, c2, c3); return;
    case kStoredHSB: cached_ = ArtColor::fromHSB(c1, c2, c3); return;
    case kAICustomColorKind: {
      ArtColor plain;
      switch (customType_->intValue()) {
        case kAICustomFourColor: plain = ArtColor(c1, c2, c3, c4); break;
        case kAICustomThreeColor: plain = ArtColor::fromRGB(c1, c2, c3); break;
        case kAICustomLabColor: plain = ArtColor::fromLab(c1, c2, c3); break;
        default: return;
      }
      plain.useCustom(customName_->value(), customTint_->doubleValue(),
                      static_cast<uint16_t>(customFlags_->intValue() & 0xFFFF));
      cached_ = plain;
      return;
    }
    default: return;  // no change
  }
}

// ---------------------------------------------------------------------------
// Rectangles

template <class Origin, class OriginValue, class RectValue>
PersistentRectangle<Origin, OriginValue, RectValue>::PersistentRectangle(json::Node* node, int32_t typeCode,
                                                                         const char* originKey, const char* sizeKey)
    : PersistentData(node, typeCode),
      view_(new PersistentDictionary(json::retainNode(node))),
      origin_(originMember(*view_, originKey, static_cast<const Origin*>(nullptr))),
      size_(view_->getOrAddSize(sizeKey, Size())) {}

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
    : PersistentData(node, kPersistentFontCode),
      view_(new plat::PersistentDictionary(json::retainNode(node))),
      face_(nullptr),
      size_(nullptr),
      font_(nullptr) {
  // The destructor does not run for a constructor that throws: what was
  // made is given back here.
  try {
    AIErr refused = kNoErr;
    font_ = defaultFont(&refused);
    const std::string defaultName = font_ ? font_->name(&refused) : std::string();
    face_ = view_->getString("__face");
    if (!face_ && refused) throw ai::Error(refused);
    if (!face_) face_ = view_->getOrAddString("__face", defaultName);
    size_ = view_->getOrAddDouble("__size", 12);
    const std::string stored = face_->value();
    if (font_ && !refused && stored == defaultName) return;
    // "__face" keeps a name the host does not know; the font is then the
    // default one.
    if (Font* named = hostFontNamed(stored)) {
      releaseFont(font_);
      font_ = named;
    }
  } catch (...) {
    releaseFont(font_);
    delete face_;
    delete size_;
    delete view_;
    throw;
  }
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

Font* PersistentFont::font() const { return font_; }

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

bool PersistentFont::setFontNamed(const std::string& name) {
  Font* found = hostFontNamed(name);
  if (!found) found = defaultFont();
  const bool stored = setFont(found);
  releaseFont(found);
  return stored;
}

double PersistentFont::size() const { return size_->doubleValue(); }

bool PersistentFont::setSize(double size) { return size_->setDouble(size) && isFiledIn(wrapped(), size_); }

}  // namespace aip
}  // namespace qdn
