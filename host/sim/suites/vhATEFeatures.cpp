// Character and paragraph attributes in the text engine: "ATE CharFeatures
// Suite" and "ATE ParaFeatures Suite" over the attribute tables
// (vhTextAttributes.h), the paints, real arrays and fonts that character
// attributes take, "AIATE Paint Suite" between them and the host's colour
// records and dash patterns, and the unique and local attributes of
// stretches that the range suites hand out and apply.

#include <AIATEPaint.h>
#include <ATESuites.h>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

#include "vhATESupport.h"
#include "vhApplication.h"
#include "vhUnbuilt.h"

namespace vhost {
namespace ate {

// --- Unique and local attributes of stretches -------------------------------------------

namespace {

// Keeps in `common` the attributes that `here` has alike (the first set
// seen is taken whole).
void keepCommon(std::optional<Features>& common, Features here) {
  // An engaged but empty set is not the same as no set yet. Once a character or paragraph without
  // features has been seen, `common` stays empty and later sets can't add anything to it. For
  // example, {size 12, tracking 0} followed by {size 12, tracking 50} leaves {size 12}.
  if (!common) {
    common = std::move(here);
    return;
  }
  // The step sits in the body because erase makes its own iterator invalid and returns the next
  // one. The loop therefore goes on from that result after a removal, and from std::next when the
  // entry stays.
  for (auto it = common->values.begin(); it != common->values.end();) {
    const AttributeValue* other = here.find(it->first);
    // An attribute that `here` lacks is dropped just like one with a different value. The null
    // test has to come first, since the comparison reads through `other`.
    it = other && *other == it->second ? std::next(it) : common->values.erase(it);
  }
}

// Local features with `features` set in place of, or added to, `local`;
// null when none are left.
std::shared_ptr<const Features> withFeatures(const std::shared_ptr<const Features>& local, const Features& features,
                                             bool replace) {
  // The old set is const and may be shared by many characters, so the change is made on a fresh
  // copy. With `replace`, or with no old set, the copy starts empty.
  auto out = std::make_shared<Features>(replace || !local ? Features{} : *local);
  // Only attributes present in `features` are written. When merging, {size 12, fill on} with {size
  // 14} becomes {size 14, fill on}; when replacing, it becomes {size 14}.
  for (const auto& [attribute, value] : features.values) out->values[attribute] = value;
  // Null is the one form used here for "no local features", so an empty set is not stored.
  // Replacing with an empty `features` is therefore the way to remove the local features
  // altogether.
  return out->empty() ? nullptr : std::shared_ptr<const Features>(std::move(out));
}

// The paragraphs of the story that a stretch touches (for an empty stretch,
// the one that holds it).
std::vector<size_t> paragraphsTouched(const StoryRange& range) {
  const Story& story = *range.story();
  // Both ends are forced into the story, and `start` is the lower bound for `end`. A reversed
  // stretch such as 7..3 becomes the empty stretch at 7 and is handled as an insertion point.
  const int32_t start = std::clamp(range.start, 0, story.size());
  const int32_t end = std::clamp(range.end, start, story.size());
  std::vector<size_t> touched;
  const std::vector<Story::Paragraph> paragraphs = story.paragraphs();
  // Stretches and paragraphs are half-open. With paragraphs 0..5 and 5..9, the stretch 3..5
  // touches only the first and 3..6 touches both. An empty stretch overlaps nothing by that test,
  // so the story's paragraphAt decides which one holds it.
  for (size_t i = 0; i < paragraphs.size(); ++i)
    if (start < end ? paragraphs[i].start < end && start < paragraphs[i].end : i == story.paragraphAt(start))
      touched.push_back(i);
  return touched;
}

}  // namespace

// The attributes that have one value over all characters of all ranges, found by intersecting one
// set per character. With `local` false each character gives its value for the full attribute
// table; with `local` true it gives just the features set on the character itself.
Features uniqueCharFeatures(const std::vector<const StoryRange*>& ranges, bool local) {
  std::optional<Features> common;
  for (const StoryRange* range : ranges) {
    const Story& story = *range->story();
    // `end` is clamped first and then bounds the start, which keeps the loop inside the story. In
    // a story of 10 characters, 8..20 visits 8 and 9, while the reversed 7..3 gives start 3 and
    // end 3 and visits nothing.
    const int32_t end = std::clamp(range->end, 0, story.size());
    for (int32_t i = std::clamp(range->start, 0, end); i < end; ++i) {
      Features here;
      if (!local) {
        for (int a = 0; a < kCharAttributeCount; ++a) here.values[a] = story.charValue(i, a);
      } else if (const auto& features = story.charAttributes(i).local) {
        here = *features;
      }
      keepCommon(common, std::move(here));
    }
  }
  // No character visited, whether from no ranges or only empty ones, answers an empty set.
  return common ? *common : Features{};
}

// Writes `features` into the local features of each character in the ranges. With `replace` they
// become the whole local set; otherwise they are laid over what the character already has, and
// attributes not named in `features` stay.
void applyCharFeatures(const std::vector<const StoryRange*>& ranges, const Features& features, bool replace) {
  // Characters of one value share their local features: the new ones are
  // made once for each run of them.
  std::shared_ptr<const Features> from, made;
  for (const StoryRange* range : ranges) {
    Story& story = *range->story();
    const int32_t end = std::clamp(range->end, 0, story.size());
    for (int32_t i = std::clamp(range->start, 0, end); i < end; ++i) {
      CharAttributes ch = story.charAttributes(i);
      // The test compares the addresses of the shared sets, not their contents, so it is cheap per
      // character. Equal sets held in two objects are simply built twice. `from` also keeps the
      // old set alive, so its address can't be reused by another set while later characters are
      // compared with it.
      if (!made || ch.local != from) {
        from = ch.local;
        made = withFeatures(ch.local, features, replace);
      }
      // `ch` is a copy of the character's attributes and only its local part is exchanged. The
      // result has to be written back through setCharAttributes to reach the story.
      ch.local = made;
      story.setCharAttributes(i, ch);
    }
  }
}

// Wraps a plain attribute map in an engine object, which is what the suites hand out by ref. The
// map is taken by value and moved, so the new set shares no map with the caller.
TextEngine::CharFeatures* newCharFeatures(Features features) {
  auto* set = engine().create<TextEngine::CharFeatures>();
  set->features = std::move(features);
  return set;
}

// The paragraph counterpart of uniqueCharFeatures, with one set per touched paragraph. An empty
// stretch still answers here, since paragraphsTouched gives the paragraph that holds it, whereas
// the character version finds nothing to read.
Features uniqueParaFeatures(const std::vector<const StoryRange*>& ranges, bool local) {
  std::optional<Features> common;
  for (const StoryRange* range : ranges) {
    const Story& story = *range->story();
    for (size_t p : paragraphsTouched(*range)) {
      Features here;
      if (!local) {
        // Asking for each attribute in turn fills `here` completely, so after the intersection an
        // attribute is absent only if two paragraphs differ in it.
        for (int a = 0; a < kParaAttributeCount; ++a) here.values[a] = story.paraValue(p, a);
      } else if (const auto& features = story.paragraphAttributes(p).local) {
        here = *features;
      }
      keepCommon(common, std::move(here));
    }
  }
  return common ? *common : Features{};
}

// A paragraph takes the features whole even when the stretch covers a single character of it. If
// two ranges touch the same paragraph it is written twice with the same result, because both
// replacing and merging give the same set when repeated.
void applyParaFeatures(const std::vector<const StoryRange*>& ranges, const Features& features, bool replace) {
  for (const StoryRange* range : ranges) {
    Story& story = *range->story();
    // The list of paragraph indexes is complete before the first write, so the loop doesn't depend
    // on how setting attributes affects the story's paragraphs while it runs.
    for (size_t p : paragraphsTouched(*range)) {
      ParaAttributes para = story.paragraphAttributes(p);
      para.local = withFeatures(para.local, features, replace);
      story.setParagraphAttributes(p, para);
    }
  }
}

TextEngine::ParaFeatures* newParaFeatures(Features features) {
  auto* set = engine().create<TextEngine::ParaFeatures>();
  set->features = std::move(features);
  return set;
}

namespace {

// An inspector: per attribute, its distinct values in the order they came.
template <TextEngine::Kind K>
struct Inspector : TextEngine::Object {
  // The kind is part of the type, so character and paragraph inspectors are separate object types
  // built from one template, and the base object is told its kind on construction.
  static constexpr TextEngine::Kind kKind = K;
  Inspector() : Object(kKind) {}
  // Indexed by attribute number. It starts without any lists, and `add` does not check its index,
  // so whoever creates an inspector has to size this to the attribute count before anything is
  // added or read.
  std::vector<std::vector<AttributeValue>> values;
  void add(int attribute, AttributeValue value) {
    std::vector<AttributeValue>& list = values[static_cast<size_t>(attribute)];
    // A linear search keeps the order in which values were first met, which a sorted set would
    // lose. Sizes 12, 10, 12 give the list 12, 10.
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
  }
};
typedef Inspector<TextEngine::Kind::CharInspector> CharInspector;
typedef Inspector<TextEngine::Kind::ParaInspector> ParaInspector;

// An array of the inspectors: attribute values, each item handed out as the
// array's suite gives it.
template <TextEngine::Kind K>
struct ValueArray : TextEngine::Object {
  static constexpr TextEngine::Kind kKind = K;
  ValueArray() : Object(kKind) {}
  // The values stay in their stored form, whatever the array's element type is. They are turned
  // into a flag, a number or an object only when an item is read, by the itemOf overload for that
  // type.
  std::vector<AttributeValue> values;
};

}  // namespace

// Collects the values that charValue gives for each attribute over the characters of all ranges.
// The lists belong to the inspector, so later edits of the text don't change what it answers.
TextEngine::Object* newCharInspector(const std::vector<const StoryRange*>& ranges) {
  auto* inspector = engine().create<CharInspector>();
  // One list per attribute has to exist before `add` is called. With empty ranges the lists stay
  // empty, and the getters then answer arrays of size 0 instead of failing.
  inspector->values.resize(kCharAttributeCount);
  for (const StoryRange* range : ranges) {
    const Story& story = *range->story();
    const int32_t end = std::clamp(range->end, 0, story.size());
    for (int32_t i = std::clamp(range->start, 0, end); i < end; ++i)
      for (int a = 0; a < kCharAttributeCount; ++a) inspector->add(a, story.charValue(i, a));
  }
  return inspector;
}

// Works by paragraph, so an empty stretch still yields the values of the paragraph that holds it.
// The character inspector gives empty lists in that case.
TextEngine::Object* newParaInspector(const std::vector<const StoryRange*>& ranges) {
  auto* inspector = engine().create<ParaInspector>();
  inspector->values.resize(kParaAttributeCount);
  for (const StoryRange* range : ranges) {
    const Story& story = *range->story();
    for (size_t p : paragraphsTouched(*range))
      for (int a = 0; a < kParaAttributeCount; ++a) inspector->add(a, story.paraValue(p, a));
  }
  return inspector;
}

namespace {

// A compile-time description of the suite that the generic functions take as S. Name and version
// identify the call to VH_ENTER and `give`, Ref is the handle type in the signatures, and Object
// is the engine type looked up for that handle.
struct CharFeaturesFunctions {
  static constexpr const char* name = kCharFeaturesSuite;
  static constexpr int version = kCharFeaturesSuiteVersion;
  typedef ATE::CharFeaturesRef Ref;
  typedef TextEngine::CharFeatures Object;
  // Indexed by attribute number for defaults and bounds, so an entry's position in the table must
  // equal its constant.
  static const std::vector<Attribute>& table() { return charAttributes(); }
};
struct ParaFeaturesFunctions {
  static constexpr const char* name = kParaFeaturesSuite;
  static constexpr int version = kParaFeaturesSuiteVersion;
  typedef ATE::ParaFeaturesRef Ref;
  typedef TextEngine::ParaFeatures Object;
  static const std::vector<Attribute>& table() { return paraAttributes(); }
};
// No attribute table is needed here, because only the functions common to all objects (AddRef,
// Release, IsNull) are built from this description.
struct PaintFunctions {
  static constexpr const char* name = kApplicationPaintSuite;
  static constexpr int version = kApplicationPaintSuiteVersion;
  typedef ATE::ApplicationPaintRef Ref;
  typedef TextEngine::Paint Object;
};
struct ArrayRealFunctions {
  static constexpr const char* name = kArrayRealSuite;
  static constexpr int version = kArrayRealSuiteVersion;
  typedef ATE::ArrayRealRef Ref;
  typedef TextEngine::RealArray Object;
};
struct FontFunctions {
  static constexpr const char* name = kFontSuite;
  static constexpr int version = kFontSuiteVersion;
  typedef ATE::FontRef Ref;
  typedef TextEngine::Font Object;
};

// --- Feature sets: what both suites share ------------------------------------------------

// What the generic functions need of a features suite S, besides its name,
// version, Ref and Object: its attribute table.
template <class S>
typename S::Object* setOf(typename S::Ref ref) {
  // The lookup goes through the engine instead of casting the ref, so a ref that is not live gives
  // null, which the callers turn into kBadParameterErr.
  return engine().find<typename S::Object>(ref);
}

// `Function` is the number of the function within its suite and is passed on to VH_ENTER and
// `give`. The out pointer is tested before anything is created, so a rejected call leaves no
// object behind.
template <class S, int Function>
ATEErr newSet(typename S::Ref* features) {
  VH_ENTER(S::name, S::version, Function);
  if (!features) return kBadParameterErr;
  return give<S>(features, engine().create<typename S::Object>(), Function);
}

template <class S, int Function>
ATEErr cloneSet(typename S::Ref ref, typename S::Ref* clone) {
  VH_ENTER(S::name, S::version, Function);
  const typename S::Object* set = setOf<S>(ref);
  if (!set || !clone) return kBadParameterErr;
  auto* copy = engine().create<typename S::Object>();
  // The map is copied, so setting or clearing attributes in one set doesn't show in the other. A
  // nested set of default character features is shared by pointer, which works because it is
  // const.
  copy->features = set->features;
  return give<S>(clone, copy, Function);
}

// The attribute's value in the set, or null; a set that is not live answers
// an error through `error`.
template <class S>
const AttributeValue* valueIn(typename S::Ref ref, int attribute, ATEErr& error) {
  const typename S::Object* set = setOf<S>(ref);
  // A null result has two meanings: no such set, or a live set without the attribute. `error`
  // tells them apart, so callers must look at it before treating null as "not assigned".
  error = set ? kNoError : kBadParameterErr;
  return set ? set->features.find(attribute) : nullptr;
}

// Plain attributes (bool, integers, enumerations, languages and reals): the
// value is written also when it is not assigned (the attribute's default).
template <class S, int Function, int Attribute, class T, class Host>
ATEErr getNumber(typename S::Ref ref, ATEBool8* isAssigned, T* value, Host (*fromValue)(const AttributeValue&)) {
  // The getters for flags, integers, enumerations and reals all end here; they differ in the
  // conversion passed as `fromValue` and in the type of `value`. For a set without the attribute,
  // the caller gets isAssigned 0 and the default from the table.
  VH_ENTER(S::name, S::version, Function);
  ATEErr error = kNoError;
  const AttributeValue* assigned = valueIn<S>(ref, Attribute, error);
  // All three pointers are required, even if the caller wants only one of the answers. Nothing is
  // written when one of them is missing.
  if (error || !isAssigned || !value) return kBadParameterErr;
  *isAssigned = assigned ? 1 : 0;
  *value = static_cast<T>(fromValue(assigned ? *assigned : S::table()[Attribute].defaultValue));
  return kNoError;
}

template <class S, int Function, int Attribute>
ATEErr getBool(typename S::Ref ref, ATEBool8* isAssigned, ATEBool8* value) {
  // The unary plus turns the lambda into a plain function pointer. Without it the compiler could
  // not deduce `Host`, because template deduction doesn't look through a lambda's conversion.
  return getNumber<S, Function, Attribute>(ref, isAssigned, value, +[](const AttributeValue& v) { return flagOf(v) ? 1 : 0; });
}
// T is left open so that one template serves integers and enumerations: when its address is stored
// in a suite slot, T is deduced from that slot's pointer type.
template <class S, int Function, int Attribute, class T>
ATEErr getPlain(typename S::Ref ref, ATEBool8* isAssigned, T* value) {
  return getNumber<S, Function, Attribute>(ref, isAssigned, value, +[](const AttributeValue& v) { return numberOf(v); });
}
// Fixes T to float, the type reals have in the suite, while the set holds them as double.
template <class S, int Function, int Attribute>
ATEErr getReal(typename S::Ref ref, ATEBool8* isAssigned, float* value) {
  return getPlain<S, Function, Attribute, float>(ref, isAssigned, value);
}

// Stores a value in the set.
template <class S, int Function, int Attribute>
ATEErr assign(typename S::Ref ref, std::optional<AttributeValue> value) {
  // Setters work out beforehand whether their value is acceptable and pass an empty optional if
  // not. A bad value and a ref that is not live are thus answered in one place, with the set
  // unchanged.
  VH_ENTER(S::name, S::version, Function);
  typename S::Object* set = setOf<S>(ref);
  if (!set || !value) return kBadParameterErr;
  // Overwrites an earlier value or adds the attribute, which from then on counts as assigned even
  // if the value equals the default.
  set->features.values[Attribute] = std::move(*value);
  return kNoError;
}

// Whether the attribute takes a number (within its bounds).
template <class S, int A>
bool within(double value) {
  // Both bounds are allowed values. NaN fails both comparisons and is rejected, and an int32_t
  // fits into a double exactly, so integers lose nothing in the test.
  const Attribute& attribute = S::table()[A];
  return value >= attribute.min && value <= attribute.max;
}

template <class S, int Function, int Attribute>
ATEErr setBool(typename S::Ref ref, ATEBool8 value) {
  // Any nonzero byte is stored as true, so 1 and 2 give equal values when sets are compared later.
  // Flags have no bounds to check.
  return assign<S, Function, Attribute>(ref, AttributeValue(value != 0));
}
template <class S, int Function, int Attribute>
ATEErr setPlain(typename S::Ref ref, int32_t value) {
  return assign<S, Function, Attribute>(
      ref, within<S, Attribute>(value) ? std::optional<AttributeValue>(value) : std::nullopt);
}
template <class S, int Function, int Attribute>
ATEErr setReal(typename S::Ref ref, float value) {
  // Widened before the value is built, so the set holds a double and not a float. Converting back
  // to float in getReal gives the caller exactly the number that was set.
  const double stored = value;
  return assign<S, Function, Attribute>(
      ref, within<S, Attribute>(stored) ? std::optional<AttributeValue>(stored) : std::nullopt);
}

// Clears one attribute, or a group of them together.
template <class S, int Function, int... Attributes>
ATEErr clearAttributes(typename S::Ref ref) {
  // Erasing an attribute that isn't assigned does nothing and still answers kNoError. After a
  // clear, the getter reports isAssigned 0 together with the default.
  VH_ENTER(S::name, S::version, Function);
  typename S::Object* set = setOf<S>(ref);
  if (!set) return kBadParameterErr;
  (set->features.values.erase(Attributes), ...);
  return kNoError;
}

// Object attributes: a new object when the attribute is assigned, null
// otherwise.
template <class S, int Function, int Attribute, class Ref, class Make>
ATEErr getObject(typename S::Ref ref, ATEBool8* isAssigned, Ref* value, Make&& make) {
  // Shared path for attributes handed out as objects. `make` builds the object from the stored
  // value, and `give` passes it to the caller through `value`.
  VH_ENTER(S::name, S::version, Function);
  ATEErr error = kNoError;
  const AttributeValue* assigned = valueIn<S>(ref, Attribute, error);
  if (error || !isAssigned || !value) return kBadParameterErr;
  *isAssigned = assigned ? 1 : 0;
  *value = nullptr;
  // `make` may itself answer null, for example for a font name the application doesn't know. The
  // caller then sees isAssigned 1 with a null value and kNoError, so being assigned does not
  // promise an object.
  TextEngine::Object* object = assigned ? make(*assigned) : nullptr;
  return object ? give<S>(value, object, Function) : kNoError;
}

// --- "ATE CharFeatures Suite" -----------------------------------------------------------

typedef CharFeaturesFunctions CF;

// The set stores a font by name, and the name is looked up again at each read. A font is returned
// only if the application has one of that name at that moment.
template <int Function, int Attribute>
ATEErr getFont(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATE::FontRef* value) {
  return getObject<CF, Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const std::string* name = std::get_if<std::string>(&v);
    const AIFontKey font = name ? Application::instance().fontNamed(*name) : nullptr;
    return font ? engine().fontOf(font) : nullptr;
  });
}

// Only the font's name goes into the set, so the set does not depend on the font object passed in.
template <int Function, int Attribute>
ATEErr setFont(ATE::CharFeaturesRef ref, ATE::FontRef value) {
  const TextEngine::Font* font = engine().find<TextEngine::Font>(value);
  std::optional<AttributeValue> name;
  // isFont is asked before the key is followed to its name. A ref that is not live or a key the
  // application doesn't recognise leaves `name` empty, and `assign` answers kBadParameterErr.
  if (font && Application::instance().isFont(font->font)) name = font->font->name;
  return assign<CF, Function, Attribute>(ref, name);
}

template <int Function, int Attribute>
ATEErr getColour(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATE::ApplicationPaintRef* value) {
  // The return type is spelled out because the branches return nullptr and a Paint pointer, from
  // which a common type can't be deduced. The paint is a new one holding a copy of the colour,
  // separate from the value in the set.
  return getObject<CF, Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const TextColour* colour = std::get_if<TextColour>(&v);
    if (!colour) return nullptr;
    auto* paint = engine().create<TextEngine::Paint>();
    paint->colour = *colour;
    return paint;
  });
}

