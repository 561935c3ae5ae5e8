// "AI Tool Suite" version 1: the plug-in's tools in the host's toolbox
// (vhToolbox.h): adding one, its options and number, and the selected tool.

#include <AITool.h>

#include "vhPlugin.h"
#include "vhSuiteSupport.h"
#include "vhToolbox.h"

namespace vhost {
namespace {
namespace vhAITool {

// Connects the suite's tool functions to the toolbox, which holds the tools, their options and the
// selection. Functions that need a tool's record look the handle up in the toolbox first, and a
// handle it does not find gives kSPBadParameterError. New and selected tools are answered through
// answerHandle.
constexpr const char* kSuite = kAIToolSuite;
constexpr int kVersion = kAIToolSuiteVersion;

Toolbox& toolbox() { return Toolbox::instance(); }

AIErr addTool(SPPluginRef plugin, const char* title, ai_int32 options, ai_int16 iconID, ai_int16 alternateIconID,
              AIToolHandle* tool) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!isLoadedPlugin(plugin) || !title || !tool) return kSPBadParameterError;
  // The plug-in is only checked: it is not passed to the toolbox, so nothing here ties the tool to
  // it.
  return answerHandle(tool, toolbox().add(title, options, iconID, alternateIconID), kSuite, kVersion, 0);
}

AIErr getToolOptions(AIToolHandle handle, ai_int32* options) {
  VH_ENTER(kSuite, kVersion, 3);
  const Toolbox::Tool* tool = toolbox().find(handle);
  if (!tool || !options) return kSPBadParameterError;
  *options = tool->options;
  return kNoErr;
}

AIErr setToolOptions(AIToolHandle handle, ai_int32 options) {
  VH_ENTER(kSuite, kVersion, 4);
  Toolbox::Tool* tool = toolbox().find(handle);
  if (!tool) return kSPBadParameterError;
  // Bits outside the mask are dropped without an error, so reading the options back can give fewer
  // bits than were set. addTool passes its options on unmasked.
  tool->options = options & kAIToolOptionsMask;
  return kNoErr;
}

AIErr getToolNumber(AIToolHandle handle, ai_int32* number) {
  VH_ENTER(kSuite, kVersion, 5);
  if (!toolbox().find(handle) || !number) return kSPBadParameterError;
  *number = toolbox().number(handle);
  return kNoErr;
}

AIErr getSelectedTool(AIToolHandle* tool) {
  VH_ENTER(kSuite, kVersion, 6);
  if (!tool) return kSPBadParameterError;
  return answerHandle(tool, toolbox().selected(), kSuite, kVersion, 6);
}

AIErr setSelectedTool(AIToolHandle tool) {
  VH_ENTER(kSuite, kVersion, 7);
  // The handle is not looked up here: select decides, and its refusal becomes the parameter error.
  return toolbox().select(tool) ? kNoErr : kSPBadParameterError;
}

AIToolSuite makeSuite() {
  AIToolSuite s = unbuiltSuite<AIToolSuite>();
  s.AddTool = addTool;
  s.GetToolOptions = getToolOptions;
  s.SetToolOptions = setToolOptions;
  s.GetToolNumberFromHandle = getToolNumber;
  s.GetSelectedTool = getSelectedTool;
  s.SetSelectedTool = setSelectedTool;
  return s;
}

const AIToolSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAITool
}  // namespace
}  // namespace vhost
