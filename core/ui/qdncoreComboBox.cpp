/*
 * Forwards calls on a combo box handle to the toolkit control in the shared container, found by a
 * checked cast that gives null for an empty handle. The rows take a second route: a short-lived
 * __EntryList is built over the container for a call, and the container's `extra` slot holds the
 * entry vector. That vector is put in place after the control is adopted and before the first row
 * is pushed, and it is deleted only after the control has been let go. Handles that share a
 * container share the control, rows and callbacks alike.
 */
#include "qdncoreComboBox.h"

#include <typeinfo>

#include "qdncoreCoreGlobals.h"
#include "qdncoreEditWidget.h"
#include "qdncorePopupData.h"
#include "qdncoreTextWidget.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiComboBox.h"

namespace qdn {
namespace core {

namespace {

// Null both when the handle has no toolkit object and when that object is of another class, so one
// test in the callers covers both cases.
pui::ComboBox* toolkitCombo(const Widget& handle) { return dynamic_cast<pui::ComboBox*>(__toolkitObject(handle)); }

}  // namespace

ComboBox::ComboBox() {}

ComboBox::ComboBox(const ComboBox& other) : Widget(other) {}

// Without the registry the constructor returns at once and the handle stays empty.
ComboBox::ComboBox(const Rect& frame, const std::vector<PopupEntry>& entries, const std::string& value) {
  if (!coreGlobals()) return;
  __adopt(new pui::ComboBox(frame.syncedImpl()));
  if (!__container->data) return;
  // The slot has to be filled before the list below is used, since the pushed entries are kept in
  // this vector.
  __container->data->extra = new PopupEntryVector;
  __EntryList rows = __EntryList::ofComboBox(__container);
  for (const PopupEntry& entry : entries) rows.pushEntry(entry);
  // Set after the rows so that the value can match one of them: with rows "A" and "B" and the
  // value "B", the second row becomes the selected one, while setting it first would find no rows.
  if (!value.empty()) rows.setCurrentValue(value);
}

ComboBox::~ComboBox() { __releaseComboBox(); }

void ComboBox::__releaseComboBox() {
  // A count above 1 means other handles still use the control and its entries, so only this
  // handle's share is dropped. The full teardown below is for the last handle.
  if (!__container || __container->count > 1 || !__container->data) {
    __release();
    return;
  }
  auto* combo = dynamic_cast<pui::ComboBox*>(__container->data->widget);
  // The control's teardown may report a last change: no client callback
  // runs while its last handle goes.
  if (combo) {
    combo->setValueChangingCallback(nullptr);
    combo->setValueChangedCallback(nullptr);
  }
  // Done while the control and the entry vector are both still attached to the container.
  __EntryList::ofComboBox(__container).forgetRows();
  // The static cast has no run-time check, so it is made only once the widget has proved to be a
  // combo box. The pointer moves to a local because the container may be gone after the release.
  auto* kept = combo ? static_cast<PopupEntryVector*>(__container->data->extra) : nullptr;
  __container->data->extra = nullptr;
  __release();
  // Deleted last, so that the entries outlive the control that shows them; a null pointer is
  // harmless here.
  delete kept;
}

Widget* ComboBox::clone() const { return new ComboBox(*this); }

Widget* ComboBox::duplicate() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  if (!combo) return nullptr;
  // Read first: a refusal to convert it is raised with nothing made.
  const std::string text = combo->text();
  const std::string chosen = __EntryList::ofComboBox(__container).currentID();
  // The first callable makes the toolkit copy and the second fills the new handle. The copy gets
  // an entry vector of its own, so later changes to its rows leave the source's list alone.
  return __duplicateAs<ComboBox>([&] { return new pui::ComboBox(*combo); },
                                 [&](ComboBox& copy) {
                                   if (!copy.__container->data) return;
                                   copy.__container->data->extra = new PopupEntryVector;
                                   copy.setText(text);
                                   // This is the source's list, as the lambda runs with the
                                   // source's `this`. An empty vector stands in when there is
                                   // none.
                                   const PopupEntryVector* kept = entries();
                                   __pushCopiesOf(kept ? *kept : PopupEntryVector(), chosen,
                                                  __EntryList::ofComboBox(copy.__container));
                                 });
}

// Refreshing the rows can disturb the text, so it is read before and put back after. A handle
// without a list falls back to the base class's update.
void ComboBox::update() {
  __EntryList rows = __EntryList::ofComboBox(__container);
  if (!rows) {
    Widget::update();
    return;
  }
  const std::string text = Widget::text();
  rows.refresh();
  setText(text);
}

ComboBox& ComboBox::operator=(const ComboBox& other) {
  if (&other != this && coreGlobals() && other.__container && other.__container != __container) {
    // Holds the old container through the assignment. With one handle the count goes from 1 to 2,
    // so __assign cannot drop the last share; `released` does that at the end of the block, and
    // its destructor runs the full teardown with callbacks cleared and entries freed. An empty
    // `other`, or one with the same container, changes nothing.
    ComboBox released(*this);
    __assign(other);
  }
  return *this;
}

Widget& ComboBox::operator=(const Widget& other) {
  // Equal dynamic types make the static cast valid. The qualified call skips virtual dispatch.
  if (typeid(*this) == typeid(other)) ComboBox::operator=(static_cast<const ComboBox&>(other));
  return *this;
}

int32_t ComboBox::justification() const { return toolkitCombo(*this) ? __justification(*this) : 0; }

void ComboBox::setJustification(int32_t justification) {
  if (toolkitCombo(*this)) __setJustification(*this, justification);
}

bool ComboBox::isBold() const { return toolkitCombo(*this) && __isBold(*this); }

void ComboBox::setBold(bool bold) {
  if (toolkitCombo(*this)) __setBold(*this, bold);
}

bool ComboBox::isItalic() const { return toolkitCombo(*this) && __isItalic(*this); }

void ComboBox::setItalic(bool italic) {
  if (toolkitCombo(*this)) __setItalic(*this, italic);
}

int32_t ComboBox::currentIndex() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->currentIndex() : -1;
}

