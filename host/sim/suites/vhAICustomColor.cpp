// "AI Custom Color Suite" version 8: the named colours of the current
// document ("customColors" of its file): new ones, each one's definition and
// name, and the document's list of them.

#include <AICustomColor.h>
#include <AIDocument.h>

#include <memory>

#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {
namespace vhAICustomColor {

// Keeps named colours in the current document's customColors list and hands them out as handles.
// Making, counting and indexing start from currentDocument and give kNoDocumentErr without one,
// while a definition or name is looked up from the handle alone through CustomColor::find. A
// caller walks the list by count, then by index, then reads each handle it got.
constexpr const char* kSuite = kAICustomColorSuite;
constexpr int kVersion = kAICustomColorSuiteVersion;

SPErr newCustomColor(const AICustomColor* color, const ai::UnicodeString& name, AICustomColorHandle* handle) {
  VH_ENTER(kSuite, kVersion, 0);
  // Both ends of the kind range are checked before anything is built, so a refused definition
  // leaves the document as it was.
  if (!color || !handle || color->kind < CustomColor::kCMYK || color->kind > CustomColor::kLab)
    return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  auto custom = std::make_unique<CustomColor>(stringText(name));
  custom->kind = color->kind;
  // All four values are copied whatever the kind, and getCustomColor copies the same four back.
  for (int i = 0; i < 4; ++i) custom->values[i] = color->c.values[i];
  custom->flags = color->flags;
  // The handle is taken before the move below, since custom is null once the list owns the colour.
  const AICustomColorHandle made = custom->handle();
  document->customColors().push_back(std::move(custom));
  document->markChanged();
  return answerHandle(handle, made, kSuite, kVersion, 0);
}

SPErr getCustomColor(AICustomColorHandle handle, AICustomColor* color) {
  VH_ENTER(kSuite, kVersion, 2);
  const CustomColor* custom = CustomColor::find(handle);
  if (!custom || !color) return kSPBadParameterError;
  *color = AICustomColor{};
  color->kind = custom->kind;
  for (int i = 0; i < 4; ++i) color->c.values[i] = custom->values[i];
  color->flags = custom->flags;
  return kSPNoError;
}

SPErr getCustomColorName(AICustomColorHandle handle, ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 4);
  const CustomColor* custom = CustomColor::find(handle);
  if (!custom) return kSPBadParameterError;
  assignString(name, custom->name);
  return kSPNoError;
}

SPErr countCustomColors(ASInt32* count) {
  VH_ENTER(kSuite, kVersion, 6);
  if (!count) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  *count = static_cast<ASInt32>(document->customColors().size());
  return kSPNoError;
}

SPErr getNthCustomColor(ASInt32 n, AICustomColorHandle* handle) {
  VH_ENTER(kSuite, kVersion, 7);
  if (!handle) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  const auto& colours = document->customColors();
  // With three colours, 0 to 2 pass and 3 is refused.
  if (n < 0 || static_cast<size_t>(n) >= colours.size()) return kSPBadParameterError;
  return answerHandle(handle, colours[static_cast<size_t>(n)]->handle(), kSuite, kVersion, 7);
}

AICustomColorSuite makeSuite() {
  AICustomColorSuite s = unbuiltSuite<AICustomColorSuite>();
  s.NewCustomColor = newCustomColor;
  s.GetCustomColor = getCustomColor;
  s.GetCustomColorName = getCustomColorName;
  s.CountCustomColors = countCustomColors;
  s.GetNthCustomColor = getNthCustomColor;
  return s;
}

// Must stay above the registration: objects of one source file are initialized in order of
// definition, so the table is filled before its address is registered.
const AICustomColorSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAICustomColor
}  // namespace
}  // namespace vhost
