// "AI Array Suite" 6, "AI Dictionary Suite" 10, "AI Dictionary Iterator
// Suite" 5 and "AI Entry Suite" 7: the values that documents and art carry
// for plug-ins (vhDictionary.h, vhContainers.h). Every function that hands
// out an array, dictionary or entry gives one reference with it; the entry
// readers 3 to 18, 22, 24, 38, 44 and 53 and the stores of entries (Array 21
// and 38, Dictionary 25) take one reference of their entry over. Entries made
// from a pattern handle (23, 25, 45) convert back (22 for kind 10, 44 for 20,
// 24 for 30) when the pattern's kind is the one asked for.

#include <AIArray.h>
#include <AIDictionary.h>
#include <AIDocument.h>
#include <AIEntry.h>

#include <functional>

#include "vhContainers.h"
#include "vhPaint.h"
#include "vhSuiteSupport.h"
#include "vhUIDs.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {

// Lets plug-ins build, read and walk arrays, dictionaries and entries through handles. Values
// travel as Entry, a tagged value: typed setters build one and pass it to store or storeUnder,
// while getters find one with arrayItem or dictionaryItem and hand out either a new entry or the
// container held in it. Entries and iterators are managed by the one Containers object reached
// here, and array and dictionary handles are looked up on each call. The make functions at the end
// fill four tables, which static objects then register.
Containers& containers() { return Containers::instance(); }

// The value that a plug-in stores: a copy of `value` whose arrays and
// dictionaries are the stored containers themselves.
Entry containerEntry(Array& array) {
  Entry e;
  e.type = Entry::kArray;
  e.array = Containers::shared(array);
  return e;
}

Entry containerEntry(Dictionary& dictionary) {
  Entry e;
  // The tag and the member must agree: answerContainer reads the member that belongs to the tag
  // and refuses the entry if that member is null.
  e.type = Entry::kDictionary;
  e.dictionary = Containers::shared(dictionary);
  return e;
}

Entry booleanEntry(bool value) {
  Entry e;
  e.type = Entry::kBoolean;
  e.boolean = value;
  return e;
}

Entry integerEntry(ASInt32 value) {
  Entry e;
  e.type = Entry::kInteger;
  e.integer = value;
  return e;
}

Entry realEntry(AIReal value) {
  Entry e;
  e.type = Entry::kReal;
  e.real = value;
  return e;
}

// Tagged kUnicodeString, so toUnicodeString can read it back, while toString asks for kString8 and
// refuses it.
Entry textEntry(const ai::UnicodeString& value) {
  Entry e;
  e.type = Entry::kUnicodeString;
  e.text = stringText(value);
  return e;
}

// --- "AI Array Suite" 6 -------------------------------------------------------------

#define VH_ARRAY(function) VH_ENTER(kAIArraySuite, kAIArraySuiteVersion, function)

// Stores `value` at `index` (replacing, or appending at the end).
SPErr store(AIArrayRef handle, ASUInt32 index, const Entry& value) {
  Array* array = Array::find(handle);
  // An index equal to the size is allowed because it appends: with three items, index 3 adds a
  // fourth and index 4 is refused. Arrays therefore grow one item at a time, without gaps.
  if (!array || index > array->items.size()) return kSPBadParameterError;
  if (index == array->items.size())
    array->items.push_back(value);
  else
    array->items[index] = value;
  return kSPNoError;
}

SPErr createArray(AIArrayRef* out) {
  VH_ARRAY(0);
  if (!out) return kSPBadParameterError;
  Document* document = currentDocument();
  // A new array is made for the current document, so there must be one; on either failure the
  // caller's out value is left untouched.
  if (!document) return kNoDocumentErr;
  *out = containers().newArray(document)->handle();
  return kSPNoError;
}

SPErr releaseArray(AIArrayRef handle) {
  VH_ARRAY(2);
  Array* array = Array::find(handle);
  // A handle that finds no array and a release that reports false both end as a bad parameter.
  return array && array->release() ? kSPNoError : kSPBadParameterError;
}

SPErr cloneArray(AIArrayRef handle, AIArrayRef* out) {
  VH_ARRAY(3);
  Array* array = Array::find(handle);
  if (!array || !out) return kSPBadParameterError;
  // When a null answer is due, the call reports success with a null handle and makes no clone, so
  // a caller has to test the handle as well as the error code.
  if (Host::instance().nullAnswerDue(kAIArraySuite, kAIArraySuiteVersion, 3)) {
    *out = nullptr;
    return kSPNoError;
  }
  *out = containers().cloneArray(currentDocument(), *array)->handle();
  return kSPNoError;
}

