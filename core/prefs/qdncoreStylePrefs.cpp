#include "qdncoreStylePrefs.h"

#include <IAIUnicodeString.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qdnaipArtColor.h"
#include "qdnaipPersistent.h"
#include "qdnaipPersistentValues.h"
#include "qdncorePrefDataPrivate.h"

namespace qdn {
namespace core {

// The reserved keys of the style layouts, made once when the library is
// loaded; the factory's key tests read them too.
const std::string __kDashCountKey("__ct");
const std::string __kDashOffsetKey("__off");
const std::string __kDashLengthsKey("__lens");
const std::string __kDashCountKnownKey("__ctKn");
const std::string __kDashOffsetKnownKey("__offKn");
const std::string __kDashLengthsKnownKey("__lensKn");
const std::string __kColorKey("__col");
const std::string __kOverprintKey("__oprnt");
const std::string __kColorKnownKey("__colKn");
const std::string __kOverprintKnownKey("__oprntKn");
const std::string __kDashKey("__dash");
const std::string __kWidthKey("__w");
const std::string __kCapKey("__cap");
const std::string __kJoinKey("__jn");
const std::string __kMiterLimitKey("__ml");
const std::string __kDashKnownKey("__dashKn");
const std::string __kWidthKnownKey("__wKn");
const std::string __kCapKnownKey("__capKn");
const std::string __kJoinKnownKey("__jnKn");
const std::string __kMiterLimitKnownKey("__mlKn");
const std::string __kFillPaintKey("__uf");
const std::string __kFillKey("__f");
const std::string __kStrokePaintKey("__us");
const std::string __kStrokeKey("__s");
const std::string __kEvenOddKey("__eo");
const std::string __kResolutionKey("__res");
const std::string __kFillPaintKnownKey("__ufKn");
const std::string __kFillKnownKey("__fKn");
const std::string __kStrokePaintKnownKey("__usKn");
const std::string __kStrokeKnownKey("__sKn");
const std::string __kEvenOddKnownKey("__eoKn");
const std::string __kResolutionKnownKey("__resKn");

namespace {

constexpr int kDashLengths = 6;

// The number of lengths a dash style stores: the count's absolute value, at
// most six.
int storedDashCount(int16_t count) { return std::min(std::abs(static_cast<int>(count)), kDashLengths); }

int32_t capFromText(const std::string& text) {
  if (text == "round") return StrokeCapRound;
  if (text == "proj") return StrokeCapProjecting;
  return StrokeCapButt;
}

int32_t joinFromText(const std::string& text) {
  if (text == "round") return StrokeJoinRound;
  if (text == "bevel") return StrokeJoinBevel;
  return StrokeJoinMiter;
}

// The colours of a style, each made into its stored object (under its key)
// before any member of the style is written, in the order the writer takes
// them: the host is asked for nothing once writing begins, so a refusal
// leaves the style as it was.
using PreparedColors = std::vector<std::unique_ptr<aip::PersistentArtColor>>;

// Walks a layout making its colours' stored objects; raises the host's
// refusal (ai::Error) to convert a colour or to give its custom definition.
class Preparer {
 public:
  explicit Preparer(PreparedColors& colors) : colors_(colors) {}

  template <class T>
  void boolean(const std::string&, const T&) {}
  template <class T>
  void number(const std::string&, const T&) {}
  void color(const std::string& key, const ArtColor& value) {
    // A colour without a bridge colour is stored as none.
    colors_.emplace_back(new aip::PersistentArtColor(value.impl() ? *value.impl() : aip::ArtColor(), key));
  }
  template <class T, class To, class From>
  void code(const std::string&, const T&, To, From) {}
  template <class T>
  void dashCount(const std::string&, const T&) {}
  template <class T, class C>
  void dashLengths(const std::string&, const T&, const C&) {}
  template <class T>
  void flags(const std::string&, const T&) {}
  template <class Nested, class T>
  void nested(const std::string&, const T& value) {
    layout(*this, value, static_cast<T*>(nullptr));
  }

