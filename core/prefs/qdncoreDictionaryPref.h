// The handle of a JSON object in a preferences tree: a nested set of named
// preferences of any kind, with the typed operations of the preferences file
// applied to its own members.
#pragma once

#include <string>
#include <vector>

#include "qdncorePrefData.h"
#include "qdncoreTypedPrefOperations.h"

namespace qdn {
namespace aip {
class PersistentDictionary;
}  // namespace aip

namespace core {

class __IntDictPrefIterData;

// Its value object is a qdn::aip::PersistentDictionary. A dictionary whose
// keys mark it as a style is given a style class instead by the factories.
class DictionaryPref : public __TypedPref<DictionaryPref>,
                       public __TypedPrefOperations<DictionaryPref, const std::string&> {
 public:
  // A walk over the members in the byte order of their keys. It walks the
  // live members: a member added while it runs is visited when it sorts
  // after the position, and each member there when it began is visited
  // once whatever the walker renames (at the key it had then) or removes
  // (before the walk reached it: not at all). Owns its state, which keeps
  // the dictionary alive; movable, not copyable.
  class Iterator {
   public:
    explicit Iterator(__IntDictPrefIterData* state);
    Iterator(Iterator&& other) noexcept;
    Iterator& operator=(Iterator&& other) noexcept;
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator();

    // True when there is no member left to visit (at once for a handle
    // without a dictionary).
    bool atEnd() const;
    // The key the member at the position is filed under; empty at the end.
    std::string key() const;
    // Moves to the next member; nothing at the end.
    void next();

   private:
    __IntDictPrefIterData* state_;
  };

  using __TypedPref::__TypedPref;
  // A new dictionary under the key holding the items' values (shared with
  // the items, not copied): null entries are skipped, and of two values with
  // one key the first is kept. While the plug-in's registries are missing
  // the handle stays empty.
  explicit DictionaryPref(const PrefItems* items = nullptr, const std::string& key = std::string());

  // The keys the members are filed under, in byte order; empty when the
  // handle holds no dictionary.
  virtual std::vector<std::string> keys() const;
  // Enters the value as a member under its own key. False when the handle
  // holds no dictionary, the value is empty or the key is taken.
  virtual bool add(const PrefData& value);
  // The member under the key as a new handle of its class, stored into `out`
  // after its previous object is deleted. False, with `out` untouched, when
  // the handle holds no dictionary, the key is absent or holds JSON null, or
  // the member is of no kind that has a handle class.
  virtual bool item(const std::string& key, PrefData*& out);
  // Takes the member under the key out of the dictionary and hands it over
  // as item does; the removed value keeps its node and key. True whenever a
  // member was taken out: `out` is then null for a member of no kind that
  // has a handle class.
  virtual bool remove(const std::string& key, PrefData*& out);
  // Removes every member.
  virtual void removeAll();
  // A walk over the members, owned by the caller.
  virtual Iterator iterator() const;
  // The typed gets and get-or-adds by key (qdncoreTypedPrefOperations.h).
  QDN_TYPED_PREF_OPERATIONS(DictionaryPref, const std::string&)

  // The dictionary value; null when the handle holds none. Not for clients.
  aip::PersistentDictionary* __container() const;
  bool __canTake(const std::string&) const { return true; }
};

}  // namespace core
}  // namespace qdn
