/*
 * Moves text in and out of the toolkit's widgets through OLE drag and drop, and turns colours into
 * short texts and back. On the way out, UTF-8 becomes UTF-16 in a global block that a data source
 * carries through a modal drag. On the way in, each enter, over and drop call repeats the same
 * acceptance test, so a widget disabled in mid-drag takes nothing. A peer starts its drags with
 * run() and then offers its messages to takes(), which picks out the release a cancelled drag
 * left. The colour writer and reader must keep the same prefixes, separators and scales.
 */
#include "WinMfcDragDrop.h"

#include <IAIUnicodeString.h>

#include <cmath>
#include <cstring>

#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {

namespace {

// Hues are radians in the colour and degrees in its text.
constexpr double kPi = 3.14159265358979323846;

// The text of a Unicode text block; empty for a block that cannot be read.
std::string blockText(HGLOBAL block) {
  const auto* wide = static_cast<const char16_t*>(::GlobalLock(block));
  if (!wide) return std::string();
  // The block's size bounds the text when its terminating zero is missing.
  const size_t units = ::GlobalSize(block) / sizeof(char16_t);
  // The terminating zero normally ends the text first, since GlobalSize can be larger than the
  // size asked for.
  size_t length = 0;
  while (length < units && wide[length]) ++length;
  // Converted before the unlock, because the pointer holds only while the block is locked.
  const std::string text = utils::wideToUtf8(std::u16string(wide, length));
  ::GlobalUnlock(block);
  return text;
}

// A whole number within [low, high], rounded half away from zero.
long long wholeWithin(double v, double low, double high) {
  // Clamping comes before the cast, so no huge value can overflow it, and a NaN ends up at `low`.
  // Within 0..255, 127.5 gives 128 and 300.2 gives 255.
  return static_cast<long long>(utils::round(std::fmin(std::fmax(v, low), high)));
}

std::string number(double v, double low, double high) { return std::to_string(wholeWithin(v, low, high)); }

// Reads a run of decimal digits at `pos` (an empty run reads 0); long runs
// stop growing once past every form's range.
double readNumber(const std::string& text, size_t& pos) {
  long long n = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Growth stops at seven digits while `pos` still passes the rest: "12345678" reads as 1234567,
    // and the separator is then looked for after the 8.
    if (n < 1000000) n = n * 10 + (text[pos] - '0');
    ++pos;
  }
  return static_cast<double>(n);
}

bool readLiteral(const std::string& text, size_t& pos, const std::string& literal) {
  // `pos` moves only over characters already matched, so it is at most the text's size, where
  // compare() is still valid. A tail that is too short simply compares unequal.
  if (text.compare(pos, literal.size(), literal) != 0) return false;
  pos += literal.size();
  return true;
}

// Reads `prefix`, then one number per entry of `separators`, each followed
// by its separator; what follows the last separator is not read.
bool readForm(const std::string& text, const std::string& prefix, const char* const* separators, int count,
              double* values) {
  size_t pos = 0;
  if (!readLiteral(text, pos, prefix)) return false;
  for (int i = 0; i < count; ++i) {
    // A form that fails later leaves the numbers read so far in `values`; the caller uses them
    // only on true.
    values[i] = readNumber(text, pos);
    if (!readLiteral(text, pos, separators[i])) return false;
  }
  return true;
}

// No lower bound is needed, because readNumber() gives no negative number.
double clamped(double v, double high) { return std::fmin(v, high); }

}  // namespace

// --- Drop target --------------------------------------------------------------------------------

bool WinMfcDragDropTarget::registerFor(Widget* widget) {
  if (!widget || !widget->platformWidget() || !widget->platformWidget()->GetSafeHwnd()) return false;
  // The target borrows the widget: it must live for as long as drags can reach this target.
  widget_ = widget;
  return Register(widget->platformWidget()) != FALSE;
}

BOOL WinMfcDragDropTarget::Register(CWnd* window) { return COleDropTarget::Register(window); }

bool WinMfcDragDropTarget::accepts(CWnd* window, COleDataObject* data) const {
  if (!widget_ || !window || !data || window->GetSafeHwnd() != widget_->platformWidget()->GetSafeHwnd())
    return false;
  // The callers repeat this cast without a check, relying on the test here having passed.
  auto* droppable = dynamic_cast<DroppableWidget*>(widget_);
  return droppable && droppable->isDroppable() && widget_->isEnabled() && data->IsDataAvailable(CF_UNICODETEXT);
}

DROPEFFECT WinMfcDragDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD, CPoint) {
  return accepts(window, data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT WinMfcDragDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint point) {
  if (!accepts(window, data)) return DROPEFFECT_NONE;
  dynamic_cast<DroppableWidget*>(widget_)->dragOver(aip::Point(point.x, point.y));
  return DROPEFFECT_COPY;
}

BOOL WinMfcDragDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT, CPoint point) {
  if (!accepts(window, data)) return FALSE;
  // GetGlobalData hands over a block that the caller must free, which is done before the widget's
  // own code runs.
  HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
  if (!block) return FALSE;
  const std::string text = blockText(block);
  // The block is the target's copy of the drag's data.
  ::GlobalFree(block);
  dynamic_cast<DroppableWidget*>(widget_)->drop(text, aip::Point(point.x, point.y));
  return TRUE;
}

// --- Drag source -------------------------------------------------------------------------------

