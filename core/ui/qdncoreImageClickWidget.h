// The operations that the handles of clickable widgets share: the click
// callback (check boxes, radio buttons, buttons, labels), PNG and SVG image
// ids with the rollover background (radio buttons, buttons, labels) and the
// double-click callback (buttons, labels). Not classes of their own for
// client code: every handle of them is one of those classes. An empty
// handle answers null, false or all ids 0, and does nothing.
#pragma once

#include "qdncoreImageIDs.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class __ClickWidget : public Widget {
 public:
  // Runs the click callback when the widget is enabled.
  virtual void click();
  // The stored callback, the widget's; null when none.
  virtual Callback* clickCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setClickCallback(const Callback* callback);

 protected:
  __ClickWidget() = default;
  __ClickWidget(const __ClickWidget& other) = default;
};

class __ImageClickWidget : public __ClickWidget {
 public:
  virtual ImageWithRolloverIDs imageIDs() const;
  // Keeps the widget's rollover-background flag.
  virtual void setImageIDs(const ImageWithRolloverIDs& ids);
  virtual SVGWithRolloverIDs svgIDs() const;
  virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
  // Whether the PNG or the SVG set shows a highlighted background on
  // rollover.
  virtual bool hasRolloverBackground() const;
  // Into both sets.
  virtual void setRolloverBackground(bool rolloverBackground);

 protected:
  __ImageClickWidget() = default;
  __ImageClickWidget(const __ImageClickWidget& other) = default;
};

class __ImageDoubleClickWidget : public __ImageClickWidget {
 public:
  virtual void doubleClick();
  // The stored callback, the widget's; null when none.
  virtual Callback* doubleClickCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setDoubleClickCallback(const Callback* callback);

 protected:
  __ImageDoubleClickWidget() = default;
  __ImageDoubleClickWidget(const __ImageDoubleClickWidget& other) = default;
};

}  // namespace core
}  // namespace qdn
