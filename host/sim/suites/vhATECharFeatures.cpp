// Character attributes in the text engine: "ATE CharFeatures Suite" over the
// attribute table (vhTextAttributes.h), the paints, real arrays and fonts
// that its attributes take, "AIATE Paint Suite" between them and the host's
// colour records and dash patterns, and the unique and local character
// attributes of stretches that the range suites hand out and apply.

#include <AIATEPaint.h>
#include <ATESuites.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "vhATESupport.h"
#include "vhApplication.h"
#include "vhUnbuilt.h"

namespace vhost {
namespace ate {

// --- Unique and local attributes of stretches -------------------------------------------

Features uniqueCharFeatures(const std::vector<const StoryRange*>& ranges, bool local) {
  // The first character seeds the common set, and each later one can only remove entries from it.
  // The optional tells "no character seen yet" from a set that has already lost all its entries.
  // Three characters of sizes 12, 12 and 14 in one font keep the font and lose the size.
  std::optional<Features> common;
  for (const StoryRange* range : ranges) {
    const Story& story = *range->story();
    // The end is clamped to the story first and the start then to 0 .. end, since std::clamp needs
    // a low bound that is not above the high one. In a story of 5 characters the range 3 .. 9
    // covers 3 and 4, and 7 .. 9 covers nothing.
    const int32_t end = std::clamp(range->end, 0, story.size());
    for (int32_t i = std::clamp(range->start, 0, end); i < end; ++i) {
      Features here;
      if (local) {
        // A character without local attributes leaves this set empty, which removes all entries
        // from the common set.
        if (const auto& features = story.charAttributes(i).local) here = *features;
      } else {
        // Here each attribute gets a value from the story, so the result lacks only the attributes
        // whose values differ.
        for (int a = 0; a < kCharAttributeCount; ++a) here.values[a] = story.charValue(i, a);
      }
      if (!common) {
        common = std::move(here);
        continue;
      }
      for (auto it = common->values.begin(); it != common->values.end();) {
        const AttributeValue* other = here.find(it->first);
        // An entry stays only if this character has it with an equal value. The iterator continues
        // from what erase returns, because the erased one can no longer be advanced.
        it = other && *other == it->second ? std::next(it) : common->values.erase(it);
      }
    }
  }
  // Ranges that cover no character give an empty set, the same answer as when the characters have
  // nothing in common.
  return common ? *common : Features{};
}

// Writes the features into the local attributes of each character in the ranges. With replace the
// character's earlier local attributes are dropped, otherwise they stay unless the features name
// them. Given local size 12 and tracking 20, applying size 14 leaves 14 and 20, or with replace
// only 14.
void applyCharFeatures(const std::vector<const StoryRange*>& ranges, const Features& features, bool replace) {
  for (const StoryRange* range : ranges) {
    Story& story = *range->story();
    const int32_t end = std::clamp(range->end, 0, story.size());
    for (int32_t i = std::clamp(range->start, 0, end); i < end; ++i) {
      CharAttributes ch = story.charAttributes(i);
      // Each character gets a new set. Its present one is held by a shared pointer, so a change in
      // place could also reach other holders of that set.
      auto local = std::make_shared<Features>(replace || !ch.local ? Features{} : *ch.local);
      for (const auto& [attribute, value] : features.values) local->values[attribute] = value;
      // An empty set is stored as null, so having no local attributes takes one form. Replacing
      // with empty features therefore clears them.
      ch.local = local->empty() ? nullptr : std::move(local);
      // The attributes were copied out of the story, so the change takes effect only when they are
      // written back.
      story.setCharAttributes(i, ch);
    }
  }
}

// Takes the features by value and moves them in, so the new object shares nothing with the
// caller's set.
TextEngine::CharFeatures* newCharFeatures(Features features) {
  auto* set = engine().create<TextEngine::CharFeatures>();
  set->features = std::move(features);
  return set;
}

namespace {

// Describes a suite at compile time: its name and version, the reference type callers hold and the
// engine object behind it. The shared templates addRef, release, isNull and give take such a
// struct as their argument.
struct CharFeaturesFunctions {
  static constexpr const char* name = kCharFeaturesSuite;
  static constexpr int version = kCharFeaturesSuiteVersion;
  typedef ATE::CharFeaturesRef Ref;
  typedef TextEngine::CharFeatures Object;
};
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

// --- "ATE CharFeatures Suite" -----------------------------------------------------------

typedef CharFeaturesFunctions CF;

// The reference is looked up in the engine and not simply cast, so callers must test the result
// for null.
TextEngine::CharFeatures* setOf(ATE::CharFeaturesRef ref) { return engine().find<TextEngine::CharFeatures>(ref); }

ATEErr newSet(ATE::CharFeaturesRef* features) {
  VH_ENTER(CF::name, CF::version, 3);
  if (!features) return kBadParameterErr;
  // The last argument repeats the function number passed to VH_ENTER above; keep the two equal.
  return give<CF>(features, newCharFeatures({}), 3);
}

ATEErr cloneSet(ATE::CharFeaturesRef ref, ATE::CharFeaturesRef* clone) {
  VH_ENTER(CF::name, CF::version, 4);
  const TextEngine::CharFeatures* set = setOf(ref);
  if (!set || !clone) return kBadParameterErr;
  // The clone gets its own copy of the features, so later changes to one set do not show in the
  // other.
  return give<CF>(clone, newCharFeatures(set->features), 4);
}

// The attribute's value in the set, or null; a set that is not live answers
// an error through `error`.
const AttributeValue* valueIn(ATE::CharFeaturesRef ref, int attribute, ATEErr& error) {
  const TextEngine::CharFeatures* set = setOf(ref);
  // A null result alone does not tell an unassigned attribute from a dead set, so callers have to
  // test the error first.
  error = set ? kNoError : kBadParameterErr;
  return set ? set->features.find(attribute) : nullptr;
}

// Plain attributes (bool, integers, enumerations, languages and reals): the
// value is written also when it is not assigned (the attribute's default).
template <int Function, int Attribute, class T, class Host>
ATEErr getNumber(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, T* value, Host (*fromValue)(const AttributeValue&)) {
  // Function and Attribute are template arguments because a suite slot is a plain function
  // pointer: each instantiation has to carry its own function number and attribute index. Host is
  // here just the type that fromValue returns, not the Host class.
  VH_ENTER(CF::name, CF::version, Function);
  ATEErr error = kNoError;
  const AttributeValue* assigned = valueIn(ref, Attribute, error);
  if (error || !isAssigned || !value) return kBadParameterErr;
  *isAssigned = assigned ? 1 : 0;
  *value = static_cast<T>(fromValue(assigned ? *assigned : charAttributes()[Attribute].defaultValue));
  return kNoError;
}

template <int Function, int Attribute>
ATEErr getBool(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATEBool8* value) {
  // The plus sign turns the lambda into a function pointer. Without it the compiler could not
  // deduce the Host argument of getNumber.
  return getNumber<Function, Attribute>(ref, isAssigned, value, +[](const AttributeValue& v) { return flagOf(v) ? 1 : 0; });
}
template <int Function, int Attribute, class T>
ATEErr getPlain(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, T* value) {
  // T is deduced from the type of the table slot that the function is assigned to, so one template
  // serves both integers and enumerations.
  return getNumber<Function, Attribute>(ref, isAssigned, value, +[](const AttributeValue& v) { return numberOf(v); });
}
template <int Function, int Attribute>
ATEErr getReal(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, float* value) {
  return getPlain<Function, Attribute, float>(ref, isAssigned, value);
}

// Stores a value in the set.
template <int Function, int Attribute>
ATEErr assign(ATE::CharFeaturesRef ref, std::optional<AttributeValue> value) {
  // The setters check and convert their value before they come here, and pass nothing when they
  // refuse it. The call is thus entered once, and both a dead set and a refused value are reported
  // in one place.
  VH_ENTER(CF::name, CF::version, Function);
  TextEngine::CharFeatures* set = setOf(ref);
  if (!set || !value) return kBadParameterErr;
  // Overwrites an earlier value or adds the attribute. A refused value has returned above and
  // leaves the earlier one in place.
  set->features.values[Attribute] = std::move(*value);
  return kNoError;
}

// A number the attribute takes (within its bounds), or nothing.
template <int A>
bool within(double value) {
  const Attribute& attribute = charAttributes()[A];
  // Both bounds are included. NaN fails the comparisons and is refused.
  return value >= attribute.min && value <= attribute.max;
}

template <int Function, int Attribute>
ATEErr setBool(ATE::CharFeaturesRef ref, ATEBool8 value) {
  // Any byte but 0 is stored as true, so there is no range to check.
  return assign<Function, Attribute>(ref, AttributeValue(value != 0));
}
template <int Function, int Attribute>
ATEErr setPlain(ATE::CharFeaturesRef ref, int32_t value) {
  // A number outside the bounds is refused with an error, not moved to the nearest bound.
  return assign<Function, Attribute>(ref, within<Attribute>(value) ? std::optional<AttributeValue>(value) : std::nullopt);
}
template <int Function, int Attribute>
ATEErr setReal(ATE::CharFeaturesRef ref, float value) {
  // Widening is exact, so the check and the set see the same number. A float 0.1 is stored as
  // about 0.1000000015 and does not equal the double 0.1.
  const double stored = value;
  return assign<Function, Attribute>(ref, within<Attribute>(stored) ? std::optional<AttributeValue>(stored) : std::nullopt);
}

template <int Function, int Attribute>
ATEErr clearAttribute(ATE::CharFeaturesRef ref) {
  VH_ENTER(CF::name, CF::version, Function);
  TextEngine::CharFeatures* set = setOf(ref);
  if (!set) return kBadParameterErr;
  // Clearing an attribute that is not assigned changes nothing and is no error. Afterwards the
  // getter reports it as unassigned, and a plain attribute then reads as its default.
  set->features.values.erase(Attribute);
  return kNoError;
}

// Object attributes (font, colours, dash pattern): a new object when the
// attribute is assigned, null otherwise.
template <int Function, int Attribute, class Ref, class Make>
ATEErr getObject(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, Ref* value, Make&& make) {
  VH_ENTER(CF::name, CF::version, Function);
  ATEErr error = kNoError;
  const AttributeValue* assigned = valueIn(ref, Attribute, error);
  if (error || !isAssigned || !value) return kBadParameterErr;
  *isAssigned = assigned ? 1 : 0;
  *value = nullptr;
  // The object is made only after the arguments have passed and only for an assigned attribute, so
  // a failed call creates none.
  TextEngine::Object* object = assigned ? make(*assigned) : nullptr;
  // If make finds no object for the value, the call still succeeds, with isAssigned at 1 and a
  // null reference. Callers have to test the reference too.
  return object ? give<CF>(value, object, Function) : kNoError;
}

template <int Function, int Attribute>
ATEErr getFont(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATE::FontRef* value) {
  return getObject<Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const std::string* name = std::get_if<std::string>(&v);
    // The set stores the font's name, so the font is looked up on each read. A name the
    // application does not know gives a null reference.
    const AIFontKey font = name ? Application::instance().fontNamed(*name) : nullptr;
    return font ? engine().fontOf(font) : nullptr;
  });
}

template <int Function, int Attribute>
ATEErr setFont(ATE::CharFeaturesRef ref, ATE::FontRef value) {
  const TextEngine::Font* font = engine().find<TextEngine::Font>(value);
  std::optional<AttributeValue> name;
  // The font key is checked with the application before it is followed for its name. If the check
  // fails, the name stays empty and assign reports a bad parameter.
  if (font && Application::instance().isFont(font->font)) name = font->font->name;
  return assign<Function, Attribute>(ref, name);
}

template <int Function, int Attribute>
ATEErr getColour(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATE::ApplicationPaintRef* value) {
  return getObject<Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const TextColour* colour = std::get_if<TextColour>(&v);
    if (!colour) return nullptr;
    // Each read makes a new paint with a copy of the colour, so a paint already handed out does
    // not follow later changes of the set.
    auto* paint = engine().create<TextEngine::Paint>();
    paint->colour = *colour;
    return paint;
  });
}

