#include "qdnpuiBox.h"

#include <IAIUnicodeString.h>

#include <string>

#include "WinMfcBox.h"
#include "qdnaipStrings.h"
#include "qdnpuiButton.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// The window is one point wider and taller than the frame.
const aip::Rect kBoxAdjustment(0, 0, 1, 1);

}  // namespace

Box::Box(const aip::Rect& frame, const std::string& title)
    : Widget(kBox, frame + kBoxAdjustment, std::string()), CustomEventsWidget(kBox) {
  setFrameAdjustment(kBoxAdjustment);
  Box::setText(title);
}

Box::Box(const Box& other)
    : Widget(other),
      CustomEventsWidget(kBox),
      divider_(other.divider_),
      horizontal_(other.horizontal_),
      title_(other.title_) {}

Box::~Box() = default;

Box* Box::clone() const { return new Box(*this); }

bool Box::isDivider() const { return divider_; }

bool Box::isHorizontal() const { return horizontal_; }

bool Box::isVertical() const { return !horizontal_; }

std::string Box::text() { return title_; }

void Box::setText(const std::string& text) {
  title_ = text;
  Widget::setText(text);
}

bool Box::isEnabled() { return true; }

void Box::setEnabled(bool) {}

void Box::updateFont() {}

void Box::createPlatformWidget(Window* window) {
  if (!window) return;
  // The frame is made with its title, as a label is: memory that runs out
  // for it fails the making, where a title refused afterwards would leave
  // the frame added without one.
  std::u16string title;
  try {
    title = aip::toWideString(title_);
  } catch (const ai::Error&) {
    // Refusal: neutral kShownInControl (the widget's text, given next,
    // records it as missing).
  }
  auto* peer = new WinMfcBox(this);
  setPlatformWidget(peer);
  peer->CreateEx(WS_EX_TRANSPARENT, nullptr, reinterpret_cast<LPCWSTR>(title.c_str()), WS_CHILD | WS_VISIBLE,
                 scaledRect(nativeFrame(window), scaleFactor(window)), window->nativeView(),
                 static_cast<UINT>(static_cast<uint16_t>(controlId())), nullptr);
  updateFont();
  Widget::createPlatformWidget(window);
}

}  // namespace pui
}  // namespace qdn