// Copies the colour out of the paint, so the set keeps its value after the paint is released.
template <int Function, int Attribute>
ATEErr setColour(ATE::CharFeaturesRef ref, ATE::ApplicationPaintRef value) {
  const TextEngine::Paint* paint = engine().find<TextEngine::Paint>(value);
  return assign<CF, Function, Attribute>(ref, paint ? std::optional<AttributeValue>(paint->colour) : std::nullopt);
}

// A stored pattern without lengths still gives an array object, of size 0. That is different from
// an attribute that isn't assigned, where the caller gets null.
template <int Function, int Attribute>
ATEErr getDash(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATE::ArrayRealRef* value) {
  return getObject<CF, Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const auto* lengths = std::get_if<std::vector<double>>(&v);
    if (!lengths) return nullptr;
    auto* array = engine().create<TextEngine::RealArray>();
    array->values = *lengths;
    return array;
  });
}

// A dash pattern has at most six lengths.
template <int Function, int Attribute>
ATEErr setDash(ATE::CharFeaturesRef ref, ATE::ArrayRealRef value) {
  const TextEngine::RealArray* array = engine().find<TextEngine::RealArray>(value);
  std::optional<AttributeValue> lengths;
  // An array of 6 lengths is stored and one of 7 leaves `lengths` empty, which `assign` rejects.
  // An array of size 0 is accepted and makes the attribute assigned with no lengths.
  if (array && array->values.size() <= 6) lengths = array->values;
  return assign<CF, Function, Attribute>(ref, lengths);
}

