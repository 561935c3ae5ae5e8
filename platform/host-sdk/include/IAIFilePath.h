// The SDK's small class over the host's file paths: ai::FilePath holds one
// host path object and asks "AI File Path Suite" for its full path, its file
// name and whether it names an existing file.
#pragma once

#include "AIFilePath.h"
#include "IAIUnicodeString.h"

namespace ai {

// One host path object, owned: copies get their own. Every operation calls
// the suite through sAIFilePath and raises ai::Error when the pointer is null
// or the host answers an error (Exists answers false instead).
class FilePath {
 public:
  // An empty path.
  FilePath();
  // The path of `path`'s text.
  explicit FilePath(const UnicodeString& path);
  // The path of a host file specification.
  explicit FilePath(const SPPlatformFileSpecification& file);
  FilePath(const FilePath& other);
  FilePath& operator=(const FilePath& other);
  // Gives the host path back; a failure of the host is ignored.
  ~FilePath();

  // The whole path; the display form when `displayForm` is true.
  UnicodeString GetFullPath(bool displayForm = true) const;
  // The last component of the path.
  UnicodeString GetFileName(bool displayForm = true) const;
  // Whether the path names an existing file or folder; false when the host
  // cannot tell.
  bool Exists(bool resolveLinks = true) const;

 private:
  AIFilePathRef impl_ = nullptr;
};

}  // namespace ai