 private:
  PreparedColors& colors_;
};

// Stores members into a style object: each through the get-or-add of its
// kind with the new value, then that value's setter, so that an existing
// member is overwritten and a missing one made. A member of another JSON
// kind is handed back standing alone and keeps its old value; `stored` then
// turns false. The colours come made, in order (Preparer).
class Writer {
 public:
  Writer(aip::PersistentDictionary& dict, PreparedColors& colors, size_t& next)
      : dict_(dict), object_(dict.node()), colors_(colors), next_(next) {}
  ~Writer() { json::releaseNode(object_); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool stored() const { return stored_; }

  void boolean(const std::string& key, bool value) {
    std::unique_ptr<plat::PersistentBool> member(dict_.getOrAddBool(key, value));
    keep(member.get(), member->setValue(value));
  }
  void number(const std::string& key, double value) {
    std::unique_ptr<plat::PersistentNumber> member(dict_.getOrAddDouble(key, value));
    keep(member.get(), member->setDouble(value));
  }
  void color(const std::string& key, const ArtColor&) {
    aip::PersistentArtColor& made = *colors_.at(next_++);
    if (std::unique_ptr<aip::PersistentArtColor> member{dict_.getArtColor(key)})
      keep(member.get(), member->setStored(made));
    else
      keep(&made, dict_.add(&made));
  }
  // A cap or join code as its text.
  void code(const std::string& key, int32_t value, std::string (*toText)(int32_t), int32_t (*)(const std::string&)) {
    const std::string text = toText(value);
    std::unique_ptr<plat::PersistentString> member(dict_.getOrAddString(key, text));
    keep(member.get(), member->setValue(text));
  }
  // The count as the number of lengths stored, an integer.
  void dashCount(const std::string& key, int16_t count) {
    const int64_t stored = storedDashCount(count);
    std::unique_ptr<plat::PersistentNumber> member(dict_.getOrAddInt(key, stored));
    keep(member.get(), member->setInt(stored));
  }
  void dashLengths(const std::string& key, const double* lengths, int16_t count) {
    list<plat::PersistentNumber>(key, lengths, storedDashCount(count));
  }
  void flags(const std::string& key, const bool* flags) { list<plat::PersistentBool>(key, flags, kDashLengths); }
  // The nested object under the key replaced by a new one of the value.
  template <class Nested, class T>
  void nested(const std::string& key, const T& value) {
    delete dict_.remove(key);
    aip::PersistentDictionary made(nullptr, key);
    Writer writer(made, colors_, next_);
    layout(writer, value, static_cast<T*>(nullptr));
    json::Node* node = made.node();  // one reference, let go at once
    const bool whole = node != nullptr;
    json::releaseNode(node);
    stored_ = whole && dict_.add(&made) && stored_;
  }

 private:
  // The array under the key emptied, then the values appended in order.
  template <class Element, class T>
  void list(const std::string& key, const T* values, int count) {
    std::unique_ptr<aip::PersistentArray> member(dict_.getOrAddTypedArray(key));
    member->removeAll();
    bool appended = true;
    for (int i = 0; i < count; ++i) {
      Element element(values[i]);
      appended = member->add(&element) && appended;
    }
    keep(member.get(), appended);
  }
  void keep(const plat::PersistentData* member, bool written) {
    stored_ = written && aip::isFiledIn(object_, member) && stored_;
  }

  aip::PersistentDictionary& dict_;
  json::Node* object_;  // one reference held
  PreparedColors& colors_;
  size_t& next_;
  bool stored_ = true;
};

// Reads members of a style object into fields that hold their defaults: a
// member missing or of another JSON kind leaves its field alone.
class Reader {
 public:
  explicit Reader(aip::PersistentDictionary& dict) : dict_(dict) {}

