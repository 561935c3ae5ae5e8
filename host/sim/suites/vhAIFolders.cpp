// "AI Folders Suite": the host's folders by type.

#include <AIFolders.h>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhObjects.h"

namespace {
namespace vhAIFolders {

constexpr const char* kSuite = kAIFoldersSuite;
constexpr int kVersion = kAIFoldersSuiteVersion;

// The host makes no folders: a folder type it does not know is missing
// whether or not the caller asks for it to be created.
AIErr findFolder(AIFolderType type, ASBoolean, AIFilePathRef folder) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!vhost::Objects::instance().isFilePath(folder)) return kSPBadParameterError;
  std::string path;
  if (!vhost::Application::instance().folder(type, path)) return kAIFolderNotFoundErr;
  folder->path = path;
  return kNoErr;
}

const AIFoldersSuite kTable = {&findFolder, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIFolders
}  // namespace
