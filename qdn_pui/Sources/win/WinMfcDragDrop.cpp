#include "WinMfcDragDrop.h"

#include <cmath>
#include <cstring>

#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The text of a Unicode text block; empty for a block that cannot be read.
std::string blockText(HGLOBAL block) {
  const auto* wide = static_cast<const char16_t*>(::GlobalLock(block));
  if (!wide) return std::string();
  // The block's size bounds the text when its terminating zero is missing.
  const size_t units = ::GlobalSize(block) / sizeof(char16_t);
  size_t length = 0;
  while (length < units && wide[length]) ++length;
  const std::string text = utils::wideToUtf8(std::u16string(wide, length));
  ::GlobalUnlock(block);
  return text;
}

std::string number(double v) { return std::to_string(static_cast<long long>(utils::round(v))); }

// Reads an unsigned decimal number at `pos`; false when there is no digit.
bool readNumber(const std::string& text, size_t& pos, double& value) {
  const size_t start = pos;
  long long n = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 12) n = n * 10 + (text[pos++] - '0');
  if (pos == start) return false;
  value = static_cast<double>(n);
  return true;
}

bool readLiteral(const std::string& text, size_t& pos, const std::string& literal) {
  if (text.compare(pos, literal.size(), literal) != 0) return false;
  pos += literal.size();
  return true;
}

// Reads `prefix`, then one number per entry of `separators`, each followed
// by its separator; the whole text must be used.
bool readForm(const std::string& text, const std::string& prefix, const char* const* separators, int count,
              double* values) {
  size_t pos = 0;
  if (!readLiteral(text, pos, prefix)) return false;
  for (int i = 0; i < count; ++i)
    if (!readNumber(text, pos, values[i]) || !readLiteral(text, pos, separators[i])) return false;
  return pos == text.size();
}

}  // namespace

// --- Drop target --------------------------------------------------------------------------------

bool WinMfcDragDropTarget::registerFor(Widget* widget) {
  if (!widget || !widget->platformWidget() || !widget->platformWidget()->GetSafeHwnd()) return false;
  widget_ = widget;
  return Register(widget->platformWidget()) != FALSE;
}

BOOL WinMfcDragDropTarget::Register(CWnd* window) { return COleDropTarget::Register(window); }

bool WinMfcDragDropTarget::accepts(CWnd* window, COleDataObject* data) const {
  if (!widget_ || !window || !data || window->GetSafeHwnd() != widget_->platformWidget()->GetSafeHwnd())
    return false;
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
  source.DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
}

// --- Colour texts ------------------------------------------------------------------------------

std::string colorDragText(const DragColor& color) {
  const double* v = color.values;
  switch (color.kind) {
    case DragColorKind::kGray:
      return "Gray(" + number(v[0] * 100) + "%)";
    case DragColorKind::kRGB:
      return "RGB(" + number(v[0] * 255) + "," + number(v[1] * 255) + "," + number(v[2] * 255) + ")";
    case DragColorKind::kCMYK:
      return "CMYK(" + number(v[0] * 100) + "%," + number(v[1] * 100) + "%," + number(v[2] * 100) + "%," +
             number(v[3] * 100) + "%)";
    case DragColorKind::kLab:
      return "Lab(" + number(v[0]) + "," + number(v[1] + 128) + "," + number(v[2] + 128) + ")";
    case DragColorKind::kHSB:
      return "HSB(" + number(v[0] * 180 / kPi) + "\xC2\xB0," + number(v[1] * 100) + "%," + number(v[2] * 100) +
             "%)";
    case DragColorKind::kNone:
      break;
  }
  return "None";
}

bool parseColorDragText(const std::string& text, DragColor& color) {
  double n[4] = {};
  DragColor read;
  static const char* const kGray[] = {"%)"};
  static const char* const kRGB[] = {",", ",", ")"};
  static const char* const kCMYK[] = {"%,", "%,", "%,", "%)"};
  static const char* const kLab[] = {",", ",", ")"};
  static const char* const kHSB[] = {"\xC2\xB0,", "%,", "%)"};
  if (text == "None") {
    read.kind = DragColorKind::kNone;
  } else if (readForm(text, "Gray(", kGray, 1, n)) {
    read.kind = DragColorKind::kGray;
    read.values[0] = n[0] / 100;
  } else if (readForm(text, "RGB(", kRGB, 3, n)) {
    read.kind = DragColorKind::kRGB;
    for (int i = 0; i < 3; ++i) read.values[i] = n[i] / 255;
  } else if (readForm(text, "CMYK(", kCMYK, 4, n)) {
    read.kind = DragColorKind::kCMYK;
    for (int i = 0; i < 4; ++i) read.values[i] = n[i] / 100;
  } else if (readForm(text, "Lab(", kLab, 3, n)) {
    read.kind = DragColorKind::kLab;
    read.values[0] = n[0];
    read.values[1] = n[1] - 128;
    read.values[2] = n[2] - 128;
  } else if (readForm(text, "HSB(", kHSB, 3, n)) {
    read.kind = DragColorKind::kHSB;
    read.values[0] = n[0] * kPi / 180;
    read.values[1] = n[1] / 100;
    read.values[2] = n[2] / 100;
  } else {
    return false;
  }
  color = read;
  return true;
}

}  // namespace pui
}  // namespace qdn
