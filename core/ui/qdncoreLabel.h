// The public handle of a static label: text (left, centred or right, bold,
// italic) or an image (PNG or SVG resource ids), over an optional
// background shape in colours of its own, in custom text colours, with an
// optional rollover highlight, click and double-click callbacks, and drag
// and drop of text. An empty handle answers 0, false, null, empty text, the
// origin or all ids 0, and does nothing.
#pragma once

#include <string>

#include "qdncoreColor.h"
#include "qdncoreImageClickWidget.h"

namespace qdn {
namespace core {

class Panel;
class TextField;
class TextView;

// Label justifications (Label::justification).
enum LabelJustification : int32_t {
  LabelJustificationLeft = 10,
  LabelJustificationCenter = 20,
  LabelJustificationRight = 30,
};

// Label background styles (Label::backgroundStyle).
enum LabelBackground : int32_t {
  LabelBackgroundNone = 0,
  LabelBackgroundRectangle = 10,
  LabelBackgroundRoundedRectangle = 20,
  LabelBackgroundCapsule = 30,
};

class Label : public __ImageDoubleClickWidget {
 public:
  // An empty label.
  Label();
  // Shares the other label's container.
  Label(const Label& other);
  // A text label at `origin`, `width` points wide and 14 high; empty
  // without the registry.
  Label(const Point& origin, const std::string& text, double width);
  // An image label over `frame` showing the PNG images of `ids`, without
  // rollover background.
  Label(const Rect& frame, const ImageWithRolloverIDs& ids);
  ~Label() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, text, background,
  // colours, images and clones of the callbacks, but plain, left-justified,
  // neither draggable nor droppable.
  Widget* duplicate() const override;
  virtual Label& operator=(const Label& other);
  using Widget::operator=;

  // LabelJustification; 0 for an image label.
  virtual int32_t justification() const;
  // Any value other than centre or right makes the label left-justified.
  virtual void setJustification(int32_t justification);
  virtual bool isBold() const;
  // Nothing for an image label.
  virtual void setBold(bool bold);
  virtual bool isItalic() const;
  virtual void setItalic(bool italic);
  // LabelBackground; any other stored value answers none.
  virtual int32_t backgroundStyle() const;
  // Any value other than the three shapes means none.
  virtual void setBackgroundStyle(int32_t style);
  // The outs are left as they are for an empty handle.
  virtual void backgroundColors(Color& light, Color& dark) const;
  virtual void setBackgroundColors(const Color& light, const Color& dark);
  // False unless both custom text colours are set; the outs are set in
  // every case (opaque black without custom colours).
  virtual bool textColors(Color& light, Color& dark) const;
  virtual void setTextColors(const Color& light, const Color& dark);
  // A new handle of the text field (view) the label is linked to, the
  // caller's; null when none. A click on the label selects the whole text
  // of its field or view.
  virtual TextField* linkedTextField() const;
  // Links the field in place of the label's other link (a label links one
  // field, view or pop-up panel); the field leaves the label it was linked
  // to. Nothing for an empty field.
  virtual void setLinkedTextField(const TextField& field);
  // Drops the label's link, whichever it is.
  virtual void unlinkTextField();
  virtual TextView* linkedTextView() const;
  virtual void setLinkedTextView(const TextView& view);
  virtual void unlinkTextView();
  // A new handle of the panel the label is linked to, the caller's; null
  // when none. A click on the label is to open the panel below it.
  virtual Panel* popupPanel() const;
  // Links the panel in place of the label's other link (the label is drawn
  // underlined); nothing when the handle holds no panel (a dialog's, say).
  virtual void setPopupPanel(const Panel& panel);
  virtual void unlinkPopupPanel();
  // (The click, image and rollover operations: __ImageDoubleClickWidget. A text
  // label given image ids takes only their rollover flag, into both sets.)
  virtual bool isDraggable() const;
  virtual void setDraggable(bool draggable);
  // The text a drag carries; empty means the label's text.
  virtual std::string dragData() const;
  virtual void setDragData(const std::string& data);
  virtual bool isDroppable() const;
  virtual void setDroppable(bool droppable);
  virtual Callback* dropCallback() const;
  virtual void setDropCallback(const Callback* callback);
  // The text and point of the drop being handled, while the drop callback
  // runs; empty and the origin otherwise.
  virtual std::string droppedData() const;
  virtual Point dropPoint() const;
};

}  // namespace core
}  // namespace qdn
