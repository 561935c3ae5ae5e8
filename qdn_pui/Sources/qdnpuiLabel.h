// The toolkit's label: a text (justified, bold or italic, in its own
// colours over an optional background shape) or an image. A label can be
// dragged (it carries its text) and dropped on, and it can be linked to a
// text field or text view (a click selects the field's text) or to a panel
// that it shows in a pop-up below itself.
#pragma once

#include <cstdint>
#include <string>

#include "WinMfcImageWidget.h"
#include "qdnaipColor.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class BorderlessPanel;
class Panel;
class TextField;
class TextView;

class Label : public TextWidget,
              public ClickWidget,
              public DraggableWidget,
              public DroppableWidget,
              public FocusableWidget,
              public BlurrableWidget,
              public ImageWidget,
              public CustomEventsWidget {
 public:
  // Background styles.
  static constexpr int32_t kNoBackground = 0;
  static constexpr int32_t kRectangle = 10;
  static constexpr int32_t kRoundedRectangle = 20;
  static constexpr int32_t kCapsule = 30;

  // A text label at `origin`, `width` points wide and 14 high (the control
  // sits one point to the right of the origin).
  Label(const aip::Point& origin, double width, const std::string& text);
  // An image label over `frame` (taken as the control's frame as it is)
  // showing the PNG images of `ids`.
  Label(const aip::Rect& frame, const ImageIDSet& ids);
  // The copy has the source's frame, text, background, colours, images and
  // clones of its click, double-click, drag-over and drop callbacks; not its
  // bold, italic and justification, nor its links.
  Label(const Label& other);
  // Unlinks its text field or view, and hides and deletes its pop-up.
  ~Label() override;

  Label* clone() const override;

  // Nothing for an image label.
  void setBold(bool bold) override;
  void setItalic(bool italic) override;
  void setJustification(int32_t justification) override;
  // 0 for an image label.
  int32_t justification() override;

  virtual int32_t backgroundStyle() const;
  virtual void setBackgroundStyle(int32_t style);
  virtual void backgroundColors(aip::Color& light, aip::Color& dark) const;
  virtual void setBackgroundColors(const aip::Color& light, const aip::Color& dark);
  // False, outputs untouched, unless both text colours are set.
  virtual bool textColors(aip::Color& light, aip::Color& dark) const;
  virtual void setTextColors(const aip::Color& light, const aip::Color& dark);

  virtual TextField* linkedTextField() const;
  // Links the field (a label it was linked to loses it) in place of the
  // label's other link; null unlinks.
  virtual void setLinkedTextField(TextField* field);
  virtual TextView* linkedTextView() const;
  virtual void setLinkedTextView(TextView* view);
  virtual Panel* popupPanel() const;
  virtual void setPopupPanel(Panel* panel);

  // Empty for an image label.
  std::string text() override;
  // Ignored for an image label.
  void setText(const std::string& text) override;
  // An image label takes new PNG ids; a text label only the rollover
  // background flag (into both id sets).
  void setImageIDs(const ImageIDSet& ids) override;
  // The same with SVG ids.
  void setSVGIDs(const SVGIDSet& ids) override;

  // The click callback; then, for an enabled label, its link's action.
  void click() override;

  void createPlatformWidget(Window* window) override;
  void brightnessChanged() override;

 private:
  // Drops the label's current link: a pop-up panel, else a field or view
  // with its back-link.
  void dropLink();
  void takeRolloverBackground(bool rolloverBackground);
  void openPopup();

  TextField* linkedTextField_ = nullptr;
  TextView* linkedTextView_ = nullptr;
  Panel* popupPanel_ = nullptr;
  BorderlessPanel* popupBorderlessPanel_ = nullptr;
  int32_t backgroundStyle_ = kNoBackground;
  aip::Color lightBackground_;
  aip::Color darkBackground_;
  aip::Color* lightText_ = nullptr;
  aip::Color* darkText_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