// The table is filled by a lambda called on the spot, so it can be const. From GetFont to
// GetFigureStyle the function numbers run in three blocks 78 apart: font is 5 for get, 83 for set
// and 161 for clear. The number and the attribute constant are separate arguments, and both have
// to fit the slot they are stored in.
const ATE::CharFeaturesSuite kCharFeaturesFunctions = [] {
  ATE::CharFeaturesSuite s{};
  s.AddRef = addRef<CF>;
  s.Release = release<CF>;
  s.IsNull = isNull<CF>;
  s.Initialize = newSet<CF, 3>;
  s.Clone = cloneSet<CF, 4>;
  s.GetFont = getFont<5, kFont>;
  s.SetFont = setFont<83, kFont>;
  s.ClearFont = clearAttributes<CF, 161, kFont>;
  s.GetFontSize = getReal<CF, 6, kFontSize>;
  s.SetFontSize = setReal<CF, 84, kFontSize>;
  s.ClearFontSize = clearAttributes<CF, 162, kFontSize>;
  s.GetHorizontalScale = getReal<CF, 7, kHorizontalScale>;
  s.SetHorizontalScale = setReal<CF, 85, kHorizontalScale>;
  s.ClearHorizontalScale = clearAttributes<CF, 163, kHorizontalScale>;
  s.GetVerticalScale = getReal<CF, 8, kVerticalScale>;
  s.SetVerticalScale = setReal<CF, 86, kVerticalScale>;
  s.ClearVerticalScale = clearAttributes<CF, 164, kVerticalScale>;
  s.GetAutoLeading = getBool<CF, 9, kAutoLeading>;
  s.SetAutoLeading = setBool<CF, 87, kAutoLeading>;
  s.ClearAutoLeading = clearAttributes<CF, 165, kAutoLeading>;
  s.GetLeading = getReal<CF, 10, kLeading>;
  s.SetLeading = setReal<CF, 88, kLeading>;
  s.ClearLeading = clearAttributes<CF, 166, kLeading>;
  // Tracking goes through getPlain and setPlain as an integer, unlike the scales and shifts around
  // it, which are reals.
  s.GetTracking = getPlain<CF, 11, kTracking>;
  s.SetTracking = setPlain<CF, 89, kTracking>;
  s.ClearTracking = clearAttributes<CF, 167, kTracking>;
  s.GetBaselineShift = getReal<CF, 12, kBaselineShift>;
  s.SetBaselineShift = setReal<CF, 90, kBaselineShift>;
  s.ClearBaselineShift = clearAttributes<CF, 168, kBaselineShift>;
  s.GetCharacterRotation = getReal<CF, 13, kCharacterRotation>;
  s.SetCharacterRotation = setReal<CF, 91, kCharacterRotation>;
  s.ClearCharacterRotation = clearAttributes<CF, 169, kCharacterRotation>;
  s.GetAutoKernType = getPlain<CF, 14, kAutoKernType>;
  s.SetAutoKernType = setPlain<CF, 92, kAutoKernType>;
  s.ClearAutoKernType = clearAttributes<CF, 170, kAutoKernType>;
  s.GetFontCapsOption = getPlain<CF, 15, kFontCapsOption>;
  s.SetFontCapsOption = setPlain<CF, 93, kFontCapsOption>;
  s.ClearFontCapsOption = clearAttributes<CF, 171, kFontCapsOption>;
  s.GetFontBaselineOption = getPlain<CF, 16, kFontBaselineOption>;
  s.SetFontBaselineOption = setPlain<CF, 94, kFontBaselineOption>;
  s.ClearFontBaselineOption = clearAttributes<CF, 172, kFontBaselineOption>;
  s.GetFontOpenTypePositionOption = getPlain<CF, 17, kFontOpenTypePositionOption>;
  s.SetFontOpenTypePositionOption = setPlain<CF, 95, kFontOpenTypePositionOption>;
  s.ClearFontOpenTypePositionOption = clearAttributes<CF, 173, kFontOpenTypePositionOption>;
  s.GetStrikethroughPosition = getPlain<CF, 18, kStrikethroughPosition>;
  s.SetStrikethroughPosition = setPlain<CF, 96, kStrikethroughPosition>;
  s.ClearStrikethroughPosition = clearAttributes<CF, 174, kStrikethroughPosition>;
  s.GetUnderlinePosition = getPlain<CF, 19, kUnderlinePosition>;
  s.SetUnderlinePosition = setPlain<CF, 97, kUnderlinePosition>;
  s.ClearUnderlinePosition = clearAttributes<CF, 175, kUnderlinePosition>;
  s.GetUnderlineOffset = getReal<CF, 20, kUnderlineOffset>;
  s.SetUnderlineOffset = setReal<CF, 98, kUnderlineOffset>;
  s.ClearUnderlineOffset = clearAttributes<CF, 176, kUnderlineOffset>;
  s.GetLigature = getBool<CF, 21, kLigature>;
  s.SetLigature = setBool<CF, 99, kLigature>;
  s.ClearLigature = clearAttributes<CF, 177, kLigature>;
  s.GetDiscretionaryLigatures = getBool<CF, 22, kDiscretionaryLigatures>;
  s.SetDiscretionaryLigatures = setBool<CF, 100, kDiscretionaryLigatures>;
  s.ClearDiscretionaryLigatures = clearAttributes<CF, 178, kDiscretionaryLigatures>;
  s.GetContextualLigatures = getBool<CF, 23, kContextualLigatures>;
  s.SetContextualLigatures = setBool<CF, 101, kContextualLigatures>;
  s.ClearContextualLigatures = clearAttributes<CF, 179, kContextualLigatures>;
  s.GetAlternateLigatures = getBool<CF, 24, kAlternateLigatures>;
  s.SetAlternateLigatures = setBool<CF, 102, kAlternateLigatures>;
  s.ClearAlternateLigatures = clearAttributes<CF, 180, kAlternateLigatures>;
  s.GetOldStyle = getBool<CF, 25, kOldStyle>;
  s.SetOldStyle = setBool<CF, 103, kOldStyle>;
  s.ClearOldStyle = clearAttributes<CF, 181, kOldStyle>;
  s.GetFractions = getBool<CF, 26, kFractions>;
  s.SetFractions = setBool<CF, 104, kFractions>;
  s.ClearFractions = clearAttributes<CF, 182, kFractions>;
  s.GetOrdinals = getBool<CF, 27, kOrdinals>;
  s.SetOrdinals = setBool<CF, 105, kOrdinals>;
  s.ClearOrdinals = clearAttributes<CF, 183, kOrdinals>;
  s.GetSwash = getBool<CF, 28, kSwash>;
  s.SetSwash = setBool<CF, 106, kSwash>;
  s.ClearSwash = clearAttributes<CF, 184, kSwash>;
  s.GetTitling = getBool<CF, 29, kTitling>;
  s.SetTitling = setBool<CF, 107, kTitling>;
  s.ClearTitling = clearAttributes<CF, 185, kTitling>;
  s.GetConnectionForms = getBool<CF, 30, kConnectionForms>;
  s.SetConnectionForms = setBool<CF, 108, kConnectionForms>;
  s.ClearConnectionForms = clearAttributes<CF, 186, kConnectionForms>;
  s.GetStylisticAlternates = getBool<CF, 31, kStylisticAlternates>;
  s.SetStylisticAlternates = setBool<CF, 109, kStylisticAlternates>;
  s.ClearStylisticAlternates = clearAttributes<CF, 187, kStylisticAlternates>;
  s.GetOrnaments = getBool<CF, 33, kOrnaments>;
  s.SetOrnaments = setBool<CF, 111, kOrnaments>;
  s.ClearOrnaments = clearAttributes<CF, 189, kOrnaments>;
  s.GetFigureStyle = getPlain<CF, 34, kFigureStyle>;
  s.SetFigureStyle = setPlain<CF, 112, kFigureStyle>;
  s.ClearFigureStyle = clearAttributes<CF, 190, kFigureStyle>;
  // From here to the dash array the setters are still 78 above the getters, but most clears are
  // only 75 above the setters: 58, 136, 211. The Visible and Background functions below follow
  // other steps, so a number can't be worked out from its neighbours alone.
  s.GetNoBreak = getBool<CF, 58, kNoBreak>;
  s.SetNoBreak = setBool<CF, 136, kNoBreak>;
  s.ClearNoBreak = clearAttributes<CF, 211, kNoBreak>;
  s.GetFillColor = getColour<59, kFillColor>;
  s.SetFillColor = setColour<137, kFillColor>;
  s.ClearFillColor = clearAttributes<CF, 212, kFillColor>;
  s.GetFill = getBool<CF, 61, kFill>;
  s.SetFill = setBool<CF, 139, kFill>;
  s.ClearFill = clearAttributes<CF, 214, kFill>;
  // Get, set and clear lie 2 apart here (241, 243, 245), because the fill and stroke versions
  // alternate; the stroke ones are 242, 244 and 246.
  s.GetFillVisible = getBool<CF, 241, kFillVisible>;
  s.SetFillVisible = setBool<CF, 243, kFillVisible>;
  s.ClearFillVisible = clearAttributes<CF, 245, kFillVisible>;
  s.GetStrokeColor = getColour<60, kStrokeColor>;
  s.SetStrokeColor = setColour<138, kStrokeColor>;
  s.ClearStrokeColor = clearAttributes<CF, 213, kStrokeColor>;
  s.GetStroke = getBool<CF, 62, kStroke>;
  s.SetStroke = setBool<CF, 140, kStroke>;
  s.ClearStroke = clearAttributes<CF, 215, kStroke>;
  s.GetStrokeVisible = getBool<CF, 242, kStrokeVisible>;
  s.SetStrokeVisible = setBool<CF, 244, kStrokeVisible>;
  s.ClearStrokeVisible = clearAttributes<CF, 246, kStrokeVisible>;
  s.GetFillFirst = getBool<CF, 63, kFillFirst>;
  s.SetFillFirst = setBool<CF, 141, kFillFirst>;
  s.ClearFillFirst = clearAttributes<CF, 216, kFillFirst>;
  s.GetFillOverPrint = getBool<CF, 64, kFillOverPrint>;
  s.SetFillOverPrint = setBool<CF, 142, kFillOverPrint>;
  s.ClearFillOverPrint = clearAttributes<CF, 217, kFillOverPrint>;
  s.GetStrokeOverPrint = getBool<CF, 65, kStrokeOverPrint>;
  s.SetStrokeOverPrint = setBool<CF, 143, kStrokeOverPrint>;
  s.ClearStrokeOverPrint = clearAttributes<CF, 218, kStrokeOverPrint>;
  // The same alternation as for visibility, this time between the background's colour (247, 249,
  // 251) and its on/off flag (248, 250, 252).
  s.GetFillBackgroundColor = getColour<247, kFillBackgroundColor>;
  s.SetFillBackgroundColor = setColour<249, kFillBackgroundColor>;
  s.ClearFillBackgroundColor = clearAttributes<CF, 251, kFillBackgroundColor>;
  s.GetFillBackground = getBool<CF, 248, kFillBackground>;
  s.SetFillBackground = setBool<CF, 250, kFillBackground>;
  s.ClearFillBackground = clearAttributes<CF, 252, kFillBackground>;
  s.GetLineCap = getPlain<CF, 66, kLineCap>;
  s.SetLineCap = setPlain<CF, 144, kLineCap>;
  s.ClearLineCap = clearAttributes<CF, 219, kLineCap>;
  s.GetLineJoin = getPlain<CF, 67, kLineJoin>;
  s.SetLineJoin = setPlain<CF, 145, kLineJoin>;
  s.ClearLineJoin = clearAttributes<CF, 220, kLineJoin>;
  s.GetLineWidth = getReal<CF, 68, kLineWidth>;
  s.SetLineWidth = setReal<CF, 146, kLineWidth>;
  s.ClearLineWidth = clearAttributes<CF, 221, kLineWidth>;
  s.GetMiterLimit = getReal<CF, 69, kMiterLimit>;
  s.SetMiterLimit = setReal<CF, 147, kMiterLimit>;
  s.ClearMiterLimit = clearAttributes<CF, 222, kMiterLimit>;
  s.GetLineDashOffset = getReal<CF, 70, kLineDashOffset>;
  s.SetLineDashOffset = setReal<CF, 148, kLineDashOffset>;
  s.ClearLineDashOffset = clearAttributes<CF, 223, kLineDashOffset>;
  s.GetLineDashArray = getDash<71, kLineDashArray>;
  s.SetLineDashArray = setDash<149, kLineDashArray>;
  s.ClearLineDashArray = clearAttributes<CF, 224, kLineDashArray>;
  // The language is set last but has lower numbers than the entries above it. It follows the first
  // pattern again, 78 apart: 40, 118, 196.
  s.GetLanguage = getPlain<CF, 40, kLanguage>;
  s.SetLanguage = setPlain<CF, 118, kLanguage>;
  s.ClearLanguage = clearAttributes<CF, 196, kLanguage>;
  // This has to come last, after the slots above have been assigned, so that it works on the
  // finished table.
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- "ATE ParaFeatures Suite" -----------------------------------------------------------

typedef ParaFeaturesFunctions PF;

// Tab stops: a new ruler of new stops; the set keeps its own copy of the
// stops it is given.
template <int Function, int Attribute>
ATEErr getTabs(ATE::ParaFeaturesRef ref, ATEBool8* isAssigned, ATE::TabStopsRef* value) {
  return getObject<PF, Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const auto* stops = std::get_if<std::vector<TabStop>>(&v);
    if (!stops) return nullptr;
    // A new ruler is made for each call, so changes the caller makes to it or its stops don't
    // reach the attribute. They take effect only when the ruler is passed to the setter.
    TextEngine::TabStops* ruler = engine().newTabStops();
    for (const TabStop& stop : *stops) {
      TextEngine::TabStop* object = engine().newTabStop();
      object->type = stop.type;
      object->position = static_cast<float>(stop.position);
      object->leader = stop.leader;
      object->decimal = stop.decimal;
      // A ruler lists its stops by ref and not by pointer. setTabs resolves the same kind of entry
      // through the engine when it reads a ruler.
      ruler->stops.push_back(object->ref);
    }
    return ruler;
  });
}

