/*
 * Forwards the calls on a colour well handle to the toolkit well behind it. The accessors first
 * look that well up and, when there is none, answer a default colour or null or do nothing. A
 * colour being set is first reduced to one paint colour or refused, and only an accepted one
 * reaches the toolkit well.
 */
#include "qdncoreColorWell.h"

#include <IAIUnicodeString.h>

#include "qdncoreCoreGlobals.h"
#include "qdncoreGradient.h"
#include "qdnaipArtColor.h"
#include "qdnpuiColorWell.h"

namespace qdn {
namespace core {

namespace {

// A null object and an object of another toolkit class both come out of the dynamic_cast as null,
// so callers need a single test.
pui::ColorWell* toolkitWell(const Widget& handle) { return dynamic_cast<pui::ColorWell*>(__toolkitObject(handle)); }

// The colour a well shows for `color`; false when the well ignores it.
bool shownColor(const ArtColor& color, ArtColor& shown) {
  switch (color.colorType()) {
    case ArtColorTypeUnknown:
    case ArtColorTypePattern:
      return false;
    case ArtColorTypeGradient: {
      const ArtColor::GradientStyle style = color.gradientStyle();
      if (!style.gradient) return false;
      try {
        // True promises an implementation behind `shown`, because setColor dereferences it without
        // a further test.
        return style.gradient->colorAt(0, shown) && shown.impl();
      } catch (const ai::Error&) {
        // Refusal: neutral kShownInControl.
        // The host would not give the gradient's first colour: the well
        // keeps the colour it shows. (The program's own read of the
        // gradient raises the refusal.)
        return false;
      }
    }
    default:
      shown = color;
      return shown.impl() != nullptr;
  }
}

}  // namespace

ColorWell::ColorWell() {}

ColorWell::ColorWell(const ColorWell& other) : Widget(other) {}

ColorWell::ColorWell(const Rect& frame) {
  if (coreGlobals()) __adopt(new pui::ColorWell(frame.syncedImpl()));
}

ColorWell::~ColorWell() {}

Widget* ColorWell::clone() const { return new ColorWell(*this); }

Widget* ColorWell::duplicate() const {
  pui::ColorWell* well = toolkitWell(*this);
  if (!well) return nullptr;
  return __duplicateAs<ColorWell>([&] {
    auto* made = new pui::ColorWell(*well);
    // The toolkit well is copied from the original, so its callbacks are taken off before the copy
    // is handed out; otherwise a change or a drop on the duplicate could run the original's
    // handlers.
    made->setValueChangedCallback(nullptr);
    made->setDragOverCallback(nullptr);
    made->setDropCallback(nullptr);
    return made;
  });
}

ColorWell& ColorWell::operator=(const ColorWell& other) {
  __assign(other);
  return *this;
}

ArtColor ColorWell::color() const {
  pui::ColorWell* well = toolkitWell(*this);
  return well ? ArtColor(well->color()) : ArtColor();
}

void ColorWell::setColor(const ArtColor& color) {
  pui::ColorWell* well = toolkitWell(*this);
  ArtColor shown;
  if (well && shownColor(color, shown)) well->setColor(*shown.impl());
}

void ColorWell::valueChanged() {
  if (pui::ColorWell* well = toolkitWell(*this)) well->valueChanged();
}

Callback* ColorWell::valueChangedCallback() const {
  pui::ColorWell* well = toolkitWell(*this);
  return well ? well->valueChangedCallback() : nullptr;
}

void ColorWell::setValueChangedCallback(const Callback* callback) {
  if (pui::ColorWell* well = toolkitWell(*this)) well->setValueChangedCallback(callback ? callback->clone() : nullptr);
}

}  // namespace core
}  // namespace qdn
