// Not public API: the start of a change that the program makes to a list or
// tree view while the user may be editing one of its rows. The edit ends
// first (its text goes into its row and the edit callback runs), and that
// callback may let the view go: a client that closes its form once the edit
// is in deletes the handle the change was called on, the form's window and
// with it the window's handle of the view. So a change never goes on
// through the handle it was called on, nor through what it was given by
// reference: it takes what it needs of its arguments first, then settles
// the view, and goes on through the handle that the settling keeps, only
// while a handle of the client's still names the view. The kept handle
// keeps the view's rows and toolkit view alive until the change is over.
#pragma once

#include <memory>

#include "qdncoreWidget.h"
#include "qdncoreWidgetData.h"

namespace qdn {
namespace core {

template <class Toolkit>
class __SettledRows {
 public:
  // Keeps a handle of the view and ends the user's open edit of a row.
  explicit __SettledRows(const Widget& handle) : kept_(handle.clone()) {
    if (Toolkit* view = toolkit()) view->rowsChanging();
  }
  __SettledRows(const __SettledRows&) = delete;
  __SettledRows& operator=(const __SettledRows&) = delete;

  // The handle to go on with: null when the edit callback let the view go
  // (no handle but the kept one names it), or for a handle without a
  // toolkit view.
  Widget* view() const {
    const __IntWidgetContainer* container = kept_ ? kept_->__container : nullptr;
    return container && container->count > 1 && toolkit() ? kept_.get() : nullptr;
  }

 private:
  Toolkit* toolkit() const { return kept_ ? dynamic_cast<Toolkit*>(__toolkitObject(*kept_)) : nullptr; }

  std::unique_ptr<Widget> kept_;
};

// Runs `change` with the handle to go on with once the view of `handle` is
// settled; `stopped` when the edit callback let the view go. What `change`
// needs of the caller's arguments it takes before.
template <class Toolkit, class R, class Change>
R __inSettledRows(const Widget& handle, R stopped, Change change) {
  __SettledRows<Toolkit> settling(handle);
  Widget* view = settling.view();
  return view ? change(*view) : stopped;
}

}  // namespace core
}  // namespace qdn
