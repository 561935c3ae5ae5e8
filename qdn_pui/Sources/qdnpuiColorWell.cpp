#include "qdnpuiColorWell.h"

#include <AIModalParent.h>
#include <AIPaintStyle.h>
#include <IAIUnicodeString.h>

#include <cmath>

#include "WinMfcColorWell.h"
#include "WinMfcDragDrop.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiButton.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// Channels closer than 0.11 / 255 count as equal: such a pick is a grey.
constexpr double kGreyTolerance = 0.11 / 255.0;
constexpr double kLabTolerance = 1e-4;

// "AI Modal Parent Suite", acquired on the first pick from a modal dialog.
const AIModalParentSuite* sAIModalParent = nullptr;

bool isGreyPick(const aip::ArtColor& c) {
  switch (c.colorType()) {
    case aip::ArtColorTypeRGB:
    case aip::ArtColorTypeCMYK:
    case aip::ArtColorTypeCustomRGB:
    case aip::ArtColorTypeCustomCMYK: {
      double r = 0, g = 0, b = 0;
      c.rgb(r, g, b);
      return std::fabs(g - r) < kGreyTolerance && std::fabs(b - g) < kGreyTolerance;
    }
    case aip::ArtColorTypeLab:
    case aip::ArtColorTypeCustomLab: {
      double l = 0, a = 0, b = 0;
      c.lab(l, a, b);
      return (std::fabs(a) < kLabTolerance && std::fabs(b) < kLabTolerance) ||
             (std::fabs(a + 1) < kLabTolerance && std::fabs(b + 1) < kLabTolerance);
    }
    default:
      return false;
  }
}

// The colour a pick keeps: the plain form of its model; the none colour
// for a pick without one.
aip::ArtColor keptForm(const aip::ArtColor& c) {
  switch (c.colorType()) {
    case aip::ArtColorTypeGray: return c.asGray();
    case aip::ArtColorTypeRGB:
    case aip::ArtColorTypeCustomRGB: return c.asRGB();
    case aip::ArtColorTypeCMYK:
    case aip::ArtColorTypeCustomCMYK: return c.asCMYK();
    case aip::ArtColorTypeLab:
    case aip::ArtColorTypeCustomLab: return c.asLab();
    default: return aip::ArtColor::none();
  }
}

// Runs the host's picker from `start`; true with `picked` set when the
// user accepted a colour.
bool runPicker(const aip::ArtColor& start, Window* window, aip::ArtColor& picked) {
  const int32_t type = start.colorType();
  // The picker starts from RGB for the models the host record cannot hold.
  AIColor record = (type == aip::ArtColorTypeGray || type == aip::ArtColorTypeLab || type == aip::ArtColorTypeHSB)
                       ? start.asRGB().hostColor()
                       : start.hostColor();
  const AIPaintStyleSuite* paint = aip::suite(aip::sAIPaintStyle, kAIPaintStyleSuite, kAIPaintStyleSuiteVersion);
  if (!paint) return false;
  // From a modal dialog the picker must be the dialog's child, or it would
  // open behind it.
  const AIModalParentSuite* parent = nullptr;
  if (window && window->kind() == Window::kModalDialog && window->nativeView()) {
    parent = aip::suite(sAIModalParent, kAIModalParentSuite, kAIModalParentSuiteVersion);
    if (parent) {
      AIWindowRef dialog = ::GetParent(window->nativeView()->GetSafeHwnd());
      aip::neutralAnswer(parent->SetModalParent(&dialog), aip::NeutralPlace::kColorPickerParent);
    }
  }
  const bool accepted = paint->RunColorPicker(&record) != 0;
  if (parent) aip::neutralAnswer(parent->ClearModalParent(), aip::NeutralPlace::kColorPickerParent);
  if (!accepted) return false;
  aip::ArtColor c(record);
  if (isGreyPick(c)) c = c.asGray();
  picked = keptForm(c);
  return true;
}

}  // namespace

ColorWell::ColorWell(const aip::Rect& frame) : Widget(kColorWell, frame, std::string()), CustomEventsWidget(kColorWell) {
  takeAndGiveColors();
}

ColorWell::ColorWell(const ColorWell& other)
    : Widget(other),
      DraggableWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kColorWell),
      color_(other.color_) {
  takeAndGiveColors();
  if (core::Callback* c = other.valueChangedCallback()) setValueChangedCallback(c->clone());
  if (core::Callback* c = other.dragOverCallback()) setDragOverCallback(c->clone());
  if (core::Callback* c = other.dropCallback()) setDropCallback(c->clone());
}

// Wells exchange colours by drag and drop from the start: the drop target
// and the drag start ask these flags.
void ColorWell::takeAndGiveColors() {
  setDraggable(true);
  setDroppable(true);
}

ColorWell* ColorWell::clone() const { return new ColorWell(*this); }

aip::ArtColor ColorWell::color() const { return color_; }

void ColorWell::setColor(const aip::ArtColor& color) {
  color_ = color;
  update();
}

// A pick the host will not convert (to start the picker from, or to keep
// in the well's model) changes nothing: the well keeps its colour and no
// change is told.
void ColorWell::chooseColor() {
  if (!uiGlobals()) return;
  aip::ArtColor picked;
  try {
    if (runPicker(color_, window(), picked)) color_ = picked;
  } catch (const ai::Error&) {
    // Refusal: told (the well keeps its colour).
    aip::reportCurrentException();
    return;
  }
  valueChanged();
}

void ColorWell::createPlatformWidget(Window* window) {
  if (!window) return;
  setMouseTracking(true);
  auto* peer = new WinMfcColorWell(this);
  setPlatformWidget(peer);
  createOwnerDrawnControl(peer, std::string(), nativeFrame(window), scaleFactor(window), window, controlId());
  Widget::createPlatformWidget(window);
}

void ColorWell::drop(const std::string& text, const aip::Point&) {
  currentDropWidget = this;
  if (!isEnabled()) return;
  aip::ArtColor read;
  if (!parseColorDragText(text, read)) return;
  setColor(read);
  valueChanged();
}

}  // namespace pui
}  // namespace qdn
