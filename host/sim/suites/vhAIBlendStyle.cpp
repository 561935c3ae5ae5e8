// "AI Blend Style Suite" version 5: blend mode, opacity and knockout of art.

#include <AIBlendStyle.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIBlendStyle {

// Reads and writes the blend mode, opacity and knockout of one piece of art, through a table of
// function pointers that a static object registers under the suite's name and version. Each call
// resolves its handle with liveArt first. Readers answer a neutral default when no art is found;
// setters refuse such a handle, check the range, store the value and then mark the document
// changed.
constexpr const char* kSuite = kAIBlendStyleSuite;
constexpr int kVersion = kAIBlendStyleSuiteVersion;

ai_int32 getBlendingMode(AIArtHandle handle) {
  VH_ENTER_VALUE(kSuite, kVersion, 0, 0);
  Art* art = liveArt(handle);
  return art ? art->blendMode() : 0;
}

AIErr setBlendingMode(AIArtHandle handle, ai_int32 mode) {
  VH_ENTER(kSuite, kVersion, 1);
  Art* art = liveArt(handle);
  if (!art || mode < 0 || mode > 15) return kSPBadParameterError;
  art->setBlendMode(mode);
  art->document()->markChanged();
  return kNoErr;
}

AIReal getOpacity(AIArtHandle handle) {
  VH_ENTER_VALUE(kSuite, kVersion, 2, 1.0);
  Art* art = liveArt(handle);
  return art ? art->opacity() : 1.0;
}

AIErr setOpacity(AIArtHandle handle, AIReal opacity) {
  VH_ENTER(kSuite, kVersion, 3);
  Art* art = liveArt(handle);
  // Negating the whole range test also refuses a NaN, for which both comparisons are false; 0 and
  // 1 themselves pass.
  if (!art || !(opacity >= 0 && opacity <= 1)) return kSPBadParameterError;
  art->setOpacity(opacity);
  art->document()->markChanged();
  return kNoErr;
}

ai_int32 getKnockout(AIArtHandle handle) {
  VH_ENTER_VALUE(kSuite, kVersion, 6, kAIKnockoutOff);
  Art* art = liveArt(handle);
  return art ? art->knockout() : kAIKnockoutOff;
}

ai_int32 getInheritedKnockout(AIArtHandle handle) {
  VH_ENTER_VALUE(kSuite, kVersion, 7, kAIKnockoutOff);
  // An inherited state is the parent's, up to a layer's group, whose own
  // state counts; at the top of the tree it is off.
  for (Art* art = liveArt(handle); art; art = art->hostParent())
    if (art->knockout() != kAIKnockoutInherited) return art->knockout();
  // Reached when the handle gives no art, or when the walk finds nothing but inherited states up
  // to the top.
  return kAIKnockoutOff;
}

AIErr setKnockout(AIArtHandle handle, ai_int32 knockout) {
  VH_ENTER(kSuite, kVersion, 8);
  Art* art = liveArt(handle);
  // Off and inherited are the two ends of the accepted range, so inherited can be stored and makes
  // getInheritedKnockout look on to the parent.
  if (!art || knockout < kAIKnockoutOff || knockout > kAIKnockoutInherited) return kSPBadParameterError;
  art->setKnockout(knockout);
  art->document()->markChanged();
  return kNoErr;
}

AIBlendStyleSuite makeSuite() {
  AIBlendStyleSuite s{};
  s.GetBlendingMode = getBlendingMode;
  s.SetBlendingMode = setBlendingMode;
  s.GetOpacity = getOpacity;
  s.SetOpacity = setOpacity;
  s.GetKnockout = getKnockout;
  s.GetInheritedKnockout = getInheritedKnockout;
  s.SetKnockout = setKnockout;
  return s;
}

const AIBlendStyleSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIBlendStyle
}  // namespace
}  // namespace vhost
