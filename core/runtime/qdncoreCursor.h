// The public handle of a mouse cursor from the framework's built-in set: a
// kind code picks its images (the plug-in's "PNGI" resources for the UI
// scales 1x, 1.5x and 2x) and its hot spot. A kind outside the set, or a
// cursor made before start-up or after shutdown, is empty. Each cursor has
// an id of its own, and the handle is its only holder: it cannot be copied.
#pragma once

#include <cstdint>

#include "qdncorePoint.h"

namespace qdn {
namespace core {

class __IntCursorContainer;

class Cursor {
 public:
  // A cursor of `kind` (10 to 510 in steps of 10; qdncoreCursor.cpp lists
  // their pictures).
  explicit Cursor(uint32_t kind);
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  // The last holder takes the cursor out of the registry and destroys its
  // native cursors.
  virtual ~Cursor();

  virtual bool isEmpty() const;
  // Makes the cursor current, in the size that fits the active window's UI
  // scale; nothing when empty.
  virtual void set() const;
  // The hot spot in 1x pixels; (0, 0) when empty.
  virtual Point hotSpot() const;
  // Cursors are equal when they are one cursor (the same id); two empty
  // ones are equal.
  virtual bool operator==(const Cursor& other) const;
  virtual bool operator!=(const Cursor& other) const;

  // The cursor's id (from the process-wide count, the first is 1).
  int32_t id() const;

 private:
  __IntCursorContainer* container_;
};

}  // namespace core
}  // namespace qdn