template <int Function, int Attribute>
ATEErr setColour(ATE::CharFeaturesRef ref, ATE::ApplicationPaintRef value) {
  const TextEngine::Paint* paint = engine().find<TextEngine::Paint>(value);
  // The colour is copied out of the paint, so the set does not need the paint afterwards. A null
  // paint is no way to unset the colour; that takes clearAttribute.
  return assign<Function, Attribute>(ref, paint ? std::optional<AttributeValue>(paint->colour) : std::nullopt);
}

template <int Function, int Attribute>
ATEErr getDash(ATE::CharFeaturesRef ref, ATEBool8* isAssigned, ATE::ArrayRealRef* value) {
  return getObject<Function, Attribute>(ref, isAssigned, value, [](const AttributeValue& v) -> TextEngine::Object* {
    const auto* lengths = std::get_if<std::vector<double>>(&v);
    // An empty pattern is still a value: it gives an array of size 0, while an unassigned pattern
    // gives a null reference.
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
  // A longer pattern is refused, not cut: with 7 lengths the optional stays empty, assign returns
  // an error and the earlier pattern remains.
  if (array && array->values.size() <= 6) lengths = array->values;
  return assign<Function, Attribute>(ref, lengths);
}

// The first template argument is the function's number for VH_ENTER, the second the attribute,
// which must be the same in a get, set and clear group. From 5 to 71 a setter's number is its
// getter's plus 78. The clear number is the getter's plus 156 up to 40 and plus 153 from 58 on, as
// in 5, 83, 161 and 58, 136, 211.
const ATE::CharFeaturesSuite kCharFeaturesFunctions = [] {
  ATE::CharFeaturesSuite s{};
  s.AddRef = addRef<CF>;
  s.Release = release<CF>;
  s.IsNull = isNull<CF>;
  s.Initialize = newSet;
  s.Clone = cloneSet;
  s.GetFont = getFont<5, kFont>;
  s.SetFont = setFont<83, kFont>;
  s.ClearFont = clearAttribute<161, kFont>;
  s.GetFontSize = getReal<6, kFontSize>;
  s.SetFontSize = setReal<84, kFontSize>;
  s.ClearFontSize = clearAttribute<162, kFontSize>;
  s.GetHorizontalScale = getReal<7, kHorizontalScale>;
  s.SetHorizontalScale = setReal<85, kHorizontalScale>;
  s.ClearHorizontalScale = clearAttribute<163, kHorizontalScale>;
  s.GetVerticalScale = getReal<8, kVerticalScale>;
  s.SetVerticalScale = setReal<86, kVerticalScale>;
  s.ClearVerticalScale = clearAttribute<164, kVerticalScale>;
  s.GetAutoLeading = getBool<9, kAutoLeading>;
  s.SetAutoLeading = setBool<87, kAutoLeading>;
  s.ClearAutoLeading = clearAttribute<165, kAutoLeading>;
  s.GetLeading = getReal<10, kLeading>;
  s.SetLeading = setReal<88, kLeading>;
  s.ClearLeading = clearAttribute<166, kLeading>;
  s.GetTracking = getPlain<11, kTracking>;
  s.SetTracking = setPlain<89, kTracking>;
  s.ClearTracking = clearAttribute<167, kTracking>;
  s.GetBaselineShift = getReal<12, kBaselineShift>;
  s.SetBaselineShift = setReal<90, kBaselineShift>;
  s.ClearBaselineShift = clearAttribute<168, kBaselineShift>;
  s.GetCharacterRotation = getReal<13, kCharacterRotation>;
  s.SetCharacterRotation = setReal<91, kCharacterRotation>;
  s.ClearCharacterRotation = clearAttribute<169, kCharacterRotation>;
  s.GetAutoKernType = getPlain<14, kAutoKernType>;
  s.SetAutoKernType = setPlain<92, kAutoKernType>;
  s.ClearAutoKernType = clearAttribute<170, kAutoKernType>;
  s.GetFontCapsOption = getPlain<15, kFontCapsOption>;
  s.SetFontCapsOption = setPlain<93, kFontCapsOption>;
  s.ClearFontCapsOption = clearAttribute<171, kFontCapsOption>;
  s.GetFontBaselineOption = getPlain<16, kFontBaselineOption>;
  s.SetFontBaselineOption = setPlain<94, kFontBaselineOption>;
  s.ClearFontBaselineOption = clearAttribute<172, kFontBaselineOption>;
  s.GetFontOpenTypePositionOption = getPlain<17, kFontOpenTypePositionOption>;
  s.SetFontOpenTypePositionOption = setPlain<95, kFontOpenTypePositionOption>;
  s.ClearFontOpenTypePositionOption = clearAttribute<173, kFontOpenTypePositionOption>;
  s.GetStrikethroughPosition = getPlain<18, kStrikethroughPosition>;
  s.SetStrikethroughPosition = setPlain<96, kStrikethroughPosition>;
  s.ClearStrikethroughPosition = clearAttribute<174, kStrikethroughPosition>;
  s.GetUnderlinePosition = getPlain<19, kUnderlinePosition>;
  s.SetUnderlinePosition = setPlain<97, kUnderlinePosition>;
  s.ClearUnderlinePosition = clearAttribute<175, kUnderlinePosition>;
  s.GetUnderlineOffset = getReal<20, kUnderlineOffset>;
  s.SetUnderlineOffset = setReal<98, kUnderlineOffset>;
  s.ClearUnderlineOffset = clearAttribute<176, kUnderlineOffset>;
  s.GetLigature = getBool<21, kLigature>;
  s.SetLigature = setBool<99, kLigature>;
  s.ClearLigature = clearAttribute<177, kLigature>;
  s.GetDiscretionaryLigatures = getBool<22, kDiscretionaryLigatures>;
  s.SetDiscretionaryLigatures = setBool<100, kDiscretionaryLigatures>;
  s.ClearDiscretionaryLigatures = clearAttribute<178, kDiscretionaryLigatures>;
  s.GetContextualLigatures = getBool<23, kContextualLigatures>;
  s.SetContextualLigatures = setBool<101, kContextualLigatures>;
  s.ClearContextualLigatures = clearAttribute<179, kContextualLigatures>;
  s.GetAlternateLigatures = getBool<24, kAlternateLigatures>;
  s.SetAlternateLigatures = setBool<102, kAlternateLigatures>;
  s.ClearAlternateLigatures = clearAttribute<180, kAlternateLigatures>;
  s.GetOldStyle = getBool<25, kOldStyle>;
  s.SetOldStyle = setBool<103, kOldStyle>;
  s.ClearOldStyle = clearAttribute<181, kOldStyle>;
  s.GetFractions = getBool<26, kFractions>;
  s.SetFractions = setBool<104, kFractions>;
  s.ClearFractions = clearAttribute<182, kFractions>;
  s.GetOrdinals = getBool<27, kOrdinals>;
  s.SetOrdinals = setBool<105, kOrdinals>;
  s.ClearOrdinals = clearAttribute<183, kOrdinals>;
  s.GetSwash = getBool<28, kSwash>;
  s.SetSwash = setBool<106, kSwash>;
  s.ClearSwash = clearAttribute<184, kSwash>;
  s.GetTitling = getBool<29, kTitling>;
  s.SetTitling = setBool<107, kTitling>;
  s.ClearTitling = clearAttribute<185, kTitling>;
  s.GetConnectionForms = getBool<30, kConnectionForms>;
  s.SetConnectionForms = setBool<108, kConnectionForms>;
  s.ClearConnectionForms = clearAttribute<186, kConnectionForms>;
  s.GetStylisticAlternates = getBool<31, kStylisticAlternates>;
  s.SetStylisticAlternates = setBool<109, kStylisticAlternates>;
  s.ClearStylisticAlternates = clearAttribute<187, kStylisticAlternates>;
  // The numbers skip from 31 to 33 here, so they cannot be found by counting the lines of this
  // list.
  s.GetOrnaments = getBool<33, kOrnaments>;
  s.SetOrnaments = setBool<111, kOrnaments>;
  s.ClearOrnaments = clearAttribute<189, kOrnaments>;
  s.GetFigureStyle = getPlain<34, kFigureStyle>;
  s.SetFigureStyle = setPlain<112, kFigureStyle>;
  s.ClearFigureStyle = clearAttribute<190, kFigureStyle>;
  s.GetNoBreak = getBool<58, kNoBreak>;
  s.SetNoBreak = setBool<136, kNoBreak>;
  s.ClearNoBreak = clearAttribute<211, kNoBreak>;
  s.GetFillColor = getColour<59, kFillColor>;
  s.SetFillColor = setColour<137, kFillColor>;
  s.ClearFillColor = clearAttribute<212, kFillColor>;
  s.GetFill = getBool<61, kFill>;
  s.SetFill = setBool<139, kFill>;
  s.ClearFill = clearAttribute<214, kFill>;
  // The groups numbered from 241 on follow another pattern: the setter is the getter plus 2 and
  // the clear function plus 4, as in 241, 243, 245.
  s.GetFillVisible = getBool<241, kFillVisible>;
  s.SetFillVisible = setBool<243, kFillVisible>;
  s.ClearFillVisible = clearAttribute<245, kFillVisible>;
  s.GetStrokeColor = getColour<60, kStrokeColor>;
  s.SetStrokeColor = setColour<138, kStrokeColor>;
  s.ClearStrokeColor = clearAttribute<213, kStrokeColor>;
  s.GetStroke = getBool<62, kStroke>;
  s.SetStroke = setBool<140, kStroke>;
  s.ClearStroke = clearAttribute<215, kStroke>;
  s.GetStrokeVisible = getBool<242, kStrokeVisible>;
  s.SetStrokeVisible = setBool<244, kStrokeVisible>;
  s.ClearStrokeVisible = clearAttribute<246, kStrokeVisible>;
  s.GetFillFirst = getBool<63, kFillFirst>;
  s.SetFillFirst = setBool<141, kFillFirst>;
  s.ClearFillFirst = clearAttribute<216, kFillFirst>;
  s.GetFillOverPrint = getBool<64, kFillOverPrint>;
  s.SetFillOverPrint = setBool<142, kFillOverPrint>;
  s.ClearFillOverPrint = clearAttribute<217, kFillOverPrint>;
  s.GetStrokeOverPrint = getBool<65, kStrokeOverPrint>;
  s.SetStrokeOverPrint = setBool<143, kStrokeOverPrint>;
  s.ClearStrokeOverPrint = clearAttribute<218, kStrokeOverPrint>;
  s.GetFillBackgroundColor = getColour<247, kFillBackgroundColor>;
  s.SetFillBackgroundColor = setColour<249, kFillBackgroundColor>;
  s.ClearFillBackgroundColor = clearAttribute<251, kFillBackgroundColor>;
  s.GetFillBackground = getBool<248, kFillBackground>;
  s.SetFillBackground = setBool<250, kFillBackground>;
  s.ClearFillBackground = clearAttribute<252, kFillBackground>;
  s.GetLineCap = getPlain<66, kLineCap>;
  s.SetLineCap = setPlain<144, kLineCap>;
  s.ClearLineCap = clearAttribute<219, kLineCap>;
  s.GetLineJoin = getPlain<67, kLineJoin>;
  s.SetLineJoin = setPlain<145, kLineJoin>;
  s.ClearLineJoin = clearAttribute<220, kLineJoin>;
  s.GetLineWidth = getReal<68, kLineWidth>;
  s.SetLineWidth = setReal<146, kLineWidth>;
  s.ClearLineWidth = clearAttribute<221, kLineWidth>;
  s.GetMiterLimit = getReal<69, kMiterLimit>;
  s.SetMiterLimit = setReal<147, kMiterLimit>;
  s.ClearMiterLimit = clearAttribute<222, kMiterLimit>;
  s.GetLineDashOffset = getReal<70, kLineDashOffset>;
  s.SetLineDashOffset = setReal<148, kLineDashOffset>;
  s.ClearLineDashOffset = clearAttribute<223, kLineDashOffset>;
  s.GetLineDashArray = getDash<71, kLineDashArray>;
  s.SetLineDashArray = setDash<149, kLineDashArray>;
  s.ClearLineDashArray = clearAttribute<224, kLineDashArray>;
  s.GetLanguage = getPlain<40, kLanguage>;
  s.SetLanguage = setPlain<118, kLanguage>;
  s.ClearLanguage = clearAttribute<196, kLanguage>;
  // Takes the table as filled so far, so each assignment has to come before this call.
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Paints, real arrays and fonts ---------------------------------------------------------

ATEErr arraySize(ATE::ArrayRealRef ref, int32_t* size) {
  VH_ENTER(ArrayRealFunctions::name, ArrayRealFunctions::version, 3);
  const TextEngine::RealArray* array = engine().find<TextEngine::RealArray>(ref);
  if (!array || !size) return kBadParameterErr;
  *size = static_cast<int32_t>(array->values.size());
  return kNoError;
}

ATEErr arrayItem(ATE::ArrayRealRef ref, int32_t index, float* item) {
  VH_ENTER(ArrayRealFunctions::name, ArrayRealFunctions::version, 6);
  const TextEngine::RealArray* array = engine().find<TextEngine::RealArray>(ref);
  // Valid indexes run from 0 to the size less one: with 3 values, 2 passes and 3 fails, and an
  // empty array refuses each index. The sign is tested before the cast, which would turn a
  // negative index into a huge one.
  if (!array || !item || index < 0 || static_cast<size_t>(index) >= array->values.size()) return kBadParameterErr;
  *item = static_cast<float>(array->values[static_cast<size_t>(index)]);
  return kNoError;
}

template <class S, class Table>
Table objectSuite() {
  // Fills the three reference functions that the paint, font and array tables share. Table has to
  // be named by the caller, since no parameter lets the compiler deduce it.
  Table s{};
  s.AddRef = addRef<S>;
  s.Release = release<S>;
  s.IsNull = isNull<S>;
  return s;
}

// Only the reference functions are filled in here. A paint's colour is read and set through the
// paint suite further down.
const ATE::ApplicationPaintSuite kPaintFunctions =
    withUnbuiltSlots(objectSuite<PaintFunctions, ATE::ApplicationPaintSuite>(), &notBuilt);
const ATE::FontSuite kFontFunctions = withUnbuiltSlots(objectSuite<FontFunctions, ATE::FontSuite>(), &notBuilt);
const ATE::ArrayRealSuite kArrayRealFunctions = [] {
  ATE::ArrayRealSuite s = objectSuite<ArrayRealFunctions, ATE::ArrayRealSuite>();
  s.GetSize = arraySize;
  s.GetItem = arrayItem;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- "AIATE Paint Suite" ---------------------------------------------------------------

struct PaintSuiteInfo {
  // Has no Ref or Object type because it serves only to name the suite to give. The paints and
  // arrays that this suite hands out have their reference functions in their own suites.
  static constexpr const char* name = kAIATEPaintSuite;
  static constexpr int version = kAIATEPaintSuiteVersion;
};
constexpr const char* kPaintSuite = PaintSuiteInfo::name;
constexpr int kPaintVersion = PaintSuiteInfo::version;

// A text colour as a colour record.
AIColor recordOf(const TextColour& colour) {
  AIColor record{};
  const double* v = colour.values;
  switch (colour.model) {
    // A colour of no paint carries only its kind; its values are not copied.
    case TextColour::Model::None: record.kind = kAINoneColorKind; break;
    case TextColour::Model::Gray:
      record.kind = kAIGrayColorKind;
      record.c.gray.level = v[0];
      break;
    case TextColour::Model::RGB:
      record.kind = kAIThreeColorKind;
      // The values are taken by position, so their order has to agree with the lists in colourOf,
      // or a colour would change on its way through a paint.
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
  // Fills the colour and returns whether all values were in range. It can stop after writing some
  // of them, so the colour may be used only when it returns true.
  auto set = [&colour](TextColour::Model model, std::initializer_list<double> values) {
    colour.model = model;
    size_t i = 0;
    for (double v : values) {
      // The test is written as a negation so that NaN, which fails both comparisons, is refused
      // along with values such as 1.2.
      if (!(v >= 0 && v <= 1)) return false;
      colour.values[i++] = v;
    }
    return true;
  };
  bool ok = false;
  switch (record.kind) {
    // The list is empty, so no value can fail and this kind is accepted whatever else the record
    // holds.
    case kAINoneColorKind: ok = set(TextColour::Model::None, {}); break;
    case kAIGrayColorKind: ok = set(TextColour::Model::Gray, {record.c.gray.level}); break;
    case kAIThreeColorKind:
      ok = set(TextColour::Model::RGB, {record.c.rgb.red, record.c.rgb.green, record.c.rgb.blue});
      break;
    case kAIFourColorKind:
      ok = set(TextColour::Model::CMYK,
               {record.c.cmyk.cyan, record.c.cmyk.magenta, record.c.cmyk.yellow, record.c.cmyk.black});
      break;
    // Other kinds leave ok false, and the caller gets no colour.
    default: break;
  }
  return ok ? std::optional<TextColour>(colour) : std::nullopt;
}

AIErr paintColour(ATE::ApplicationPaintRef ref, AIColor* color) {
  VH_ENTER(kPaintSuite, kPaintVersion, 0);
  const TextEngine::Paint* paint = engine().find<TextEngine::Paint>(ref);
  if (!paint || !color) return kSPBadParameterError;
  *color = recordOf(paint->colour);
  return kNoErr;
}

AIErr paintOfColour(const AIColor* color, ATE::ApplicationPaintRef* ref) {
  VH_ENTER(kPaintSuite, kPaintVersion, 4);
  // A null record and one that cannot be converted both end as an empty optional, so a single test
  // below covers them.
  const std::optional<TextColour> colour = color ? colourOf(*color) : std::nullopt;
  if (!colour || !ref) return kSPBadParameterError;
  // The paint is created only after the checks, so a refused call leaves no object behind in the
  // engine.
  auto* paint = engine().create<TextEngine::Paint>();
  paint->colour = *colour;
  return give<PaintSuiteInfo>(ref, paint, 4);
}

AIErr arrayOfDash(const AIATEDash* dash, ATE::ArrayRealRef* ref) {
  VH_ENTER(kPaintSuite, kPaintVersion, 7);
  // The length is checked before it is used as a pointer offset into the record's values. The
  // limit of six is the one setDash applies, so an array made here is never too long for it.
  if (!dash || !ref || dash->length < 0 || dash->length > 6) return kSPBadParameterError;
  auto* array = engine().create<TextEngine::RealArray>();
  // Copies the lengths, so the array does not depend on the caller's record. A length of 0 gives
  // an empty array and is no error.
  array->values.assign(dash->values, dash->values + dash->length);
  return give<PaintSuiteInfo>(ref, array, 7);
}

const AIATEPaintSuite kAIATEPaintFunctions = [] {
  AIATEPaintSuite s{};
  s.GetAIColor = paintColour;
  s.GetATEApplicationPaint = paintOfColour;
  s.GetATERealArray = arrayOfDash;
  return withUnbuiltSlots(s, &notBuilt);
}();

// Objects in one source file are initialised in the order they are defined, so the registrations
// stand after the tables: each table is filled before its address is registered.
SuiteRegistration registerCharFeatures(kCharFeaturesSuite, kCharFeaturesSuiteVersion, &kCharFeaturesFunctions);
SuiteRegistration registerPaint(kApplicationPaintSuite, kApplicationPaintSuiteVersion, &kPaintFunctions);
SuiteRegistration registerArrayReal(kArrayRealSuite, kArrayRealSuiteVersion, &kArrayRealFunctions);
SuiteRegistration registerFont(kFontSuite, kFontSuiteVersion, &kFontFunctions);
SuiteRegistration registerAIATEPaint(kAIATEPaintSuite, kAIATEPaintSuiteVersion, &kAIATEPaintFunctions);

}  // namespace
}  // namespace ate
}  // namespace vhost
