// The toolkit's push button: a caption or an image, a style (cancel,
// default, normal) that its peer draws, and a click callback.
#pragma once

#include <cstdint>
#include <string>

#include "WinMfcImageWidget.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class Button : public Widget,
               public ClickWidget,
               public FocusableWidget,
               public BlurrableWidget,
               public ImageWidget,
               public CustomEventsWidget {
 public:
  // Styles.
  static constexpr int32_t kCancel = 1;
  static constexpr int32_t kDefault = 2;
  static constexpr int32_t kNormal = 3;

  // A text button at `origin`, `width` points wide (the control is two
  // points wider) and 21 high; takes ownership of `click` (may be null)
  // once it is made: a constructor that throws leaves `click` with the
  // caller, who holds it until then.
  Button(const aip::Point& origin, double width, const std::string& text, core::Callback* click);
  // The copy has the source's frame, text and images (its SVG ids when it
  // has SVG images, else its PNG ids), a clone of its click callback, and
  // the normal style.
  Button(const Button& other);
  ~Button() override;

  Button* clone() const override;

  virtual int32_t style() const;
  // Stores the style and redraws.
  virtual void setStyle(int32_t style);

  // Empty for an image button.
  std::string text() override;
  // Ignored for an image button.
  void setText(const std::string& text) override;
  // Makes the image or the text peer, its font, the shared state, and
  // applies the style; nothing without a window.
  void createPlatformWidget(Window* window) override;
  // The peer draws from the theme on every paint.
  void brightnessChanged() override;

  // The width of a button that shows the text: the text's measured width
  // plus 20.
  static double measureTextWidth(const std::string& text, double availableHeight, int32_t pointSize);

 private:
  int32_t style_ = kNormal;
};

// The integer pixel rectangle of `frame` (points) at UI scale `scale`.
RECT scaledRect(const aip::Rect& frame, double scale);
// Creates an owner-drawn button control (WS_CHILD | WS_VISIBLE | BS_NOTIFY
// | BS_OWNERDRAW) with the caption over the native frame in the window's
// view.
void createOwnerDrawnControl(CButton* peer, const std::string& caption, const aip::Rect& nativeFrame, double scale,
                             Window* window, int16_t controlId);

}  // namespace pui
}  // namespace qdn
