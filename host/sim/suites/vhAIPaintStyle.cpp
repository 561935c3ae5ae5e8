// "AI Paint Style Suite": the host's colour picker (function 19). The
// other functions are not built and answer an error.

#include <AIPaintStyle.h>

#include "vhColorPicker.h"
#include "vhSuiteSupport.h"

namespace {
namespace vhAIPaintStyle {

constexpr const char* kSuite = kAIPaintStyleSuite;
constexpr int kVersion = kAIPaintStyleSuiteVersion;

ASBoolean runColorPicker(AIColor* color) {
  VH_ENTER_VALUE(kSuite, kVersion, 19, false);
  if (!color) return false;
  return vhost::ColorPicker::instance().run(color);
}

AIPaintStyleSuite table() {
  AIPaintStyleSuite t{};
  t.RunColorPicker = &runColorPicker;
  return vhost::withUnbuiltSlots(t, &vhost::unbuiltFunction);
}

const AIPaintStyleSuite kTable = table();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIPaintStyle
}  // namespace
