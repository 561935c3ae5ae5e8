#include "qdnaipTextSuites.h"

#include <AIATEPaint.h>
#include <ATESuites.h>

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

#define QDN_TEXT_ENGINE_SUITE(Type, name, version) {name, version, reinterpret_cast<const void**>(&ATE::s##Type)},
const TextEngineSuite kTextEngineSuites[] = {ATE_SUITE_LIST(QDN_TEXT_ENGINE_SUITE)};
#undef QDN_TEXT_ENGINE_SUITE

// acquireSuite makes a Suite only for a null pointer and deletes it again
// when the host refuses: a missing suite costs one host request per call,
// never an object.
void makeSureOf(const TextEngineSuite& suite) {
  if (!*suite.pointer) acquireSuite(suite.pointer, suite.name, suite.version);
}

// The suite clear count at which every suite of the set was last found held;
// none is cleared but by a release, which moves the count on.
uint64_t gSetHeldAt = UINT64_MAX;

}  // namespace

const TextEngineSuite* textEngineSuites(size_t& count) {
  count = sizeof(kTextEngineSuites) / sizeof(kTextEngineSuites[0]);
  return kTextEngineSuites;
}

const TextEngineSuite& textFrameSuite() {
  static const TextEngineSuite suite{kAITextFrameSuite, kAITextFrameSuiteVersion,
                                     reinterpret_cast<const void**>(&sAITextFrame)};
  return suite;
}

const AIATEPaintSuite* sAIATEPaint = nullptr;

const TextEngineSuite& paintSuite() {
  static const TextEngineSuite suite{kAIATEPaintSuite, kAIATEPaintSuiteVersion,
                                     reinterpret_cast<const void**>(&sAIATEPaint)};
  return suite;
}

bool acquireTextEngineSuites(const TextEngineSuite* extra) {
  if (extra) makeSureOf(*extra);
  if (gSetHeldAt == suiteClearCount()) return true;
  bool held = true;
  for (const TextEngineSuite& suite : kTextEngineSuites) {
    makeSureOf(suite);
    held = held && *suite.pointer;
  }
  if (held) gSetHeldAt = suiteClearCount();
  return held;
}

}  // namespace aip
}  // namespace qdn
