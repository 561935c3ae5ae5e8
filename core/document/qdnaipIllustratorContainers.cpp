#include "qdnaipIllustratorContainers.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipUID.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

const AIArraySuite* arraySuite() { return suite(sAIArray, kAIArraySuite, kAIArraySuiteVersion); }
const AIDictionarySuite* dictionarySuite() {
  return suite(sAIDictionary, kAIDictionarySuite, kAIDictionarySuiteVersion);
}
const AIDictionaryIteratorSuite* iteratorSuite() {
  return suite(sAIDictionaryIterator, kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion);
}
const AIEntrySuite* entrySuite() { return suite(sAIEntry, kAIEntrySuite, kAIEntrySuiteVersion); }
const AIDocumentSuite* containerDocumentSuite() {
  return suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
}

// What the wrappers of arrays and dictionaries use, and what gives back
// the containers they hand out: acquired before the host hands out a
// reference, so that a wrapper that cannot be made can give it back.
void acquireContainerSuites() {
  arraySuite();
  dictionarySuite();
  entrySuite();
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
  containerDocumentSuite();
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

void acquireUIDSuites() {
  suite(sAIUIDPool, kAIUIDPoolSuite, kAIUIDPoolSuiteVersion);
  suite(sAIUID, kAIUIDSuite, kAIUIDSuiteVersion);
  suite(sAIUIDREF, kAIUIDREFSuite, kAIUIDREFSuiteVersion);
  suite(sAIUIDUtils, kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion);
}

// What an entry's letting go uses, acquired when the entry is made.
void acquireEntryReleaseSuites() {
  arraySuite();
  dictionarySuite();
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
  containerDocumentSuite();
  acquireUIDSuites();
}

// The roads that let go (the wrappers' destructors, the iterator's) use the
// suites as held: each wrapper acquired them when it was made, so that
// giving back never acquires, allocates or throws.

void releaseHostArray(AIArrayRef array) noexcept {
  if (const AIArraySuite* arrays = heldSuite(sAIArray))
    neutralAnswer(arrays->Release(array), NeutralPlace::kHostObjectGivenBack);
}

void releaseHostDictionary(AIDictionaryRef dictionary) noexcept {
  if (const AIDictionarySuite* dictionaries = heldSuite(sAIDictionary))
    neutralAnswer(dictionaries->Release(dictionary), NeutralPlace::kHostObjectGivenBack);
}

void releaseHostUIDREF(AIUIDREFRef uidref) noexcept {
  if (const AIUIDREFSuite* uidrefs = heldSuite(sAIUIDREF))
    neutralAnswer(uidrefs->Release(uidref), NeutralPlace::kHostObjectGivenBack);
}

void releaseHostEntry(AIEntryRef entry) noexcept {
  if (const AIEntrySuite* entries = heldSuite(sAIEntry))
    neutralAnswer(entries->Release(entry), NeutralPlace::kHostObjectGivenBack);
}

// A reference that the host handed out, held from the moment it is
// received and given back when this goes, on every way out, unless it was
// passed on (to a host call that took it over); the suite was acquired
// before the reference was asked for.
template <class Ref, void (*GiveBack)(Ref) noexcept>
class HeldHostRef {
 public:
  explicit HeldHostRef(Ref ref) : ref_(ref) {}
  HeldHostRef(const HeldHostRef&) = delete;
  HeldHostRef& operator=(const HeldHostRef&) = delete;
  ~HeldHostRef() {
    if (ref_) GiveBack(ref_);
  }
  Ref get() const { return ref_; }
  // The host took the reference over.
  void passedOn() { ref_ = nullptr; }

 private:
  Ref ref_;
};

using HeldUIDRef = HeldHostRef<AIUIDREFRef, releaseHostUIDREF>;
using HeldEntryRef = HeldHostRef<AIEntryRef, releaseHostEntry>;

// The wrapper of a container that the host handed out with one reference
// for the caller: an existing wrapper gets a count and the reference goes
// back at once; a new one keeps it.
template <class W, class H, class Release>
W* adoptHostReference(utils::Map<H, W*> PluginGlobals::*map, H handle, Release releaseHost) {
  if (!handle) return nullptr;
  PluginGlobals* globals = pluginGlobals();
  W* existing = nullptr;
  if (globals && (globals->*map).get(handle, existing) && existing) {
    releaseHost(handle);
    retainWrapper(existing);
    return existing;
  }
  return internWrapper(map, handle);
}

IllustratorArray* adoptArray(AIArrayRef array) {
  return adoptHostReference(&PluginGlobals::arrays, array, releaseHostArray);
}

IllustratorDictionary* adoptDictionary(AIDictionaryRef dictionary) {
  return adoptHostReference(&PluginGlobals::dictionaries, dictionary, releaseHostDictionary);
}

// Whether `entry`, a host entry with one reference that is ours (given back
// here), holds a value of `kind`; false for none.
bool entryIsOf(AIEntryRef entry, AIEntryType kind) {
  const HeldEntryRef held(entry);
  const AIEntrySuite* entries = entrySuite();
  return entry && entries && entries->GetType(entry) == kind;
}

// A read of the container under an index or a key that the host refused:
// none when nothing of that kind is there (`there`, the host's entry there
// with one reference, ours, or null), as the host also answers for no entry
// or another kind of value; raised (ai::Error) when the container is there.
// Read as none, a caller's get-or-create would write over the user's stored
// container.
void raiseUnlessNone(AIErr refused, AIEntryRef there, AIEntryType kind) {
  if (entryIsOf(there, kind)) raiseRefused(refused);
}

// The host's key of a text; null for keys the host keeps to itself.
AIDictKey keyOf(const std::string& key) {
  const AIDictionarySuite* dictionaries = dictionarySuite();
  if (key.empty() || key[0] == '-' || !dictionaries) return nullptr;
  return dictionaries->Key(key.c_str());
}

int32_t low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

double sanitisedReal(double value) {
  constexpr double kLargest = 3.4028234663852886e38;
  if (std::isnan(value)) return 0;
  if (value > kLargest) return kLargest;
  if (value < -kLargest) return -kLargest;
  return value;
}

IllustratorArray* arrayForRef(AIArrayRef array) { return internWrapper(&PluginGlobals::arrays, array); }
IllustratorDictionary* dictionaryForRef(AIDictionaryRef dictionary) {
  return internWrapper(&PluginGlobals::dictionaries, dictionary);
}
IllustratorEntry* entryForRef(AIEntryRef entry) { return internWrapper(&PluginGlobals::entries, entry); }

IllustratorDictionary* dictionaryOfArt(AIArtHandle art) {
  acquireContainerSuites();
  const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  AIDictionaryRef dictionary = nullptr;
  if (!art || !arts) return nullptr;
  AIErr refused = kNoErr;
  keptAnswer(arts->Dictionary(art, &dictionary), &refused);
  if (refused != kNoErr) return nullptr;
  return adoptDictionary(dictionary);
}

IllustratorEntry* entryFromUID(const UID* uid) {
  acquireUIDSuites();
  const AIEntrySuite* entries = entrySuite();
  AIUIDREFRef uidref = uid && entries ? uid->ref() : nullptr;
  if (!uidref) return nullptr;
  const HeldUIDRef held(uidref);
  return entryForRef(entries->FromUIDREF(uidref));
}

IllustratorEntry* entryFromArt(const Art* art) {
  const HeldCount<UID> uid(art ? art->uid() : nullptr);
  return uid ? entryFromUID(uid.get()) : nullptr;
}

namespace {

// The identifier of an entry that `entry` answers (with one count), and
// the entry's count given back.
UID* uidOfEntry(IllustratorEntry* entry) {
  const HeldCount<IllustratorEntry> held(entry);
  return entry && entry->type() == kUIDREFType ? entry->asUID() : nullptr;
}

// The art of an identifier that `uid` answers (with one count), and the
// identifier's count given back.
Art* artOfUID(UID* uid) {
  const HeldCount<UID> held(uid);
  return uid ? uid->art() : nullptr;
}

// Passes an entry to `call`, a host call that takes one reference of the
// entry over when it answers (a store, a conversion): the reference is
// added first, and given back when the host refuses the call, so that the
// caller's own survives either way. An addition the host refused makes no
// call (it would take the caller's own): its refusal is the answer.
// `call` keeps the host's answer through keptAnswer and answers whether it
// was no refusal.
template <class Call>
AIErr passCounted(const AIEntrySuite* entries, AIEntryRef entry, Call call) {
  AIErr answer = kNoErr;
  if (!keptAnswer(entries->AddRef(entry), &answer)) return answer;
  if (!call(&answer)) neutralAnswer(entries->Release(entry), NeutralPlace::kHostObjectGivenBack);
  return answer;
}

// Stores a new entry, made by `make`, through `store`, and gives the entry's
// count back.
template <class Store>
bool storeEntry(IllustratorEntry* entry, Store store) {
  const HeldCount<IllustratorEntry> held(entry);
  return entry && store(entry);
}

}  // namespace

void GiveBackCount::operator()(IllustratorArray* array) const noexcept { release(array); }
void GiveBackCount::operator()(IllustratorDictionary* dictionary) const noexcept { release(dictionary); }
void GiveBackCount::operator()(IllustratorEntry* entry) const noexcept { release(entry); }
void GiveBackCount::operator()(UID* uid) const noexcept { uid->release(); }

void retain(IllustratorArray* array) { retainWrapper(array); }
void retain(IllustratorDictionary* dictionary) { retainWrapper(dictionary); }
void retain(IllustratorEntry* entry) { retainWrapper(entry); }
void release(IllustratorArray* array) { releaseWrapper(&PluginGlobals::arrays, array); }
void release(IllustratorDictionary* dictionary) { releaseWrapper(&PluginGlobals::dictionaries, dictionary); }
void release(IllustratorEntry* entry) { releaseWrapper(&PluginGlobals::entries, entry); }

// --- Arrays -------------------------------------------------------------------------

namespace {

AIArrayRef newHostArray() {
  acquireContainerSuites();
  const AIArraySuite* arrays = arraySuite();
  AIArrayRef array = nullptr;
  if (!arrays) return nullptr;
  AIErr refused = kNoErr;
  keptAnswer(arrays->CreateArray(&array), &refused);
  if (refused != kNoErr) return nullptr;
  return array;
}

}  // namespace

IllustratorArray::IllustratorArray() : SharedHostWrapper(newHostArray()) {
  retainWrapper(this);
  // The new host array is this wrapper's from here: a registry that cannot
  // hold it gives it back.
  try {
    if (PluginGlobals* globals = handle() ? pluginGlobals() : nullptr) {
      globals->arrays.erase(handle());
      globals->arrays.add(handle(), this);
    }
  } catch (...) {
    // Refusal: raised on.
    giveBackHost(handle());
    throw;
  }
}

IllustratorArray::IllustratorArray(AIArrayRef array) : SharedHostWrapper(array) { acquireContainerSuites(); }

IllustratorArray::~IllustratorArray() { giveBackHost(handle()); }

void IllustratorArray::giveBackHost(AIArrayRef array) noexcept {
  if (array && documentReferencesGoBack()) releaseHostArray(array);
}

uint32_t IllustratorArray::size() const {
  const AIArraySuite* arrays = arraySuite();
  return arrays ? static_cast<uint32_t>(arrays->Size(handle())) : 0;
}

IllustratorEntry* IllustratorArray::getEntry(uint32_t index) const {
  const AIArraySuite* arrays = arraySuite();
  return arrays ? entryForRef(arrays->Get(handle(), index)) : nullptr;
}

IllustratorArray* IllustratorArray::getArray(uint32_t index) const {
  const AIArraySuite* arrays = arraySuite();
  AIArrayRef array = nullptr;
  if (!arrays) return nullptr;
  AIErr refused = kNoErr;
  if (!keptAnswer(arrays->GetArrayEntry(handle(), index, &array), &refused)) {
    raiseUnlessNone(refused, index < size() ? arrays->Get(handle(), index) : nullptr, kArrayType);
    return nullptr;
  }
  return adoptArray(array);
}

IllustratorDictionary* IllustratorArray::getDictionary(uint32_t index) const {
  const AIArraySuite* arrays = arraySuite();
  AIDictionaryRef dictionary = nullptr;
  if (!arrays) return nullptr;
  AIErr refused = kNoErr;
  if (!keptAnswer(arrays->GetDictEntry(handle(), index, &dictionary), &refused)) {
    raiseUnlessNone(refused, index < size() ? arrays->Get(handle(), index) : nullptr, kDictType);
    return nullptr;
  }
  return adoptDictionary(dictionary);
}

UID* IllustratorArray::getUID(uint32_t index) const { return uidOfEntry(getEntry(index)); }
Art* IllustratorArray::getArt(uint32_t index) const { return artOfUID(getUID(index)); }

bool IllustratorArray::setUID(uint32_t index, const UID* uid) {
  return uid && storeEntry(entryFromUID(uid), [&](IllustratorEntry* entry) { return setEntry(index, entry); });
}

bool IllustratorArray::setArt(uint32_t index, const Art* art) {
  return art && storeEntry(entryFromArt(art), [&](IllustratorEntry* entry) { return setEntry(index, entry); });
}

bool IllustratorArray::setEntry(uint32_t index, IllustratorEntry* entry) {
  const AIArraySuite* arrays = arraySuite();
  const AIEntrySuite* entries = entrySuite();
  if (!entry || !arrays || !entries) return false;
  return passCounted(entries, entry->handle(), [&](AIErr* kept) { return keptAnswer(arrays->Set(handle(), index, entry->handle()), kept); }) ==
         kNoErr;
}

bool IllustratorArray::appendEntry(IllustratorEntry* entry) {
  const AIArraySuite* arrays = arraySuite();
  const AIEntrySuite* entries = entrySuite();
  if (!entry || !arrays || !entries) return false;
  return passCounted(entries, entry->handle(),
                     [&](AIErr* kept) { return keptAnswer(arrays->AppendEntry(handle(), entry->handle()), kept); }) == kNoErr;
}

bool IllustratorArray::setArray(uint32_t index, IllustratorArray* array) {
  const AIArraySuite* arrays = arraySuite();
  if (!(array && arrays)) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SetArrayEntry(handle(), index, array->handle()), &refused);
  return refused == kNoErr;
}

