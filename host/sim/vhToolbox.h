// The host's toolbox: the tools that plug-ins added, in the order they came,
// and which tool is selected. Selecting a tool tells the plug-in: the tool
// that was selected gets ("AI Tool", "AI Deselect"), the new one ("AI Tool",
// "AI Select"). A plug-in's tools go with it.
#pragma once

#include <AITool.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vhost {

class Toolbox {
 public:
  struct Tool {
    AIToolHandle handle = nullptr;
    std::string title;
    int32_t options = 0;
    int16_t iconID = 0;
    int16_t alternateIconID = 0;
  };

  static Toolbox& instance();

  // A new tool at the end of the toolbox.
  AIToolHandle add(const std::string& title, int32_t options, int16_t iconID, int16_t alternateIconID);
  // The tool of a handle; null for one the toolbox does not hold.
  Tool* find(AIToolHandle handle);
  // Its position in the toolbox; -1.
  int32_t number(AIToolHandle handle) const;
  const std::vector<Tool>& tools() const { return tools_; }

  AIToolHandle selected() const { return selected_; }
  // Makes `handle` the selected tool and sends the deselect and select
  // messages; false for a tool the toolbox does not hold. A tool that the
  // deselected tool selected meanwhile (from its deselect) stays selected:
  // `handle` then gets no select.
  bool select(AIToolHandle handle);
  // Sends one ("AI Tool", selector) message for `handle` with the cursor at
  // the host point (0, 0) and an event of its own; what the plug-in answered.
  static int32_t sendToolMessage(AIToolHandle handle, const char* selector);

 private:
  Toolbox();
  void reset();

  std::vector<Tool> tools_;
  AIToolHandle selected_ = nullptr;
};

}  // namespace vhost