void startTextDrag(const std::string& text) {
  const std::u16string wide = utils::utf8ToWide(text);
  // One unit more for the terminating zero, which c_str() supplies to the copy: "ab" takes 6
  // bytes.
  const SIZE_T bytes = (wide.size() + 1) * sizeof(char16_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return;
  void* memory = ::GlobalLock(block);
  if (!memory) {
    ::GlobalFree(block);
    return;
  }
  std::memcpy(memory, wide.c_str(), bytes);
  ::GlobalUnlock(block);
  // The source owns the block from here on and frees it with itself when
  // the drag is over.
  WinMfcDragDataSource source;
  source.CacheGlobalData(CF_UNICODETEXT, block);
  WinMfcDragDropSource dropSource;
  // Returns once the drag has ended, so both local objects outlive it.
  source.DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
}

void WinMfcTextDrag::run(const std::string& text) {
  startTextDrag(text);
  // A negative key state means the button is still down, so its release has yet to reach the peer.
  releaseLeft_ = ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0;
}

bool WinMfcTextDrag::takes(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      releaseLeft_ = false;
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // Read and cleared together, so one drag swallows one release: after Escape with the button
      // held, the next release gives true and the one after it false.
      const bool left = releaseLeft_;
      releaseLeft_ = false;
      return left;
    }
    default:
      return false;
  }
}

// --- Colour texts ------------------------------------------------------------------------------

// A colour the host will not convert or define has no text: a drag of it
// carries nothing rather than black.
bool colorDragText(const aip::ArtColor& color, std::string& text) try {
  double v[4] = {};
  switch (color.colorType()) {
    case aip::ArtColorTypeGray:
      text = "Gray(" + number(color.gray() * 100, 0, 100) + "%)";
      return true;
    case aip::ArtColorTypeRGB:
    case aip::ArtColorTypeCustomRGB:
      color.rgb(v[0], v[1], v[2]);
      // A component of 0.5 is 127.5 before rounding and travels as 128, so reading it back gives
      // 128/255 and not exactly 0.5.
      text = "RGB(" + number(v[0] * 255, 0, 255) + "," + number(v[1] * 255, 0, 255) + "," +
             number(v[2] * 255, 0, 255) + ")";
      return true;
    case aip::ArtColorTypeCMYK:
    case aip::ArtColorTypeCustomCMYK:
      color.cmyk(v[0], v[1], v[2], v[3]);
      text = "CMYK(" + number(v[0] * 100, 0, 100) + "%," + number(v[1] * 100, 0, 100) + "%," +
             number(v[2] * 100, 0, 100) + "%," + number(v[3] * 100, 0, 100) + "%)";
      return true;
    case aip::ArtColorTypeLab:
    case aip::ArtColorTypeCustomLab:
      color.lab(v[0], v[1], v[2]);
      // The offset keeps a and b free of a minus sign, which the reader does not know: -20 travels
      // as 108 and comes back as 108 - 128.
      text = "Lab(" + number(v[0], 0, 100) + "," + number(v[1] + 128, 0, 255) + "," + number(v[2] + 128, 0, 255) +
             ")";
      return true;
    case aip::ArtColorTypeHSB: {
      color.hsb(v[0], v[1], v[2]);
      // The remainder is taken after rounding, so 359.7 degrees becomes 360 and is written as 0.
      const long long degrees = wholeWithin(v[0] * 180 / kPi, 0, 360) % 360;
      text = "HSB(" + std::to_string(degrees) + "\xC2\xB0," + number(v[1] * 100, 0, 100) + "%," +
             number(v[2] * 100, 0, 100) + "%)";
      return true;
    }
    default:
      break;
  }
  if (color.record().kind != kAINoneColorKind) return false;
  text = "None";
  return true;
} catch (const ai::Error&) {
  // Refusal: failure answer.
  return false;
}

bool parseColorDragText(const std::string& text, aip::ArtColor& color) {
  // The forms can share this array because their prefixes differ: a text gets past one prefix at
  // most.
  double n[4] = {};
  static const char* const kRGB[] = {",", ",", ")"};
  static const char* const kHSB[] = {"\xC2\xB0,", "%,", "%)"};
  static const char* const kGray[] = {"%)"};
  static const char* const kCMYK[] = {"%,", "%,", "%,", "%)"};
  if (readForm(text, "RGB(", kRGB, 3, n)) {
    color = aip::ArtColor::fromRGB(clamped(n[0], 255) / 255, clamped(n[1], 255) / 255, clamped(n[2], 255) / 255);
  } else if (readForm(text, "Lab(", kRGB, 3, n)) {
    color = aip::ArtColor::fromLab(clamped(n[0], 100), clamped(n[1], 255) - 128, clamped(n[2], 255) - 128);
  } else if (readForm(text, "HSB(", kHSB, 3, n)) {
    // A hue of 400 wraps to 40 degrees, about 0.698 radians, where the percentages are cut at 100.
    color = aip::ArtColor::fromHSB(std::fmod(n[0], 360) * kPi / 180, clamped(n[1], 100) / 100,
                                   clamped(n[2], 100) / 100);
  } else if (readForm(text, "Gray(", kGray, 1, n)) {
    color = aip::ArtColor(clamped(n[0], 100) / 100);
  } else if (readForm(text, "CMYK(", kCMYK, 4, n)) {
    color = aip::ArtColor(clamped(n[0], 100) / 100, clamped(n[1], 100) / 100, clamped(n[2], 100) / 100,
                          clamped(n[3], 100) / 100);
  } else if (text.compare(0, 4, "None") == 0) {
    color = aip::ArtColor::none();
  } else {
    return false;
  }
  return true;
}

}  // namespace pui
}  // namespace qdn
