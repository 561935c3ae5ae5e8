/*
 * Implements a drop-down list widget over a Windows combo box. The entries are the model and the
 * combo box is a peer filled from them, with "-" entries shown as a line of dashes. Selection by
 * index goes straight to the native side, while selection by value passes through the entries and
 * then setText, which moves the peer's row and records it in pendingIndex_.
 */
#include "qdnpuiPopupMenu.h"

#include "WinMfcPopupMenu.h"
#include "qdnaipStrings.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

const char* const kBlankEntryID = "QDNBlankEntry";
const char* const kSeparatorValue = "-";

namespace {

// Repeats the three UTF-8 bytes of an en dash 56 times, giving 168 bytes but 56 characters.
std::string separatorText() {
  std::string text;
  for (int i = 0; i < 56; ++i) text += "\xE2\x80\x93";
  return text;
}

}  // namespace

const std::string kSeparatorText = separatorText();

// --- Construction -------------------------------------------------------------------------------

PopupMenu::PopupMenu(const aip::Rect& frame) : Widget(kPopupMenu, frame, std::string()), CustomEventsWidget(kPopupMenu) {}

// Only Widget is copy-constructed; the other bases start fresh, so the rows and the value callback
// are carried over by hand. The callback is cloned, so the two menus don't share one object.
PopupMenu::PopupMenu(const PopupMenu& other)
    : Widget(other),
      EntriesWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kPopupMenu) {
  copyRowsFrom(const_cast<PopupMenu&>(other));
  if (core::Callback* callback = other.valueChangedCallback()) setValueChangedCallback(callback->clone());
}

PopupMenu* PopupMenu::clone() const { return new PopupMenu(*this); }

PopupMenu* PopupMenu::cloneView() const { return new PopupMenu(*this); }

// --- The blank row --------------------------------------------------------------------------------

bool PopupMenu::selectBlankEntry() {
  if (!hasEntry(kBlankEntryID)) pushEntry(new EntryData(kBlankEntryID, std::string(), false, true));
  return setCurrentEntry(kBlankEntryID);
}

// removeEntry hands the entry back, so it is deleted here. Row 0 is selected even when there was
// no blank row.
bool PopupMenu::removeBlankEntry() {
  if (hasEntry(kBlankEntryID)) delete removeEntry(kBlankEntryID);
  return setCurrentIndex(0);
}

// --- Selection ------------------------------------------------------------------------------------

int32_t PopupMenu::currentIndex() { return nativeCurrentIndex(); }

bool PopupMenu::setCurrentIndex(int32_t index) { return setNativeCurrentIndex(index); }

bool PopupMenu::setCurrentValue(const std::string& value) {
  if (!EntriesWidget::setCurrentValue(value)) return false;
  setText(value);
  return true;
}

// Without a live peer only the stored text changes. Empty text clears pendingIndex_ but leaves the
// peer's selection as it is.
void PopupMenu::setText(const std::string& text) {
  Widget::setText(text);
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (!peer) return;
  if (text.empty()) {
    pendingIndex_ = -1;
    return;
  }
  // The row whose value is the text itself: a row that only begins with
  // it, or differs in case, is another choice.
  int32_t row = 0;
  for (BaseEntryData* entry : *entries()) {
    if (!entry) continue;
    if (entry->value() == text) {
      peer->SetCurSel(row);
      break;
    }
    // Null entries don't advance the row: with entries A, null, B, the text B selects row 1.
    ++row;
  }
  // Read back from the peer, so text that matches no row keeps the selection it already had.
  pendingIndex_ = peer->GetCurSel();
}

// Refuses only disabled entries and separators; an index out of range or a null entry passes.
bool PopupMenu::canChooseRow(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries()->size()) return true;
  BaseEntryData* entry = entries()->at(static_cast<size_t>(index));
  return !entry || (entry->isEnabled() && entry->value() != kSeparatorValue);
}

// --- The peer ---------------------------------------------------------------------------------------

void PopupMenu::refreshNativeList() {
  // A separator is drawn disabled by the peer; its record stays as the
  // client made it.
  rebuildNativeRows(kSeparatorValue, kSeparatorText);
}

void PopupMenu::attach(Window* window) { attachWithPendingSelection(window); }

void PopupMenu::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcPopupMenu(this);
  setPlatformWidget(peer);
  const RECT rect = __pixelRect(nativeFrame(window), 1.0);
  peer->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect,
               window->nativeView(), static_cast<UINT>(controlId()));
  if (!livePeer()) return;
  // Painting is held off while the rows and font are set, so the control must be invalidated once
  // it is back on.
  peer->SetRedraw(FALSE);
  addNativeRows(kSeparatorValue, kSeparatorText);
  updateFont();
  Widget::createPlatformWidget(window);
  peer->SetRedraw(TRUE);
  peer->Invalidate(FALSE);
}

}  // namespace pui
}  // namespace qdn
