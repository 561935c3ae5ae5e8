// The toolkit's popup menu: a drop-down list of rows, whose peer is an
// owner-drawn drop-down-list combo box. A row whose value is "-" is a
// separator: shown as a grey line of en dashes that cannot be chosen. A
// blank row (id "QDNBlankEntry", no text) lets a menu show no choice.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiEntriesWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

// The id of a popup menu's blank row.
extern const char* const kBlankEntryID;  // "QDNBlankEntry"
// A separator row's value, and the text it is shown with (56 U+2013).
extern const char* const kSeparatorValue;
extern const std::string kSeparatorText;

class PopupMenu : public EntriesWidget,
                  public FocusableWidget,
                  public BlurrableWidget,
                  public ValueChangedWidget,
                  public CustomEventsWidget {
 public:
  // At `frame` (points), with no rows.
  explicit PopupMenu(const aip::Rect& frame);
  // The source's frame (its peer's while attached), text, clones of its
  // rows, its current index and a clone of its value-changed callback; no
  // focus, blur or custom-event callbacks.
  PopupMenu(const PopupMenu& other);

  PopupMenu* clone() const override;
  virtual PopupMenu* cloneView() const;

  // Adds the blank row at the end unless held, then selects it.
  virtual bool selectBlankEntry();
  // Removes and deletes the blank row, then selects the first row (false
  // for an empty list).
  virtual bool removeBlankEntry();

  // The native selection on the thread that made the peer, else the
  // pending index.
  int32_t currentIndex() override;
  // The pending index, and with a peer the native row.
  bool setCurrentIndex(int32_t index) override;
  // The pending value, and the widget's text.
  bool setCurrentValue(const std::string& value) override;
  // Stores the text; with a peer selects the first row whose value is the
  // text byte for byte (an empty text leaves the selection) and keeps the
  // native selection as the pending index.
  void setText(const std::string& text) override;
  void refreshNativeList() override;
  // Attaches and re-applies the pending selection: id, else index, else
  // value.
  void attach(Window* window) override;
  void createPlatformWidget(Window* window) override;

  // Whether the user may choose the row at `index`: a row outside the list
  // or a null one may; else an enabled row that is no separator.
  virtual bool canChooseRow(int32_t index);

};

}  // namespace pui
}  // namespace qdn
