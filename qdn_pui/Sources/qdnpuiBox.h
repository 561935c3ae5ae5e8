// The toolkit's box: a titled group frame drawn behind the widgets added
// after it, or a divider line. It is always enabled and keeps no font of
// its own; its peer draws while its background is erased.
#pragma once

#include <string>

#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class Box : public Widget, public CustomEventsWidget {
 public:
  // A group frame with the title; its window is one point wider and
  // taller than the frame.
  Box(const aip::Rect& frame, const std::string& title);
  // The copy has the source's frame, title and divider flags.
  Box(const Box& other);
  ~Box() override;

  Box* clone() const override;

  // Whether the peer draws a divider line instead of a titled frame, and
  // along which edge.
  virtual bool isDivider() const;
  virtual bool isHorizontal() const;
  virtual bool isVertical() const;

  // The stored title, never read back from the peer.
  std::string text() override;
  void setText(const std::string& text) override;
  // Always true; setEnabled does nothing.
  bool isEnabled() override;
  void setEnabled(bool enabled) override;
  // The title's font is made by the peer when it draws.
  void updateFont() override;
  // Makes the peer, a transparent child window; nothing without a window.
  void createPlatformWidget(Window* window) override;

 protected:
  bool divider_ = false;
  bool horizontal_ = false;

 private:
  std::string title_;
};

}  // namespace pui
}  // namespace qdn
