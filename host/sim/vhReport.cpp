#include "vhReport.h"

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

}  // namespace vhost