ASInt32 arraySize(AIArrayRef handle) {
  VH_ENTER_VALUE(kAIArraySuite, kAIArraySuiteVersion, 5, 0);
  Array* array = Array::find(handle);
  // An unknown handle answers the same 0 as an empty array.
  return array ? static_cast<ASInt32>(array->items.size()) : 0;
}

SPErr deleteArrayEntry(AIArrayRef handle, ASUInt32 index) {
  VH_ARRAY(6);
  Array* array = Array::find(handle);
  if (!array || index >= array->items.size()) return kSPBadParameterError;
  // Later items move down by one: deleting index 1 of a, b, c leaves c at index 1, so a loop that
  // deletes must not advance past the index it just removed.
  array->items.erase(array->items.begin() + index);
  return kSPNoError;
}

SPErr swapEntries(AIArrayRef first, AIArrayRef second, ASUInt32 i, ASUInt32 j) {
  VH_ARRAY(11);
  Array* a = Array::find(first);
  Array* b = Array::find(second);
  // Both places must already hold an item, since swapping never appends. Everything is checked
  // before the swap, so a refused call leaves both arrays as they were. The two handles may name
  // the same array.
  if (!a || !b || i >= a->items.size() || j >= b->items.size()) return kSPBadParameterError;
  std::swap(a->items[i], b->items[j]);
  return kSPNoError;
}

AIEntryRef getArrayEntry(AIArrayRef handle, ASUInt32 index) {
  VH_ENTER_VALUE(kAIArraySuite, kAIArraySuiteVersion, 20, nullptr);
  Array* array = Array::find(handle);
  if (!array || index >= array->items.size()) return nullptr;
  // Asked only once the index is known to be good. The caller sees the same null for a due null
  // answer as for an index out of range.
  if (Host::instance().nullAnswerDue(kAIArraySuite, kAIArraySuiteVersion, 20)) return nullptr;
  return containers().newEntry(currentDocument(), array->items[index]);
}

// Stores take one reference of their entry over, as the readers do, when
// they store; a store that fails (refused too) leaves it with the caller.
SPErr storeEntry(AIEntryRef entry, const std::function<SPErr(const Entry&)>& store) {
  // The value is read through a pointer into the entry, which the caller's reference keeps alive
  // while store runs.
  const Entry* value = containers().entry(entry);
  if (!value) return kSPBadParameterError;
  const SPErr error = store(*value);
  // The release has to follow the store: it may end the entry that value points into, and only a
  // successful store takes the reference.
  if (error == kSPNoError) containers().releaseEntry(entry);
  return error;
}

SPErr setArrayEntry(AIArrayRef handle, ASUInt32 index, AIEntryRef entry) {
  VH_ARRAY(21);
  // store checks the array and the index. With two items and index 5 it refuses, storeEntry skips
  // the release, and the plug-in still has its entry to release.
  return storeEntry(entry, [&](const Entry& value) { return store(handle, index, value); });
}

SPErr setArrayBoolean(AIArrayRef handle, ASUInt32 index, ASBoolean value) {
  VH_ARRAY(23);
  // Any nonzero ASBoolean counts as true, so a 2 is stored as plain true and toBoolean answers 1
  // for it.
  return store(handle, index, booleanEntry(value != 0));
}

SPErr setArrayInteger(AIArrayRef handle, ASUInt32 index, ASInt32 value) {
  VH_ARRAY(25);
  return store(handle, index, integerEntry(value));
}

SPErr setArrayReal(AIArrayRef handle, ASUInt32 index, AIReal value) {
  VH_ARRAY(27);
  return store(handle, index, realEntry(value));
}

// A container held at `index` of the array, or under a key, handed out
// with one reference.
template <class Container, class Ref>
SPErr answerContainer(const Entry* value, int type, Ref* out, const char* suite, int version, int function) {
  if (!out) return kSPBadParameterError;
  Container* container = nullptr;
  // A null value means that the lookup found no item. It leaves container null just as a wrong
  // type does, so the caller gets one error for both.
  if (value && value->type == type) {
    // The choice must be made at compile time: a plain if would also compile the other branch,
    // which assigns a pointer of the wrong container type.
    if constexpr (std::is_same_v<Container, Array>)
      container = value->array.get();
    else
      container = value->dictionary.get();
  }
  if (!container) return kSPBadParameterError;
  answerHandle(out, container->handle(), suite, version, function);
  // answerHandle can leave a null in the out value. The reference is added only for a handle that
  // was really handed out, as nobody could release it otherwise.
  if (*out) container->retain();
  return kSPNoError;
}

