// The text-engine suite set: the host suites that the text model acquires
// together, on the first use of any text object.
#pragma once

#include <cstddef>
#include <cstdint>

struct AIATEPaintSuite;

namespace qdn {
namespace aip {

// One suite of the set: its name, version and the process-wide pointer that
// holds it (ATE::s<Type>, ATESuites.h).
struct TextEngineSuite {
  const char* name;
  int32_t version;
  const void** pointer;
};

// The set, in the order of acquisition; `count` receives its length (91).
const TextEngineSuite* textEngineSuites(size_t& count);

// "AI Text Frame Suite" 4, which text frames, ranges and stories make sure of
// before the set.
const TextEngineSuite& textFrameSuite();

// "AIATE Paint Suite" 3, which character features make sure of before the
// set, and the process-wide pointer that holds it (null while not held).
const TextEngineSuite& paintSuite();
extern const AIATEPaintSuite* sAIATEPaint;

// Makes sure of the suite in `extra` (when given) and then of every suite of
// the set, in that order: each suite whose pointer is still null is acquired.
// A suite that the host does not give leaves nothing behind (its pointer
// stays null), and the next call asks the host for it again. True when every
// suite of the set is held (`extra` aside): an operation that needs a missing
// suite meets a null pointer, and one that takes a text-engine object from
// the host, which only the set's suites give back, asks for none without
// them.
bool acquireTextEngineSuites(const TextEngineSuite* extra = nullptr);

}  // namespace aip
}  // namespace qdn
