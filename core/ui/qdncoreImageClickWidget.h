// The operations that the handles of image-bearing, clickable widgets
// (buttons, labels) share: click and double-click callbacks, PNG and SVG
// image ids and the rollover background. Not a class of its own for client
// code: every handle of it is a Button or a Label. An empty handle answers
// null, false or all ids 0, and does nothing.
#pragma once

#include "qdncoreImageIDs.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class __ImageClickWidget : public Widget {
 public:
  // Runs the click callback when the widget is enabled.
  virtual void click();
  // The stored callbacks, the widget's; null when none.
  virtual Callback* clickCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setClickCallback(const Callback* callback);
  virtual void doubleClick();
  virtual Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(const Callback* callback);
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

}  // namespace core
}  // namespace qdn