const Entry* arrayItem(AIArrayRef handle, ASUInt32 index) {
  Array* array = Array::find(handle);
  // The pointer leads into the array's own storage, so it holds only until items are added or
  // removed; callers use it at once and don't keep it. Unlike store, an index equal to the size
  // finds nothing here.
  return array && index < array->items.size() ? &array->items[index] : nullptr;
}

SPErr getArrayDictionary(AIArrayRef handle, ASUInt32 index, AIDictionaryRef* out) {
  VH_ARRAY(32);
  return answerContainer<Dictionary>(arrayItem(handle, index), Entry::kDictionary, out, kAIArraySuite,
                                     kAIArraySuiteVersion, 32);
}

SPErr setArrayDictionary(AIArrayRef handle, ASUInt32 index, AIDictionaryRef value) {
  VH_ARRAY(33);
  Dictionary* dictionary = Dictionary::find(value);
  // The entry shares the dictionary instead of copying it, so later changes made through its own
  // handle show in the array too.
  return dictionary ? store(handle, index, containerEntry(*dictionary)) : kSPBadParameterError;
}

SPErr getArrayArray(AIArrayRef handle, ASUInt32 index, AIArrayRef* out) {
  VH_ARRAY(34);
  return answerContainer<Array>(arrayItem(handle, index), Entry::kArray, out, kAIArraySuite, kAIArraySuiteVersion,
                                34);
}

SPErr setArrayArray(AIArrayRef handle, ASUInt32 index, AIArrayRef value) {
  VH_ARRAY(35);
  Array* array = Array::find(value);
  // An array is refused as an item of itself; comparing the handles settles this before anything
  // is stored.
  return array && value != handle ? store(handle, index, containerEntry(*array)) : kSPBadParameterError;
}

SPErr setArrayText(AIArrayRef handle, ASUInt32 index, const ai::UnicodeString& value) {
  VH_ARRAY(37);
  return store(handle, index, textEntry(value));
}

SPErr appendArrayEntry(AIArrayRef handle, AIEntryRef entry) {
  VH_ARRAY(38);
  Array* array = Array::find(handle);
  if (!array) return kSPBadParameterError;
  // The array is checked before storeEntry runs, so a bad array handle leaves the entry with the
  // caller. The lambda itself reports success, so the reference is taken over whenever the entry
  // is found.
  return storeEntry(entry, [&](const Entry& value) {
    array->items.push_back(value);
    return kSPNoError;
  });
}

// --- "AI Dictionary Suite" 10 -------------------------------------------------------

#define VH_DICTIONARY(function) VH_ENTER(kAIDictionarySuite, kAIDictionarySuiteVersion, function)

// The entry under a key of a live dictionary; null when there is none.
const Entry* dictionaryItem(AIDictionaryRef handle, AIDictKey key) {
  Dictionary* dictionary = Dictionary::find(handle);
  const char* text = Containers::keyText(key);
  if (!dictionary || !text) return nullptr;
  // Uses find and not the index operator, which would add an empty entry for each key that is
  // merely asked about.
  auto it = dictionary->entries().find(text);
  return it == dictionary->entries().end() ? nullptr : &it->second;
}

SPErr storeUnder(AIDictionaryRef handle, AIDictKey key, const Entry& value) {
  Dictionary* dictionary = Dictionary::find(handle);
  const char* text = Containers::keyText(key);
  if (!dictionary || !text) return kSPBadParameterError;
  // The index operator adds a missing key and replaces the value of a known one, so setters need
  // no separate insert path.
  dictionary->entries()[text] = value;
  return kSPNoError;
}

SPErr releaseDictionary(AIDictionaryRef handle) {
  VH_DICTIONARY(3);
  Dictionary* dictionary = Dictionary::find(handle);
  return dictionary && dictionary->release() ? kSPNoError : kSPBadParameterError;
}

