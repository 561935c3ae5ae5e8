// The test product's tool. Its own callbacks record "tool EVENT TYPE
// same|other x=X y=Y p=P q=Q tilt=T mods=M": the event, the current
// message's type, whether the message's tool is this tool, and the
// message's cursor, pressures, tilt (degrees) and modifier flags. Its mouse
// up also records "hit KIND art|none x=X y=Y" (a hit test at the gesture's
// first point, tolerance 3: the kind, whether art was hit, the hit point)
// and, on a text frame, "char TEXT" (the character under the point). The plug-in's pre and
// post callbacks record "pre EVENT" and "post EVENT".

#include "testtools.h"

#include <cmath>
#include <memory>

#include "qdncoreArt.h"
#include "qdncoreCallback.h"
#include "qdncoreDispatcher.h"
#include "qdncoreHitData.h"
#include "qdncoreMessages.h"
#include "qdncorePlugin.h"
#include "qdncoreTextRange.h"
#include "qdncoreTool.h"
#include "qdnutilsStrings.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testtools {

std::function<void(const std::string&)> recordEvent;
qdn::core::Tool* testTool = nullptr;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string number(double value) { return qdn::utils::doubleToString(value); }

// What the current tool message says.
std::string messageText() {
  qdn::core::Plugin* plugin = qdn::core::Plugin::instance();
  auto* message = dynamic_cast<qdn::core::ToolMessage*>(
      plugin ? qdn::core::__IntDispatcherData::currentMessage(plugin->dispatcher()) : nullptr);
  if (!message) return "none";
  const bool same = testTool && message->tool() == *testTool;
  return std::to_string(message->type()) + (same ? " same" : " other") + " x=" + number(message->cursor().x) +
         " y=" + number(message->cursor().y) + " p=" + number(message->pressure()) +
         " q=" + number(message->secondPressure()) + " tilt=" + number(std::round(message->tilt().degrees())) +
         " mods=" + std::to_string(message->modifiers());
}

Run own(const std::string& event) {
  return Run([event] { record("tool " + event + " " + messageText()); });
}

// The hit at the gesture's first point, and the character under it.
void recordHit() {
  std::unique_ptr<qdn::core::HitData> hit(testTool ? testTool->hitTestFirst(0, -1, 3) : nullptr);
  if (!hit) return;
  std::unique_ptr<qdn::core::Art> art(hit->art());
  record("hit " + std::to_string(hit->hitKind()) + (art ? " art" : " none") + " x=" + number(hit->hitPoint().x) +
         " y=" + number(hit->hitPoint().y));
  std::unique_ptr<qdn::core::TextRange> character(hit->textRange());
  if (character) record("char " + character->contents("\n"));
}

}  // namespace testtools
}  // namespace

void addTestTool(std::function<void(const std::string&)> recordFunction) {
  testtools::recordEvent = std::move(recordFunction);
  testtools::testTool = new qdn::core::Tool(qdn::core::Tool::add("Vorlane Test Tool", 0x3, 10, 2505, 2506));
  testtools::testTool->setSelectCallback(testtools::own("select"));
  testtools::testTool->setReselectCallback(testtools::own("reselect"));
  testtools::testTool->setDeselectCallback(testtools::own("deselect"));
  testtools::testTool->setTrackCursorCallback(testtools::own("track"));
  testtools::testTool->setMouseDownCallback(testtools::own("down"));
  testtools::testTool->setMouseDragCallback(testtools::own("drag"));
  testtools::testTool->setMouseUpCallback(Run([] {
    testtools::record("tool up " + testtools::messageText());
    testtools::recordHit();
  }));
  testtools::testTool->setDecreaseDiameterCallback(testtools::own("smaller"));
  testtools::testTool->setIncreaseDiameterCallback(testtools::own("bigger"));
  testtools::testTool->setEditOptionsCallback(testtools::own("options"));

  qdn::core::Plugin* plugin = qdn::core::Plugin::instance();
  if (!plugin) return;
  auto around = [](const char* event, bool post) {
    return Run([event, post] { testtools::record(std::string(post ? "post " : "pre ") + event); });
  };
  plugin->setPreToolSelectCallback(around("select", false));
  plugin->setPostToolSelectCallback(around("select", true));
  plugin->setPreToolDeselectCallback(around("deselect", false));
  plugin->setPostToolDeselectCallback(around("deselect", true));
  plugin->setPreToolMouseDownCallback(around("down", false));
  plugin->setPostToolMouseDownCallback(around("down", true));
  plugin->setPreToolMouseDragCallback(around("drag", false));
  plugin->setPostToolMouseDragCallback(around("drag", true));
  plugin->setPreToolMouseUpCallback(around("up", false));
  plugin->setPostToolMouseUpCallback(around("up", true));
}

void removeTestTool() {
  if (testtools::testTool) testtools::testTool->destroy();
  delete testtools::testTool;
  testtools::testTool = nullptr;
}

}  // namespace vtp
