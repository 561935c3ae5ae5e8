// The event dispatcher's annotators and the helpers around the host's
// annotation drawer.

#include "qdnaipAnnotations.h"

#include "qdnaipBasePlugin.h"
#include "qdnaipColor.h"
#include "qdnaipDocumentView.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipFont.h"
#include "qdnaipGeometry.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCallback.h"

namespace qdn {
namespace aip {

namespace {

struct DrawerFont {
  const char* name;
  double size;
};

// The drawer fonts by style; styles outside the table use the first.
const DrawerFont kDrawerFonts[] = {
    {"Tahoma", 12},           {"Tahoma", 12},          {"Tahoma Bold", 12},
    {"Verdana Italic", 11.5}, {"Verdana Bold Italic", 11.5}, {"Tahoma", 10.5},
    {"Tahoma Bold", 10.5},    {"Verdana Italic", 9.5}, {"Verdana Bold Italic", 9.5},
};
constexpr int32_t kDrawerFontCount = sizeof kDrawerFonts / sizeof kDrawerFonts[0];

// The line width the drawer is set to around an annotator's drawing.
constexpr double kDrawerLineWidth = 1.0;

// The drawer of the drawing request being handled by the plug-in's event
// dispatcher; null outside one.
AIAnnotatorDrawer currentPluginDrawer() {
  BasePlugin* plugin = BasePlugin::instance();
  EventDispatcher* dispatcher = plugin ? plugin->eventDispatcher() : nullptr;
  return dispatcher ? dispatcher->currentDrawer() : nullptr;
}

const AIAnnotatorDrawerSuite* drawerSuite() {
  return suite(sAIAnnotatorDrawer, kAIAnnotatorDrawerSuite, kAIAnnotatorDrawerSuiteVersion);
}

}  // namespace

// ---------------------------------------------------------------------------
// Free helpers

// Each view the host gives is invalidated; the first refusal (of the
// views, a view, its bounds or their conversion, or the invalidation) is
// raised after the others are done.
void invalidateAnnotations() {
  const AIDocumentViewSuite* views = suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  const AIAnnotatorSuite* annotators = suite(sAIAnnotator, kAIAnnotatorSuite, kAIAnnotatorSuiteVersion);
  if (!views || !annotators) return;
  ASInt32 count = 0;
  raiseRefused(views->CountDocumentViews(&count));
  AIErr refused = kNoErr;
  for (ASInt32 index = 0; index < count; ++index) {
    AIDocumentViewHandle handle = nullptr;
    if (!keptAnswer(views->GetNthDocumentView(index, &handle), &refused)) continue;
    try {
      DocumentView view(handle);
      const AIRect rect = view.artboardToViewRect(view.bounds()).toIntegerRect();
      keptAnswer(annotators->InvalAnnotationRect(handle, &rect), &refused);
    } catch (const ai::Error& error) {
      // Refusal: kept.
      keptAnswer(error.code(), &refused);
    }
  }
  raiseRefused(refused);
}

void setDrawerColor(const Color& color) {
  AIAnnotatorDrawer drawer = currentPluginDrawer();
  const AIAnnotatorDrawerSuite* drawers = drawer ? drawerSuite() : nullptr;
  if (!drawers) return;
  const AIRGBColor rgb = color.rgbTriple(Color::Depth16Bit);
  neutralAnswer(drawers->SetColor(drawer, &rgb), NeutralPlace::kAnnotationDrawing);
  neutralAnswer(drawers->SetOpacity(drawer, color.a), NeutralPlace::kAnnotationDrawing);
}

void setDrawerFont(int32_t style) {
  AIAnnotatorDrawer drawer = currentPluginDrawer();
  const AIAnnotatorDrawerSuite* drawers = drawer ? drawerSuite() : nullptr;
  if (!drawers) return;
  const DrawerFont& wanted = kDrawerFonts[style >= 0 && style < kDrawerFontCount ? style : 0];
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  Font* font = app ? app->fontNamed(wanted.name, &refused) : nullptr;
  if (!font && app) font = app->fontNamed(kDrawerFonts[0].name, &refused);
  // A font the host would not look up leaves the drawer's own: only drawn.
  neutralAnswer(refused, NeutralPlace::kAnnotationDrawing);
  if (font) neutralAnswer(drawers->SetFontByFontKey(drawer, font->handle()), NeutralPlace::kAnnotationDrawing);
  neutralAnswer(drawers->SetFontSize(drawer, wanted.size), NeutralPlace::kAnnotationDrawing);
  releaseFont(font);
}

// ---------------------------------------------------------------------------
// The dispatcher's annotators

int32_t EventDispatcher::handleAnnotation(const AIAnnotatorMessage* record) {
  // The host's refusal to tell the document is no "no document": the
  // annotator, the client's, still draws.
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  if (!app || !record || (!app->currentDocument(&refused) && refused == kNoErr)) return kHandled;
  if (record->request != kAIInvalidateRequest && record->invalidationCount < 1) return kHandled;
  Annotator* annotator = nullptr;
  if (!annotators_.get(record->annotator, annotator) || !annotator) return kNotHandled;
  if (record->request == kAIInvalidateRequest) {
    invalidateAnnotations();
    return kHandled;
  }
  const AIAnnotatorDrawerSuite* drawers = drawerSuite();
  if (!record->view || !record->drawer) return kHandled;

  // The drawer is current from here until the drawing is done, however the
  // annotator leaves it.
  struct CurrentDrawer {
    AIAnnotatorDrawer& slot;
    CurrentDrawer(AIAnnotatorDrawer& s, AIAnnotatorDrawer drawer) : slot(s) { slot = drawer; }
    ~CurrentDrawer() { slot = nullptr; }
  } current(drawer_, record->drawer);
  setDrawerFont(0);
  setDrawerColor(Color::black());
  if (drawers) neutralAnswer(drawers->SetLineWidth(drawer_, kDrawerLineWidth), NeutralPlace::kAnnotationDrawing);
  {
    // Counted with the annotator: one deleted meanwhile goes as it returns.
    const core::__CallbackRun own(annotator);
    annotator->draw();
  }
  // A drawing that shut the plug-in down leaves the host alone: its suites
  // are given back.
  if (released_) return kHandled;
  if (drawers) neutralAnswer(drawers->SetLineWidth(drawer_, kDrawerLineWidth), NeutralPlace::kAnnotationDrawing);
  return kHandled;
}

void EventDispatcher::registerAnnotator(Annotator* annotator) {
  if (!annotator) return;
  if (Annotator* same = annotatorNamed(lookupName(*annotator))) annotators_.erase(same->handle());
  annotators_.add(annotator->handle(), annotator);
}

std::string EventDispatcher::lookupName(const Annotator& annotator) { return annotator.name(); }

Annotator* EventDispatcher::annotatorNamed(const std::string& name) const { return firstNamed(annotators_, name); }

Annotator* EventDispatcher::unregisterAnnotator(const std::string& name) { return takeNamed(annotators_, name); }

bool EventDispatcher::unregisterAnnotator(const Annotator* annotator) { return takeObject(annotators_, annotator); }

AIAnnotatorDrawer EventDispatcher::currentDrawer() const { return drawer_; }

}  // namespace aip
}  // namespace qdn