bool ComboBox::setCurrentIndex(int32_t index) {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo && combo->setCurrentIndex(index);
}

std::string ComboBox::currentID() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->currentID() : std::string();
}

bool ComboBox::setCurrentID(const std::string& id) {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo && combo->setCurrentEntry(id);
}

std::string ComboBox::currentValue() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->currentValue() : std::string();
}

bool ComboBox::setCurrentValue(const std::string& value) {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo && combo->setCurrentValue(value);
}

// The entry methods from here on make no check for an empty handle: the list is built even from a
// null container and gives the answer itself.
PopupEntry* ComboBox::currentEntry() const { return __EntryList::ofComboBox(__container).currentEntry(); }

bool ComboBox::currentUserData(void*& userData) const {
  return __EntryList::ofComboBox(__container).currentUserData(userData);
}

PopupEntryVector* ComboBox::entries() const { return __EntryList::ofComboBox(__container).entries(); }

bool ComboBox::hasEntry(const std::string& id) const { return __EntryList::ofComboBox(__container).hasEntry(id); }

PopupEntry ComboBox::entryWithID(const std::string& id) const {
  return __EntryList::ofComboBox(__container).entryWithID(id);
}

void ComboBox::setEntries(const std::vector<PopupEntry>& entries) {
  __EntryList::ofComboBox(__container).setEntries(entries);
}

bool ComboBox::pushEntry(const PopupEntry& entry) { return __EntryList::ofComboBox(__container).pushEntry(entry); }

bool ComboBox::popEntry(PopupEntry& entry) { return __EntryList::ofComboBox(__container).popEntry(entry); }

bool ComboBox::insertEntry(const std::string& afterID, const PopupEntry& entry) {
  return __EntryList::ofComboBox(__container).insertEntry(afterID, entry);
}

bool ComboBox::removeEntry(const std::string& id, PopupEntry& entry) {
  return __EntryList::ofComboBox(__container).removeEntry(id, entry);
}

void ComboBox::clearEntries() { __EntryList::ofComboBox(__container).clearEntries(); }

// The edit counts UTF-16 units, as a text field's does: the byte offsets
// are converted as the text field's are.
bool ComboBox::selection(int32_t& start, int32_t& length) const {
  // For the text "éa" with the "a" selected, the control reports start 1, length 1; "é" takes two
  // UTF-8 bytes, so the result is start 2, length 1. When there is no control selection, the
  // outputs are left untouched.
  int32_t charStart = 0, charLength = 0;
  if (!charSelection(charStart, charLength)) return false;
  return __byteSelection(text(), false, charStart, charLength, start, length);
}

void ComboBox::setSelection(int32_t start, int32_t length) {
  int32_t charStart = 0, charLength = 0;
  // The reverse conversion: in "€5", bytes start 3, length 1 become units start 1, length 1. If
  // the range cannot be converted, the selection stays as it was.
  if (toolkitCombo(*this) && __charSelection(text(), false, start, length, charStart, charLength))
    setCharSelection(charStart, charLength);
}

bool ComboBox::charSelection(int32_t& start, int32_t& length) const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo && combo->selection(start, length);
}

void ComboBox::setCharSelection(int32_t start, int32_t length) {
  if (pui::ComboBox* combo = toolkitCombo(*this)) combo->setSelection(start, length);
}

std::string ComboBox::lastKey() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->lastKey() : std::string();
}

int32_t ComboBox::lastKeyModifiers() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->lastKeyModifiers() : 0;
}

void ComboBox::valueChanging() {
  if (pui::ComboBox* combo = toolkitCombo(*this)) combo->valueChanging();
}

Callback* ComboBox::valueChangingCallback() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->valueChangingCallback() : nullptr;
}

// The control gets its own clone, so the caller may destroy its callback right after the call.
void ComboBox::setValueChangingCallback(const Callback* callback) {
  if (pui::ComboBox* combo = toolkitCombo(*this))
    combo->setValueChangingCallback(callback ? callback->clone() : nullptr);
}

void ComboBox::valueChanged() {
  if (pui::ComboBox* combo = toolkitCombo(*this)) combo->valueChanged();
}

Callback* ComboBox::valueChangedCallback() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo ? combo->valueChangedCallback() : nullptr;
}

void ComboBox::setValueChangedCallback(const Callback* callback) {
  if (pui::ComboBox* combo = toolkitCombo(*this))
    combo->setValueChangedCallback(callback ? callback->clone() : nullptr);
}

bool ComboBox::isDropdownShown() const {
  pui::ComboBox* combo = toolkitCombo(*this);
  return combo && combo->isDropdownShown();
}

void ComboBox::showDropdown(bool show) {
  if (pui::ComboBox* combo = toolkitCombo(*this)) combo->showDropdown(show);
}

}  // namespace core
}  // namespace qdn
