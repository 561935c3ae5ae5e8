#include "vhReport.h"

#include "vhTextEngine.h"

namespace vhost {

std::string openLine(const Document& document) { return "open: " + document.name(); }

std::string selectionLine(const Document* document) {
  std::string names;
  if (document) {
    for (const Art* art : document->art())
      if (art->has(kArtSelected)) names += (names.empty() ? "" : ", ") + art->name();
  }
  return "selection: " + (names.empty() ? std::string("(none)") : names);
}

std::vector<std::string> artLines(const Document& document) {
  std::vector<std::string> lines;
  for (const Art* art : document.art()) {
    lines.push_back("art: " + art->name() + " selected=" + (art->has(kArtSelected) ? "1" : "0") +
                    " locked=" + (art->has(kArtLocked) ? "1" : "0") + " hidden=" + (art->has(kArtHidden) ? "1" : "0"));
  }
  return lines;
}

std::vector<std::string> textLines(const Document& document) {
  std::vector<std::string> lines;
  for (const Art* art : document.art()) {
    if (!art->textFrame()) continue;
    const StoryLayout layout = layoutStory(*art);
    const int index = layout.indexOf(art);
    if (index < 0) continue;
    const StoryLayout::Extent shown = layout.extentOf(static_cast<size_t>(index), false);
    const bool last = static_cast<size_t>(index) + 1 == layout.frames.size();
    lines.push_back("text: " + art->name() + " shows=" + std::to_string(shown.end - shown.start) +
                    " overflow=" + std::to_string(last ? layout.overflow() : 0));
  }
  return lines;
}

}  // namespace vhost
