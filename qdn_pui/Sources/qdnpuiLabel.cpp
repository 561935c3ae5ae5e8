#include "qdnpuiLabel.h"

#include <AIUserInterfaceTheme.h>

#include <vector>

#include "WinMfcLabel.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiButton.h"
#include "qdnpuiPanel.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kLabelHeight = 14.0;
// How long after a pop-up hid on losing activation a click leaves it hidden.
constexpr double kReopenGuard = 0.2;
// The control sits one point to the right of the frame clients give.
const aip::Rect kLabelAdjustment(1, 0, 0, 0);

core::Callback* cloned(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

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
  setClickCallback(cloned(other.clickCallback()));
  setDoubleClickCallback(cloned(other.doubleClickCallback()));
  setDragOverCallback(cloned(other.dragOverCallback()));
  setDropCallback(cloned(other.dropCallback()));
}

Label::~Label() {
  if (linkedTextField_) linkedTextField_->linkedLabel_ = nullptr;
  if (linkedTextView_) linkedTextView_->linkedLabel_ = nullptr;
  // The plug-in deletes every pop-up at pre-shutdown: only one still listed
  // is this label's to take down.
  if (popupPanel_ && ownsListedPopup()) {
    popupBorderlessPanel_->hide();
    delete popupBorderlessPanel_;
  }
  popupBorderlessPanel_ = nullptr;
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
    popupPanel_ = nullptr;
    deletePopup();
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
  if (popupBorderlessPanel_ && panel != popupPanel_) deletePopup();
  popupPanel_ = panel;
  update();
}

// --- Events and the peer -------------------------------------------------------------------------

void Label::click() {
  ClickWidget::click();
  if (!isEnabled() || !uiGlobals()) return;
  // The linked field or view gets the focus with its whole text selected:
  // the byte length reaches the end of any text, which the control clips.
  // A view's control holds CR LF where its text has LF, so its length is
  // taken with the control's line breaks.
  if (linkedTextField_) {
    linkedTextField_->setCharSelection(0, static_cast<int32_t>(linkedTextField_->text().size()));
  } else if (linkedTextView_) {
    linkedTextView_->setCharSelection(0, static_cast<int32_t>(linkedTextView_->Widget::text().size()));
  } else if (popupPanel_) {
    openPopup();
  }
}

bool Label::ownsListedPopup() const {
  __UIGlobals* ui = uiGlobals();
  return popupBorderlessPanel_ && ui && ui->borderlessPanels.contains(popupBorderlessPanel_);
}

void Label::deletePopup() {
  if (ownsListedPopup()) {
    popupBorderlessPanel_->setSourcePanel(nullptr);
    delete popupBorderlessPanel_;
  }
  popupBorderlessPanel_ = nullptr;
}

// The pop-up opens below the label; a click while it is shown closes it,
// and so does one within 0.2 s of its hiding on losing activation (that
// click is the one that took the activation away).
void Label::openPopup() {
  // The plug-in deletes the pop-ups at pre-shutdown.
  if (!ownsListedPopup()) popupBorderlessPanel_ = nullptr;
  if (BorderlessPanel* popup = popupBorderlessPanel_) {
    if (popup->isShown()) {
      popup->hide();
      return;
    }
    if (BorderlessPanel::now() < popup->lastHideTime() + kReopenGuard) {
      popup->hide();
      return;
    }
  }
  CWnd* peer = platformWidget();
  Window* owner = window();
  if (peer && peer->GetSafeHwnd() && owner) {
    const aip::Rect source = popupPanel_->frame();
    const aip::Size size(source.size.width + 6, source.size.height + 6);
    if (popupBorderlessPanel_)
      popupBorderlessPanel_->setSize(size);
    else
      popupBorderlessPanel_ = new BorderlessPanel(owner->kind() == Window::kModalDialog, aip::Point(0, 0), size);
    RECT place{};
    peer->GetWindowRect(&place);
    popupBorderlessPanel_->setOrigin(aip::Point(place.left, place.top + 1.5 * frame().size.height));
  }

  BorderlessPanel* parent = nullptr;
  __UIGlobals* ui = uiGlobals();
  if (owner && owner->kind() == Window::kBorderlessPanel) {
    for (BorderlessPanel* panel : ui->borderlessPanels) {
      if (panel && panel->isShown() && panel->window() == owner) {
        parent = panel;
        break;
      }
    }
  }
  if (parent) {
    // Showing the pop-up takes the activation from the panel it opens from.
    parent->ignoreNextDeactivation = true;
  } else {
    const std::vector<BorderlessPanel*> panels(ui->borderlessPanels.begin(), ui->borderlessPanels.end());
    for (BorderlessPanel* panel : panels)
      if (panel && panel->isShown()) panel->hide();
  }
  if (BorderlessPanel* popup = popupBorderlessPanel_) {
    popup->setSourcePanel(popupPanel_);
    popup->show(nullptr);
    popup->setChildPanel(parent);
  }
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
