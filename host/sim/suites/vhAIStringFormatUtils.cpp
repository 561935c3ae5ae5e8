// "AI String Format Utils Suite": the locale of the host's user interface.

#include <AIStringFormatUtils.h>

#include <cstring>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhObjects.h"

namespace {
namespace vhAIStringFormatUtils {

constexpr const char* kSuite = kAIStringFormatUtilsSuite;
constexpr int kVersion = kAIStringFormatUtilsSuiteVersion;

// The text and its NUL, in a block the caller frees.
AIErr getLocaleText(ai_int32 kind, AIHostBuffer* text) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!text || kind != kAIUILocaleText) return kSPBadParameterError;
  const std::string& locale = vhost::Application::instance().uiLocaleText();
  text->count = locale.size() + 1;
  text->data = static_cast<char*>(vhost::Objects::instance().allocateBlock(text->count));
  std::memcpy(text->data, locale.c_str(), text->count);
  return kNoErr;
}

AIErr getLanguageCode(const char* localeText, ai_int32* code) {
  VH_ENTER(kSuite, kVersion, 1);
  int found = 0;
  if (!localeText || !code || !vhost::Application::instance().languageCode(localeText, found))
    return kSPBadParameterError;
  *code = found;
  return kNoErr;
}

const AIStringFormatUtilsSuite kTable = {&getLocaleText, &getLanguageCode, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIStringFormatUtils
}  // namespace
