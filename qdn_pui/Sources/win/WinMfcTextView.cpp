#include "WinMfcTextView.h"

#include <cmath>
#include <string>

#include "WinMfcKeyRouting.h"
#include "WinMfcPixels.h"
#include "qdnpuiTextView.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

int ceiled(double v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

WinMfcTextView::WinMfcTextView(TextView* view) : __WinMfcEditBase(view), view_(view) {}

void WinMfcTextView::shrinkClient(RECT& client) {
  if (!view_) return;
  // A fixed margin; the bottom follows the height the client gave, not
  // the rectangle proposed.
  const double s = scale();
  const LONG top = client.top;
  client.left += __wholePixels(3.0 * s);
  client.top = top + ceiled(3.0 * s);
  client.bottom = top + ceiled(3.0 * s) + __wholePixels(s * view_->storedHeight()) - __wholePixels(6.0 * s);
  client.right -= __wholePixels(3.0 * s);
}

int WinMfcTextView::bandWidth(double s) const { return ceiled(3.0 * s); }

bool WinMfcTextView::character(UINT ch, LRESULT* result) {
  if (ch == u'\t') {
    // No tab is typed and the focus stays.
    if (result) *result = 0;
    return true;
  }
  if (ch == 1 && ::GetKeyState(VK_CONTROL) < 0) {
    // Ctrl+A selects the whole text.
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
    if (result) *result = 0;
    return true;
  }
  // Enter types a line break.
  if (view_) view_->setLastKey(ch == u'\r' ? std::string("\n") : __typedText(ch));
  return false;
}

void WinMfcTextView::forgetKey() { __forgetLastKey(view_); }

}  // namespace pui
}  // namespace qdn
