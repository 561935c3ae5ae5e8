// The public widget handle: what client code holds of a toolkit widget. A
// handle has one field, a pointer to a container shared by every handle of
// the same widget and counted by them; the container's data holds the
// toolkit widget. Copying a handle shares the container; the toolkit widget
// made through a handle lives as long as the last handle of its container
// (a window keeps one more while the widget is in it). The subclasses (one
// per widget class) add operations, never fields.
//
// Every operation of an empty handle (no container, no data or no toolkit
// widget) answers its neutral value (false, 0, empty text, an empty
// rectangle, null) or does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qdncoreCallback.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"

class CWnd;

namespace qdn {
namespace pui {
class Widget;
}  // namespace pui

namespace core {

class Window;
class __IntWidgetContainer;

// Public widget type codes (the answer of Widget::type).
enum WidgetType : int32_t {
  WidgetTypeNone = 0,
  WidgetTypeBox = 10,
  WidgetTypeButton = 20,
  WidgetTypeCheckbox = 30,
  WidgetTypeColumnView = 40,
  WidgetTypeComboBox = 50,
  WidgetTypeColorWell = 60,
  WidgetTypeCustomWidget = 70,
  WidgetTypeDivider = 80,
  WidgetTypeHierarchicalColumnView = 85,
  WidgetTypeHierarchicalView = 90,
  WidgetTypeLabel = 100,
  WidgetTypeListView = 110,
  WidgetTypePopupMenu = 120,
  WidgetTypeRadioButton = 130,
  WidgetTypeSlider = 140,
  WidgetTypeStepper = 150,
  WidgetTypeTextField = 160,
  WidgetTypeTextView = 170,
  WidgetTypeWebView = 180,
};

// The public code of a toolkit type code; WidgetTypeNone for a code without
// a public class. The toolkit's box answers WidgetTypeBox (a divider answers
// its own code itself).
WidgetType publicWidgetType(int32_t toolkitType);

class Widget {
 public:
  // An empty handle.
  Widget();
  // Shares the other handle's container.
  Widget(const Widget& other);
  // Releases the container: the last handle unregisters it and deletes it
  // (with the toolkit widget when the container made it).
  virtual ~Widget();

  // A new handle of the same class sharing the container; the caller owns
  // it.
  virtual Widget* clone() const = 0;
  // A new handle over a new toolkit widget copied from this one (same text
  // and frame, its own control id, no window); the caller owns it. Null when
  // empty.
  virtual Widget* duplicate() const = 0;

  // The native peer (an MFC window); null until the widget is in a window.
  virtual CWnd* platformWidget() const;
  virtual bool isEmpty() const;
  // Both handles over toolkit widgets with the same control id, or both
  // without a toolkit widget (two empty handles are equal).
  virtual bool operator==(const Widget& other) const;
  virtual bool operator!=(const Widget& other) const;
  virtual int32_t type() const;
  // The window handle through which the widget was added to a window; not
  // the caller's.
  virtual Window* window() const;
  // In points.
  virtual Rect frame() const;
  virtual void setFrame(const Rect& frame);
  virtual void offset(double dx, double dy);
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isVisible() const;
  virtual void setVisible(bool visible);
  virtual void setPosition(const Point& origin);
  virtual void setSize(const Size& size);
  virtual void setWidth(double width);
  virtual void setHeight(double height);
  virtual bool hasFocus() const;
  virtual void focus();
  // The stored focus callback, the toolkit widget's; null for boxes, labels
  // and web views, which take no focus callback.
  virtual Callback* focusCallback() const;
  // Gives the toolkit widget a clone of `callback`; the caller keeps its
  // own.
  virtual void setFocusCallback(const Callback& callback);
  // The keyboard focus goes back to the host's main window.
  virtual void blur();
  virtual Callback* blurCallback() const;
  virtual void setBlurCallback(const Callback& callback);
  virtual std::string tooltip() const;
  virtual void setTooltip(const std::string& tooltip);
  // Redraws the peer.
  virtual void update();
  // Shares the other handle's container when it is a handle of the same
  // class (as that class's own assignment does); handles of different
  // classes are not assigned to each other.
  virtual Widget& operator=(const Widget& other);

  // Internal: the container shared by the handles of one widget.
  __IntWidgetContainer* __container;

 protected:
  // The steps every class's constructor takes after making the empty
  // container: with the registry, makes the data (owning `toolkitWidget`)
  // and registers the container under the widget's control id. Without the
  // registry the toolkit widget is deleted and the handle stays empty.
  void __adopt(pui::Widget* toolkitWidget);
  // The body of every class's `duplicate`: a new handle of class `Handle`
  // adopting what `make` answers (the toolkit copy), then `fill` run on it
  // (rows, choices). The handle is the caller's only once every step has
  // run: a raise on the way (the host refusing a conversion the toolkit
  // copy asks for, memory running out) leaves nothing made behind.
  template <class Handle, class Make, class Fill>
  static Widget* __duplicateAs(Make make, Fill fill) {
    std::unique_ptr<Handle> copy(new Handle);
    copy->__adopt(make());
    fill(*copy);
    return copy.release();
  }
  template <class Handle, class Make>
  static Widget* __duplicateAs(Make make) {
    return __duplicateAs<Handle>(make, [](Handle&) {});
  }
  // The body of every class's assignment: shares the other handle's
  // container; nothing on itself, without the registry or when either
  // handle has no container.
  void __assign(const Widget& other);
  // Points the handle, made empty, at `other`'s container (clone and the
  // copy constructors).
  void __share(const Widget& other);
  // Releases the container as the destructor does; the handle has none
  // afterwards.
  void __release();
};

// The toolkit widget behind a handle; null for an empty handle.
pui::Widget* __toolkitObject(const Widget& widget);

// Internal: for a toolkit widget that the toolkit hands out, a new empty
// handle of its public class (`handle`, the caller's) and the container to
// share (`container`): the registered one, or a new one with a count of 0
// that is registered nowhere and does not own the toolkit widget. False
// (and nothing made) without the registry, for null, or for a toolkit type
// without a public class. __wrapAs finishes the handle.
bool wrapPUIWidget(pui::Widget* widget, Widget*& handle, __IntWidgetContainer*& container);

}  // namespace core
}  // namespace qdn