bool IllustratorArray::setDictionary(uint32_t index, IllustratorDictionary* dictionary) {
  const AIArraySuite* arrays = arraySuite();
  if (!(dictionary && arrays)) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SetDictEntry(handle(), index, dictionary->handle()), &refused);
  return refused == kNoErr;
}

bool IllustratorArray::setBool(uint32_t index, bool value) {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SetBooleanEntry(handle(), index, value), &refused);
  return refused == kNoErr;
}

bool IllustratorArray::setInteger(uint32_t index, int64_t value) {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SetIntegerEntry(handle(), index, low32(value)), &refused);
  return refused == kNoErr;
}

bool IllustratorArray::setReal(uint32_t index, double value) {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SetRealEntry(handle(), index, sanitisedReal(value)), &refused);
  return refused == kNoErr;
}

bool IllustratorArray::setString(uint32_t index, const std::string& text) {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SetUnicodeStringEntry(handle(), index, toUnicodeString(text)), &refused);
  return refused == kNoErr;
}

bool IllustratorArray::removeEntry(uint32_t index) {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->DeleteEntry(handle(), index), &refused);
  return refused == kNoErr;
}

// A refusal of the first removal answers false with the array as it was;
// one after it has removed entries is raised (the array is no longer as it
// was, nor cleared).
bool IllustratorArray::clear() {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays) return false;
  for (bool first = true; arrays->Size(handle()) != 0; first = false) {
    AIErr refused = kNoErr;
    if (keptAnswer(arrays->DeleteEntry(handle(), 0), &refused)) continue;
    if (first) return false;
    raiseRefused(refused);
  }
  return true;
}

