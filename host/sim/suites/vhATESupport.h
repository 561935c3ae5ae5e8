// What the text-engine suites of the simulated host share: the functions 0,
// 1 and 2 of every object suite, the answer of a function not built, and the
// attribute work that the range suites and the feature suites share.
#pragma once

#include <ATETypes.h>

#include <vector>

#include "vhHost.h"
#include "vhTextEngine.h"

namespace vhost {
namespace ate {

using ATE::ATEBool8;
using ATE::ATEErr;
using ATE::kBadParameterErr;
using ATE::kNoError;

inline TextEngine& engine() { return TextEngine::instance(); }

// Every function of the text-engine suites that the host does not implement
// answers this error (IsNull: true), so that a stray call fails rather than
// jumping through a null pointer. It takes no arguments: whatever a caller
// passes is left unread.
inline ATEErr notBuilt() { return ATE::kNotImplementedErr; }

// What the common functions need of a suite S: S::name, S::version, S::Ref
// (its reference type) and S::Object (the engine's object of it).

// A null reference is taken and nothing happens; a reference that is not a
// live object of the suite's kind is refused.
template <class S>
ATEErr addRef(typename S::Ref ref) {
  VH_ENTER(S::name, S::version, 0);
  if (!ref) return kNoError;
  if (!engine().find<typename S::Object>(ref)) return kBadParameterErr;
  engine().addRef(ref);
  return kNoError;
}

template <class S>
ATEErr release(typename S::Ref ref) {
  VH_ENTER(S::name, S::version, 1);
  if (!ref) return kNoError;
  if (!engine().find<typename S::Object>(ref)) return kBadParameterErr;
  engine().release(ref);
  return kNoError;
}

// An injected error makes the object null.
template <class S>
ATEBool8 isNull(typename S::Ref ref) {
  VH_ENTER_VALUE(S::name, S::version, 2, 1);
  return engine().find<typename S::Object>(ref) ? 0 : 1;
}

// Hands `object` out through `out`, or null when a test asked the function
// for null objects (the object is then given back at once).
template <class S, class Ref>
ATEErr give(Ref* out, TextEngine::Object* object, int function) {
  if (Host::instance().nullAnswerDue(S::name, S::version, function)) {
    engine().release(object->ref);
    *out = nullptr;
  } else {
    *out = static_cast<Ref>(object->ref);
  }
  return kNoError;
}

// --- Character features of stretches (vhATECharFeatures.cpp) ------------------------

// The character attributes that are the same over every character of the
// stretches: their effective values, or (`local`) the local values that
// every character assigns alike. No character: none.
Features uniqueCharFeatures(const std::vector<const StoryRange*>& ranges, bool local);
// Gives every character of the stretches the set's attributes as its local
// ones (`replace`), or adds them to its local ones.
void applyCharFeatures(const std::vector<const StoryRange*>& ranges, const Features& features, bool replace);
// A new feature set holding `features`.
TextEngine::CharFeatures* newCharFeatures(Features features);

// The same for the paragraph attributes of the paragraphs that the
// stretches touch.
Features uniqueParaFeatures(const std::vector<const StoryRange*>& ranges, bool local);
void applyParaFeatures(const std::vector<const StoryRange*>& ranges, const Features& features, bool replace);
TextEngine::ParaFeatures* newParaFeatures(Features features);

// A new character (paragraph) inspector of the stretches: for each attribute
// the distinct effective values over their characters (the paragraphs they
// touch), in the order in which they first come.
TextEngine::Object* newCharInspector(const std::vector<const StoryRange*>& ranges);
TextEngine::Object* newParaInspector(const std::vector<const StoryRange*>& ranges);

}  // namespace ate
}  // namespace vhost
