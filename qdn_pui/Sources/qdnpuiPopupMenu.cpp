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

std::string separatorText() {
  std::string text;
  for (int i = 0; i < 56; ++i) text += "\xE2\x80\x93";
  return text;
}

// The row text in UTF-16; empty when the host cannot convert it.
std::u16string wide(const std::string& text) {
  try {
    return aip::toWideString(text);
  } catch (...) {
    return std::u16string();
  }
}

}  // namespace

const std::string kSeparatorText = separatorText();

// --- Construction -------------------------------------------------------------------------------

PopupMenu::PopupMenu(const aip::Rect& frame) : Widget(kPopupMenu, frame, std::string()), CustomEventsWidget(kPopupMenu) {}

PopupMenu::PopupMenu(const PopupMenu& other)
    : Widget(other),
      EntriesWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kPopupMenu) {
  auto& source = const_cast<PopupMenu&>(other);
  // The source's place and text as it shows them now.
  Widget::setFrame(source.nativeFrame() - frameAdjustment());
  Widget::setText(source.text());
  EntryVector copies;
  for (BaseEntryData* entry : *source.entries())
    if (entry) copies.push_back(entry->clone());
  setEntries(copies, true);
  refreshNativeList();
  EntriesWidget::setCurrentIndex(source.currentIndex());
  if (core::Callback* callback = other.valueChangedCallback()) setValueChangedCallback(callback->clone());
}

PopupMenu* PopupMenu::clone() const { return new PopupMenu(*this); }

PopupMenu* PopupMenu::cloneView() const { return new PopupMenu(*this); }

// --- The blank row --------------------------------------------------------------------------------

bool PopupMenu::selectBlankEntry() {
  if (!hasEntry(kBlankEntryID)) pushEntry(new EntryData(kBlankEntryID, std::string(), false, true));
  return setCurrentEntry(kBlankEntryID);
}

bool PopupMenu::removeBlankEntry() {
  if (hasEntry(kBlankEntryID)) delete removeEntry(kBlankEntryID);
  return setCurrentIndex(0);
}

// --- Selection ------------------------------------------------------------------------------------

int32_t PopupMenu::currentIndex() {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (peer && onCreatingThread()) return peer->GetCurSel();
  return pendingIndex_;
}

bool PopupMenu::setCurrentIndex(int32_t index) {
  if (!EntriesWidget::setCurrentIndex(index)) return false;
  if (auto* peer = static_cast<CComboBox*>(livePeer())) peer->SetCurSel(index);
  return true;
}

bool PopupMenu::setCurrentValue(const std::string& value) {
  if (!EntriesWidget::setCurrentValue(value)) return false;
  setText(value);
  return true;
}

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
    ++row;
  }
  pendingIndex_ = peer->GetCurSel();
}

bool PopupMenu::canChooseRow(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries()->size()) return true;
  BaseEntryData* entry = entries()->at(static_cast<size_t>(index));
  return !entry || (entry->isEnabled() && entry->value() != kSeparatorValue);
}

// --- The peer ---------------------------------------------------------------------------------------

void PopupMenu::addNativeRows() {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (!peer) return;
  for (BaseEntryData* entry : *entries()) {
    if (!entry) continue;
    const std::string value = entry->value();
    // A separator is drawn disabled by the peer; its record stays as the
    // client made it.
    const std::u16string row = wide(value == kSeparatorValue ? kSeparatorText : value);
    peer->AddString(reinterpret_cast<LPCWSTR>(row.c_str()));
  }
}

void PopupMenu::refreshNativeList() {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (!peer) return;
  peer->SetRedraw(FALSE);
  peer->ResetContent();
  addNativeRows();
  peer->SetRedraw(TRUE);
  peer->Invalidate(FALSE);
}

void PopupMenu::attach(Window* window) {
  const int32_t index = pendingIndex_;
  const std::string id = pendingID_;
  const std::string value = pendingValue_;
  Widget::attach(window);
  if (!id.empty()) {
    setCurrentEntry(id);
  } else if (index >= 0) {
    setCurrentIndex(index);
  } else if (!value.empty()) {
    setCurrentValue(value);
  }
}

void PopupMenu::createPlatformWidget(Window* window) {
  if (!window) return;
  auto* peer = new WinMfcPopupMenu(this);
  setPlatformWidget(peer);
  const RECT rect = __pixelRect(nativeFrame(window), 1.0);
  peer->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect,
               window->nativeView(), static_cast<UINT>(controlId()));
  if (!livePeer()) return;
  peer->SetRedraw(FALSE);
  addNativeRows();
  updateFont();
  Widget::createPlatformWidget(window);
  peer->SetRedraw(TRUE);
  peer->Invalidate(FALSE);
}

}  // namespace pui
}  // namespace qdn