bool IllustratorArray::swapEntries(uint32_t first, uint32_t second) {
  const AIArraySuite* arrays = arraySuite();
  if (!arrays || first == second) return false;
  const uint32_t count = size();
  if (first >= count || second >= count) return false;
  AIErr refused = kNoErr;
  keptAnswer(arrays->SwapEntries(handle(), handle(), first, second), &refused);
  return refused == kNoErr;
}

IllustratorArray* IllustratorArray::clone() const {
  const AIArraySuite* arrays = arraySuite();
  AIArrayRef copy = nullptr;
  if (!arrays) return nullptr;
  AIErr refused = kNoErr;
  keptAnswer(arrays->Clone(handle(), &copy), &refused);
  if (refused != kNoErr || !copy) return nullptr;
  return arrayForRef(copy);
}

// --- Dictionaries --------------------------------------------------------------------

IllustratorDictionary::IllustratorDictionary(AIDictionaryRef dictionary) : SharedHostWrapper(dictionary) {
  acquireContainerSuites();
  dictionarySuite();
}

IllustratorDictionary::~IllustratorDictionary() { giveBackHost(handle()); }

void IllustratorDictionary::giveBackHost(AIDictionaryRef dictionary) noexcept {
  if (dictionary && documentReferencesGoBack()) releaseHostDictionary(dictionary);
}