SPErr beginDictionary(AIDictionaryRef handle, AIDictionaryIterator* out) {
  VH_DICTIONARY(7);
  // Both arguments are checked before an iterator is made, so a refused call leaves none behind to
  // be released.
  if (!out || !Dictionary::find(handle)) return kSPBadParameterError;
  *out = containers().newIterator(handle);
  return kSPNoError;
}

AIDictKey dictionaryKey(const char* text) {
  VH_ENTER_VALUE(kAIDictionarySuite, kAIDictionarySuiteVersion, 8, nullptr);
  return containers().key(text);
}

const char* keyString(AIDictKey key) {
  VH_ENTER_VALUE(kAIDictionarySuite, kAIDictionarySuiteVersion, 9, nullptr);
  return Containers::keyText(key);
}

ASBoolean isKnown(AIDictionaryRef handle, AIDictKey key) {
  VH_ENTER_VALUE(kAIDictionarySuite, kAIDictionarySuiteVersion, 10, false);
  // A dead dictionary or a key without text also reads as not known, as dictionaryItem gives null
  // for these too.
  return dictionaryItem(handle, key) != nullptr;
}

SPErr deleteDictionaryEntry(AIDictionaryRef handle, AIDictKey key) {
  VH_DICTIONARY(11);
  Dictionary* dictionary = Dictionary::find(handle);
  const char* text = Containers::keyText(key);
  if (!dictionary || !text) return kSPBadParameterError;
  // Erasing a key that is absent does nothing and still counts as success; only a bad dictionary
  // or key is an error.
  dictionary->entries().erase(text);
  return kSPNoError;
}

AIEntryRef getDictionaryEntry(AIDictionaryRef handle, AIDictKey key) {
  VH_ENTER_VALUE(kAIDictionarySuite, kAIDictionarySuiteVersion, 24, nullptr);
  const Entry* value = dictionaryItem(handle, key);
  // A missing key, a bad handle and a due null answer all look alike to the caller: a null entry.
  if (!value || Host::instance().nullAnswerDue(kAIDictionarySuite, kAIDictionarySuiteVersion, 24)) return nullptr;
  return containers().newEntry(currentDocument(), *value);
}

SPErr setDictionaryEntry(AIDictionaryRef handle, AIDictKey key, AIEntryRef entry) {
  VH_DICTIONARY(25);
  return storeEntry(entry, [&](const Entry& value) { return storeUnder(handle, key, value); });
}

SPErr setDictionaryBoolean(AIDictionaryRef handle, AIDictKey key, ASBoolean value) {
  VH_DICTIONARY(27);
  return storeUnder(handle, key, booleanEntry(value != 0));
}

SPErr setDictionaryInteger(AIDictionaryRef handle, AIDictKey key, ASInt32 value) {
  VH_DICTIONARY(29);
  return storeUnder(handle, key, integerEntry(value));
}

SPErr setDictionaryReal(AIDictionaryRef handle, AIDictKey key, AIReal value) {
  VH_DICTIONARY(33);
  return storeUnder(handle, key, realEntry(value));
}

SPErr getDictionaryDictionary(AIDictionaryRef handle, AIDictKey key, AIDictionaryRef* out) {
  VH_DICTIONARY(38);
  return answerContainer<Dictionary>(dictionaryItem(handle, key), Entry::kDictionary, out, kAIDictionarySuite,
                                     kAIDictionarySuiteVersion, 38);
}

SPErr setDictionaryDictionary(AIDictionaryRef handle, AIDictKey key, AIDictionaryRef value) {
  VH_DICTIONARY(39);
  Dictionary* dictionary = Dictionary::find(value);
  // A dictionary is refused as a value of itself. setDictionaryArray needs no such test, since an
  // array and a dictionary are never the same container.
  return dictionary && value != handle ? storeUnder(handle, key, containerEntry(*dictionary)) : kSPBadParameterError;
}

SPErr getDictionaryArray(AIDictionaryRef handle, AIDictKey key, AIArrayRef* out) {
  VH_DICTIONARY(40);
  return answerContainer<Array>(dictionaryItem(handle, key), Entry::kArray, out, kAIDictionarySuite,
                                kAIDictionarySuiteVersion, 40);
}

SPErr setDictionaryArray(AIDictionaryRef handle, AIDictKey key, AIArrayRef value) {
  VH_DICTIONARY(41);
  Array* array = Array::find(value);
  return array ? storeUnder(handle, key, containerEntry(*array)) : kSPBadParameterError;
}

