// "AI File Path Suite": file path objects over the host's file system.

#include <AIFilePath.h>
#include <winauto.h>

#include <sys/stat.h>

#include "vhHost.h"
#include "vhObjects.h"
#include "vhUnicodeStrings.h"

namespace {
namespace vhAIFilePath {

// Gives the plug-in path objects that wrap one piece of text. The Objects instance creates,
// deletes and recognizes them, and the functions here check a handle with isFilePath before
// touching its path field. Text is stored as it comes, with no normalizing, and only exists
// consults the file system.
constexpr const char* kSuite = kAIFilePathSuite;
constexpr int kVersion = kAIFilePathSuiteVersion;

vhost::Objects& objects() { return vhost::Objects::instance(); }

AIErr newFilePath(AIFilePathRef* path) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!path) return kSPBadParameterError;
  *path = objects().newFilePath();
  return kNoErr;
}

AIErr deleteFilePath(AIFilePathRef path) {
  VH_ENTER(kSuite, kVersion, 1);
  // No isFilePath check comes first: the result of the deletion itself tells whether the handle
  // was good.
  return objects().deleteFilePath(path) ? kNoErr : kSPBadParameterError;
}

AIErr setFromText(AIFilePathRef path, const ai::UnicodeString& text) {
  VH_ENTER(kSuite, kVersion, 2);
  if (!objects().isFilePath(path)) return kSPBadParameterError;
  path->path = vhost::stringText(text);
  return kNoErr;
}

AIErr setFromFileSpecification(AIFilePathRef path, const SPPlatformFileSpecification* file) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!objects().isFilePath(path) || !file) return kSPBadParameterError;
  // The capacity of the fixed array in units, not bytes. The scan below stops there, so an
  // unterminated path is never read past its end.
  constexpr size_t kUnits = sizeof file->path / sizeof file->path[0];
  size_t length = 0;
  while (length < kUnits && file->path[length]) ++length;
  if (length == kUnits) return kSPBadParameterError;  // not ended by a NUL
  // The specification holds UTF-16, but path objects keep UTF-8, so the units before the NUL are
  // converted.
  path->path = winauto::utf8(std::u16string(file->path, length));
  return kNoErr;
}

AIErr copyFilePath(AIFilePathRef source, AIFilePathRef* copy) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!objects().isFilePath(source) || !copy) return kSPBadParameterError;
  *copy = objects().newFilePath(source->path);
  return kNoErr;
}

AIErr getFileName(AIFilePathRef path, ASBoolean, ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 17);
  if (!objects().isFilePath(path)) return kSPBadParameterError;
  // Either separator counts, whichever comes last: "C:\art/logo.ai" gives "logo.ai". A path ending
  // in a separator gives an empty name, and one without any is returned whole.
  const size_t slash = path->path.find_last_of("/\\");
  vhost::assignString(name, slash == std::string::npos ? path->path : path->path.substr(slash + 1));
  return kNoErr;
}

AIErr getFullPath(AIFilePathRef path, ASBoolean, ai::UnicodeString& fullPath) {
  VH_ENTER(kSuite, kVersion, 20);
  if (!objects().isFilePath(path)) return kSPBadParameterError;
  vhost::assignString(fullPath, path->path);
  return kNoErr;
}

ASBoolean exists(AIFilePathRef path, ASBoolean) {
  VH_ENTER_VALUE(kSuite, kVersion, 28, false);
  if (!objects().isFilePath(path) || path->path.empty()) return false;
  // The word struct is needed because stat is also the name of the function called next.
  struct stat info {};
  // True for a directory as well as a file; every failure of stat, whatever its cause, reads as
  // false.
  return stat(path->path.c_str(), &info) == 0;
}

AIFilePathSuite makeTable() {
  AIFilePathSuite table{};
  table.NewFilePath = &newFilePath;
  table.DeleteFilePath = &deleteFilePath;
  table.SetFromText = &setFromText;
  table.SetFromFileSpecification = &setFromFileSpecification;
  table.CopyFilePath = &copyFilePath;
  table.GetFileName = &getFileName;
  table.GetFullPath = &getFullPath;
  table.Exists = &exists;
  return table;
}

const AIFilePathSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIFilePath
}  // namespace