  void boolean(const std::string& key, bool& field) {
    std::unique_ptr<plat::PersistentBool> member(dict_.getBool(key));
    if (member) field = member->value();
  }
  void number(const std::string& key, double& field) {
    std::unique_ptr<plat::PersistentNumber> member(dict_.getNumber(key));
    if (member) field = member->doubleValue();
  }
  void color(const std::string& key, ArtColor& field) {
    std::unique_ptr<aip::PersistentArtColor> member(dict_.getArtColor(key));
    if (member) field = ArtColor(member->value());
  }
  // Any text gives a code; a missing one leaves the field alone.
  void code(const std::string& key, int32_t& field, std::string (*)(int32_t), int32_t (*fromText)(const std::string&)) {
    std::unique_ptr<plat::PersistentString> member(dict_.getString(key));
    if (member) field = fromText(member->value());
  }
  // The low 16 bits of the number, as a signed count of at most six.
  void dashCount(const std::string& key, int16_t& count) {
    std::unique_ptr<plat::PersistentNumber> member(dict_.getNumber(key));
    if (member) count = std::min<int16_t>(static_cast<int16_t>(member->intValue() & 0xFFFF), kDashLengths);
  }
  // Elements 0 to count - 1 of the array under the key, as far as it has
  // them; an element of another kind leaves its length alone.
  void dashLengths(const std::string& key, double* lengths, int16_t count) {
    std::unique_ptr<aip::PersistentArray> member(dict_.getTypedArray(key));
    const int available = member ? static_cast<int>(std::min<uint32_t>(member->count(), kDashLengths)) : 0;
    for (int i = 0; i < std::min<int>(available, count); ++i) {
      std::unique_ptr<plat::PersistentNumber> element(member->getNumber(i));
      if (element) lengths[i] = element->doubleValue();
    }
  }
  void flags(const std::string& key, bool* flags) {
    std::unique_ptr<aip::PersistentArray> member(dict_.getTypedArray(key));
    const int available = member ? static_cast<int>(std::min<uint32_t>(member->count(), kDashLengths)) : 0;
    for (int i = 0; i < available; ++i) {
      std::unique_ptr<plat::PersistentBool> element(member->getBool(i));
      if (element) flags[i] = element->value();
    }
  }
  // Any object under the key, read as the nested class.
  template <class Nested, class T>
  void nested(const std::string& key, T& field) {
    plat::PersistentData* member = dict_.getDictionary(key);
    Nested adopted(member);
    if (!adopted.isEmpty()) field = adopted.value();
    // The handle took the dictionary over or deleted it, unless it stayed
    // empty without a registry.
    if (adopted.isEmpty()) delete member;
  }