bool IllustratorDictionary::hasKey(const std::string& key) const {
  const AIDictKey k = keyOf(key);
  return k && dictionarySuite()->IsKnown(handle(), k);
}

bool IllustratorDictionary::removeKey(const std::string& key) {
  const AIDictKey k = keyOf(key);
  if (!k) return false;
  AIErr refused = kNoErr;
  keptAnswer(dictionarySuite()->DeleteEntry(handle(), k), &refused);
  return refused == kNoErr;
}

IllustratorEntry* IllustratorDictionary::getEntry(const std::string& key) const {
  const AIDictKey k = keyOf(key);
  return k ? entryForRef(dictionarySuite()->Get(handle(), k)) : nullptr;
}

IllustratorArray* IllustratorDictionary::getArray(const std::string& key) const {
  const AIDictKey k = keyOf(key);
  AIArrayRef array = nullptr;
  if (!k) return nullptr;
  AIErr refused = kNoErr;
  if (!keptAnswer(dictionarySuite()->GetArrayEntry(handle(), k, &array), &refused)) {
    raiseUnlessNone(refused, dictionarySuite()->Get(handle(), k), kArrayType);
    return nullptr;
  }
  return adoptArray(array);
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string& key) const {
  const AIDictKey k = keyOf(key);
  AIDictionaryRef dictionary = nullptr;
  if (!k) return nullptr;
  AIErr refused = kNoErr;
  if (!keptAnswer(dictionarySuite()->GetDictEntry(handle(), k, &dictionary), &refused)) {
    raiseUnlessNone(refused, dictionarySuite()->Get(handle(), k), kDictType);
    return nullptr;
  }
  return adoptDictionary(dictionary);
}

