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

// Fills the function tables of two suites and registers each under its name and version while
// static objects are constructed. Annotator calls check the handle against the host's Annotations
// and then read or write the annotator object directly, while a redraw request goes to Views.
// Drawer calls store the new value in the drawer and also append a line of text to its settings,
// so the sequence of calls can still be read after later values have replaced earlier ones.
constexpr const char* kAnnotator = kAIAnnotatorSuite;
constexpr int kAnnotatorVersion = kAIAnnotatorSuiteVersion;
constexpr const char* kDrawer = kAIAnnotatorDrawerSuite;
constexpr int kDrawerVersion = kAIAnnotatorDrawerSuiteVersion;

// The view has to belong to a document the host can find. That document is not used further,
// because Views takes the view handle itself.
AIErr invalAnnotationRect(AIDocumentViewHandle view, const AIRect* rect) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 7);
  if (!Document::findByView(view) || !rect) return kSPBadParameterError;
  Views::instance().invalidate(view, *rect);
  return kSPNoError;
}

// The annotator is made and tied to its plug-in before the answer goes through answerHandle, so it
// is already known to Annotations by the time the caller sees the handle.
AIErr addAnnotator(SPPluginRef plugin, const char* name, AIAnnotatorHandle* annotator) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 0);
  if (!plugin || !name || !annotator) return kSPBadParameterError;
  AIAnnotatorHandle made = Annotations::instance().newAnnotator(name);
  made->plugin = plugin;
  return answerHandle(annotator, made, kAnnotator, kAnnotatorVersion, 0);
}

// The annotator of a handle that the host made; null otherwise.
_t_AIAnnotator* known(AIAnnotatorHandle annotator) {
  return Annotations::instance().isAnnotator(annotator) ? annotator : nullptr;
}

AIErr setAnnotatorActive(AIAnnotatorHandle annotator, ASBoolean active) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 1);
  // This test has to come before the first use of the handle, since the next line writes through
  // it.
  if (!known(annotator)) return kSPBadParameterError;
  annotator->active = active != 0;
  return kSPNoError;
}

AIErr getAnnotatorActive(AIAnnotatorHandle annotator, ASBoolean* active) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 2);
  if (!known(annotator) || !active) return kSPBadParameterError;
  *active = annotator->active;
  return kSPNoError;
}

AIErr setAnnotatorOptions(AIAnnotatorHandle annotator, ai_int32 options) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 3);
  // One bit outside the mask refuses the whole call and leaves the old options in place. With a
  // mask of 0x3, for example, options of 0x5 leave 0x4 over and are refused.
  if (!known(annotator) || (options & ~kAIAnnotatorOptionMask) != 0) return kSPBadParameterError;
  annotator->options = options;
  return kSPNoError;
}

AIErr getAnnotatorOptions(AIAnnotatorHandle annotator, ai_int32* options) {
  VH_ENTER(kAnnotator, kAnnotatorVersion, 4);
  if (!known(annotator) || !options) return kSPBadParameterError;
  *options = annotator->options;
  return kSPNoError;
}

// The braces clear the table first, so an entry that is not assigned here stays a null pointer.
AIAnnotatorSuite makeAnnotatorSuite() {
  AIAnnotatorSuite s{};
  s.AddAnnotator = addAnnotator;
  s.SetAnnotatorActive = setAnnotatorActive;
  s.GetAnnotatorActive = getAnnotatorActive;
  s.SetAnnotatorOptions = setAnnotatorOptions;
  s.GetAnnotatorOptions = getAnnotatorOptions;
  s.InvalAnnotationRect = invalAnnotationRect;
  return s;
}

// Records one setting of a drawer.
template <class T>
void note(AIAnnotatorDrawer drawer, const char* what, const T& value) {
  // The stream's default number format is used: a line width of 0.5 is noted as "line width 0.5"
  // and 2.0 as "line width 2".
  std::ostringstream line;
  line << what << " " << value;
  drawer->settings.push_back(line.str());
}

AIErr setColor(AIAnnotatorDrawer drawer, const AIRGBColor* color) {
  VH_ENTER(kDrawer, kDrawerVersion, 0);
  if (!Annotations::instance().isDrawer(drawer) || !color) return kSPBadParameterError;
  drawer->color = *color;
  // The three channels are joined first so that one call adds one setting: channels 1, 2 and 3
  // become "color 1 2 3".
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
  // The font must be one the application knows, because its name is read through the handle for
  // the note below.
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

// The registrations below receive the addresses of these tables, so the tables need static
// lifetime. They also stand first because static objects of one file are constructed in the order
// they are written.
const AIAnnotatorSuite kAnnotatorTable = makeAnnotatorSuite();
const AIAnnotatorDrawerSuite kDrawerTable = makeDrawerSuite();
SuiteRegistration annotatorRegistration(kAnnotator, kAnnotatorVersion, &kAnnotatorTable);
SuiteRegistration drawerRegistration(kDrawer, kDrawerVersion, &kDrawerTable);

}  // namespace
}  // namespace vhost
