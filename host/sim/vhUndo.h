// What the plug-in told the simulated host's undo ("AI Undo Suite"): the
// Edit menu's undo and redo texts and the kind of the current undo context.
#pragma once

#include <AITypes.h>

#include <string>

namespace vhost {

struct UndoState {
  std::string undoText;
  std::string redoText;
  ai_int32 contextKind = 0;
};

// The host's undo state; back to its defaults at Host::reset.
UndoState& undoState();

}  // namespace vhost