UID* IllustratorDictionary::getUID(const std::string& key) const { return uidOfEntry(getEntry(key)); }
Art* IllustratorDictionary::getArt(const std::string& key) const { return artOfUID(getUID(key)); }

// setEntry removes the key (and puts its value back when the store fails).
bool IllustratorDictionary::setUID(const std::string& key, const UID* uid) {
  if (!uid) return false;
  return storeEntry(entryFromUID(uid), [&](IllustratorEntry* entry) { return setEntry(key, entry); });
}

bool IllustratorDictionary::setArt(const std::string& key, const Art* art) {
  if (!art) return false;
  return storeEntry(entryFromArt(art), [&](IllustratorEntry* entry) { return setEntry(key, entry); });
}

namespace {

// A dictionary write: the key is removed first, and `store` runs only when
// that succeeded. The value removed is held until the store is done: a
// store the host refuses puts it back, so that a refused write answers
// false with the key as it was rather than gone.
template <class Store>
bool replaceKey(AIDictionaryRef dictionary, const std::string& key, Store store) {
  const AIDictKey k = keyOf(key);
  const AIEntrySuite* entries = entrySuite();
  if (!k || !entries) return false;
  const AIDictionarySuite* dictionaries = dictionarySuite();
  HeldEntryRef old(dictionaries->Get(dictionary, k));  // one reference, ours; null for no value
  AIErr refused = kNoErr;
  keptAnswer(dictionaries->DeleteEntry(dictionary, k), &refused);
  if (refused != kNoErr) return false;
  // Set takes the reference over when it stores.
  const auto putBack = [&] {
    // The key put back, refused, leaves the dictionary without it: raised
    // (ai::Error), never answered as a write refused with the key as it was.
    if (!old.get()) return;
    raiseRefused(dictionaries->Set(dictionary, k, old.get()));
    old.passedOn();
  };
  // `store` keeps the host's refusal of the write in `stored`.
  AIErr stored = kNoErr;
  try {
    if (store(dictionaries, k, &stored) && stored == kNoErr) return true;
  } catch (...) {
    // Refusal: raised on.
    putBack();
    throw;
  }
  putBack();
  return false;
}

}  // namespace

