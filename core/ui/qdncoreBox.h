// The public handles of a titled group frame (Box) and of a divider line
// (Divider), both over the toolkit's box. Their text is the box's title; a
// box has no enabled state of its own (it always answers enabled, and
// setEnabled changes nothing) and takes no focus or blur callback. Each
// answers its own type code, also when empty; otherwise an empty handle
// answers 0, false or empty text and does nothing.
#pragma once

#include <string>

#include "qdncoreWidget.h"

namespace qdn {
namespace core {

// Divider orientations (Divider::orientation).
enum DividerOrientation : int32_t {
  DividerOrientationHorizontal = 10,
  DividerOrientationVertical = 20,
};

class Box : public Widget {
 public:
  // An empty box.
  Box();
  // Shares the other box's container.
  Box(const Box& other);
  // A group frame over `frame` with the title; empty without the registry.
  Box(const Rect& frame, const std::string& title);
  ~Box() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, title and flags.
  Widget* duplicate() const override;
  // WidgetTypeBox, whether empty or not.
  int32_t type() const override;
  virtual Box& operator=(const Box& other);
  using Widget::operator=;
};

class Divider : public Widget {
 public:
  // An empty divider. A live one comes from wrapping a toolkit box made as
  // a divider, or from duplicating a live divider.
  Divider();
  // Shares the other divider's container.
  Divider(const Divider& other);
  ~Divider() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame and flags.
  Widget* duplicate() const override;
  // WidgetTypeDivider, whether empty or not.
  int32_t type() const override;
  virtual Divider& operator=(const Divider& other);
  using Widget::operator=;

  // DividerOrientation; 0 when empty.
  virtual int32_t orientation() const;
};

}  // namespace core
}  // namespace qdn
