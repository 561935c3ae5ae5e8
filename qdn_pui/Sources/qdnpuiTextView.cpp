/*
 * Puts a multi-line edit control behind a widget and keeps two forms of line break apart: text
 * goes in through withCRLF, and text() turns it back to LF for callers. Selection and both value
 * events run through the helpers shared with the text field. createPlatformWidget can run more
 * than once for a view, since a new justification makes the control again.
 */
#include "qdnpuiTextView.h"

#include "WinMfcTextView.h"
#include "qdnaipStrings.h"
#include "qdnpuiClonedCallback.h"
#include "qdnpuiLabel.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {

namespace {

const aip::Rect kTextViewAdjustment(0, 0, 2, 2);

// Any mix of line breaks as the CR LF a multi-line edit control needs.
std::string withCRLF(const std::string& text) {
  // CR LF goes first, or its CR and its LF would become two breaks. "a\r\nb\rc" turns into
  // "a\nb\rc", then "a\nb\nc", then "a\r\nb\r\nc".
  std::string t = utils::replaceAll(text, "\r\n", "\n");
  t = utils::replaceAll(t, "\r", "\n");
  return utils::replaceAll(t, "\n", "\r\n");
}

}  // namespace

TextView::TextView(const aip::Rect& frame, const std::string& text, bool editable)
    : Widget(kTextView, frame + kTextViewAdjustment, std::string()), editable_(editable) {
  setFrameAdjustment(kTextViewAdjustment);
  Widget::setText(withCRLF(text));
}

TextView::TextView(const TextView& other)
    : Widget(other),
      TextWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      ValueChangingWidget(),
      editable_(other.editable_) {
  // text() reads the source in its LF form and setText converts it again; the cast is needed
  // because text() is not const.
  TextView::setText(const_cast<TextView&>(other).text());
  setValueChangingCallback(__clonedCallback(other.valueChangingCallback()));
  setValueChangedCallback(__clonedCallback(other.valueChangedCallback()));
}

TextView::~TextView() {
  // The label has to drop its pointer before this view is gone.
  if (linkedLabel_) linkedLabel_->setLinkedTextView(nullptr);
  linkedLabel_ = nullptr;
  lastKey_.clear();
}

TextView* TextView::clone() const { return new TextView(*this); }

bool TextView::isEditable() const { return editable_; }

std::string TextView::lastKey() const { return lastKey_; }

Label* TextView::linkedLabel() const { return linkedLabel_; }

void TextView::setLinkedLabel(Label* label) {
  if (label) {
    label->setLinkedTextView(this);
    return;
  }
  if (linkedLabel_) linkedLabel_->setLinkedTextView(nullptr);
  linkedLabel_ = nullptr;
}

// Positions count a CR LF as two, unlike text(): in "a\nb" the b is at 3 here and at 2 there.
bool TextView::charSelection(int32_t& start, int32_t& length) { return __editCharSelection(this, start, length); }

void TextView::setCharSelection(int32_t start, int32_t length) { __editSetCharSelection(this, start, length); }

std::string TextView::text() { return utils::replaceAll(Widget::text(), "\r\n", "\n"); }

void TextView::setText(const std::string& text) { Widget::setText(withCRLF(text)); }

void TextView::valueChanging() {
  // False means that the other event was running or that the callback deleted this view, so
  // lastKey_ is touched only on true.
  if (__runEditEvent(this, changingActive_, changedActive_, [this] { ValueChangingWidget::valueChanging(); }))
    lastKey_.clear();
}

void TextView::valueChanged() {
  if (__runEditEvent(this, changedActive_, changingActive_, [this] { ValueChangedWidget::valueChanged(); }))
    lastKey_.clear();
}

void TextView::brightnessChanged() {}

void TextView::createPlatformWidget(Window* window) {
  if (!window) return;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN;
  if (!editable_) style |= ES_READONLY;
  if (justification() == kCenter) style |= ES_CENTER;
  if (justification() == kRight) style |= ES_RIGHT;

  auto* peer = new WinMfcTextView(this);
  setPlatformWidget(peer);
  const RECT rect = __pixelRect(storedNativeFrame(), scaleFactor(window));
  peer->Create(style, rect, window->nativeView(), static_cast<UINT>(controlId()));
  // Has to follow Create: without a live peer updateFont returns at once.
  updateFont();
  Widget::createPlatformWidget(window);
  // The base part gave the control its text already, with the change
  // notifications suppressed: making the control is no edit of the
  // user's.
}

}  // namespace pui
}  // namespace qdn