bool IllustratorDictionary::setEntry(const std::string& key, IllustratorEntry* entry) {
  const AIEntrySuite* entries = entrySuite();
  if (!entry || !entries) return false;
  return replaceKey(handle(), key, [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return (*stored = passCounted(entries, entry->handle(), [&](AIErr* kept) {
              return keptAnswer(d->Set(handle(), k, entry->handle()), kept);
            })) == kNoErr;
  });
}

bool IllustratorDictionary::setArray(const std::string& key, IllustratorArray* array) {
  return array && replaceKey(handle(), key, [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return keptAnswer(d->SetArrayEntry(handle(), k, array->handle()), stored);
  });
}

bool IllustratorDictionary::setDictionary(const std::string& key, IllustratorDictionary* dictionary) {
  return dictionary && replaceKey(handle(), key, [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return keptAnswer(d->SetDictEntry(handle(), k, dictionary->handle()), stored);
  });
}

bool IllustratorDictionary::setBool(const std::string& key, bool value) {
  return replaceKey(handle(), key,
                    [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return keptAnswer(d->SetBooleanEntry(handle(), k, value), stored);
  });
}

bool IllustratorDictionary::setInteger(const std::string& key, int64_t value) {
  return replaceKey(handle(), key, [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return keptAnswer(d->SetIntegerEntry(handle(), k, low32(value)), stored);
  });
}

bool IllustratorDictionary::setReal(const std::string& key, double value) {
  return replaceKey(handle(), key, [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return keptAnswer(d->SetRealEntry(handle(), k, sanitisedReal(value)), stored);
  });
}

bool IllustratorDictionary::setString(const std::string& key, const std::string& text) {
  return replaceKey(handle(), key, [&](const AIDictionarySuite* d, AIDictKey k, AIErr* stored) {
    return keptAnswer(d->SetUnicodeStringEntry(handle(), k, toUnicodeString(text)), stored);
  });
}

// Every key is known before the first is removed: a walk the host refused
// (its start or a step) answers false with the dictionary as it was, as does
// a refusal of the first removal; one after keys have gone is raised.
bool IllustratorDictionary::clear() {
  std::vector<std::string> all;
  {
    IllustratorDictionaryIterator keys(this, false);
    for (; keys.refusal() == kNoErr && !keys.atEnd(); keys.next()) all.push_back(keys.currentKey());
    if (keys.refusal() != kNoErr) return false;
  }
  if (all.empty()) return true;
  const AIDictionarySuite* dictionaries = dictionarySuite();
  for (const std::string& key : all)
    if (key.empty() || key[0] == '-' || !dictionaries) return false;
  for (size_t i = 0; i < all.size(); ++i) {
    AIErr refused = kNoErr;
    if (keptAnswer(dictionaries->DeleteEntry(handle(), dictionaries->Key(all[i].c_str())), &refused)) continue;
    if (i == 0) return false;
    raiseRefused(refused);
  }
  return true;
}

IllustratorDictionaryIterator* IllustratorDictionary::iterator() {
  return new IllustratorDictionaryIterator(this, false);
}

// --- Iteration ------------------------------------------------------------------------

