// The typed get and get-or-add operations that the preferences file and the
// dictionary preferences offer by key and the array preferences by index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qdn {
namespace core {

class ArrayPref;
class BoolPref;
class DictionaryPref;
class NumberPref;
class PrefData;
class StringPref;

// Initial items of a new array or dictionary value: the values of the
// non-null entries are shared, not copied; an empty entry adds nothing.
typedef std::vector<PrefData*> PrefItems;

// `Derived` supplies __container(): the host bridge's container of its
// values (null when it holds none), and __canTake(Key): whether a new value
// may go under the key. `Key` is the key text or the index.
//
// A get gives `out` the value under the key when it is of the class's kind.
// A get-or-add does the same, or makes a new value of the default under the
// key and enters it; where the key holds a value of another kind (or JSON
// null), a key-addressed container keeps it and the new value stays out of
// it while `out` still gets it and the answer is true, and an array inserts
// the new value in front of it. False, with `out` unchanged, when there is
// no container, when a get finds nothing of the kind, and for an index past
// the end.
template <class Derived, class Key>
class __TypedPrefOperations {
 public:
  virtual ~__TypedPrefOperations() = default;

  virtual bool getArrayPref(Key key, ArrayPref& out) const;
  virtual bool getOrAddArrayPref(Key key, const PrefItems* items, ArrayPref& out);
  virtual bool getBoolPref(Key key, BoolPref& out) const;
  virtual bool getOrAddBoolPref(Key key, bool defaultValue, BoolPref& out);
  virtual bool getDictionaryPref(Key key, DictionaryPref& out) const;
  virtual bool getOrAddDictionaryPref(Key key, const PrefItems* items, DictionaryPref& out);
  virtual bool getNumberPref(Key key, NumberPref& out) const;
  virtual bool getOrAddIntNumberPref(Key key, int64_t defaultValue, NumberPref& out);
  virtual bool getOrAddDoubleNumberPref(Key key, double defaultValue, NumberPref& out);
  virtual bool getStringPref(Key key, StringPref& out) const;
  virtual bool getOrAddStringPref(Key key, const std::string& defaultValue, StringPref& out);

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace core
}  // namespace qdn
