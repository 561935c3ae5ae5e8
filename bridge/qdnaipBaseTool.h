// The host bridge's object for one tool the plug-in added to the host's
// toolbox. The base plug-in layer forwards the host's tool messages to the
// object of the message's tool (qdnaipBasePlugin.h); a tool class derives
// from this one and overrides the events it answers.
#pragma once

#include <AIHandleTypes.h>

#include "qdnaipArtboardPoint.h"

namespace qdn {
namespace aip {

class BaseTool {
 public:
  // Registers the object under `tool` in the registry's tool map, unless
  // the handle is null or the map already holds a tool for it.
  explicit BaseTool(AIToolHandle tool);
  BaseTool(const BaseTool&) = delete;
  BaseTool& operator=(const BaseTool&) = delete;
  // Takes the object out of the tool map when it is registered there.
  virtual ~BaseTool();

  // The host tool the object stands for.
  AIToolHandle toolHandle() const;

  // The tool events; each does nothing here.
  virtual void deselected();
  virtual void mouseDown();
  virtual void mouseDrag();
  virtual void mouseUp();
  virtual void trackCursor();
  virtual void increaseDiameter();
  virtual void decreaseDiameter();
  virtual void editOptions();

  // The pointer of the event being handled, snapped by the host, in
  // artboard coordinates.
  virtual void setCursorPoint(const ArtboardPoint& point);
  const ArtboardPoint& cursorPoint() const;

 private:
  AIToolHandle tool_;
  ArtboardPoint cursor_;
};

}  // namespace aip
}  // namespace qdn
