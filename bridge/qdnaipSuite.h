// Host suites: the basic suite pointer, held suites and the way every call
// site reaches a suite.
//
// A suite is used through its one process-wide pointer (qdnaipSuites.h):
//
//   if (const AIFooSuite* foo = qdn::aip::suite(sAIFoo, kAIFooSuite, kAIFooSuiteVersion))
//     foo->DoSomething(...);
//
// suite() acquires the suite on first use and answers null when the host
// does not give it, so no call ever goes through a null table.
#pragma once

#include <SPBasic.h>

#include <cstdint>
#include <string>

namespace qdn {
namespace aip {

// The host's "SP Basic Suite", stored by the entry point from every message.
extern SPBasicSuite* basicSuite;

// One suite held from the host under its exact name and version. Acquisition
// is counted per (name, version) in the registry: only the first acquire and
// the last release reach the host. The Suite does not own the pointer it
// fills. From a successful first acquire on, the object belongs to the
// registry's suite list and releaseAllSuites deletes it.
class Suite {
 public:
  // Stores the three values and registers (name, version) with count 0 in
  // the registry (an existing count is kept); "SP Basic Suite" is never
  // registered. Acquires nothing.
  Suite(const std::string& name, int32_t version, const void** pointer);
  Suite(const Suite&) = delete;
  Suite& operator=(const Suite&) = delete;

  // Releases once when the count of (name, version) is above 0, then forgets
  // the count.
  virtual ~Suite();

  virtual std::string name() const;
  virtual int32_t version() const;
  // Same name (byte for byte) and version; false for null.
  virtual bool operator==(const Suite* other) const;
  // Acquisitions of (name, version) not yet released; 0 without a registry
  // or a count.
  virtual int32_t useCount() const;
  // True when the suite pointer holds the suite afterwards. The first
  // acquisition asks the host and puts the object on the suite list; when
  // the host refuses, the count and the list are left as they were before
  // the call, the pointer stays null and the object is still the caller's.
  virtual bool acquire();
  // True when the release succeeded or had nothing to do; false without a
  // registry, for a suite that is not held, or when the host refused the
  // last release (the pointer is cleared all the same).
  virtual bool release();
  // The suite's function table, null while it is not held.
  virtual const void* pointer() const;

 private:
  // Takes back a first acquisition: the host's suite when it `given` it,
  // the pointer, and the use `count`.
  void undoAcquire(int32_t& count, bool given);

  std::string name_;
  int32_t version_;
  const void** pointer_;
};

// Deletes every suite on the registry's suite list, last acquired first,
// which gives each back to the host.
void releaseAllSuites();

// Whether suites may be acquired. The plug-in's shutdown closes them once it
// has given every suite back, and its next start opens them: what goes
// after the shutdown (an object whose own run was on the stack) finds no
// suite, so none is taken that nothing would give back.
void setSuitesOpen(bool open);

// Gives suite (name, version) back to the host (through the basic suite,
// when there is one) from a road where nothing may be thrown: a release
// that throws (the host ran out of memory itself) is asked once more, and
// what it throws then is dropped. Answers the host's answer, or an error.
SPErr __releaseSuiteNoThrow(const char* name, int32_t version) noexcept;

// How many times a suite pointer has been cleared: a set of pointers found
// held stays held while this stays the same.
uint64_t suiteClearCount();

// Fills `slot` with suite (name, version) when it is null: creates its Suite
// and acquires it. True when the slot holds the suite afterwards; false, with
// the slot null and nothing left behind, when the host does not give it or
// there is no basic suite or registry.
bool acquireSuite(const void** slot, const char* name, int32_t version);

// The table in `slot`, acquired first when needed; null when the suite cannot
// be had. Call sites test the answer and call through it.
template <class T>
const T* suite(const T*& slot, const char* name, int32_t version) {
  if (!slot) acquireSuite(reinterpret_cast<const void**>(&slot), name, version);
  return slot;
}

// The table in `slot` as it is held, never acquired: for the roads that let
// go (destructors, releases), which may not fail, as acquiring can (the
// host's answer is kept in allocated memory). An object acquires, when it
// is made, every suite that its letting go uses; null when it is not held,
// and the road then gives nothing to the host.
template <class T>
const T* heldSuite(const T* slot) noexcept {
  return slot;
}

}  // namespace aip
}  // namespace qdn
