// "AI Entry Suite" version 7: entries made from a pattern handle and their
// conversions back. Each of the three ways of making an entry (23, 25, 45)
// gives a new entry with one reference; a conversion (22 for kind 10, 44 for
// 20, 24 for 30) succeeds when the definition's "kind" is its kind, and
// releases one reference of the entry it is given, succeeding or not.

#include <AIEntry.h>

#include <map>

#include "vhEntries.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {

constexpr const char* kSuite = kAIEntrySuite;
constexpr int kVersion = kAIEntrySuiteVersion;

struct PatternEntry {
  AIPatternHandle pattern;
  int references;
};

HandleTable<PatternEntry, AIEntryRef>& table() {
  static auto* made = [] {
    auto* t = new HandleTable<PatternEntry, AIEntryRef>;
    Host::instance().addResetHook([t] {
      for (AIEntryRef entry : patternEntries()) {
        delete t->find(entry);
        t->remove(entry);
      }
      patternEntries().clear();
    });
    return t;
  }();
  return *made;
}

void release(AIEntryRef ref) {
  PatternEntry* entry = table().find(ref);
  if (!entry || --entry->references > 0) return;
  delete entry;
  table().remove(ref);
  patternEntries().erase(ref);
}

AIEntryRef make(AIPatternHandle pattern, int function) {
  VH_ENTER_VALUE(kSuite, kVersion, function, nullptr);
  if (!Pattern::find(pattern) || Host::instance().nullAnswerDue(kSuite, kVersion, function)) return nullptr;
  AIEntryRef ref = table().add(new PatternEntry{pattern, 1});
  patternEntries().insert(ref);
  return ref;
}

SPErr convert(AIEntryRef ref, AIPatternHandle* out, int kind, int function) {
  VH_ENTER(kSuite, kVersion, function);
  PatternEntry* entry = table().find(ref);
  if (!entry || !out) return kSPBadParameterError;
  const Pattern* pattern = Pattern::find(entry->pattern);
  const bool matches = pattern && pattern->kind == kind;
  if (matches) *out = entry->pattern;
  release(ref);
  return matches ? kSPNoError : kSPBadParameterError;
}

SPErr addRef(AIEntryRef ref) {
  VH_ENTER(kSuite, kVersion, 0);
  PatternEntry* entry = table().find(ref);
  if (!entry) return kSPBadParameterError;
  ++entry->references;
  return kSPNoError;
}

SPErr releaseEntry(AIEntryRef ref) {
  VH_ENTER(kSuite, kVersion, 1);
  if (!table().find(ref)) return kSPBadParameterError;
  release(ref);
  return kSPNoError;
}

AIEntrySuite makeSuite() {
  AIEntrySuite s{};
  s.AddRef = addRef;
  s.Release = releaseEntry;
  s.ToPatternOfKind10 = [](AIEntryRef e, AIPatternHandle* p) { return convert(e, p, 10, 22); };
  s.FromPatternC = [](AIPatternHandle p) { return make(p, 23); };
  s.ToPatternOfKind30 = [](AIEntryRef e, AIPatternHandle* p) { return convert(e, p, 30, 24); };
  s.FromPatternA = [](AIPatternHandle p) { return make(p, 25); };
  s.ToPatternOfKind20 = [](AIEntryRef e, AIPatternHandle* p) { return convert(e, p, 20, 44); };
  s.FromPatternB = [](AIPatternHandle p) { return make(p, 45); };
  answerUnbuilt(s);
  return s;
}

const AIEntrySuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace

std::set<AIEntryRef>& patternEntries() {
  static auto* entries = new std::set<AIEntryRef>;
  return *entries;
}

size_t patternEntryReferences() {
  size_t total = 0;
  for (AIEntryRef ref : patternEntries())
    if (const auto* entry = table().find(ref)) total += entry->references;
  return total;
}

}  // namespace vhost
