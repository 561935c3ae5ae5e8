// The preferences file: a JSON text whose root object holds the dictionary
// "Prefs", viewed as versioned persistent data with a save counter.
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "qdnjsonNode.h"
#include "qdnplatPersistentData.h"

namespace qdn {
namespace plat {

// The file side of the preferences: the "Prefs" node as versioned data, the
// file's root it is saved with, the save counter and save. The dictionary
// operations follow it in Preferences.
class __PreferencesFile : public PersistentVersionedData {
 public:
  // Over the "Prefs" node and the file's root, taking over one reference to
  // each (the root is the parent of "Prefs"). Adds the missing "__vn",
  // "__vs" and "SaveCount" (the integer 0). A "Prefs" that is not an object
  // finds nothing, adds nothing, and is saved as it is.
  __PreferencesFile(json::Node* prefs, json::Node* root);
  ~__PreferencesFile() override;

  // Raises "SaveCount" and writes the whole root to the file at the path,
  // replacing it in one step: the file on disk is the old one or the new
  // one, never a part. The root is written pretty where that file keeps
  // within what readFile reads (kMaxReadSize), compact where only the
  // compact one does, and not at all where neither does; the size of each
  // form is reckoned from the tree before any text is made, and only the
  // form written is made. False (and nothing written) when the root is
  // missing, nested deeper than the reader takes (json::kMaxNesting) or too
  // large in either form, when memory runs out, or when the file cannot be
  // written; the raised count stays either way.
  virtual bool save(const std::string& path);
  // The integer value of "SaveCount"; 0 when missing.
  virtual int64_t saveCount() const;

 private:
  json::Node* root_;
};

extern template class PersistentDictionaryOperations<__PreferencesFile, bool, PersistentData*>;

// The "Prefs" dictionary of a loaded preferences file. It holds "SaveCount"
// (raised by one before every save), "__vn", "__vs" and the callers' keys;
// other members of the file's root are kept and written back unchanged. The
// tree changes only in memory until save.
class Preferences : public PersistentDictionaryOperations<__PreferencesFile, bool, PersistentData*> {
 public:
  // See __PreferencesFile.
  Preferences(json::Node* prefs, json::Node* root);

  // Removes the item's node from "Prefs" when it is the member stored there
  // under its own key; false otherwise, and for a null item or one without a
  // node.
  bool remove(PersistentData* item) override;
};

// The root of the preferences file at the path: the file's JSON object when
// it holds an object "Prefs"; otherwise (no file, something there that is
// no file this system wrote, an empty or malformed one, another kind of
// value, no "Prefs" or one that is no object) a new object holding an empty
// "Prefs" object. The caller owns the one reference. Null when a file is
// there that cannot be read now (readFileText's kCannotRead: another
// program holds it, access is refused, a device fails), which must then be
// left as it is. When `dropped` is given it is set to whether something
// exists at the path whose content the root does not hold (a save of the
// new root would replace it).
json::Node* loadPreferencesRoot(const std::string& path, bool* dropped = nullptr);

// The preferences of the file at the path, read as loadPreferencesRoot
// reads it (null for a file that cannot be read now); the caller owns and
// deletes them.
Preferences* loadPreferences(const std::string& path);

// A new T(prefs, root, more...) over a root as loadPreferencesRoot gives it
// (its reference taken over) and its "Prefs" member: the object takes both
// references as it is made, whatever becomes of its making, and memory
// running out before then releases them.
template <class T, class... More>
T* newOverPreferencesRoot(json::Node* root, const More&... more) {
  json::HeldNode held(root);
  json::HeldNode prefs(root->member("Prefs"));
  void* storage = ::operator new(sizeof(T));
  try {
    return new (storage) T(prefs.release(), held.release(), more...);
  } catch (...) {
    ::operator delete(storage);
    throw;
  }
}

}  // namespace plat
}  // namespace qdn
