// The public handle of a tab order: the widgets through which Tab and
// Shift-Tab move the keyboard focus, in order, wrapping at either end.
// Every window owns one. The handle keeps shared clones of the widget
// handles it is given (which keeps the widgets alive) and mirrors them into
// the toolkit's tab order, which the text peers consult. Copies share one
// record, registered by a process-wide id.
//
// Every operation of an empty handle answers false, an empty list or an
// empty handle, or does nothing.
#pragma once

#include <list>
#include <memory>

#include "qdncoreSharedRecord.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class __IntTabOrderContainer;

typedef std::list<std::shared_ptr<Widget>> WidgetList;

class TabOrder {
 public:
  // An empty tab order, live when the registry exists.
  TabOrder();
  // Shares the other's record.
  TabOrder(const TabOrder& other);
  // The last handle unregisters the record and deletes it, with the
  // toolkit tab order and the widget handles.
  virtual ~TabOrder();

  // Both share one record, or both are empty.
  virtual bool operator==(const TabOrder& other) const;
  virtual bool operator!=(const TabOrder& other) const;
  // Whether the toolkit tab order lists the widget's toolkit widget.
  virtual bool hasWidget(const Widget& widget) const;
  // The widget handles, in order.
  virtual WidgetList widgets() const;
  virtual std::shared_ptr<Widget> firstWidget() const;
  // Puts a clone of `widget` first; the toolkit tab order lists the widget
  // unless it does already.
  virtual void pushFront(const Widget& widget);
  // Takes the first widget out of both orders and assigns its handle to
  // `widget`; false when the order is empty, or when the toolkit order's
  // first widget is another (the list then stays as it was).
  virtual bool popFront(Widget& widget);
  virtual std::shared_ptr<Widget> lastWidget() const;
  virtual void pushBack(const Widget& widget);
  virtual bool popBack(Widget& widget);
  // Focuses the next (previous) enabled and visible widget after (before)
  // `widget`, wrapping round, never `widget` itself.
  virtual void focusNext(const Widget& widget);
  virtual void focusPrevious(const Widget& widget);
  // Shares the other's record; nothing on itself or without the registry.
  virtual TabOrder& operator=(const TabOrder& other);

 private:
  __SharedRecordRef<__IntTabOrderContainer> __container;
};

}  // namespace core
}  // namespace qdn