template <int Function, int Attribute>
ATEErr setTabs(ATE::ParaFeaturesRef ref, ATE::TabStopsRef value) {
  const TextEngine::TabStops* ruler = engine().find<TextEngine::TabStops>(value);
  std::optional<AttributeValue> stops;
  if (ruler) {
    std::vector<TabStop> copy;
    for (void* held : ruler->stops) {
      // A ref in the ruler that no longer finds a stop is left out, and the others keep their
      // order. Three entries of which one is gone are stored as two stops.
      if (const TextEngine::TabStop* stop = engine().find<TextEngine::TabStop>(held))
        copy.push_back(TabStop{stop->type, stop->position, stop->leader, stop->decimal});
    }
    // Assigned even if `copy` is empty. A live ruler without stops therefore makes the attribute
    // assigned with no stops, while a ruler that isn't live leaves `stops` unset and is rejected.
    stops = std::move(copy);
  }
  return assign<PF, Function, Attribute>(ref, stops);
}

// Default character features: a new set of its own each way.
template <int Function, int Attribute>
ATEErr getCharFeatures(ATE::ParaFeaturesRef ref, ATEBool8* isAssigned, ATE::CharFeaturesRef* value) {
  return getObject<PF, Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const auto* features = std::get_if<std::shared_ptr<const Features>>(&v);
    // Two things are tested: that the value holds a feature set pointer at all, and that the
    // pointer isn't null. The set is then copied into a new object, so the caller can change it
    // without touching the paragraph's features.
    return features && *features ? newCharFeatures(**features) : nullptr;
  });
}

template <int Function, int Attribute>
ATEErr setCharFeatures(ATE::ParaFeaturesRef ref, ATE::CharFeaturesRef value) {
  const TextEngine::CharFeatures* set = engine().find<TextEngine::CharFeatures>(value);
  std::optional<AttributeValue> features;
  // Stored as a private const copy. Later changes to the caller's set don't show in the paragraph
  // features, and copies of the paragraph set can share this one without risk of it changing under
  // them.
  if (set) features = std::shared_ptr<const Features>(std::make_shared<Features>(set->features));
  return assign<PF, Function, Attribute>(ref, features);
}

