#include "qdnpuiComboBox.h"

#include "WinMfcComboBox.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipStrings.h"
#include "qdnpuiClonedCallback.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// Sets a window's text with the change notifications suppressed: the
// program's change is no edit of the user's.
void setQuietText(CWnd* window, const std::string& text) {
  __UIGlobals* ui = uiGlobals();
  if (!window || !window->GetSafeHwnd() || !ui) return;
  const uint8_t changing = ui->suppressValueChanging;
  const uint8_t changed = ui->suppressValueChanged;
  ui->suppressValueChanging = 1;
  ui->suppressValueChanged = 1;
  try {
    window->SetWindowText(reinterpret_cast<LPCWSTR>(aip::toWideString(text).c_str()));
  } catch (const ai::Error&) {
    // Refusal: neutral kShownInControl.
    // The host refused to convert the text: the control keeps its own.
  }
  ui->suppressValueChanging = changing;
  ui->suppressValueChanged = changed;
}

}  // namespace

// --- Construction -------------------------------------------------------------------------------

ComboBox::ComboBox(const aip::Rect& frame) : Widget(kComboBox, frame, std::string()), CustomEventsWidget(kComboBox) {}

ComboBox::ComboBox(const ComboBox& other)
    : Widget(other),
      EntriesWidget(),
      TextWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      ValueChangingWidget(),
      CustomEventsWidget(kComboBox) {
  copyRowsFrom(const_cast<ComboBox&>(other));
  setValueChangedCallback(__clonedCallback(other.valueChangedCallback()));
  setValueChangingCallback(__clonedCallback(other.valueChangingCallback()));
}

ComboBox::~ComboBox() {
  lastKey_.clear();
  lastKeyModifiers_ = 0;
}

ComboBox* ComboBox::clone() const { return new ComboBox(*this); }

ComboBox* ComboBox::cloneView() const { return new ComboBox(*this); }

WinMfcComboBox* ComboBox::peer() const { return static_cast<WinMfcComboBox*>(livePeer()); }

// --- Last key, drop-down and edit selection ------------------------------------------------------

std::string ComboBox::lastKey() const { return lastKey_; }

int32_t ComboBox::lastKeyModifiers() const { return lastKeyModifiers_; }

bool ComboBox::isDropdownShown() { return peer() && peer()->GetDroppedState() != FALSE; }

void ComboBox::showDropdown(bool show) {
  if (WinMfcComboBox* p = peer()) p->ShowDropDown(show ? TRUE : FALSE);
}

bool ComboBox::selection(int32_t& start, int32_t& length) {
  WinMfcComboBox* p = peer();
  if (!p || !hasFocus()) return false;
  const DWORD selected = p->GetEditSel();
  start = LOWORD(selected);
  length = static_cast<int32_t>(HIWORD(selected)) - static_cast<int32_t>(LOWORD(selected));
  return true;
}

void ComboBox::setSelection(int32_t start, int32_t length) {
  if (!peer()) return;
  if (!hasFocus()) focus();
  // The focus callback may have taken the control away.
  if (WinMfcComboBox* p = peer()) p->SetEditSel(start, start + length);
}

// --- Selection and text -----------------------------------------------------------------------------

int32_t ComboBox::currentIndex() { return nativeCurrentIndex(); }

bool ComboBox::setCurrentIndex(int32_t index) { return setNativeCurrentIndex(index); }

bool ComboBox::setCurrentValue(const std::string& value) {
  if (!EntriesWidget::setCurrentValue(value)) return false;
  setText(value);
  return true;
}

std::string ComboBox::text() {
  WinMfcComboBox* p = peer();
  CEdit* field = p ? p->field() : nullptr;
  if (!field || !field->GetSafeHwnd() || !onCreatingThread()) return Widget::text();
  // The edit's text, read into pages of its own size.
  const int length = field->GetWindowTextLength();
  const SIZE_T units = static_cast<SIZE_T>(length > 0 ? length : 0) + 1;
  auto* buffer = static_cast<LPWSTR>(::VirtualAlloc(nullptr, units * sizeof(WCHAR), MEM_COMMIT, PAGE_READWRITE));
  if (!buffer) return Widget::text();
  std::u16string wide;
  try {
    field->GetWindowText(buffer, static_cast<int>(units));
    wide = reinterpret_cast<const char16_t*>(buffer);
  } catch (...) {
    // Refusal: raised on (the pages given back first).
    ::VirtualFree(buffer, 0, MEM_RELEASE);
    throw;
  }
  ::VirtualFree(buffer, 0, MEM_RELEASE);
  // The host's refusal to convert it is raised, as a text field's is: the
  // user's text stays in the edit.
  const std::string read = aip::fromWideString(wide);
  // Only kept: setting the control's text would move its caret.
  setStoredText(read);
  return read;
}

