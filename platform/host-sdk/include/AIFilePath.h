// "AI File Path Suite": the host's file path objects. A path is made empty,
// set from text or from a file specification, and asked for its full path,
// its file name and whether it names an existing file.
#pragma once

#include "AITypes.h"
#include "IAIUnicodeString.h"
#include "SPPlugins.h"

#define kAIFilePathSuite "AI File Path Suite"
#define kAIFilePathSuiteVersion 8

typedef struct _t_AIFilePathOpaque* AIFilePathRef;

struct AIFilePathSuite {
  // Function 0: a new empty path in *path, owned by the caller.
  AIErr (*NewFilePath)(AIFilePathRef* path);
  // Function 1: disposes of a path made by NewFilePath or CopyFilePath.
  AIErr (*DeleteFilePath)(AIFilePathRef path);
  // Function 2: sets the path from the text of a host string.
  AIErr (*SetFromText)(AIFilePathRef path, const ai::UnicodeString& text);
  // Function 3: sets the path from a file specification.
  AIErr (*SetFromFileSpecification)(AIFilePathRef path, const SPPlatformFileSpecification* file);
  // Function 4: a new path in *copy with the same value as `source`.
  AIErr (*CopyFilePath)(AIFilePathRef source, AIFilePathRef* copy);
  void* reserved5[12];
  // Function 17: the last component of the path (after the last "/" or
  // "\"), written into `name`. The display form is the same text.
  AIErr (*GetFileName)(AIFilePathRef path, ASBoolean displayForm, ai::UnicodeString& name);
  void* reserved18[2];
  // Function 20: the whole path, written into `fullPath`. The display form is
  // the same text.
  AIErr (*GetFullPath)(AIFilePathRef path, ASBoolean displayForm, ai::UnicodeString& fullPath);
  void* reserved21[7];
  // Function 28: non-zero when the path names an existing file or folder;
  // 0 for an empty or unknown path.
  ASBoolean (*Exists)(AIFilePathRef path, ASBoolean resolveLinks);
  void* reserved29[4];
};
SP_SUITE_FUNCTION(AIFilePathSuite, NewFilePath, 0);
SP_SUITE_FUNCTION(AIFilePathSuite, DeleteFilePath, 1);
SP_SUITE_FUNCTION(AIFilePathSuite, SetFromText, 2);
SP_SUITE_FUNCTION(AIFilePathSuite, SetFromFileSpecification, 3);
SP_SUITE_FUNCTION(AIFilePathSuite, CopyFilePath, 4);
SP_SUITE_FUNCTION(AIFilePathSuite, GetFileName, 17);
SP_SUITE_FUNCTION(AIFilePathSuite, GetFullPath, 20);
SP_SUITE_FUNCTION(AIFilePathSuite, Exists, 28);

// The plug-in's pointer to this suite, through which the SDK's file-path class
// (ai::FilePath) calls it. The plug-in defines it and acquires the suite before
// it makes a path.
extern const AIFilePathSuite* sAIFilePath;
