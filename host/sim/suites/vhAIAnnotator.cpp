// "AI Annotator Suite" version 6 and "AI Annotator Drawer Suite" version 9:
// redraws of views for annotators (vhViews.h) and the drawers handed to
// annotators (vhAnnotations.h).

#include <AIAnnotator.h>

#include <sstream>

#include "vhAnnotations.h"
#include "vhApplication.h"
#include "vhSuiteSupport.h"
#include "vhViews.h"

namespace vhost {
namespace {

constexpr const char* kAnnotator = kAIAnnotatorSuite;
constexpr int kAnnotatorVersion = kAIAnnotatorSuiteVersion;
constexpr const char* kDrawer = kAIAnnotatorDrawerSuite;
constexpr int kDrawerVersion = kAIAnnotatorDrawerSuiteVersion;

AIErr invalAnnotationRect(AIDocumentViewHandle view, const AIRect* rect) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 7);
  if (!Document::findByView(view) || !rect) return kSPBadParameterError;
  Views::instance().invalidate(view, *rect);
  return kSPNoError;
}

AIAnnotatorSuite makeAnnotatorSuite() {
  AIAnnotatorSuite s{};
  s.InvalAnnotationRect = invalAnnotationRect;
  return s;
}

// Records one setting of a drawer.
template <class T>
void note(AIAnnotatorDrawer drawer, const char* what, const T& value) {
  std::ostringstream line;
  line << what << " " << value;
  drawer->settings.push_back(line.str());
}

AIErr setColor(AIAnnotatorDrawer drawer, const AIRGBColor* color) {
  VH_ENTER(kDrawer, kDrawerVersion, 0);
  if (!Annotations::instance().isDrawer(drawer) || !color) return kSPBadParameterError;
  drawer->color = *color;
  std::ostringstream rgb;
  rgb << color->red << " " << color->green << " " << color->blue;
  note(drawer, "color", rgb.str());
  return kSPNoError;
}

AIErr setLineWidth(AIAnnotatorDrawer drawer, AIReal width) {
  VH_ENTER(kDrawer, kDrawerVersion, 2);
  if (!Annotations::instance().isDrawer(drawer)) return kSPBadParameterError;
  drawer->lineWidth = width;
  note(drawer, "line width", width);
  return kSPNoError;
}

AIErr setFontSize(AIAnnotatorDrawer drawer, AIReal size) {
  VH_ENTER(kDrawer, kDrawerVersion, 16);
  if (!Annotations::instance().isDrawer(drawer)) return kSPBadParameterError;
  drawer->fontSize = size;
  note(drawer, "font size", size);
  return kSPNoError;
}

AIErr setFontByFontKey(AIAnnotatorDrawer drawer, AIFontKey font) {
  VH_ENTER(kDrawer, kDrawerVersion, 19);
  if (!Annotations::instance().isDrawer(drawer) || !Application::instance().isFont(font))
    return kSPBadParameterError;
  drawer->font = font;
  note(drawer, "font", font->name);
  return kSPNoError;
}

AIErr setOpacity(AIAnnotatorDrawer drawer, AIReal opacity) {
  VH_ENTER(kDrawer, kDrawerVersion, 37);
  if (!Annotations::instance().isDrawer(drawer)) return kSPBadParameterError;
  drawer->opacity = opacity;
  note(drawer, "opacity", opacity);
  return kSPNoError;
}

AIAnnotatorDrawerSuite makeDrawerSuite() {
  AIAnnotatorDrawerSuite s{};
  s.SetColor = setColor;
  s.SetLineWidth = setLineWidth;
  s.SetFontSize = setFontSize;
  s.SetFontByFontKey = setFontByFontKey;
  s.SetOpacity = setOpacity;
  return s;
}

const AIAnnotatorSuite kAnnotatorTable = makeAnnotatorSuite();
const AIAnnotatorDrawerSuite kDrawerTable = makeDrawerSuite();
SuiteRegistration annotatorRegistration(kAnnotator, kAnnotatorVersion, &kAnnotatorTable);
SuiteRegistration drawerRegistration(kDrawer, kDrawerVersion, &kDrawerTable);

}  // namespace
}  // namespace vhost
