// The host bridge's object for one tool the plug-in added to the host's
// toolbox. The base plug-in layer forwards the host's tool messages to the
// object of the message's tool (qdnaipBasePlugin.h); a tool class derives
// from this one and overrides the events it answers.
//
// The object keeps what the host does not: the tool's two texts (its title
// and tooltip), two pairs of icon ids (the kind-20 pair apart), the cursor
// location, the points of the current gesture (the first list: the mouse
// down and every drag and mouse up after it) and of the gesture before (the
// second list), and five flags about the tool's state:
//   1 the mouse button is down (between mouse down and mouse up),
//   2 the current gesture was dragged,
//   3 the tool is the selected one,
//   4 the cursor location is known (set since the last reset),
//   5 the cursor was tracked since the last mouse down.
// Hit tests at those points go through the framework's own hit test
// (qdnaipHitData.h), with the tolerance in screen points.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qdnaipArtboardPoint.h"

namespace qdn {
namespace aip {

class HitData;

class BaseTool {
 public:
  // Registers the object under `tool` in the registry's tool map, unless
  // the handle is null or the map already holds a tool for it.
  explicit BaseTool(AIToolHandle tool);
  BaseTool(const BaseTool&) = delete;
  BaseTool& operator=(const BaseTool&) = delete;
  // Withdraws the object (below).
  virtual ~BaseTool();

  // Takes the object out of the tool map when it is registered there, and
  // out of the base plug-in layer's current tool: no host message reaches
  // it afterwards.
  void withdraw();

  // Adds a tool of the plug-in to the host's toolbox ("AI Tool Suite"
  // function 0); its handle, null when the host refuses.
  static AIToolHandle addHostTool(const std::string& title, int32_t options, int16_t iconID,
                                  int16_t alternateIconID);

  // The host tool the object stands for.
  AIToolHandle toolHandle() const;
  // The tool's number in the host's toolbox; -1 without the tool suite. The
  // host's refusal to tell is raised (ai::Error).
  virtual int32_t toolNumber() const;
  // The tool's options as the host keeps them; 0 when it cannot say.
  virtual int32_t toolOptions() const;

  virtual std::string firstText() const;
  virtual void setFirstText(const std::string& text);
  virtual std::string secondText() const;
  virtual void setSecondText(const std::string& text);
  // The icon and alternate icon ids; the kind-20 pair is kept apart.
  virtual std::pair<int16_t, int16_t> iconIDs() const;
  virtual void setIconIDs(const std::pair<int16_t, int16_t>& ids);
  virtual std::pair<int16_t, int16_t> kind20IconIDs() const;
  virtual void setKind20IconIDs(const std::pair<int16_t, int16_t>& ids);

  // The points of the current gesture and of the gesture before.
  virtual const std::vector<ArtboardPoint>& firstPointList() const;
  virtual const std::vector<ArtboardPoint>& secondPointList() const;
  // A hit test (new, owned by the caller) at point `index` of a list; null
  // past its end.
  virtual HitData* hitTestFirstList(size_t index, uint32_t request, double tolerance) const;
  virtual HitData* hitTestSecondList(size_t index, uint32_t request, double tolerance) const;
  // A hit test at the cursor location.
  virtual HitData* hitTestTool(uint32_t request, double tolerance) const;
  // Forgets the cursor location (and flag 4).
  virtual void reset();
  virtual ArtboardPoint cursorLocation() const;
  virtual void setCursorLocation(const ArtboardPoint& point);
  virtual bool flag1() const;
  virtual bool flag2() const;
  virtual bool flag3() const;
  virtual bool flag4() const;
  virtual bool flag5() const;

  // The tool events. Here they keep the gesture's points and the flags;
  // deselection resets the tool.
  virtual void selected();
  virtual void deselected();
  virtual void mouseDown();
  virtual void mouseDrag();
  virtual void mouseUp();
  virtual void trackCursor();
  virtual void increaseDiameter();
  virtual void decreaseDiameter();
  virtual void editOptions();
  // The pointer of the event being handled, snapped by the host, in
  // artboard coordinates: the cursor location.
  virtual void setCursorPoint(const ArtboardPoint& point);
  const ArtboardPoint& cursorPoint() const;

 private:
  AIToolHandle tool_;
  ArtboardPoint cursor_;
  std::string firstText_;
  std::string secondText_;
  std::pair<int16_t, int16_t> iconIDs_{0, 0};
  std::pair<int16_t, int16_t> kind20IconIDs_{0, 0};
  std::vector<ArtboardPoint> firstPoints_;
  std::vector<ArtboardPoint> secondPoints_;
  bool mouseIsDown_ = false;
  bool dragged_ = false;
  bool selected_ = false;
  bool located_ = false;
  bool tracked_ = false;
};

}  // namespace aip
}  // namespace qdn