// Built like the character table, with other distances: setters are 43 above getters
// (justification 5 and 48), and the first clears another 43 above (91). The clears are assigned
// together at the end. The composer engine stands apart with 131, 132 and 133.
const ATE::ParaFeaturesSuite kParaFeaturesFunctions = [] {
  ATE::ParaFeaturesSuite s{};
  s.AddRef = addRef<PF>;
  s.Release = release<PF>;
  s.IsNull = isNull<PF>;
  s.Initialize = newSet<PF, 3>;
  s.Clone = cloneSet<PF, 4>;
  s.GetJustification = getPlain<PF, 5, kJustification>;
  s.SetJustification = setPlain<PF, 48, kJustification>;
  s.GetFirstLineIndent = getReal<PF, 6, kFirstLineIndent>;
  s.SetFirstLineIndent = setReal<PF, 49, kFirstLineIndent>;
  s.GetStartIndent = getReal<PF, 7, kStartIndent>;
  s.SetStartIndent = setReal<PF, 50, kStartIndent>;
  s.GetEndIndent = getReal<PF, 8, kEndIndent>;
  s.SetEndIndent = setReal<PF, 51, kEndIndent>;
  s.GetSpaceBefore = getReal<PF, 9, kSpaceBefore>;
  s.SetSpaceBefore = setReal<PF, 52, kSpaceBefore>;
  s.GetSpaceAfter = getReal<PF, 10, kSpaceAfter>;
  s.SetSpaceAfter = setReal<PF, 53, kSpaceAfter>;
  s.GetAutoHyphenate = getBool<PF, 11, kAutoHyphenate>;
  s.SetAutoHyphenate = setBool<PF, 54, kAutoHyphenate>;
  s.GetHyphenatedWordSize = getPlain<PF, 12, kHyphenatedWordSize>;
  s.SetHyphenatedWordSize = setPlain<PF, 55, kHyphenatedWordSize>;
  s.GetPreHyphenSize = getPlain<PF, 13, kPreHyphenSize>;
  s.SetPreHyphenSize = setPlain<PF, 56, kPreHyphenSize>;
  s.GetPostHyphenSize = getPlain<PF, 14, kPostHyphenSize>;
  s.SetPostHyphenSize = setPlain<PF, 57, kPostHyphenSize>;
  s.GetConsecutiveHyphenLimit = getPlain<PF, 15, kConsecutiveHyphenLimit>;
  s.SetConsecutiveHyphenLimit = setPlain<PF, 58, kConsecutiveHyphenLimit>;
  s.GetHyphenationZone = getReal<PF, 16, kHyphenationZone>;
  s.SetHyphenationZone = setReal<PF, 59, kHyphenationZone>;
  s.GetHyphenateCapitalized = getBool<PF, 17, kHyphenateCapitalized>;
  s.SetHyphenateCapitalized = setBool<PF, 60, kHyphenateCapitalized>;
  s.GetHyphenationPreference = getReal<PF, 18, kHyphenationPreference>;
  s.SetHyphenationPreference = setReal<PF, 61, kHyphenationPreference>;
  s.GetDesiredWordSpacing = getReal<PF, 19, kDesiredWordSpacing>;
  s.SetDesiredWordSpacing = setReal<PF, 62, kDesiredWordSpacing>;
  // In each spacing group the numbers run desired, maximum, minimum (19, 20, 21), while the slots
  // are assigned with the minimum before the maximum. The numbers are therefore not in line order
  // here, nor in the letter spacing and glyph scaling groups.
  s.GetMinWordSpacing = getReal<PF, 21, kMinWordSpacing>;
  s.SetMinWordSpacing = setReal<PF, 64, kMinWordSpacing>;
  s.GetMaxWordSpacing = getReal<PF, 20, kMaxWordSpacing>;
  s.SetMaxWordSpacing = setReal<PF, 63, kMaxWordSpacing>;
  s.GetDesiredLetterSpacing = getReal<PF, 22, kDesiredLetterSpacing>;
  s.SetDesiredLetterSpacing = setReal<PF, 65, kDesiredLetterSpacing>;
  s.GetMinLetterSpacing = getReal<PF, 24, kMinLetterSpacing>;
  s.SetMinLetterSpacing = setReal<PF, 67, kMinLetterSpacing>;
  s.GetMaxLetterSpacing = getReal<PF, 23, kMaxLetterSpacing>;
  s.SetMaxLetterSpacing = setReal<PF, 66, kMaxLetterSpacing>;
  s.GetDesiredGlyphScaling = getReal<PF, 25, kDesiredGlyphScaling>;
  s.SetDesiredGlyphScaling = setReal<PF, 68, kDesiredGlyphScaling>;
  s.GetMinGlyphScaling = getReal<PF, 27, kMinGlyphScaling>;
  s.SetMinGlyphScaling = setReal<PF, 70, kMinGlyphScaling>;
  s.GetMaxGlyphScaling = getReal<PF, 26, kMaxGlyphScaling>;
  s.SetMaxGlyphScaling = setReal<PF, 69, kMaxGlyphScaling>;
  s.GetSingleWordJustification = getPlain<PF, 28, kSingleWordJustification>;
  s.SetSingleWordJustification = setPlain<PF, 71, kSingleWordJustification>;
  s.GetAutoLeadingPercentage = getReal<PF, 29, kAutoLeadingPercentage>;
  s.SetAutoLeadingPercentage = setReal<PF, 72, kAutoLeadingPercentage>;
  s.GetLeadingType = getPlain<PF, 30, kLeadingType>;
  s.SetLeadingType = setPlain<PF, 73, kLeadingType>;
  s.GetTabStops = getTabs<31, kTabStops>;
  s.SetTabStops = setTabs<74, kTabStops>;
  s.GetDefaultTabWidth = getReal<PF, 32, kDefaultTabWidth>;
  s.SetDefaultTabWidth = setReal<PF, 75, kDefaultTabWidth>;
  s.GetEveryLineComposer = getBool<PF, 43, kEveryLineComposer>;
  s.SetEveryLineComposer = setBool<PF, 86, kEveryLineComposer>;
  s.GetDefaultCharFeatures = getCharFeatures<44, kDefaultCharFeatures>;
  s.SetDefaultCharFeatures = setCharFeatures<87, kDefaultCharFeatures>;
  s.GetComposerEngine = getPlain<PF, 131, kComposerEngine>;
  s.SetComposerEngine = setPlain<PF, 132, kComposerEngine>;
  s.ClearJustification = clearAttributes<PF, 91, kJustification>;
  s.ClearFirstLineIndent = clearAttributes<PF, 92, kFirstLineIndent>;
  s.ClearStartIndent = clearAttributes<PF, 93, kStartIndent>;
  s.ClearEndIndent = clearAttributes<PF, 94, kEndIndent>;
  s.ClearSpaceBefore = clearAttributes<PF, 95, kSpaceBefore>;
  s.ClearSpaceAfter = clearAttributes<PF, 96, kSpaceAfter>;
  s.ClearAutoHyphenate = clearAttributes<PF, 97, kAutoHyphenate>;
  s.ClearHyphenatedWordSize = clearAttributes<PF, 98, kHyphenatedWordSize>;
  s.ClearPreHyphenSize = clearAttributes<PF, 99, kPreHyphenSize>;
  s.ClearPostHyphenSize = clearAttributes<PF, 100, kPostHyphenSize>;
  s.ClearConsecutiveHyphenLimit = clearAttributes<PF, 101, kConsecutiveHyphenLimit>;
  s.ClearHyphenationZone = clearAttributes<PF, 102, kHyphenationZone>;
  s.ClearHyphenateCapitalized = clearAttributes<PF, 103, kHyphenateCapitalized>;
  s.ClearHyphenationPreference = clearAttributes<PF, 104, kHyphenationPreference>;
  // One function clears desired, maximum and minimum together, and there is one number for all
  // three. This is why the distance between setters and clears shrinks from here on: single word
  // justification has setter 71 and clear 108.
  s.ClearWordSpacing = clearAttributes<PF, 105, kDesiredWordSpacing, kMaxWordSpacing, kMinWordSpacing>;
  s.ClearLetterSpacing = clearAttributes<PF, 106, kDesiredLetterSpacing, kMaxLetterSpacing, kMinLetterSpacing>;
  s.ClearGlyphScaling = clearAttributes<PF, 107, kDesiredGlyphScaling, kMaxGlyphScaling, kMinGlyphScaling>;
  s.ClearSingleWordJustification = clearAttributes<PF, 108, kSingleWordJustification>;
  s.ClearAutoLeadingPercentage = clearAttributes<PF, 109, kAutoLeadingPercentage>;
  s.ClearLeadingType = clearAttributes<PF, 110, kLeadingType>;
  s.ClearTabStops = clearAttributes<PF, 111, kTabStops>;
  s.ClearEveryLineComposer = clearAttributes<PF, 121, kEveryLineComposer>;
  s.ClearDefaultCharFeatures = clearAttributes<PF, 122, kDefaultCharFeatures>;
  s.ClearComposerEngine = clearAttributes<PF, 133, kComposerEngine>;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Paints, real arrays and fonts ---------------------------------------------------------

ATEErr arraySize(ATE::ArrayRealRef ref, int32_t* size) {
  // The element count can be overridden by the engine's `arraySizeAnswer`; when that is empty, the
  // array's own size is answered. arrayItem doesn't look at the override, so with an answer of 9
  // for 3 values, index 5 is still rejected.
  VH_ENTER(ArrayRealFunctions::name, ArrayRealFunctions::version, 3);
  const TextEngine::RealArray* array = engine().find<TextEngine::RealArray>(ref);
  if (!array || !size) return kBadParameterErr;
  *size = engine().arraySizeAnswer.value_or(static_cast<int32_t>(array->values.size()));
  return kNoError;
}

ATEErr arrayItem(ATE::ArrayRealRef ref, int32_t index, float* item) {
  VH_ENTER(ArrayRealFunctions::name, ArrayRealFunctions::version, 6);
  const TextEngine::RealArray* array = engine().find<TextEngine::RealArray>(ref);
  // A negative index is turned away before the conversion to size_t, where -1 would become a very
  // large number. An index equal to the size is out of range, so an array of size 0 has no valid
  // index.
  if (!array || !item || index < 0 || static_cast<size_t>(index) >= array->values.size()) return kBadParameterErr;
  *item = static_cast<float>(array->values[static_cast<size_t>(index)]);
  return kNoError;
}

template <class S, class Table>
Table objectSuite() {
  // Starts from a table of null slots and sets the three functions that all objects share. The
  // table is returned before withUnbuiltSlots, since callers may have more slots to assign first.
  Table s{};
  s.AddRef = addRef<S>;
  s.Release = release<S>;
  s.IsNull = isNull<S>;
  return s;
}

// This suite manages only the lifetime of paints. Their colours are read and made through "AIATE
// Paint Suite", which works on the same Paint objects.
const ATE::ApplicationPaintSuite kPaintFunctions =
    withUnbuiltSlots(objectSuite<PaintFunctions, ATE::ApplicationPaintSuite>(), &notBuilt);
const ATE::FontSuite kFontFunctions = withUnbuiltSlots(objectSuite<FontFunctions, ATE::FontSuite>(), &notBuilt);
// Only size and item access are added to the common functions. The same suite serves dash
// patterns, the reals of inspectors and the inner arrays of an array of arrays, as all of them are
// RealArray objects.
const ATE::ArrayRealSuite kArrayRealFunctions = [] {
  ATE::ArrayRealSuite s = objectSuite<ArrayRealFunctions, ATE::ArrayRealSuite>();
  s.GetSize = arraySize;
  s.GetItem = arrayItem;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Inspectors and their arrays ---------------------------------------------------------

// The item of an array as its suite hands it out: a flag, a number, or a new
// object (a paint, the engine's font, an inner array) with one reference.
void itemOf(const AttributeValue& v, ATEBool8* item) { *item = flagOf(v) ? 1 : 0; }
// Used for integers and for the enumeration arrays alike. The overload is chosen by the pointer
// type of `item`, so an array suite selects its conversion through its Item argument.
void itemOf(const AttributeValue& v, int32_t* item) { *item = static_cast<int32_t>(numberOf(v)); }
// Makes a new paint on each read, so asking twice for index 0 gives two objects that the caller
// has to release separately. A value that isn't a colour gives a paint with its initial colour,
// not null.
void itemOf(const AttributeValue& v, ATE::ApplicationPaintRef* item) {
  const TextColour* colour = std::get_if<TextColour>(&v);
  auto* paint = engine().create<TextEngine::Paint>();
  if (colour) paint->colour = *colour;
  *item = static_cast<ATE::ApplicationPaintRef>(paint->ref);
}
// The one object overload that can answer null by itself, when the value isn't a name or the
// application has no font of that name. The object comes from the engine's fontOf and isn't
// created here.
void itemOf(const AttributeValue& v, ATE::FontRef* item) {
  const std::string* name = std::get_if<std::string>(&v);
  const AIFontKey font = name ? Application::instance().fontNamed(*name) : nullptr;
  *item = font ? static_cast<ATE::FontRef>(engine().fontOf(font)->ref) : nullptr;
}
// Each read gives a separate copy of the lengths as a real array, to be read through "ATE
// ArrayReal Suite". A pattern without lengths becomes an array of size 0.
void itemOf(const AttributeValue& v, ATE::ArrayRealRef* item) {
  auto* array = engine().create<TextEngine::RealArray>();
  if (const auto* lengths = std::get_if<std::vector<double>>(&v)) array->values = *lengths;
  *item = static_cast<ATE::ArrayRealRef>(array->ref);
}

// The same rule as arraySize, for the typed arrays: the engine's override, if set, hides the real
// size, while valueArrayItem goes on checking against the real one.
template <class A>
ATEErr valueArraySize(typename A::Ref ref, int32_t* size) {
  VH_ENTER(A::name, A::version, 3);
  const typename A::Object* array = engine().find<typename A::Object>(ref);
  if (!array || !size) return kBadParameterErr;
  *size = engine().arraySizeAnswer.value_or(static_cast<int32_t>(array->values.size()));
  return kNoError;
}

// An object item is null while a test asks the function for null objects.
template <class A, class Item>
ATEErr valueArrayItem(typename A::Ref ref, int32_t index, Item* item) {
  VH_ENTER(A::name, A::version, 6);
  const typename A::Object* array = engine().find<typename A::Object>(ref);
  if (!array || !item || index < 0 || static_cast<size_t>(index) >= array->values.size()) return kBadParameterErr;
  // The bounds have been checked by this point, so an object is created only for an index that
  // exists.
  itemOf(array->values[static_cast<size_t>(index)], item);
  // Decided at compile time, because releasing an item and setting it to nullptr make sense only
  // for object refs. For flags and numbers this block is not built at all.
  if constexpr (std::is_pointer_v<Item>) {
    // The host is asked only when there is an object to withhold. An item that is null already,
    // such as an unknown font, doesn't reach the question.
    if (*item && Host::instance().nullAnswerDue(A::name, A::version, 6)) {
      // The reference made for the caller is given back first. Otherwise nobody would hold the ref
      // once `item` is null, and the object could not be released any more. The call still answers
      // kNoError.
      engine().release(*item);
      *item = nullptr;
    }
  }
  return kNoError;
}

template <class A, class Table, class Item>
Table arraySuite() {
  // Three steps in a fixed order: the common functions, then size and item access, then
  // withUnbuiltSlots over the whole table. The arrays below need only a description, a table type
  // and an item type.
  Table s = objectSuite<A, Table>();
  s.GetSize = valueArraySize<A>;
  s.GetItem = valueArrayItem<A, Item>;
  return withUnbuiltSlots(s, &notBuilt);
}

// The array descriptions from here on differ in name, ref type and kind. The kind is a template
// argument of the object, so each of them has its own object type even where the items are all
// int32_t.
struct ArrayBoolFunctions {
  static constexpr const char* name = "ATE ArrayBool Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayBoolRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayBool> Object;
};
const ATE::ArrayBoolSuite kArrayBoolFunctions = arraySuite<ArrayBoolFunctions, ATE::ArrayBoolSuite, ATEBool8>();
// Registration keeps to the table's address, so the table is a static object and not a temporary.
// It is defined just above because objects in one source file are initialised in order, which has
// the table filled before it is registered.
SuiteRegistration registerArrayBool("ATE ArrayBool Suite", 1, &kArrayBoolFunctions);

struct ArrayIntegerFunctions {
  static constexpr const char* name = "ATE ArrayInteger Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayIntegerRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayInteger> Object;
};
const ATE::ArrayIntegerSuite kArrayIntegerFunctions = arraySuite<ArrayIntegerFunctions, ATE::ArrayIntegerSuite, int32_t>();
SuiteRegistration registerArrayInteger("ATE ArrayInteger Suite", 1, &kArrayIntegerFunctions);

struct ArrayFontCapsOptionFunctions {
  static constexpr const char* name = "ATE ArrayFontCapsOption Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayFontCapsOptionRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayFontCapsOption> Object;
};
// Enumeration arrays use int32_t as their item type, so they share one itemOf overload and one
// form of GetItem. Only the ref and kind keep them apart.
const ATE::ArrayFontCapsOptionSuite kArrayFontCapsOptionFunctions = arraySuite<ArrayFontCapsOptionFunctions, ATE::ArrayFontCapsOptionSuite, int32_t>();
SuiteRegistration registerArrayFontCapsOption("ATE ArrayFontCapsOption Suite", 1, &kArrayFontCapsOptionFunctions);

struct ArrayFontBaselineOptionFunctions {
  static constexpr const char* name = "ATE ArrayFontBaselineOption Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayFontBaselineOptionRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayFontBaselineOption> Object;
};
const ATE::ArrayFontBaselineOptionSuite kArrayFontBaselineOptionFunctions = arraySuite<ArrayFontBaselineOptionFunctions, ATE::ArrayFontBaselineOptionSuite, int32_t>();
SuiteRegistration registerArrayFontBaselineOption("ATE ArrayFontBaselineOption Suite", 1, &kArrayFontBaselineOptionFunctions);

struct ArrayFontOpenTypePositionOptionFunctions {
  static constexpr const char* name = "ATE ArrayFontOpenTypePositionOption Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayFontOpenTypePositionOptionRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayFontOpenTypePositionOption> Object;
};
const ATE::ArrayFontOpenTypePositionOptionSuite kArrayFontOpenTypePositionOptionFunctions = arraySuite<ArrayFontOpenTypePositionOptionFunctions, ATE::ArrayFontOpenTypePositionOptionSuite, int32_t>();
SuiteRegistration registerArrayFontOpenTypePositionOption("ATE ArrayFontOpenTypePositionOption Suite", 1, &kArrayFontOpenTypePositionOptionFunctions);

struct ArrayStrikethroughPositionFunctions {
  static constexpr const char* name = "ATE ArrayStrikethroughPosition Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayStrikethroughPositionRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayStrikethroughPosition> Object;
};
const ATE::ArrayStrikethroughPositionSuite kArrayStrikethroughPositionFunctions = arraySuite<ArrayStrikethroughPositionFunctions, ATE::ArrayStrikethroughPositionSuite, int32_t>();
SuiteRegistration registerArrayStrikethroughPosition("ATE ArrayStrikethroughPosition Suite", 1, &kArrayStrikethroughPositionFunctions);

struct ArrayUnderlinePositionFunctions {
  static constexpr const char* name = "ATE ArrayUnderlinePosition Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayUnderlinePositionRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayUnderlinePosition> Object;
};
const ATE::ArrayUnderlinePositionSuite kArrayUnderlinePositionFunctions = arraySuite<ArrayUnderlinePositionFunctions, ATE::ArrayUnderlinePositionSuite, int32_t>();
SuiteRegistration registerArrayUnderlinePosition("ATE ArrayUnderlinePosition Suite", 1, &kArrayUnderlinePositionFunctions);

struct ArrayFigureStyleFunctions {
  static constexpr const char* name = "ATE ArrayFigureStyle Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayFigureStyleRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayFigureStyle> Object;
};
const ATE::ArrayFigureStyleSuite kArrayFigureStyleFunctions = arraySuite<ArrayFigureStyleFunctions, ATE::ArrayFigureStyleSuite, int32_t>();
SuiteRegistration registerArrayFigureStyle("ATE ArrayFigureStyle Suite", 1, &kArrayFigureStyleFunctions);

struct ArrayLineCapTypeFunctions {
  static constexpr const char* name = "ATE ArrayLineCapType Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayLineCapTypeRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayLineCapType> Object;
};
const ATE::ArrayLineCapTypeSuite kArrayLineCapTypeFunctions = arraySuite<ArrayLineCapTypeFunctions, ATE::ArrayLineCapTypeSuite, int32_t>();
SuiteRegistration registerArrayLineCapType("ATE ArrayLineCapType Suite", 1, &kArrayLineCapTypeFunctions);

struct ArrayLineJoinTypeFunctions {
  static constexpr const char* name = "ATE ArrayLineJoinType Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayLineJoinTypeRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayLineJoinType> Object;
};
const ATE::ArrayLineJoinTypeSuite kArrayLineJoinTypeFunctions = arraySuite<ArrayLineJoinTypeFunctions, ATE::ArrayLineJoinTypeSuite, int32_t>();
SuiteRegistration registerArrayLineJoinType("ATE ArrayLineJoinType Suite", 1, &kArrayLineJoinTypeFunctions);

struct ArrayParagraphJustificationFunctions {
  static constexpr const char* name = "ATE ArrayParagraphJustification Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayParagraphJustificationRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayParagraphJustification> Object;
};
// Serves two inspector functions, GetJustification and GetSingleWordJustification, since both
// attributes hold a justification.
const ATE::ArrayParagraphJustificationSuite kArrayParagraphJustificationFunctions = arraySuite<ArrayParagraphJustificationFunctions, ATE::ArrayParagraphJustificationSuite, int32_t>();
SuiteRegistration registerArrayParagraphJustification("ATE ArrayParagraphJustification Suite", 1, &kArrayParagraphJustificationFunctions);

struct ArrayLeadingTypeFunctions {
  static constexpr const char* name = "ATE ArrayLeadingType Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayLeadingTypeRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayLeadingType> Object;
};
const ATE::ArrayLeadingTypeSuite kArrayLeadingTypeFunctions = arraySuite<ArrayLeadingTypeFunctions, ATE::ArrayLeadingTypeSuite, int32_t>();
SuiteRegistration registerArrayLeadingType("ATE ArrayLeadingType Suite", 1, &kArrayLeadingTypeFunctions);

struct ArrayComposerEngineFunctions {
  static constexpr const char* name = "ATE ArrayComposerEngine Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayComposerEngineRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayComposerEngine> Object;
};
const ATE::ArrayComposerEngineSuite kArrayComposerEngineFunctions = arraySuite<ArrayComposerEngineFunctions, ATE::ArrayComposerEngineSuite, int32_t>();
SuiteRegistration registerArrayComposerEngine("ATE ArrayComposerEngine Suite", 1, &kArrayComposerEngineFunctions);

struct ArrayApplicationPaintRefFunctions {
  static constexpr const char* name = "ATE ArrayApplicationPaintRef Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayApplicationPaintRefRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayApplicationPaintRef> Object;
};
// The item type is a ref here, so GetItem includes the part that can withhold an object. The array
// keeps plain colours and builds a paint per read, which means that releasing the array doesn't
// affect paints already handed out.
const ATE::ArrayApplicationPaintRefSuite kArrayApplicationPaintRefFunctions = arraySuite<ArrayApplicationPaintRefFunctions, ATE::ArrayApplicationPaintRefSuite, ATE::ApplicationPaintRef>();
SuiteRegistration registerArrayApplicationPaintRef("ATE ArrayApplicationPaintRef Suite", 1, &kArrayApplicationPaintRefFunctions);

struct ArrayFontRefFunctions {
  static constexpr const char* name = "ATE ArrayFontRef Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayFontRefRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayFontRef> Object;
};
// The array holds font names, which are looked up when an item is read. The size counts names, so
// an item within the size can still be null.
const ATE::ArrayFontRefSuite kArrayFontRefFunctions = arraySuite<ArrayFontRefFunctions, ATE::ArrayFontRefSuite, ATE::FontRef>();
SuiteRegistration registerArrayFontRef("ATE ArrayFontRef Suite", 1, &kArrayFontRefFunctions);

struct ArrayArrayRealFunctions {
  static constexpr const char* name = "ATE ArrayArrayReal Suite";
  static constexpr int version = 1;
  typedef ATE::ArrayArrayRealRef Ref;
  typedef ValueArray<TextEngine::Kind::ArrayArrayReal> Object;
};
// An array whose items are arrays: each distinct dash pattern is one item, handed out as a real
// array. With patterns {4, 2} and {1}, the size is 2 and item 0 has size 2.
const ATE::ArrayArrayRealSuite kArrayArrayRealFunctions = arraySuite<ArrayArrayRealFunctions, ATE::ArrayArrayRealSuite, ATE::ArrayRealRef>();
SuiteRegistration registerArrayArrayReal("ATE ArrayArrayReal Suite", 1, &kArrayArrayRealFunctions);

// Version and name are written out both here and in the registration further down. The two must be
// changed together, as this copy is what the functions report and the other is what the suite is
// registered under.
struct CharInspectorFunctions {
  static constexpr const char* name = "ATE CharInspector Suite";
  static constexpr int version = 103;
  typedef ATE::CharInspectorRef Ref;
  typedef CharInspector Object;
};
struct ParaInspectorFunctions {
  static constexpr const char* name = "ATE ParaInspector Suite";
  static constexpr int version = 102;
  typedef ATE::ParaInspectorRef Ref;
  typedef ParaInspector Object;
};
typedef CharInspectorFunctions CI;
typedef ParaInspectorFunctions PI;

// Function 3: an inspector of no text.
template <class S>
ATEErr newInspector(typename S::Ref* inspector) {
  // Makes an inspector without reading any text. It is a valid object for all the getters, each of
  // which then answers an array of size 0.
  VH_ENTER(S::name, S::version, 3);
  if (!inspector) return kBadParameterErr;
  auto* object = engine().create<typename S::Object>();
  // The description decides which attribute count applies. The sizing can't be left out, because
  // the getters index the lists by attribute without checking whether the list is there.
  object->values.resize(std::is_same_v<S, CI> ? size_t{kCharAttributeCount} : size_t{kParaAttributeCount});
  return give<S>(inspector, object, 3);
}

// A new array of the attribute's values.
template <class S, int Function, int Attribute, TextEngine::Kind K, class Ref>
ATEErr inspect(typename S::Ref ref, Ref* values) {
  // K selects the kind of array to create and must belong to the ref type of the slot, since Ref
  // is deduced from that slot and not checked against K here.
  VH_ENTER(S::name, S::version, Function);
  const typename S::Object* inspector = engine().find<typename S::Object>(ref);
  if (!inspector || !values) return kBadParameterErr;
  auto* array = engine().create<ValueArray<K>>();
  // The list is copied, so the array stays usable after the inspector is released, and each call
  // gives an array of its own.
  array->values = inspector->values[Attribute];
  return give<S>(values, array, Function);
}

// Reals have a form of their own because RealArray stores plain doubles and not attribute values.
// The conversion is therefore done while the array is filled, and "ATE ArrayReal Suite" can read
// it like any dash pattern.
template <class S, int Function, int Attribute>
ATEErr inspectReal(typename S::Ref ref, ATE::ArrayRealRef* values) {
  VH_ENTER(S::name, S::version, Function);
  const typename S::Object* inspector = engine().find<typename S::Object>(ref);
  if (!inspector || !values) return kBadParameterErr;
  auto* array = engine().create<TextEngine::RealArray>();
  // The values are already distinct and in order of first appearance, and both carry over. They
  // are doubles here and become float only when an item is read.
  for (const AttributeValue& v : inspector->values[Attribute]) array->values.push_back(numberOf(v));
  return give<S>(values, array, Function);
}

// The function numbers are this suite's own and can't be taken from the features suite: font size
// is 5 here and 6 there, though the two happen to agree from the caps option (15) to the figure
// style (34).
const ATE::CharInspectorSuite kCharInspectorFunctions = [] {
  ATE::CharInspectorSuite s = objectSuite<CI, ATE::CharInspectorSuite>();
  s.Initialize = newInspector<CI>;
  s.GetFont = inspect<CI, 4, kFont, TextEngine::Kind::ArrayFontRef>;
  s.GetFontSize = inspectReal<CI, 5, kFontSize>;
  s.GetHorizontalScale = inspectReal<CI, 6, kHorizontalScale>;
  s.GetVerticalScale = inspectReal<CI, 7, kVerticalScale>;
  s.GetSyntheticBold = inspect<CI, 8, kSyntheticBold, TextEngine::Kind::ArrayBool>;
  s.GetSyntheticItalic = inspect<CI, 9, kSyntheticItalic, TextEngine::Kind::ArrayBool>;
  s.GetAutoLeading = inspect<CI, 10, kAutoLeading, TextEngine::Kind::ArrayBool>;
  s.GetLeading = inspectReal<CI, 11, kLeading>;
  s.GetTracking = inspect<CI, 12, kTracking, TextEngine::Kind::ArrayInteger>;
  s.GetBaselineShift = inspectReal<CI, 13, kBaselineShift>;
  s.GetCharacterRotation = inspectReal<CI, 14, kCharacterRotation>;
  s.GetFontCapsOption = inspect<CI, 15, kFontCapsOption, TextEngine::Kind::ArrayFontCapsOption>;
  s.GetFontBaselineOption = inspect<CI, 16, kFontBaselineOption, TextEngine::Kind::ArrayFontBaselineOption>;
  s.GetFontOpenTypePositionOption = inspect<CI, 17, kFontOpenTypePositionOption, TextEngine::Kind::ArrayFontOpenTypePositionOption>;
  s.GetStrikethroughPosition = inspect<CI, 18, kStrikethroughPosition, TextEngine::Kind::ArrayStrikethroughPosition>;
  s.GetUnderlinePosition = inspect<CI, 19, kUnderlinePosition, TextEngine::Kind::ArrayUnderlinePosition>;
  s.GetUnderlineOffset = inspectReal<CI, 20, kUnderlineOffset>;
  s.GetLigature = inspect<CI, 21, kLigature, TextEngine::Kind::ArrayBool>;
  s.GetDiscretionaryLigatures = inspect<CI, 22, kDiscretionaryLigatures, TextEngine::Kind::ArrayBool>;
  s.GetContextualLigatures = inspect<CI, 23, kContextualLigatures, TextEngine::Kind::ArrayBool>;
  s.GetAlternateLigatures = inspect<CI, 24, kAlternateLigatures, TextEngine::Kind::ArrayBool>;
  s.GetOldStyle = inspect<CI, 25, kOldStyle, TextEngine::Kind::ArrayBool>;
  s.GetFractions = inspect<CI, 26, kFractions, TextEngine::Kind::ArrayBool>;
  s.GetOrdinals = inspect<CI, 27, kOrdinals, TextEngine::Kind::ArrayBool>;
  s.GetSwash = inspect<CI, 28, kSwash, TextEngine::Kind::ArrayBool>;
  s.GetTitling = inspect<CI, 29, kTitling, TextEngine::Kind::ArrayBool>;
  s.GetConnectionForms = inspect<CI, 30, kConnectionForms, TextEngine::Kind::ArrayBool>;
  s.GetStylisticAlternates = inspect<CI, 31, kStylisticAlternates, TextEngine::Kind::ArrayBool>;
  s.GetOrnaments = inspect<CI, 33, kOrnaments, TextEngine::Kind::ArrayBool>;
  s.GetFigureStyle = inspect<CI, 34, kFigureStyle, TextEngine::Kind::ArrayFigureStyle>;
  // From here the slots are assigned by topic, with fill first and then stroke, so the numbers
  // jump: fill is 60, its visibility 82, its colour 58 and the stroke flag 61.
  s.GetNoBreak = inspect<CI, 57, kNoBreak, TextEngine::Kind::ArrayBool>;
  s.GetFill = inspect<CI, 60, kFill, TextEngine::Kind::ArrayBool>;
  s.GetFillVisible = inspect<CI, 82, kFillVisible, TextEngine::Kind::ArrayBool>;
  s.GetFillColor = inspect<CI, 58, kFillColor, TextEngine::Kind::ArrayApplicationPaintRef>;
  s.GetFillFirst = inspect<CI, 62, kFillFirst, TextEngine::Kind::ArrayBool>;
  s.GetFillOverPrint = inspect<CI, 63, kFillOverPrint, TextEngine::Kind::ArrayBool>;
  s.GetFillBackground = inspect<CI, 85, kFillBackground, TextEngine::Kind::ArrayBool>;
  s.GetFillBackgroundColor = inspect<CI, 84, kFillBackgroundColor, TextEngine::Kind::ArrayApplicationPaintRef>;
  s.GetStroke = inspect<CI, 61, kStroke, TextEngine::Kind::ArrayBool>;
  s.GetStrokeVisible = inspect<CI, 83, kStrokeVisible, TextEngine::Kind::ArrayBool>;
  s.GetStrokeColor = inspect<CI, 59, kStrokeColor, TextEngine::Kind::ArrayApplicationPaintRef>;
  s.GetStrokeOverPrint = inspect<CI, 64, kStrokeOverPrint, TextEngine::Kind::ArrayBool>;
  s.GetLineCap = inspect<CI, 65, kLineCap, TextEngine::Kind::ArrayLineCapType>;
  s.GetLineJoin = inspect<CI, 66, kLineJoin, TextEngine::Kind::ArrayLineJoinType>;
  s.GetLineWidth = inspectReal<CI, 67, kLineWidth>;
  s.GetMiterLimit = inspectReal<CI, 68, kMiterLimit>;
  s.GetLineDashOffset = inspectReal<CI, 69, kLineDashOffset>;
  // The attribute's value is a list of lengths, so the distinct values form an array of arrays.
  // inspectReal would not do, as it turns each value into a single number.
  s.GetLineDashArray = inspect<CI, 70, kLineDashArray, TextEngine::Kind::ArrayArrayReal>;
  return withUnbuiltSlots(s, &notBuilt);
}();

// Up to the every-line composer the numbers are one below the getters of the features suite:
// justification is 4 here and 5 there. The composer engine breaks the pattern with 46 against 131.
const ATE::ParaInspectorSuite kParaInspectorFunctions = [] {
  ATE::ParaInspectorSuite s = objectSuite<PI, ATE::ParaInspectorSuite>();
  s.Initialize = newInspector<PI>;
  s.GetJustification = inspect<PI, 4, kJustification, TextEngine::Kind::ArrayParagraphJustification>;
  s.GetFirstLineIndent = inspectReal<PI, 5, kFirstLineIndent>;
  s.GetStartIndent = inspectReal<PI, 6, kStartIndent>;
  s.GetEndIndent = inspectReal<PI, 7, kEndIndent>;
  s.GetSpaceBefore = inspectReal<PI, 8, kSpaceBefore>;
  s.GetSpaceAfter = inspectReal<PI, 9, kSpaceAfter>;
  s.GetAutoHyphenate = inspect<PI, 10, kAutoHyphenate, TextEngine::Kind::ArrayBool>;
  s.GetHyphenatedWordSize = inspect<PI, 11, kHyphenatedWordSize, TextEngine::Kind::ArrayInteger>;
  s.GetPreHyphenSize = inspect<PI, 12, kPreHyphenSize, TextEngine::Kind::ArrayInteger>;
  s.GetPostHyphenSize = inspect<PI, 13, kPostHyphenSize, TextEngine::Kind::ArrayInteger>;
  s.GetConsecutiveHyphenLimit = inspect<PI, 14, kConsecutiveHyphenLimit, TextEngine::Kind::ArrayInteger>;
  s.GetHyphenationZone = inspectReal<PI, 15, kHyphenationZone>;
  s.GetHyphenateCapitalized = inspect<PI, 16, kHyphenateCapitalized, TextEngine::Kind::ArrayBool>;
  s.GetHyphenationPreference = inspectReal<PI, 17, kHyphenationPreference>;
  s.GetDesiredWordSpacing = inspectReal<PI, 18, kDesiredWordSpacing>;
  // As in the features suite, the numbers run desired, maximum, minimum (18, 19, 20), although the
  // minimum is assigned first.
  s.GetMinWordSpacing = inspectReal<PI, 20, kMinWordSpacing>;
  s.GetMaxWordSpacing = inspectReal<PI, 19, kMaxWordSpacing>;
  s.GetDesiredLetterSpacing = inspectReal<PI, 21, kDesiredLetterSpacing>;
  s.GetMinLetterSpacing = inspectReal<PI, 23, kMinLetterSpacing>;
  s.GetMaxLetterSpacing = inspectReal<PI, 22, kMaxLetterSpacing>;
  s.GetDesiredGlyphScaling = inspectReal<PI, 24, kDesiredGlyphScaling>;
  s.GetMinGlyphScaling = inspectReal<PI, 26, kMinGlyphScaling>;
  s.GetMaxGlyphScaling = inspectReal<PI, 25, kMaxGlyphScaling>;
  // Uses the same array kind as GetJustification above, because the attribute is a justification
  // too and not a plain integer.
  s.GetSingleWordJustification = inspect<PI, 27, kSingleWordJustification, TextEngine::Kind::ArrayParagraphJustification>;
  s.GetAutoLeadingPercentage = inspectReal<PI, 28, kAutoLeadingPercentage>;
  s.GetLeadingType = inspect<PI, 29, kLeadingType, TextEngine::Kind::ArrayLeadingType>;
  s.GetDefaultTabWidth = inspectReal<PI, 31, kDefaultTabWidth>;
  s.GetEveryLineComposer = inspect<PI, 42, kEveryLineComposer, TextEngine::Kind::ArrayBool>;
  s.GetComposerEngine = inspect<PI, 46, kComposerEngine, TextEngine::Kind::ArrayComposerEngine>;
  return withUnbuiltSlots(s, &notBuilt);
}();

// Registered after both inspector tables have been filled. Name and version repeat the literals of
// the matching description and have to stay equal to them.
SuiteRegistration registerCharInspector("ATE CharInspector Suite", 103, &kCharInspectorFunctions);
SuiteRegistration registerParaInspector("ATE ParaInspector Suite", 102, &kParaInspectorFunctions);

// --- "AIATE Paint Suite" ---------------------------------------------------------------

struct PaintSuiteInfo {
  // Only name and version are given, which is all that VH_ENTER and `give` take from a description
  // here. The suite hands out objects of two types, so there is no single Ref or Object to name.
  static constexpr const char* name = kAIATEPaintSuite;
  static constexpr int version = kAIATEPaintSuiteVersion;
};
constexpr const char* kPaintSuite = PaintSuiteInfo::name;
constexpr int kPaintVersion = PaintSuiteInfo::version;

// A text colour as a colour record.
AIColor recordOf(const TextColour& colour) {
  // The record starts zeroed, so components that the colour's model doesn't use are 0 and not
  // leftovers. For no colour, the kind alone is the answer.
  AIColor record{};
  const double* v = colour.values;
  switch (colour.model) {
    case TextColour::Model::None: record.kind = kAINoneColorKind; break;
    case TextColour::Model::Gray:
      record.kind = kAIGrayColorKind;
      // Components are copied unscaled, with the same direction and range as in the text colour. A
      // colour that colourOf accepts therefore comes back from here with equal components.
      record.c.gray.level = v[0];
      break;
    case TextColour::Model::RGB:
      record.kind = kAIThreeColorKind;
      record.c.rgb = {v[0], v[1], v[2]};
      break;
    case TextColour::Model::CMYK:
      record.kind = kAIFourColorKind;
      record.c.cmyk = {v[0], v[1], v[2], v[3]};
      break;
  }
  return record;
}

// A colour record as a text colour: none, gray, RGB or CMYK, each value
// within 0 .. 1; nothing for another kind.
std::optional<TextColour> colourOf(const AIColor& record) {
  TextColour colour;
  // Fills the outer `colour` and tells whether all values were in range. It stops at the first bad
  // one, which leaves `colour` partly filled; that does no harm because the result is then thrown
  // away below.
  auto set = [&colour](TextColour::Model model, std::initializer_list<double> values) {
    colour.model = model;
    size_t i = 0;
    for (double v : values) {
      // Written as the negation of "in range" so that NaN is refused too. The test v < 0 || v > 1
      // would be false for NaN and let it through.
      if (!(v >= 0 && v <= 1)) return false;
      colour.values[i++] = v;
    }
    return true;
  };
  bool ok = false;
  switch (record.kind) {
    // With an empty list there is nothing to check, so no colour is accepted without looking at
    // the record's components.
    case kAINoneColorKind: ok = set(TextColour::Model::None, {}); break;
    case kAIGrayColorKind: ok = set(TextColour::Model::Gray, {record.c.gray.level}); break;
    case kAIThreeColorKind:
      ok = set(TextColour::Model::RGB, {record.c.rgb.red, record.c.rgb.green, record.c.rgb.blue});
      break;
    case kAIFourColorKind:
      ok = set(TextColour::Model::CMYK,
               {record.c.cmyk.cyan, record.c.cmyk.magenta, record.c.cmyk.yellow, record.c.cmyk.black});
      break;
    // Kinds other than the four above leave `ok` false and give no text colour, which
    // paintOfColour answers as a bad parameter.
    default: break;
  }
  return ok ? std::optional<TextColour>(colour) : std::nullopt;
}

// Answers the host's AIErr codes, so a bad argument is kSPBadParameterError here and not the
// kBadParameterErr of the text engine's suites.
AIErr paintColour(ATE::ApplicationPaintRef ref, AIColor* color) {
  VH_ENTER(kPaintSuite, kPaintVersion, 0);
  const TextEngine::Paint* paint = engine().find<TextEngine::Paint>(ref);
  if (!paint || !color) return kSPBadParameterError;
  *color = recordOf(paint->colour);
  return kNoErr;
}

AIErr paintOfColour(const AIColor* color, ATE::ApplicationPaintRef* ref) {
  VH_ENTER(kPaintSuite, kPaintVersion, 4);
  // A null record and a record that can't be converted both end as an empty optional, so one test
  // below covers them. The paint is created only after that test, and a failing call makes no
  // object.
  const std::optional<TextColour> colour = color ? colourOf(*color) : std::nullopt;
  if (!colour || !ref) return kSPBadParameterError;
  auto* paint = engine().create<TextEngine::Paint>();
  paint->colour = *colour;
  return give<PaintSuiteInfo>(ref, paint, 4);
}

AIErr arrayOfDash(const AIATEDash* dash, ATE::ArrayRealRef* ref) {
  VH_ENTER(kPaintSuite, kPaintVersion, 7);
  // The length is checked before it is used to form the end of the copied range, so values outside
  // 0 .. 6 don't reach the pointer arithmetic. The upper limit is the same as in setDash, which
  // means an array made here can be stored as a dash pattern.
  if (!dash || !ref || dash->length < 0 || dash->length > 6) return kSPBadParameterError;
  auto* array = engine().create<TextEngine::RealArray>();
  // Copies the first `length` entries. A length of 0 gives an array of size 0, which setDash
  // accepts as well.
  array->values.assign(dash->values, dash->values + dash->length);
  return give<PaintSuiteInfo>(ref, array, 7);
}

// The functions pass 0, 4 and 7 to VH_ENTER as their numbers in this suite. The numbers are
// written in the function bodies here and not as template arguments, so they must be changed there
// if a slot moves.
const AIATEPaintSuite kAIATEPaintFunctions = [] {
  AIATEPaintSuite s{};
  s.GetAIColor = paintColour;
  s.GetATEApplicationPaint = paintOfColour;
  s.GetATERealArray = arrayOfDash;
  return withUnbuiltSlots(s, &notBuilt);
}();

// These registrations stand at the end because the tables they point to are filled during static
// initialisation, in the order of this file. Name and version come from the same constants as in
// the descriptions, so the two can't drift apart.
SuiteRegistration registerCharFeatures(kCharFeaturesSuite, kCharFeaturesSuiteVersion, &kCharFeaturesFunctions);
SuiteRegistration registerParaFeatures(kParaFeaturesSuite, kParaFeaturesSuiteVersion, &kParaFeaturesFunctions);
SuiteRegistration registerPaint(kApplicationPaintSuite, kApplicationPaintSuiteVersion, &kPaintFunctions);
SuiteRegistration registerArrayReal(kArrayRealSuite, kArrayRealSuiteVersion, &kArrayRealFunctions);
SuiteRegistration registerFont(kFontSuite, kFontSuiteVersion, &kFontFunctions);
SuiteRegistration registerAIATEPaint(kAIATEPaintSuite, kAIATEPaintSuiteVersion, &kAIATEPaintFunctions);

}  // namespace
}  // namespace ate
}  // namespace vhost
