// Annotations: what a plug-in draws over the document views through the
// host's annotators. The event dispatcher answers the host's annotation
// messages (qdnaipEventDispatcher.h); these are the plug-in's annotator
// objects and the helpers that invalidate annotations and set up the
// host's drawer while an annotator draws.
#pragma once

#include <AIAnnotator.h>

#include <cstdint>
#include <string>

namespace qdn {
namespace aip {

class Color;

// The plug-in's object for one host annotator. The event dispatcher keeps
// the registered ones by their host handle and calls draw() for the host's
// drawing requests.
class Annotator {
 public:
  virtual ~Annotator() {}
  // Draws the annotation with the current drawer (currentDrawer() of the
  // plug-in's event dispatcher).
  virtual void draw() = 0;
  // The host annotator this object stands for.
  virtual AIAnnotatorHandle handle() const = 0;
  // The name it was registered under.
  virtual std::string name() const = 0;
};

// Asks the host to redraw the whole visible area of every document view.
// Nothing when the host cannot count the views; stops at a view it cannot
// give.
void invalidateAnnotations();

// The colour and opacity of what the current drawer draws next; nothing
// outside a drawing request.
void setDrawerColor(const Color& color);

// The font and size of the text the current drawer draws next, by style:
// 0, 1 and any value outside 0 to 8 "Tahoma" 12; 2 "Tahoma Bold" 12;
// 3 "Verdana Italic" 11.5; 4 "Verdana Bold Italic" 11.5; 5 "Tahoma" 10.5;
// 6 "Tahoma Bold" 10.5; 7 "Verdana Italic" 9.5; 8 "Verdana Bold Italic"
// 9.5. A font the host does not have is replaced by "Tahoma"; without that
// either only the size is set. Nothing outside a drawing request.
void setDrawerFont(int32_t style);

}  // namespace aip
}  // namespace qdn