 private:
  aip::PersistentDictionary& dict_;
};

// ---------------------------------------------------------------------------
// The layouts, each walked by the writer (over a const style) and by the
// reader, member by member in the order of the format; the last argument
// picks the style type.

template <class Io, class V>
void layout(Io& io, V& v, DashStyle*) {
  io.dashCount(__kDashCountKey, v.count);
  io.number(__kDashOffsetKey, v.offset);
  io.dashLengths(__kDashLengthsKey, v.lengths, v.count);
}

template <class Io, class V>
void layout(Io& io, V& v, DashStyle::Map*) {
  io.boolean(__kDashCountKnownKey, v.count);
  io.boolean(__kDashOffsetKnownKey, v.offset);
  io.flags(__kDashLengthsKnownKey, v.lengths);
}

template <class Io, class V>
void layout(Io& io, V& v, FillStyle*) {
  io.color(__kColorKey, v.color);
  io.boolean(__kOverprintKey, v.overprint);
}

template <class Io, class V>
void layout(Io& io, V& v, FillStyle::Map*) {
  io.boolean(__kColorKnownKey, v.color);
  io.boolean(__kOverprintKnownKey, v.overprint);
}

template <class Io, class V>
void layout(Io& io, V& v, StrokeStyle*) {
  io.template nested<DashStylePref>(__kDashKey, v.dash);
  io.color(__kColorKey, v.color);
  io.boolean(__kOverprintKey, v.overprint);
  io.number(__kWidthKey, v.width);
  io.code(__kCapKey, v.cap, __strokeCapText, capFromText);
  io.code(__kJoinKey, v.join, __strokeJoinText, joinFromText);
  io.number(__kMiterLimitKey, v.miterLimit);
}

template <class Io, class V>
void layout(Io& io, V& v, StrokeStyle::Map*) {
  io.template nested<DashStyleMapPref>(__kDashKnownKey, v.dash);
  io.boolean(__kColorKnownKey, v.color);
  io.boolean(__kOverprintKnownKey, v.overprint);
  io.boolean(__kWidthKnownKey, v.width);
  io.boolean(__kCapKnownKey, v.cap);
  io.boolean(__kJoinKnownKey, v.join);
  io.boolean(__kMiterLimitKnownKey, v.miterLimit);
}

template <class Io, class V>
void layout(Io& io, V& v, PathStyle*) {
  io.boolean(__kFillPaintKey, v.fillPaint);
  io.template nested<FillStylePref>(__kFillKey, v.fill);
  io.boolean(__kStrokePaintKey, v.strokePaint);
  io.template nested<StrokeStylePref>(__kStrokeKey, v.stroke);
  io.boolean(__kEvenOddKey, v.evenOdd);
  io.number(__kResolutionKey, v.resolution);
}

template <class Io, class V>
void layout(Io& io, V& v, PathStyle::Map*) {
  io.boolean(__kFillPaintKnownKey, v.fillPaint);
  io.template nested<FillStyleMapPref>(__kFillKnownKey, v.fill);
  io.boolean(__kStrokePaintKnownKey, v.strokePaint);
  io.template nested<StrokeStyleMapPref>(__kStrokeKnownKey, v.stroke);
  io.boolean(__kEvenOddKnownKey, v.evenOdd);
  io.boolean(__kResolutionKnownKey, v.resolution);
}

// The value's colours made into their stored objects (raising a refusal),
// then every member written into the dictionary; true when all were stored.
template <class Value>
bool write(aip::PersistentDictionary& dict, const Value& value) {
  PreparedColors colors;
  Preparer preparer(colors);
  layout(preparer, value, static_cast<Value*>(nullptr));
  size_t next = 0;
  Writer writer(dict, colors, next);
  layout(writer, value, static_cast<Value*>(nullptr));
  return writer.stored();
}

template <class Value>
void read(Reader& reader, Value& value) {
  layout(reader, value, static_cast<Value*>(nullptr));
}

}  // namespace

std::string __strokeCapText(int32_t cap) {
  switch (cap) {
    case StrokeCapButt: return "butt";
    case StrokeCapRound: return "round";
    case StrokeCapProjecting: return "proj";
    default: return std::string();
  }
}

std::string __strokeJoinText(int32_t join) {
  switch (join) {
    case StrokeJoinMiter: return "miter";
    case StrokeJoinRound: return "round";
    case StrokeJoinBevel: return "bevel";
    default: return std::string();
  }
}

// ---------------------------------------------------------------------------
// __StylePref

template <class Derived, class Value, PrefType Code>
__StylePref<Derived, Value, Code>::__StylePref(const Value& value, const std::string& key) {
  if (!coreGlobals()) return;
  // A colour the host refuses raises here: no style is made.
  std::unique_ptr<aip::PersistentDictionary> held(new aip::PersistentDictionary(nullptr, key));
  write(*held, value);
  aip::PersistentDictionary* made = held.release();
  if (json::Node* node = made->node())
    __attachPrefValue(*this, node, made);
  else
    delete made;
}

template <class Derived, class Value, PrefType Code>
__StylePref<Derived, Value, Code>::__StylePref(plat::PersistentData*& value) {
  CoreGlobals* globals = coreGlobals();
  json::Node* node = globals && value ? value->node() : nullptr;
  if (!node) return;
  __IntPrefData* registered = nullptr;
  if (!globals->preferences.get(node, registered)) {
    __attachPrefValue(*this, node, value);
    return;
  }
  json::releaseNode(node);
  ++registered->refCount;
  __releaseShared(&CoreGlobals::preferences, this->data_);
  this->data_ = registered;
  if (registered->value != value) {
    delete value;
    value = nullptr;
  }
}

template <class Derived, class Value, PrefType Code>
Value __StylePref<Derived, Value, Code>::value() const {
  Value value;
  if (aip::PersistentDictionary* dict = __valueAs<aip::PersistentDictionary>(*this)) {
    Reader reader(*dict);
    read(reader, value);
  }
  return value;
}

template <class Derived, class Value, PrefType Code>
bool __StylePref<Derived, Value, Code>::setValue(const Value& value) {
  aip::PersistentDictionary* dict = __valueAs<aip::PersistentDictionary>(*this);
  if (!dict) return false;
  // Whole or nothing: a colour the host refuses to convert or define is its
  // own false, with nothing of the stored style written.
  try {
    return write(*dict, value);
  } catch (const ai::Error&) {
    // Refusal: failure answer.
    return false;
  }
}

template class __StylePref<DashStylePref, DashStyle, PrefTypeDashStyle>;
template class __StylePref<DashStyleMapPref, DashStyle::Map, PrefTypeDashStyleMap>;
template class __StylePref<FillStylePref, FillStyle, PrefTypeFillStyle>;
template class __StylePref<FillStyleMapPref, FillStyle::Map, PrefTypeFillStyleMap>;
template class __StylePref<StrokeStylePref, StrokeStyle, PrefTypeStrokeStyle>;
template class __StylePref<StrokeStyleMapPref, StrokeStyle::Map, PrefTypeStrokeStyleMap>;
template class __StylePref<PathStylePref, PathStyle, PrefTypePathStyle>;
template class __StylePref<PathStyleMapPref, PathStyle::Map, PrefTypePathStyleMap>;

}  // namespace core
}  // namespace qdn
