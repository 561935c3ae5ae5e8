// The public handle of a tool that the plug-in added to the host's toolbox:
// its texts, icons, options, selection, the points of its gestures and hit
// tests at them, its ten event callbacks and two dialogs. All handles of one
// host tool share one record; copying a handle shares it. A tool handle made
// from a host tool that the plug-in did not add (or made before start-up or
// after shutdown, or destroyed) is empty: it answers -2, "", false, 0 and
// null and reaches no host function.
//
// The tool's own mouse, cursor-tracking, diameter and edit-options callbacks
// run when the host sends the tool those events; its select, reselect and
// deselect callbacks run from the plug-in's tool handlers.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreArtboardPoint.h"
#include "qdncoreCallback.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class HitData;
class ModalDialog;
class __IntToolData;
class __IntToolSubclass;

class Tool {
 public:
  // The icon kind whose icon ids are kept in a pair of their own.
  static constexpr int32_t kIconKind20 = 20;

  // An empty tool.
  Tool();
  // The tool of a host tool handle: shares the record of a tool the plug-in
  // added; empty for any other handle.
  explicit Tool(AIToolHandle handle);
  Tool(const Tool& other);
  virtual ~Tool();

  // Adds a tool to the host's toolbox with its title, options (low 9 bits),
  // icon kind and icon ids; the title is its first text. Empty when the
  // host refuses or the plug-in has not started.
  static Tool add(const std::string& title, int32_t options, int32_t iconKind, int16_t iconID,
                  int16_t alternateIconID);

  // Takes the tool out of the registry and empties every handle sharing it.
  virtual void destroy();
  virtual Tool& operator=(const Tool& other);
  // Handles of one host tool are equal; so are two empty ones.
  virtual bool operator==(const Tool& other) const;
  virtual bool operator!=(const Tool& other) const;

  virtual AIToolHandle handle() const;
  // The host's number of the tool; -2 when empty. The host's refusal to
  // tell is raised (ai::Error).
  virtual int32_t number() const;
  virtual bool isEmpty() const;
  // Whether the host's selected tool is this one; false when empty.
  virtual bool isSelected() const;
  // Asks the host to select the tool.
  virtual void select();
  // The tool's options, low 9 bits. setOptions gives the host the low 9
  // bits of `options`. The host's refusal of any of these four is raised
  // (ai::Error).
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);
  virtual std::string firstText() const;
  virtual void setFirstText(const std::string& text);
  virtual std::string secondText() const;
  virtual void setSecondText(const std::string& text);
  virtual int32_t iconKind() const;
  // The icon and alternate icon ids (of the kind-20 pair for icon kind 20);
  // each setter keeps the other id of the pair.
  virtual int16_t iconID() const;
  virtual void setIconID(int16_t id);
  virtual int16_t alternateIconID() const;
  virtual void setAlternateIconID(int16_t id);
  virtual ArtboardPoint cursorLocation() const;
  virtual void setCursorLocation(const ArtboardPoint& point);
  // The points of the current gesture and of the gesture before.
  virtual std::vector<ArtboardPoint> firstPoints() const;
  virtual std::vector<ArtboardPoint> secondPoints() const;
  // A hit test (new, owned by the caller) at a point of a list, with the
  // framework's request bits and a tolerance in screen points; null past
  // the list's end or when empty.
  virtual HitData* hitTestFirst(int32_t index, int32_t request, double tolerance) const;
  virtual HitData* hitTestSecond(int32_t index, int32_t request, double tolerance) const;
  // A hit test at the cursor location.
  virtual HitData* hitTest(int32_t request, double tolerance) const;

  // The stored callbacks (the tool's own; the caller must not delete them);
  // each setter keeps a clone of the argument and lets go of the stored one
  // (deleted once the running callbacks have returned).
  virtual Callback* selectCallback() const;
  virtual void setSelectCallback(const Callback& callback);
  virtual Callback* reselectCallback() const;
  virtual void setReselectCallback(const Callback& callback);
  virtual Callback* deselectCallback() const;
  virtual void setDeselectCallback(const Callback& callback);
  virtual Callback* trackCursorCallback() const;
  virtual void setTrackCursorCallback(const Callback& callback);
  virtual Callback* mouseDownCallback() const;
  virtual void setMouseDownCallback(const Callback& callback);
  virtual Callback* mouseDragCallback() const;
  virtual void setMouseDragCallback(const Callback& callback);
  virtual Callback* mouseUpCallback() const;
  virtual void setMouseUpCallback(const Callback& callback);
  virtual Callback* decreaseDiameterCallback() const;
  virtual void setDecreaseDiameterCallback(const Callback& callback);
  virtual Callback* increaseDiameterCallback() const;
  virtual void setIncreaseDiameterCallback(const Callback& callback);
  virtual Callback* editOptionsCallback() const;
  virtual void setEditOptionsCallback(const Callback& callback);

  // Forgets the cursor location, as deselection does.
  virtual void bridgeReset();
  // 1 the mouse button is down, 2 the gesture was dragged, 3 the tool is
  // selected, 4 the cursor location is known, 5 the cursor was tracked
  // since the last mouse down.
  virtual bool flag1() const;
  virtual bool flag2() const;
  virtual bool flag3() const;
  virtual bool flag4() const;
  virtual bool flag5() const;

  // The stored dialogs (the tool's own); each setter deletes the stored one
  // and keeps a handle sharing the argument's dialog.
  virtual ModalDialog* firstDialog() const;
  virtual void setFirstDialog(const ModalDialog& dialog);
  virtual ModalDialog* secondDialog() const;
  virtual void setSecondDialog(const ModalDialog& dialog);
  virtual bool flag() const;
  virtual void setFlag(uint8_t flag);

  // The host bridge's tool; null when empty. For the plug-in's handlers.
  __IntToolSubclass* bridgeTool() const;

 private:
  __SharedRecordRef<__IntToolData> data_;
};

}  // namespace core
}  // namespace qdn
