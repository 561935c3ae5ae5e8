// The handles of paint styles in a preferences tree: dash, fill, stroke and
// path styles and their maps, each stored as a JSON object whose members
// have reserved keys beginning with "__" (the stroke holds a dash object,
// the path a fill and a stroke object; the maps nest alike). The factories
// tell these objects from plain dictionaries by their keys.
#pragma once

#include <cstdint>
#include <string>

#include "qdncorePathStyle.h"
#include "qdncorePrefData.h"

namespace qdn {
namespace core {

// The texts a stroke's cap and join are stored as: "butt", "round", "proj"
// and "miter", "round", "bevel" for the codes 100, 110, 120; the empty text
// for any other code.
std::string __strokeCapText(int32_t cap);
std::string __strokeJoinText(int32_t join);

// The common part of the classes below: `Value` is the style, `Code` the
// constant dataType. The handle's value object must be a host-bridge
// dictionary for value and setValue to act.
template <class Derived, class Value, PrefType Code>
class __StylePref : public __TypedPref<Derived> {
 public:
  using __TypedPref<Derived>::__TypedPref;
  // An empty handle.
  __StylePref() = default;
  // A new object of the value's layout under the key, in no file until it is
  // added to one. While the plug-in's registries are missing the handle
  // stays empty.
  __StylePref(const Value& value, const std::string& key);
  // Binds the handle to a stored object, sharing the record registered for
  // its node when there is one; the value object is then deleted (and the
  // pointer cleared) unless it is that record's own. A null pointer, or one
  // without a node, leaves the handle empty and the value the caller's; so
  // does a missing registry.
  explicit __StylePref(plat::PersistentData*& value);

  // The class's constant, also for an empty handle.
  PrefType dataType() const override { return Code; }
  // The stored style; members missing or of another JSON kind read as the
  // style's defaults. The default style when the handle holds no dictionary.
  virtual Value value() const;
  // Stores every member of the style; nested objects are replaced by new
  // ones. False, and nothing changed, when the handle holds no dictionary;
  // false too when a member of another JSON kind kept its old value (the
  // other members are stored).
  virtual bool setValue(const Value& value);
};

class DashStylePref : public __StylePref<DashStylePref, DashStyle, PrefTypeDashStyle> {
 public:
  using __StylePref::__StylePref;
};

class DashStyleMapPref : public __StylePref<DashStyleMapPref, DashStyle::Map, PrefTypeDashStyleMap> {
 public:
  using __StylePref::__StylePref;
};

class FillStylePref : public __StylePref<FillStylePref, FillStyle, PrefTypeFillStyle> {
 public:
  using __StylePref::__StylePref;
};

class FillStyleMapPref : public __StylePref<FillStyleMapPref, FillStyle::Map, PrefTypeFillStyleMap> {
 public:
  using __StylePref::__StylePref;
};

class StrokeStylePref : public __StylePref<StrokeStylePref, StrokeStyle, PrefTypeStrokeStyle> {
 public:
  using __StylePref::__StylePref;
};

class StrokeStyleMapPref : public __StylePref<StrokeStyleMapPref, StrokeStyle::Map, PrefTypeStrokeStyleMap> {
 public:
  using __StylePref::__StylePref;
};

class PathStylePref : public __StylePref<PathStylePref, PathStyle, PrefTypePathStyle> {
 public:
  using __StylePref::__StylePref;
};

class PathStyleMapPref : public __StylePref<PathStyleMapPref, PathStyle::Map, PrefTypePathStyleMap> {
 public:
  using __StylePref::__StylePref;
};

}  // namespace core
}  // namespace qdn
