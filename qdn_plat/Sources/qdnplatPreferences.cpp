#include "qdnplatPreferences.h"

#include <cstdint>
#include <limits>
#include <new>

#include "qdnjsonText.h"
#include "qdnplatFiles.h"

namespace qdn {
namespace plat {

namespace {
const char kSaveCount[] = "SaveCount";
const char kPrefs[] = "Prefs";

// A file the reader refuses would be set aside at the next load with every
// value in it. The pretty form can take many times the room of the compact
// one (a tab per level on every line): a tree whose pretty form is larger
// than the reader takes is written compact, and one deeper, or larger even
// so, is not written, and the file keeps what it held. Each form is written
// into a text that stops at that size: a save walks the tree once, and
// twice only when the pretty form is too large, its text never larger than
// the reader takes.
bool writeWithinBound(const json::Node* root, const std::string& path) {
  std::string text;
  if (!json::writeWithin(root, true, kMaxReadSize, text) && !json::writeWithin(root, false, kMaxReadSize, text))
    return false;
  return writeFile(path, text);
}
}  // namespace

// The references are the object's from the start: a making that runs out
// of memory releases the root here, and the "Prefs" node with the base.
__PreferencesFile::__PreferencesFile(json::Node* prefs, json::Node* root)
try : PersistentVersionedData(prefs, kPreferencesCode), root_(root) {
  if (!prefs) return;
  const json::HeldNode count(prefs->member(kSaveCount));
  if (!count) {
    const json::HeldNode made(json::newIntNode(kSaveCount, 0));
    prefs->addMember(made.get());
  }
} catch (...) {
  json::releaseNode(root);
}

__PreferencesFile::~__PreferencesFile() { json::releaseNode(root_); }

int64_t __PreferencesFile::saveCount() const {
  json::Node* count = wrapped() ? wrapped()->member(kSaveCount) : nullptr;
  const int64_t value = count ? count->intValue() : 0;
  json::releaseNode(count);
  return value;
}

bool __PreferencesFile::save(const std::string& path) {
  json::Node* prefs = wrapped();
  if (!prefs) return false;
  json::Node* count = prefs->member(kSaveCount);
  // A count at the largest integer (a file made by hand) stays there: the
  // file keeps a count it can read back.
  const int64_t saved = saveCount();
  if (count) count->setInt(saved < std::numeric_limits<int64_t>::max() ? saved + 1 : saved);
  json::releaseNode(count);
  json::Node* root = prefs->parent();
  if (!root) return false;
  bool written = false;
  try {
    written = writeWithinBound(root, path);
  } catch (const std::bad_alloc&) {
    // Memory ran out making the text or writing it: the save failed, and
    // the file keeps what it held.
    written = false;
  }
  json::releaseNode(root);
  return written;
}

Preferences::Preferences(json::Node* prefs, json::Node* root) : PersistentDictionaryOperations(prefs, root) {}

bool Preferences::remove(PersistentData* item) {
  if (!item || !wrapped()) return false;
  json::Node* node = item->node();
  const bool removed = node && wrapped()->removeMember(node);
  json::releaseNode(node);
  return removed;
}

json::Node* loadPreferencesRoot(const std::string& path, bool* dropped) {
  if (dropped) *dropped = false;
  std::string text;
  const FileReading reading = readFileText(path, text);
  // A file that cannot be read now (another program holds it, a device
  // fails) may hold every choice of the user: it is neither dropped nor
  // replaced.
  if (reading == FileReading::kCannotRead) return nullptr;
  // The references are released however the call ends.
  json::HeldNode root(json::parse(text));
  const bool usable = [&] {
    const json::HeldNode prefs(root ? root->member(kPrefs) : nullptr);
    return prefs && prefs->type() == json::kObjectType;
  }();
  if (dropped) *dropped = !usable && reading != FileReading::kMissing;
  if (usable) return root.release();
  // No document, not an object, no "Prefs", or a "Prefs" that is no object
  // (which could keep no value): a new root. What was read is dropped, and
  // the next save replaces the file.
  root.reset(json::newNode(json::kObjectType, std::string()));
  const json::HeldNode prefs(json::newNode(json::kObjectType, kPrefs));
  root->addMember(prefs.get());
  return root.release();
}

Preferences* loadPreferences(const std::string& path) {
  json::Node* root = loadPreferencesRoot(path);
  return root ? newOverPreferencesRoot<Preferences>(root) : nullptr;
}

}  // namespace plat
}  // namespace qdn
