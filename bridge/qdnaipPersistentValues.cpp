#include "qdnaipPersistentValues.h"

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

PersistentFont::PersistentFont(json::Node* node)
    : PersistentData(node, kPersistentFontCode),
      view_(new plat::PersistentDictionary(json::retainNode(node))),
      face_(nullptr),
      size_(nullptr),
      font_(defaultFont()) {
  face_ = view_->getOrAddString("__face", font_ ? font_->name() : std::string());
  size_ = view_->getOrAddDouble("__size", 12);
  const std::string stored = face_->value();
  if (font_ && stored == font_->name()) return;
  // "__face" keeps a name the host does not know; the font is then the
  // default one.
  if (Font* named = hostFontNamed(stored)) {
    releaseFont(font_);
    font_ = named;
  }
}

PersistentFont::PersistentFont(Font* font, double size, const std::string& key)
    : PersistentFont(json::newNode(json::kObjectType, key)) {
  if (font) setFont(font);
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
  if (!font) return false;
  retainFont(font);
  releaseFont(font_);
  font_ = font;
  return face_->setValue(font->name()) && isFiledIn(wrapped(), face_);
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
