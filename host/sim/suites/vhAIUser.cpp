// "AI User Suite": the host's progress window.

#include <AIUser.h>

#include "vhHost.h"
#include "vhProgress.h"
#include "vhUnicodeStrings.h"

namespace {
namespace vhAIUser {

constexpr const char* kSuite = kAIUserSuite;
constexpr int kVersion = kAIUserSuiteVersion;

// The progress functions answer nothing: an error injected for one of them
// makes the call do nothing.
bool enter(int function) { return vhost::Host::instance().enter(kSuite, kVersion, function) == kSPNoError; }

void updateProgress(ai_int32 current, ai_int32 maximum) {
  if (enter(1)) vhost::Progress::instance().update(current, maximum);
}

void setProgressText(const ai::UnicodeString& text) {
  if (enter(2)) vhost::Progress::instance().setText(vhost::stringText(text));
}

void closeProgress() {
  if (enter(3)) vhost::Progress::instance().close();
}

AIUserSuite makeTable() {
  AIUserSuite table{};
  table.UpdateProgress = &updateProgress;
  table.SetProgressText = &setProgressText;
  table.CloseProgress = &closeProgress;
  return table;
}

const AIUserSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIUser
}  // namespace
