#include "qdncoreEditWidget.h"

#include "qdnaipStrings.h"
#include "qdncoreLabel.h"
#include "qdncoreTextWidget.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiLabel.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace core {

namespace {

// The toolkit field or view behind a handle; both null when empty. Their
// link, selection and last-key operations have no common base.
struct Edit {
  explicit Edit(const Widget& handle)
      : field(dynamic_cast<pui::TextField*>(__toolkitObject(handle))),
        view(dynamic_cast<pui::TextView*>(__toolkitObject(handle))) {}
  pui::TextField* field;
  pui::TextView* view;
};

// The control's positions that a code point takes.
int32_t unitsOf(char32_t c, bool viewLineBreaks) {
  return c > 0xFFFF || (viewLineBreaks && c == U'\n') ? 2 : 1;
}

// The bytes of a code point in UTF-8.
int32_t bytesOf(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// The control's positions of UTF-8 text, each byte of an invalid sequence
// counting as one character.
int32_t unitsOf(const std::string& text, bool viewLineBreaks) {
  int32_t units = 0;
  for (char32_t c : utf8ToUtf32(text)) units += unitsOf(c, viewLineBreaks);
  return units;
}

}  // namespace

// The selection is marked at the two ends, between characters, and the
// marks' byte offsets are read off the text as UTF-8; an empty selection
// has one mark and so no byte selection.
bool __byteSelection(const std::string& text, bool viewLineBreaks, int32_t start, int32_t length, int32_t& byteStart,
                     int32_t& byteLength) {
  const std::u32string characters = utf8ToUtf32(text);
  int32_t units = 0, bytes = 0, marks = 0, first = 0, second = 0;
  for (size_t i = 0; i <= characters.size() && marks < 2; ++i) {
    if (units == start || units == start + length) (marks++ == 0 ? first : second) = bytes;
    if (i == characters.size()) break;
    units += unitsOf(characters[i], viewLineBreaks);
    bytes += bytesOf(characters[i]);
  }
  if (marks < 2) return false;
  byteStart = first;
  byteLength = second - first;
  return true;
}

// The ends are marked between bytes; the text before the first mark and
// between the marks, decoded on their own, give the positions. A mark
// inside a multi-byte character splits it into invalid bytes.
bool __charSelection(const std::string& text, bool viewLineBreaks, int32_t byteStart, int32_t byteLength,
                     int32_t& start, int32_t& length) {
  const int64_t size = static_cast<int64_t>(text.size());
  const int64_t ends[2] = {byteStart, static_cast<int64_t>(byteStart) + byteLength};
  int64_t marks[2];
  int count = 0;
  for (int64_t end : ends)
    if (end >= 0 && end <= size && (count == 0 || marks[0] != end)) marks[count++] = end;
  if (count == 0) return false;
  if (count == 2 && marks[1] < marks[0]) std::swap(marks[0], marks[1]);
  start = unitsOf(text.substr(0, static_cast<size_t>(marks[0])), viewLineBreaks);
  length = count == 2 ? unitsOf(text.substr(static_cast<size_t>(marks[0]), static_cast<size_t>(marks[1] - marks[0])),
                                viewLineBreaks)
                      : 0;
  return true;
}

// --- Text style ------------------------------------------------------------------------

int32_t __EditWidget::justification() const { return __justification(*this); }

void __EditWidget::setJustification(int32_t justification) { __setJustification(*this, justification); }

bool __EditWidget::isBold() const { return __isBold(*this); }

void __EditWidget::setBold(bool bold) { __setBold(*this, bold); }

bool __EditWidget::isItalic() const { return __isItalic(*this); }

void __EditWidget::setItalic(bool italic) { __setItalic(*this, italic); }

// --- Linked label ----------------------------------------------------------------------

Label* __EditWidget::linkedLabel() const {
  const Edit edit(*this);
  pui::Label* label = edit.field ? edit.field->linkedLabel() : edit.view ? edit.view->linkedLabel() : nullptr;
  return label ? __wrapAs<Label>(label) : nullptr;
}

void __EditWidget::setLinkedLabel(const Label& label) {
  auto* toolkit = dynamic_cast<pui::Label*>(__toolkitObject(label));
  if (!toolkit) return;
  const Edit edit(*this);
  if (edit.field) edit.field->setLinkedLabel(toolkit);
  if (edit.view) edit.view->setLinkedLabel(toolkit);
}

void __EditWidget::unlinkLabel() {
  const Edit edit(*this);
  if (edit.field) edit.field->setLinkedLabel(nullptr);
  if (edit.view) edit.view->setLinkedLabel(nullptr);
}

// --- Selection -------------------------------------------------------------------------

bool __EditWidget::selection(int32_t& start, int32_t& length) const {
  int32_t charStart = 0, charLength = 0;
  if (!charSelection(charStart, charLength)) return false;
  return __byteSelection(text(), Edit(*this).view != nullptr, charStart, charLength, start, length);
}

void __EditWidget::setSelection(int32_t start, int32_t length) {
  int32_t charStart = 0, charLength = 0;
  if (__charSelection(text(), Edit(*this).view != nullptr, start, length, charStart, charLength))
    setCharSelection(charStart, charLength);
}

bool __EditWidget::charSelection(int32_t& start, int32_t& length) const {
  const Edit edit(*this);
  if (edit.field) return edit.field->charSelection(start, length);
  return edit.view && edit.view->charSelection(start, length);
}

void __EditWidget::setCharSelection(int32_t start, int32_t length) {
  const Edit edit(*this);
  if (edit.field) edit.field->setCharSelection(start, length);
  if (edit.view) edit.view->setCharSelection(start, length);
}

// --- Value events ----------------------------------------------------------------------

std::string __EditWidget::lastKey() const {
  const Edit edit(*this);
  return edit.field ? edit.field->lastKey() : edit.view ? edit.view->lastKey() : std::string();
}

void __EditWidget::valueChanging() {
  if (auto* widget = dynamic_cast<pui::ValueChangingWidget*>(__toolkitObject(*this))) widget->valueChanging();
}

Callback* __EditWidget::valueChangingCallback() const {
  auto* widget = dynamic_cast<pui::ValueChangingWidget*>(__toolkitObject(*this));
  return widget ? widget->valueChangingCallback() : nullptr;
}

void __EditWidget::setValueChangingCallback(const Callback* callback) {
  if (auto* widget = dynamic_cast<pui::ValueChangingWidget*>(__toolkitObject(*this)))
    widget->setValueChangingCallback(callback ? callback->clone() : nullptr);
}

void __EditWidget::valueChanged() {
  if (auto* widget = dynamic_cast<pui::ValueChangedWidget*>(__toolkitObject(*this))) widget->valueChanged();
}

Callback* __EditWidget::valueChangedCallback() const {
  auto* widget = dynamic_cast<pui::ValueChangedWidget*>(__toolkitObject(*this));
  return widget ? widget->valueChangedCallback() : nullptr;
}

void __EditWidget::setValueChangedCallback(const Callback* callback) {
  if (auto* widget = dynamic_cast<pui::ValueChangedWidget*>(__toolkitObject(*this)))
    widget->setValueChangedCallback(callback ? callback->clone() : nullptr);
}

}  // namespace core
}  // namespace qdn
