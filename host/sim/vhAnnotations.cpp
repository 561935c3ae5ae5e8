/*
 * Keeps the annotators and drawers that annotation messages refer to, and sends the drawing
 * messages. A handle is the address of a record in one of two lists, and checking it searches that
 * list. Records stay until the host's reset hook clears both lists, so a drawer can still be read
 * after its message.
 */
#include "vhAnnotations.h"

#include <algorithm>

#include "vhHost.h"
#include "vhMessages.h"

namespace vhost {

namespace {

// Compares addresses without reading `record`, so a handle from before a reset may be asked about.
template <class Record>
bool holds(const std::vector<std::unique_ptr<Record>>& records, const Record* record) {
  return record &&
         std::any_of(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; });
}

}  // namespace

Annotations& Annotations::instance() {
  static Annotations* annotations = new Annotations;
  return *annotations;
}

Annotations::Annotations() { Host::instance().addResetHook([this] { reset(); }); }

void Annotations::reset() {
  annotators_.clear();
  drawers_.clear();
}

AIAnnotatorHandle Annotations::newAnnotator(const std::string& name) {
  annotators_.push_back(std::make_unique<_t_AIAnnotator>());
  annotators_.back()->name = name;
  return annotators_.back().get();
}

bool Annotations::isAnnotator(AIAnnotatorHandle annotator) const { return holds(annotators_, annotator); }

AIAnnotatorDrawer Annotations::newDrawer(AIDocumentViewHandle view) {
  drawers_.push_back(std::make_unique<_t_AIAnnotatorDrawer>());
  drawers_.back()->view = view;
  return drawers_.back().get();
}

bool Annotations::isDrawer(AIAnnotatorDrawer drawer) const { return holds(drawers_, drawer); }

int Annotations::redraw(AIDocumentViewHandle view) {
  int sent = 0;
  // By place: a plug-in's drawing may add annotators, which move the list.
  const size_t count = annotators_.size();
  // Both bounds count: the first leaves out annotators added while drawing, the second stops the
  // loop if a reset during a message empties the list.
  for (size_t index = 0; index < count && index < annotators_.size(); ++index) {
    _t_AIAnnotator* annotator = annotators_[index].get();
    if (!annotator->active || !annotator->plugin) continue;
    AnnotationRecord record(annotator, view, kAIDrawRequest, {AIRealRect{0, 0, 100, 100}}, newDrawer(view));
    Host::instance().send(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &record.record().d);
    ++sent;
  }
  return sent;
}

}  // namespace vhost
