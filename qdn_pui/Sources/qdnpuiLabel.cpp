#include "qdnpuiLabel.h"

#include <AIUserInterfaceTheme.h>

#include <algorithm>

#include "WinMfcLabel.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiClonedCallback.h"
#include "qdnpuiPanel.h"
#include "qdnpuiButton.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kLabelHeight = 14.0;
// The control sits one point to the right of the frame clients give.
const aip::Rect kLabelAdjustment(1, 0, 0, 0);

}  // namespace

// --- Construction ------------------------------------------------------------------------------

Label::Label(const aip::Point& origin, double width, const std::string& text)
    : Widget(kLabel, aip::Rect(origin.x, origin.y, width, kLabelHeight) + kLabelAdjustment, std::string()),
      CustomEventsWidget(kLabel) {
  setFrameAdjustment(kLabelAdjustment);
  aip::suite(aip::sAIUITheme, kAIUIThemeSuite, kAIUIThemeSuiteVersion);
  Label::setText(text);
}

Label::Label(const aip::Rect& frame, const ImageIDSet& ids)
    : Widget(kLabel, frame, std::string()), ImageWidget(ids), CustomEventsWidget(kLabel) {
  setFrameAdjustment(kLabelAdjustment);
}

Label::Label(const Label& other)
    : Widget(other),
      TextWidget(),
      ClickWidget(),
      DraggableWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ImageWidget(other),
      CustomEventsWidget(kLabel),
      backgroundStyle_(other.backgroundStyle_),
      lightBackground_(other.lightBackground_),
      darkBackground_(other.darkBackground_) {
  if (other.lightText_ && other.darkText_) {
    lightText_ = new aip::Color(*other.lightText_);
    darkText_ = new aip::Color(*other.darkText_);
  }
  setClickCallback(__clonedCallback(other.clickCallback()));
  setDoubleClickCallback(__clonedCallback(other.doubleClickCallback()));
  setDragOverCallback(__clonedCallback(other.dragOverCallback()));
  setDropCallback(__clonedCallback(other.dropCallback()));
}

Label::~Label() {
  if (linkedTextField_) linkedTextField_->linkedLabel_ = nullptr;
  if (linkedTextView_) linkedTextView_->linkedLabel_ = nullptr;
  // The plug-in deletes every pop-up at pre-shutdown: only one still listed
  // is this label's to take down.
  if (popupPanel_) BorderlessPanel::release(popupBorderlessPanel_, true);
  Panel::moveOpener(this, popupPanel_, nullptr);
  delete lightText_;
  delete darkText_;
}

Label* Label::clone() const { return new Label(*this); }

// --- Text style -------------------------------------------------------------------------------

void Label::setBold(bool bold) {
  if (!hasImage()) TextWidget::setBold(bold);
}

void Label::setItalic(bool italic) {
  if (!hasImage()) TextWidget::setItalic(italic);
}

void Label::setJustification(int32_t justification) {
  if (!hasImage()) TextWidget::setJustification(justification);
}

int32_t Label::justification() { return hasImage() ? 0 : TextWidget::justification(); }

std::string Label::text() { return hasImage() ? std::string() : Widget::text(); }

void Label::setText(const std::string& text) {
  if (hasImage()) return;
  Widget::setText(text);
}

// --- Background and colours -------------------------------------------------------------------

int32_t Label::backgroundStyle() const { return backgroundStyle_; }

void Label::setBackgroundStyle(int32_t style) {
  backgroundStyle_ = style;
  update();
}

void Label::backgroundColors(aip::Color& light, aip::Color& dark) const {
  light = lightBackground_;
  dark = darkBackground_;
}

void Label::setBackgroundColors(const aip::Color& light, const aip::Color& dark) {
  lightBackground_ = light;
  darkBackground_ = dark;
  update();
}

bool Label::textColors(aip::Color& light, aip::Color& dark) const {
  if (!lightText_ || !darkText_) return false;
  light = *lightText_;
  dark = *darkText_;
  return true;
}

void Label::setTextColors(const aip::Color& light, const aip::Color& dark) {
  delete lightText_;
  delete darkText_;
  lightText_ = new aip::Color(light);
  darkText_ = new aip::Color(dark);
  update();
}

// --- Images -------------------------------------------------------------------------------------

void Label::setImageIDs(const ImageIDSet& ids) {
  if (hasPNGImage()) {
    ImageWidget::setImageIDs(ids);
    update();
  } else {
    takeRolloverBackground(ids.rolloverBackground);
  }
}

void Label::setSVGIDs(const SVGIDSet& ids) {
  if (hasSVGImage()) {
    ImageWidget::setSVGIDs(ids);
    update();
  } else {
    takeRolloverBackground(ids.rolloverBackground);
  }
}

