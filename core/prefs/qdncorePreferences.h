// The handle of one preferences file: a JSON file whose root object holds the
// object "Prefs", in which every preference is a member under its key. Its
// typed operations are those of __TypedPrefOperations, over "Prefs".
//
// Client code loads a path into a handle, gets or adds typed preferences by
// key, changes them through their handles and saves the file. Copying or
// assigning a handle shares the loaded file; an empty handle (nothing
// loaded) answers every operation with its neutral value.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreDictionaryPref.h"
#include "qdncorePrefData.h"
#include "qdncoreTypedPrefOperations.h"

namespace qdn {
namespace aip {
class Preferences;
}  // namespace aip

namespace core {

class __IntPrefsData;

class Preferences : public __TypedPrefOperations<Preferences, const std::string&> {
 public:
  // A walk over the members of "Prefs" in the byte order of their keys, as
  // over a dictionary preference; at its end at once for an empty handle.
  typedef DictionaryPref::Iterator Iterator;

  // An empty handle.
  Preferences();
  // Shares the other handle's file.
  Preferences(const Preferences& other);
  // Releases the file; the last handle of a file deletes what was loaded
  // (nothing is saved). After the plug-in's shutdown the file is left alone.
  virtual ~Preferences();

  // Shares the other's file (nothing for the handle itself or while there is
  // no core registry); answers this handle.
  virtual Preferences& operator=(const Preferences& other);
  // True when nothing is loaded.
  virtual bool isEmpty() const;
  // Loads the file at the path (UTF-8) into this handle; handles that shared
  // its previous file keep it. A missing, unreadable or malformed file, or
  // one whose "Prefs" is no dictionary (which could keep no value), loads as
  // empty preferences; such a file is kept under another name at the first
  // save. False only while there is no core registry.
  virtual bool load(const std::string& path);
  // Raises "SaveCount" and writes the whole file to the path: pretty where
  // that form keeps within the size a load reads, compact where only the
  // compact form does, nothing where neither does; the answer of the write.
  // False for an empty handle, a file too large in either form, and when
  // memory runs out while saving (the file then keeps what it held).
  virtual bool save(const std::string& path);
  // "SaveCount"; 0 for an empty handle.
  virtual int64_t saveCount() const;
  // Enters the value into "Prefs" under its own key; a value stored before
  // its key was changed is then filed under its new key alone. False for an
  // empty handle or value, or a key already present (also where another
  // member was given that key after it was stored).
  virtual bool add(const PrefData& value);
  // Enters the value into "Prefs" under its own key in place of what holds
  // the key there, of whatever kind (JSON null too): the member filed under
  // it and any member given that key after it was stored. True at once when
  // the value is that member. A value stored before its key was changed is
  // then filed under its new key alone. False, with the members kept, for an
  // empty handle or value, the file's own keys ("SaveCount", "__vn",
  // "__vs"), or a value that "Prefs" cannot take. Not virtual, so that the
  // class's table stays as clients know it.
  bool replace(const PrefData& value);
  // The member under the key as a new handle of its class, stored into `out`
  // after its previous object is deleted. False, with `out` untouched, for
  // an empty handle, an absent key, JSON null, or a member of no kind that
  // has a handle class.
  virtual bool item(const std::string& key, PrefData*& out);
  // Removes the value's node from "Prefs" when it is the member filed under
  // its key. False for an empty handle or value, or a value not filed there.
  virtual bool remove(const PrefData& value);
  // A walk over the members of "Prefs", owned by the caller.
  virtual Iterator iterator() const;
  // The typed gets and get-or-adds of "Prefs" (qdncoreTypedPrefOperations.h).
  QDN_TYPED_PREF_OPERATIONS(Preferences, const std::string&)

  // "__vn"; 0 for an empty handle.
  virtual int32_t versionNumber() const;
  // Stores "__vn" as an integer; false for an empty handle or when "__vn" is
  // missing.
  virtual bool setVersionNumber(int32_t number);
  // "__vs"; empty for an empty handle.
  virtual std::string versionString() const;
  // Stores "__vs"; false for an empty handle or when "__vs" is missing.
  virtual bool setVersionString(const std::string& text);

  // The shared record (never null while the handle lives). Not for clients.
  __IntPrefsData* __record() const { return data_; }
  // The loaded file; null when empty. Not for clients.
  aip::Preferences* __container() const;
  bool __canTake(const std::string&) const { return true; }

 private:
  __IntPrefsData* data_;
};

// Loads the file at the path into the handle, as Preferences::load.
bool loadPreferencesFile(const std::string& path, Preferences& prefs);

}  // namespace core
}  // namespace qdn