SPErr setDictionaryText(AIDictionaryRef handle, AIDictKey key, const ai::UnicodeString& value) {
  VH_DICTIONARY(43);
  return storeUnder(handle, key, textEntry(value));
}

// --- "AI Dictionary Iterator Suite" 5 ---------------------------------------------------

SPErr releaseIterator(AIDictionaryIterator iterator) {
  VH_ENTER(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, 1);
  return containers().releaseIterator(iterator) ? kSPNoError : kSPBadParameterError;
}

ASBoolean iteratorAtEnd(AIDictionaryIterator iterator) {
  // The macro is given true as its value, the answer that ends a plug-in's loop over the keys.
  VH_ENTER_VALUE(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, 6, true);
  return containers().atEnd(iterator);
}

// A walk starts with beginDictionary, then repeats iteratorAtEnd, iteratorKey and this step, and
// finishes with releaseIterator.
SPErr iteratorNext(AIDictionaryIterator iterator) {
  VH_ENTER(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, 7);
  return containers().next(iterator) ? kSPNoError : kSPBadParameterError;
}

AIDictKey iteratorKey(AIDictionaryIterator iterator) {
  VH_ENTER_VALUE(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, 9, nullptr);
  return containers().currentKey(iterator);
}

// --- "AI Entry Suite" 7 -----------------------------------------------------------------

#define VH_ENTRY(function) VH_ENTER(kAIEntrySuite, kAIEntrySuiteVersion, function)

SPErr addEntryRef(AIEntryRef entry) {
  VH_ENTRY(0);
  return containers().retainEntry(entry) ? kSPNoError : kSPBadParameterError;
}

SPErr releaseEntry(AIEntryRef entry) {
  VH_ENTRY(1);
  return containers().releaseEntry(entry) ? kSPNoError : kSPBadParameterError;
}

AIEntryType entryType(AIEntryRef entry) {
  VH_ENTER_VALUE(kAIEntrySuite, kAIEntrySuiteVersion, 2, 0);
  const Entry* value = containers().entry(entry);
  // No reference is given back here, unlike in the readers below, so a plug-in can ask for the
  // type first and then pick the matching reader.
  return value ? value->type : 0;
}

// A reader: the entry's value when it is of `type` (null otherwise, and
// for a null out value); one reference of the entry is given back either
// way, after `read` ran.
template <class Read>
SPErr readEntry(AIEntryRef entry, bool outGiven, std::initializer_list<int> types, Read read) {
  // An entry that isn't found has no reference to give back, so this is the one way out without a
  // release.
  Entry* value = containers().entry(entry);
  if (!value) return kSPBadParameterError;
  // This error stands unless a type matches and read replaces it, which covers both a null out
  // value and an entry of another type.
  SPErr error = kSPBadParameterError;
  if (outGiven)
    for (int type : types)
      if (value->type == type) error = read(*value);
  // Comes after read because value points into the entry. It also runs on failure: asking an
  // integer entry for a real returns an error and still uses up the reference, so a plug-in that
  // wants a second try must call addEntryRef first.
  containers().releaseEntry(entry);
  return error;
}

SPErr toBoolean(AIEntryRef entry, ASInt32* out) {
  VH_ENTRY(3);
  // The out pointer converts to the outGiven flag, so readEntry never calls the lambda with a null
  // out and the lambda can write without a test.
  return readEntry(entry, out, {Entry::kBoolean}, [&](const Entry& v) {
    *out = v.boolean ? 1 : 0;
    return kSPNoError;
  });
}

SPErr toInteger(AIEntryRef entry, ASInt32* out) {
  VH_ENTRY(5);
  return readEntry(entry, out, {Entry::kInteger}, [&](const Entry& v) {
    *out = static_cast<ASInt32>(v.integer);
    return kSPNoError;
  });
}

SPErr toReal(AIEntryRef entry, AIReal* out) {
  VH_ENTRY(7);
  return readEntry(entry, out, {Entry::kReal}, [&](const Entry& v) {
    *out = v.real;
    return kSPNoError;
  });
}

SPErr toString(AIEntryRef entry, const char** out) {
  VH_ENTRY(13);
  // The text goes through keep because readEntry gives up the entry's reference right afterwards,
  // and a pointer into the entry might not outlive that.
  return readEntry(entry, out, {Entry::kString8}, [&](const Entry& v) {
    *out = containers().keep(v.text);
    return kSPNoError;
  });
}