IllustratorDictionaryIterator::IllustratorDictionaryIterator(IllustratorDictionary* dictionary, bool ownsDictionary)
    : ownsDictionary_(ownsDictionary), dictionary_(dictionary) {
  const AIDictionarySuite* dictionaries = dictionarySuite();
  iteratorSuite();
  containerDocumentSuite();  // the letting go's
  if (dictionary_ && dictionaries) {
    if (!keptAnswer(dictionaries->Begin(dictionary_->handle(), &iterator_), &refusal_)) iterator_ = nullptr;
  }
  // The first keys are read (text made) before the iterator is whole: a
  // failure gives back what it holds.
  try {
    skipHidden();
  } catch (...) {
    // Refusal: raised on.
    letGo();
    throw;
  }
}

IllustratorDictionaryIterator::~IllustratorDictionaryIterator() { letGo(); }

void IllustratorDictionaryIterator::letGo() noexcept {
  const AIDictionaryIteratorSuite* iterators = heldSuite(sAIDictionaryIterator);
  if (iterator_ && iterators && documentReferencesGoBack())
    neutralAnswer(iterators->Release(iterator_), NeutralPlace::kHostObjectGivenBack);
  iterator_ = nullptr;
  if (ownsDictionary_) release(dictionary_);
  dictionary_ = nullptr;
}

bool IllustratorDictionaryIterator::atEnd() const {
  const AIDictionaryIteratorSuite* iterators = iteratorSuite();
  return !iterator_ || !iterators || iterators->AtEnd(iterator_);
}

std::string IllustratorDictionaryIterator::currentKey() const {
  if (atEnd()) return std::string();
  const AIDictionarySuite* dictionaries = dictionarySuite();
  const char* text = dictionaries ? dictionaries->GetKeyString(iteratorSuite()->GetKey(iterator_)) : nullptr;
  return utils::stringFromCString(text);
}

// A step the host refused ends the walk, and is kept as its refusal.
void IllustratorDictionaryIterator::next() {
  if (!iterator_ || !iteratorSuite()) return;
  if (!step()) return;
  skipHidden();
}

AIErr IllustratorDictionaryIterator::refusal() const { return refusal_; }

bool IllustratorDictionaryIterator::step() {
  if (keptAnswer(iteratorSuite()->Next(iterator_), &refusal_)) return true;
  letGo();
  return false;
}

void IllustratorDictionaryIterator::skipHidden() {
  while (!atEnd()) {
    const std::string key = currentKey();
    if (key.empty() || key[0] != '-') return;
    if (!step()) return;
  }
}

// --- Entries -------------------------------------------------------------------------

IllustratorEntry::IllustratorEntry(AIEntryRef entry) : SharedHostWrapper(entry) {
  entrySuite();
  acquireEntryReleaseSuites();
}

IllustratorEntry::~IllustratorEntry() { giveBackHost(handle()); }

// The entry's own container or identifier reference goes back with it.
void IllustratorEntry::giveBackHost(AIEntryRef entry) noexcept {
  const AIEntrySuite* entries = heldSuite(sAIEntry);
  if (!entry || !entries || !documentReferencesGoBack()) return;
  switch (entries->GetType(entry)) {
    case kDictType: {
      AIDictionaryRef dictionary = nullptr;
      if (!heldSuite(sAIDictionary)) break;
      if (passCounted(entries, entry, [&](AIErr* kept) { return keptAnswer(entries->ToDict(entry, &dictionary), kept); }) == kNoErr &&
          dictionary)
        releaseHostDictionary(dictionary);
      break;
    }
    case kArrayType: {
      AIArrayRef array = nullptr;
      if (!heldSuite(sAIArray)) break;
      if (passCounted(entries, entry, [&](AIErr* kept) { return keptAnswer(entries->ToArray(entry, &array), kept); }) == kNoErr && array)
        releaseHostArray(array);
      break;
    }
    case kUIDREFType: {
      AIUIDREFRef uidref = nullptr;
      const AIUIDREFSuite* uidrefs = heldSuite(sAIUIDREF);
      if (!uidrefs) break;
      if (passCounted(entries, entry, [&](AIErr* kept) { return keptAnswer(entries->ToUIDREF(entry, &uidref), kept); }) == kNoErr &&
          uidref)
        neutralAnswer(uidrefs->Release(uidref), NeutralPlace::kHostObjectGivenBack);
      break;
    }
    default: break;
  }
  neutralAnswer(entries->Release(entry), NeutralPlace::kHostObjectGivenBack);
}

