/*
 * Builds the toolkit's push button on a native owner-drawn control. The widget keeps caption,
 * images, style and callback, and the control is made from them only when createPlatformWidget
 * runs. Whether the button has an image decides there which peer class is made, and it also
 * decides whether text can be read or set.
 */
#include "qdnpuiButton.h"

#include <AIUserInterfaceTheme.h>

#include "WinMfcButton.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kButtonHeight = 21.0;
// The control is two points wider than the frame clients give.
const aip::Rect kButtonAdjustment(0, 0, 2, 0);

}  // namespace

// Scales in floating point and takes whole pixels last: at scale 1.5 a height of 21 points reaches
// the conversion as 31.5. At scale 2, a frame at (10, 20) of 102 by 21 becomes left 20, top 40,
// right 224, bottom 82.
RECT scaledRect(const aip::Rect& frame, double scale) {
  const aip::Rect pixels(frame.origin.x * scale, frame.origin.y * scale, frame.size.width * scale,
                         frame.size.height * scale);
  const AIRect r = pixels.toIntegerRect();
  return RECT{r.left, r.top, r.right, r.bottom};
}

void createOwnerDrawnControl(CButton* peer, const std::string& caption, const aip::Rect& nativeFrame, double scale,
                             Window* window, int16_t controlId) {
  const std::u16string wide = aip::toWideString(caption);
  // The id passes through uint16_t so that a negative one is not sign-extended: -2 becomes 65534,
  // not 4294967294.
  peer->Create(reinterpret_cast<LPCWSTR>(wide.c_str()), WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_OWNERDRAW,
               scaledRect(nativeFrame, scale), window->nativeView(), static_cast<UINT>(static_cast<uint16_t>(controlId)));
}

Button::Button(const aip::Point& origin, double width, const std::string& text, core::Callback* click)
    : Widget(kButton, aip::Rect(origin.x, origin.y, width, kButtonHeight) + kButtonAdjustment, std::string()),
      CustomEventsWidget(kButton) {
  setFrameAdjustment(kButtonAdjustment);
  aip::suite(aip::sAIUITheme, kAIUIThemeSuite, kAIUIThemeSuiteVersion);
  // Each id set is read, changed in one field and stored back, so its other fields keep their
  // values.
  ImageIDSet png = imageIDs();
  png.rolloverBackground = true;
  ImageWidget::setImageIDs(png);
  SVGIDSet svg = svgIDs();
  svg.rolloverBackground = true;
  ImageWidget::setSVGIDs(svg);
  Button::setText(text);
  // Last, because ownership passes here: a throw from a step above must leave the callback with
  // the caller.
  setClickCallback(click);
}

Button::Button(const Button& other)
    : Widget(other),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ImageWidget(other),
      CustomEventsWidget(kButton) {
  // The ClickWidget base starts empty, so the copy gets its own clone and the two buttons never
  // share one callback.
  if (core::Callback* click = other.clickCallback()) setClickCallback(click->clone());
}

Button::~Button() = default;

Button* Button::clone() const { return new Button(*this); }

int32_t Button::style() const { return style_; }

void Button::setStyle(int32_t style) {
  style_ = style;
  update();
}

std::string Button::text() { return hasImage() ? std::string() : Widget::text(); }

void Button::setText(const std::string& text) {
  if (hasImage()) return;
  Widget::setText(text);
}

void Button::createPlatformWidget(Window* window) {
  if (!window) return;
  // Asked once, so that peer class, caption and font step all follow the same answer.
  const bool image = hasImage();
  CButton* peer = image ? static_cast<CButton*>(new WinMfcImageButton(this))
                        : static_cast<CButton*>(new WinMfcTextButton(this));
  setPlatformWidget(peer);
  createOwnerDrawnControl(peer, image ? std::string() : storedText(), nativeFrame(window), scaleFactor(window),
                          window, controlId());
  if (!image) updateFont();
  Widget::createPlatformWidget(window);
  // The value stays the same; the call is made for its redraw, now that the control exists.
  setStyle(style_);
}

void Button::brightnessChanged() {}

double Button::measureTextWidth(const std::string& text, double availableHeight, int32_t pointSize) {
  // A text measured at 60 gives a button width of 80.
  return TextWidget::measureTextWidth(text, availableHeight, pointSize) + 20.0;
}

}  // namespace pui
}  // namespace qdn