SPErr toDictionary(AIEntryRef entry, AIDictionaryRef* out) {
  VH_ENTRY(15);
  return readEntry(entry, out, {Entry::kDictionary}, [&](const Entry& v) {
    // answerContainer adds a reference to the dictionary itself, so the handle handed out does not
    // depend on the entry that readEntry then releases.
    return answerContainer<Dictionary>(&v, Entry::kDictionary, out, kAIEntrySuite, kAIEntrySuiteVersion, 15);
  });
}

SPErr toArray(AIEntryRef entry, AIArrayRef* out) {
  VH_ENTRY(18);
  return readEntry(entry, out, {Entry::kArray}, [&](const Entry& v) {
    return answerContainer<Array>(&v, Entry::kArray, out, kAIEntrySuite, kAIEntrySuiteVersion, 18);
  });
}

SPErr toUIDREF(AIEntryRef entry, AIUIDREFRef* out) {
  VH_ENTRY(38);
  return readEntry(entry, out, {Entry::kArtReference}, [&](Entry& v) {
    // Written back into the entry, which is why this lambda takes a mutable Entry: later reads
    // find the uid and skip the lookup by art.
    if (!v.uid) v.uid = UIDs::instance().uidOfArt(v.art, true);
    // Checked even for a uid that was already stored, since it may have stopped being live after
    // the entry was made.
    if (!UIDs::instance().isLive(v.uid)) return kSPBadParameterError;
    if (Host::instance().nullAnswerDue(kAIEntrySuite, kAIEntrySuiteVersion, 38)) {
      *out = nullptr;
      return kSPNoError;
    }
    *out = UIDs::instance().newUIDREF(v.uid);
    return kSPNoError;
  });
}

AIEntryRef fromUIDREF(AIUIDREFRef uidref) {
  VH_ENTER_VALUE(kAIEntrySuite, kAIEntrySuiteVersion, 39, nullptr);
  // The uidref must pass isLive before its uid field is read below.
  if (!UIDs::instance().isLive(uidref) || Host::instance().nullAnswerDue(kAIEntrySuite, kAIEntrySuiteVersion, 39))
    return nullptr;
  Entry value;
  value.type = Entry::kArtReference;
  // With the uid already set, toUIDREF uses it directly and doesn't look it up from the art.
  value.uid = uidref->uid;
  value.art = UIDs::instance().artOf(uidref->uid);
  return containers().newEntry(currentDocument(), value);
}

SPErr toUnicodeString(AIEntryRef entry, ai::UnicodeString& out) {
  VH_ENTRY(53);
  // The out value is a reference and cannot be null, so the flag is simply true.
  return readEntry(entry, true, {Entry::kUnicodeString}, [&](const Entry& v) {
    assignString(out, v.text);
    return kSPNoError;
  });
}

// Serves three slots of the table, and function tells the macro and the null answer test which one
// was called. The pattern's kind is not checked here but on the way back: an entry made by slot 23
// from a pattern of kind 30 is refused by slot 22 and converted by slot 24.
AIEntryRef fromPattern(AIPatternHandle pattern, int function) {
  VH_ENTER_VALUE(kAIEntrySuite, kAIEntrySuiteVersion, function, nullptr);
  if (!Pattern::find(pattern) || Host::instance().nullAnswerDue(kAIEntrySuite, kAIEntrySuiteVersion, function))
    return nullptr;
  Entry value;
  value.type = Entry::kPattern;
  value.pattern = pattern;
  return containers().newEntry(currentDocument(), value);
}

SPErr toPattern(AIEntryRef entry, AIPatternHandle* out, int kind, int function) {
  VH_ENTRY(function);
  return readEntry(entry, out, {Entry::kPattern}, [&](const Entry& v) {
    // Looked up again because the entry holds only the handle, and the pattern may have gone since
    // the entry was made.
    const Pattern* pattern = Pattern::find(v.pattern);
    if (!pattern || pattern->kind != kind) return kSPBadParameterError;
    *out = v.pattern;
    return kSPNoError;
  });
}