AIEntryType IllustratorEntry::type() const {
  const AIEntrySuite* entries = entrySuite();
  return entries ? entries->GetType(handle()) : 0;
}

namespace {

// The entry suite when the entry is of the type wanted. Each conversion
// takes one host reference of the entry over: it is made through
// passCounted, so that the wrapper's own survives.
const AIEntrySuite* convertible(AIEntryRef entry, AIEntryType wanted) {
  const AIEntrySuite* entries = entrySuite();
  return entries && entries->GetType(entry) == wanted ? entries : nullptr;
}

}  // namespace

bool IllustratorEntry::asBool() const {
  bool value = false;
  return readBool(value) && value;
}

int64_t IllustratorEntry::asInteger() const {
  int64_t value = 0;
  return readInteger(value) ? value : 0;
}

double IllustratorEntry::asReal() const {
  double value = 0;
  return readReal(value) ? value : 0;
}

std::string IllustratorEntry::asString() const {
  std::string value;
  return readString(value) ? value : std::string();
}

// A conversion of an entry of the kind it reads that the host refuses is
// raised (ai::Error): read as no value, a caller's get-or-create would write
// over the user's stored one. An entry of another kind is none.
bool IllustratorEntry::readBool(bool& out) const {
  ASInt32 value = 0;
  const AIEntrySuite* entries = convertible(handle(), kBooleanType);
  if (!entries) return false;
  raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToBoolean(handle(), &value), kept); }));
  out = value != 0;
  return true;
}

bool IllustratorEntry::readInteger(int64_t& out) const {
  ASInt32 value = 0;
  const AIEntrySuite* entries = convertible(handle(), kIntegerType);
  if (!entries) return false;
  raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToInteger(handle(), &value), kept); }));
  out = value;
  return true;
}

bool IllustratorEntry::readReal(double& out) const {
  AIReal value = 0;
  const AIEntrySuite* entries = convertible(handle(), kRealType);
  if (!entries) return false;
  raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToReal(handle(), &value), kept); }));
  out = value;
  return true;
}

bool IllustratorEntry::readString(std::string& out) const {
  const AIEntrySuite* entries = entrySuite();
  if (!entries) return false;
  const AIEntryType kind = entries->GetType(handle());
  if (kind == kStringType) {
    const char* text = nullptr;
    raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToString(handle(), &text), kept); }));
    out = utils::stringFromCString(text);
    return true;
  }
  if (kind == kUnicodeStringType) {
    ai::UnicodeString text;
    raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToUnicodeString(handle(), text), kept); }));
    out = fromUnicodeString(text);
    return true;
  }
  return false;
}

IllustratorDictionary* IllustratorEntry::asDictionary() const {
  AIDictionaryRef dictionary = nullptr;
  const AIEntrySuite* entries = convertible(handle(), kDictType);
  if (!entries) return nullptr;
  raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToDict(handle(), &dictionary), kept); }));
  return adoptDictionary(dictionary);
}

IllustratorArray* IllustratorEntry::asArray() const {
  AIArrayRef array = nullptr;
  const AIEntrySuite* entries = convertible(handle(), kArrayType);
  if (!entries) return nullptr;
  raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToArray(handle(), &array), kept); }));
  return adoptArray(array);
}

UID* IllustratorEntry::asUID() const {
  AIUIDREFRef uidref = nullptr;
  const AIEntrySuite* entries = convertible(handle(), kUIDREFType);
  if (!entries) return nullptr;
  raiseRefused(passCounted(entries, handle(), [&](AIErr* kept) { return keptAnswer(entries->ToUIDREF(handle(), &uidref), kept); }));
  if (!uidref) return nullptr;
  const HeldUIDRef held(uidref);
  return uidFromUIDRef(uidref);
}

Art* IllustratorEntry::asArt() const { return artOfUID(asUID()); }

}  // namespace aip
}  // namespace qdn
