/*
 * Wraps the host's file path functions in a C++ value class, so that a FilePath owns one host path
 * from construction to destruction. Constructors build it through newPath or CopyFilePath, the
 * text getters let the host fill a UnicodeString, and check turns error codes into ai::Error. The
 * shared pointer sAIFilePath must be set before a path is built.
 */
#include "IAIFilePath.h"

namespace ai {

namespace {

// The suite, or ai::Error when the plug-in does not hold it.
const AIFilePathSuite& suite() {
  if (!sAIFilePath) throw Error(kSPSuiteNotFoundError);
  return *sAIFilePath;
}

void check(AIErr result) {
  if (result != kNoErr) throw Error(result);
}

// A new host path, given back when `fill` raises.
template <class Fill>
AIFilePathRef newPath(Fill fill) {
  AIFilePathRef path = nullptr;
  check(suite().NewFilePath(&path));
  try {
    fill(path);
  } catch (...) {
    // The constructor has not stored the path in impl_ yet, so no destructor would free it.
    suite().DeleteFilePath(path);
    throw;
  }
  return path;
}

}  // namespace

FilePath::FilePath() : impl_(newPath([](AIFilePathRef) {})) {}

FilePath::FilePath(const UnicodeString& path)
    : impl_(newPath([&path](AIFilePathRef p) { check(suite().SetFromText(p, path)); })) {}

FilePath::FilePath(const SPPlatformFileSpecification& file)
    : impl_(newPath([&file](AIFilePathRef p) { check(suite().SetFromFileSpecification(p, &file)); })) {}

FilePath::FilePath(const FilePath& other) {
  AIFilePathRef copy = nullptr;
  check(suite().CopyFilePath(other.impl_, &copy));
  impl_ = copy;
}

FilePath& FilePath::operator=(const FilePath& other) {
  if (this == &other) return *this;
  // Copying before deleting keeps the old path intact when CopyFilePath fails.
  AIFilePathRef copy = nullptr;
  check(suite().CopyFilePath(other.impl_, &copy));
  if (impl_) suite().DeleteFilePath(impl_);
  impl_ = copy;
  return *this;
}

FilePath::~FilePath() {
  // Tests the pointer directly because suite() could throw out of a destructor.
  if (impl_ && sAIFilePath) sAIFilePath->DeleteFilePath(impl_);
}

UnicodeString FilePath::GetFullPath(bool displayForm) const {
  UnicodeString text;
  check(suite().GetFullPath(impl_, displayForm, text));
  return text;
}

UnicodeString FilePath::GetFileName(bool displayForm) const {
  UnicodeString text;
  check(suite().GetFileName(impl_, displayForm, text));
  return text;
}

bool FilePath::Exists(bool resolveLinks) const {
  return sAIFilePath && sAIFilePath->Exists(impl_, resolveLinks) != 0;
}

}  // namespace ai
