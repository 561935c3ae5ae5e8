// The simulated host's annotators and annotator drawers: the annotators that
// annotation records name, and the drawers handed to them with a drawing
// request, which keep what a plug-in set on them.
#pragma once

#include <AIAnnotator.h>
#include <AIFont.h>

#include <memory>
#include <string>
#include <vector>

// The host's record of an annotator.
struct _t_AIAnnotator {
  std::string name;
  SPPluginRef plugin = nullptr;  // the plug-in that added it; null for a test's
  bool active = true;
  ai_int32 options = 0;
};

// The host's record of a drawer, with what the plug-in set on it, in order.
struct _t_AIAnnotatorDrawer {
  AIDocumentViewHandle view = nullptr;
  AIRGBColor color{};
  double opacity = 1.0;
  double lineWidth = 1.0;
  AIFontKey font = nullptr;
  double fontSize = 0;
  // One line per setting: "color R G B", "opacity X", "line width X",
  // "font NAME", "font size X".
  std::vector<std::string> settings;
};

namespace vhost {

class Annotations {
 public:
  static Annotations& instance();

  AIAnnotatorHandle newAnnotator(const std::string& name);
  bool isAnnotator(AIAnnotatorHandle annotator) const;
  // A drawer over `view` for one drawing request.
  AIAnnotatorDrawer newDrawer(AIDocumentViewHandle view);
  bool isDrawer(AIAnnotatorDrawer drawer) const;

  // Redraws `view`: sends ("AI Annotation", "AI Draw") to every active
  // annotator that a plug-in added, in the order they were added, each with
  // a drawer of its own and the view's area (0, 0, 100, 100) to draw in.
  // Annotators added meanwhile wait for the next redraw. The number of
  // messages sent.
  int redraw(AIDocumentViewHandle view);

  // Forgets every annotator and drawer (Host::reset).
  void reset();

 private:
  Annotations();

  std::vector<std::unique_ptr<_t_AIAnnotator>> annotators_;
  std::vector<std::unique_ptr<_t_AIAnnotatorDrawer>> drawers_;
};

}  // namespace vhost