void ComboBox::setText(const std::string& text) {
  WinMfcComboBox* p = peer();
  if (!p) {
    // A text given before the peer exists waits for it, as a row value
    // does: the edit shows it when the control is made.
    Widget::setText(text);
    pendingValue_ = text;
    pendingIndex_ = -1;
    pendingID_.clear();
    return;
  }
  int32_t row = 0;
  int32_t found = -1;
  for (BaseEntryData* entry : *entries()) {
    if (!entry) continue;
    if (entry->value() == text) {
      found = row;
      break;
    }
    ++row;
  }
  p->SetCurSel(found);
  Widget::setText(text);
  setQuietText(p->field(), text);
}

bool ComboBox::hasFocus() {
  WinMfcComboBox* p = peer();
  if (!p) return false;
  const HWND focus = ::GetFocus();
  if (focus && focus == p->GetSafeHwnd()) return true;
  CEdit* field = p->field();
  return focus && field && focus == field->GetSafeHwnd();
}

// --- Events -------------------------------------------------------------------------------------

void ComboBox::valueChanging() {
  if (__runEditEvent(this, changingActive_, changedActive_, [this] { ValueChangingWidget::valueChanging(); })) {
    lastKey_.clear();
    lastKeyModifiers_ = 0;
  }
}

void ComboBox::valueChanged() {
  if (__runEditEvent(this, changedActive_, changingActive_, [this] { ValueChangedWidget::valueChanged(); })) {
    lastKey_.clear();
    lastKeyModifiers_ = 0;
  }
}

// --- The peer ---------------------------------------------------------------------------------------

void ComboBox::refreshNativeList() { rebuildNativeRows(); }

void ComboBox::attach(Window* window) {
  const PendingSelection pending = attachWithPendingSelection(window);
  WinMfcComboBox* p = peer();
  if (!p) return;
  std::string shown = pending.value;
  const int32_t byID = pending.id.empty() ? -1 : indexOfID(pending.id);
  const int32_t row = byID >= 0 ? byID : pending.id.empty() ? pending.index : -1;
  if (row >= 0 && static_cast<size_t>(row) < entries()->size()) {
    BaseEntryData* entry = entries()->at(static_cast<size_t>(row));
    shown = entry ? entry->value() : std::string();
  }
  // Without a choice waiting, the control shows the widget's text as it
  // was made: what the user typed into its earlier control, with the caret
  // where it was.
  const bool waiting = !pending.id.empty() || pending.index >= 0 || !pending.value.empty();
  if (waiting) setQuietText(p, shown);
  p->Invalidate(FALSE);
}

CWnd* ComboBox::editOf(CWnd* control) const {
  auto* combo = dynamic_cast<WinMfcComboBox*>(control);
  return combo ? combo->field() : nullptr;
}

void ComboBox::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* p = new WinMfcComboBox(this);
  setPlatformWidget(p);
  const RECT rect = __pixelRect(nativeFrame(window), 1.0);
  // The rows keep no texts of their own: the peer draws each from its
  // record.
  p->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_OWNERDRAWFIXED |
                CBS_AUTOHSCROLL,
            rect, window->nativeView(), static_cast<UINT>(controlId()));
  if (!livePeer()) return;
  p->SetRedraw(FALSE);
  addNativeRows();
  updateFont();
  Widget::createPlatformWidget(window);
  FocusableWidget::peerCreated();
  BlurrableWidget::peerCreated();
  ValueChangedWidget::peerCreated();
  ValueChangingWidget::peerCreated();
  p->SetRedraw(TRUE);
  p->Invalidate(FALSE);
}

}  // namespace pui
}  // namespace qdn