AIArraySuite makeArraySuite() {
  // Slots that are not assigned below keep whatever unbuiltSuite put in them; the other three
  // tables start the same way.
  AIArraySuite s = unbuiltSuite<AIArraySuite>();
  s.CreateArray = createArray;
  s.Release = releaseArray;
  s.Clone = cloneArray;
  s.Size = arraySize;
  s.DeleteEntry = deleteArrayEntry;
  s.SwapEntries = swapEntries;
  s.Get = getArrayEntry;
  s.Set = setArrayEntry;
  s.SetBooleanEntry = setArrayBoolean;
  s.SetIntegerEntry = setArrayInteger;
  s.SetRealEntry = setArrayReal;
  s.GetDictEntry = getArrayDictionary;
  s.SetDictEntry = setArrayDictionary;
  s.GetArrayEntry = getArrayArray;
  s.SetArrayEntry = setArrayArray;
  s.SetUnicodeStringEntry = setArrayText;
  s.AppendEntry = appendArrayEntry;
  return s;
}

AIDictionarySuite makeDictionarySuite() {
  AIDictionarySuite s = unbuiltSuite<AIDictionarySuite>();
  s.Release = releaseDictionary;
  s.Begin = beginDictionary;
  s.Key = dictionaryKey;
  s.GetKeyString = keyString;
  s.IsKnown = isKnown;
  s.DeleteEntry = deleteDictionaryEntry;
  s.Get = getDictionaryEntry;
  s.Set = setDictionaryEntry;
  s.SetBooleanEntry = setDictionaryBoolean;
  s.SetIntegerEntry = setDictionaryInteger;
  s.SetRealEntry = setDictionaryReal;
  s.GetDictEntry = getDictionaryDictionary;
  s.SetDictEntry = setDictionaryDictionary;
  s.GetArrayEntry = getDictionaryArray;
  s.SetArrayEntry = setDictionaryArray;
  s.SetUnicodeStringEntry = setDictionaryText;
  return s;
}

AIDictionaryIteratorSuite makeIteratorSuite() {
  AIDictionaryIteratorSuite s = unbuiltSuite<AIDictionaryIteratorSuite>();
  s.Release = releaseIterator;
  s.AtEnd = iteratorAtEnd;
  s.Next = iteratorNext;
  s.GetKey = iteratorKey;
  return s;
}

AIEntrySuite makeEntrySuite() {
  AIEntrySuite s = unbuiltSuite<AIEntrySuite>();
  s.AddRef = addEntryRef;
  s.Release = releaseEntry;
  s.GetType = entryType;
  s.ToBoolean = toBoolean;
  s.ToInteger = toInteger;
  s.ToReal = toReal;
  s.ToString = toString;
  s.ToDict = toDictionary;
  s.ToArray = toArray;
  s.ToUIDREF = toUIDREF;
  s.FromUIDREF = fromUIDREF;
  // These lambdas capture nothing, which lets them convert to the plain function pointers of the
  // table. Each fixes the kind and the function number, here kind 10 for function 22.
  s.ToPatternOfKind10 = [](AIEntryRef e, AIPatternHandle* p) { return toPattern(e, p, 10, 22); };
  s.FromPatternC = [](AIPatternHandle p) { return fromPattern(p, 23); };
  s.ToPatternOfKind30 = [](AIEntryRef e, AIPatternHandle* p) { return toPattern(e, p, 30, 24); };
  s.FromPatternA = [](AIPatternHandle p) { return fromPattern(p, 25); };
  s.ToPatternOfKind20 = [](AIEntryRef e, AIPatternHandle* p) { return toPattern(e, p, 20, 44); };
  s.FromPatternB = [](AIPatternHandle p) { return fromPattern(p, 45); };
  s.ToUnicodeString = toUnicodeString;
  return s;
}

const AIArraySuite kArray = makeArraySuite();
const AIDictionarySuite kDictionary = makeDictionarySuite();
const AIDictionaryIteratorSuite kIterator = makeIteratorSuite();
const AIEntrySuite kEntry = makeEntrySuite();
// Globals in one source file are initialised from top to bottom, so the registrations must stay
// below the tables whose addresses they take.
SuiteRegistration arrayRegistration(kAIArraySuite, kAIArraySuiteVersion, &kArray);
SuiteRegistration dictionaryRegistration(kAIDictionarySuite, kAIDictionarySuiteVersion, &kDictionary);
SuiteRegistration iteratorRegistration(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, &kIterator);
SuiteRegistration entryRegistration(kAIEntrySuite, kAIEntrySuiteVersion, &kEntry);

}  // namespace
}  // namespace vhost

#undef VH_ARRAY
#undef VH_DICTIONARY
#undef VH_ENTRY