// A label keeps the kind of images it was made with (a text label never
// becomes an image label): it takes only the flag, into both id sets.
void Label::takeRolloverBackground(bool rolloverBackground) {
  ImageIDSet png = imageIDs();
  png.rolloverBackground = rolloverBackground;
  ImageWidget::setImageIDs(png);
  SVGIDSet svg = svgIDs();
  svg.rolloverBackground = rolloverBackground;
  ImageWidget::setSVGIDs(svg);
}

// --- Links ---------------------------------------------------------------------------------------

TextField* Label::linkedTextField() const { return linkedTextField_; }
TextView* Label::linkedTextView() const { return linkedTextView_; }
Panel* Label::popupPanel() const { return popupPanel_; }

void Label::dropLink() {
  if (popupPanel_) {
    Panel::moveOpener(this, popupPanel_, nullptr);
    popupPanel_ = nullptr;
    BorderlessPanel::release(popupBorderlessPanel_, false);
  } else if (linkedTextField_) {
    linkedTextField_->linkedLabel_ = nullptr;
    linkedTextField_ = nullptr;
  } else if (linkedTextView_) {
    linkedTextView_->linkedLabel_ = nullptr;
    linkedTextView_ = nullptr;
  }
}

void Label::setLinkedTextField(TextField* field) {
  if (field && field->linkedLabel_ && field->linkedLabel_ != this) {
    field->linkedLabel_->setLinkedTextField(nullptr);
    field->linkedLabel_ = nullptr;
  }
  dropLink();
  linkedTextField_ = field;
  if (field) field->linkedLabel_ = this;
}

void Label::setLinkedTextView(TextView* view) {
  if (view && view->linkedLabel_ && view->linkedLabel_ != this) {
    view->linkedLabel_->setLinkedTextView(nullptr);
    view->linkedLabel_ = nullptr;
  }
  dropLink();
  linkedTextView_ = view;
  if (view) view->linkedLabel_ = this;
}

void Label::setPopupPanel(Panel* panel) {
  if (linkedTextField_) linkedTextField_->linkedLabel_ = nullptr;
  if (linkedTextView_) linkedTextView_->linkedLabel_ = nullptr;
  linkedTextField_ = nullptr;
  linkedTextView_ = nullptr;
  if (popupBorderlessPanel_ && panel != popupPanel_) BorderlessPanel::release(popupBorderlessPanel_, false);
  Panel::moveOpener(this, popupPanel_, panel);
  popupPanel_ = panel;
  update();
}

// --- Events and the peer -------------------------------------------------------------------------

void Label::click() {
  ClickWidget::click();
  if (!isEnabled() || !uiGlobals()) return;
  // The linked field or view gets the focus with its whole text selected:
  // the byte length reaches the end of any text, which the control clips.
  // A view's control holds CR LF where its text has LF, so each line break
  // counts twice. The click's callback may have hidden it: a control that
  // does not show takes no keys.
  if (linkedTextField_) {
    if (linkedTextField_->shownControl())
      linkedTextField_->setCharSelection(0, static_cast<int32_t>(linkedTextField_->shownText().size()));
  } else if (linkedTextView_) {
    if (linkedTextView_->shownControl()) {
      const std::string shown = linkedTextView_->shownText();
      const auto breaks = std::count(shown.begin(), shown.end(), '\n');
      linkedTextView_->setCharSelection(0, static_cast<int32_t>(shown.size() + static_cast<size_t>(breaks)));
    }
  } else if (popupPanel_) {
    openPopup();
  }
}

// The pop-up opens below the label (one and a half label heights below
// its top); a click while it is shown closes it.
void Label::openPopup() {
  BorderlessPanel::toggleFrom(this, popupPanel_, popupBorderlessPanel_, aip::Point(0, 1.5 * frame().size.height),
                              true, nullptr);
}

void Label::createPlatformWidget(Window* window) {
  if (!window) return;
  const bool image = hasImage();
  CButton* peer;
  if (image) {
    peer = new WinMfcImageLabel(this);
  } else {
    // A press is followed until its release, so that a move in between
    // counts as a drag.
    setMouseTracking(true);
    peer = new WinMfcTextLabel(this);
  }
  setPlatformWidget(peer);
  createOwnerDrawnControl(peer, image ? std::string() : storedText(), nativeFrame(window), scaleFactor(window),
                          window, controlId());
  if (!image) updateFont();
  Widget::createPlatformWidget(window);
}

void Label::brightnessChanged() {}

}  // namespace pui
}  // namespace qdn
