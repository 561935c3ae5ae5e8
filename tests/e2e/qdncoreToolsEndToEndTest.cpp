// The test product's tool inside the real plug-in library: the host adds it
// to its toolbox, selects it and sends it a gesture; the tool's callbacks
// and the plug-in's pre and post callbacks see each tool message with its
// values, a short drag is dropped, and a hit test at the mouse-down point
// finds the art and the character of a text frame under it.

#include <AITool.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhDocument.h"
#include "vhMessages.h"
#include "vhReport.h"
#include "vhToolbox.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class ToolsEndToEndTest : public qdntest::PluginWindows {
 protected:
  ToolsEndToEndTest() : PluginWindows(kVTPMenuTool) {}
  void SetUp() override {
    PluginWindows::SetUp();
    start();
  }
  void TearDown() override {
    stop();
    PluginWindows::TearDown();
  }
  AIToolHandle productTool() {
    for (const auto& tool : vhost::Toolbox::instance().tools())
      if (tool.title == "Vorlane Test Tool") return tool.handle;
    return nullptr;
  }
  // Sends ("AI Tool", selector) with the cursor at the host point (h, v).
  void send(const char* selector, double h, double v, int16_t pressure = 127, uint16_t modifiers = 0) {
    vhost::ToolRecord record(productTool(), AIRealPoint{h, v});
    record.record().pressure = pressure;
    record.record().stylusWheel = 255;
    record.record().tilt = 90;
    record.event().modifiers = modifiers;
    host().send(kCallerAITool, selector, &record.record().d);
  }
  static Events toolEvents() {
    Events out;
    for (const std::string& e : TestProduct::events())
      if (e.rfind("tool ", 0) == 0 || e.rfind("pre ", 0) == 0 || e.rfind("post ", 0) == 0 ||
          e.rfind("hit ", 0) == 0 || e.rfind("char ", 0) == 0)
        out.push_back(e);
    return out;
  }
};

TEST_F(ToolsEndToEndTest, AGestureWithTheProductsTool) {
  qdntest::openDocument(R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "Frame", "bounds": [0, 0, 200, 50], "text": "a b", "size": 12},
    {"type": "path", "name": "Box", "closed": true, "fill": {"gray": 0},
     "segments": [[300, 0], [400, 0], [400, 100], [300, 100]]}]}]})");
  ASSERT_NE(productTool(), nullptr);
  EXPECT_EQ(vhost::Toolbox::instance().find(productTool())->options, 0x3);
  vhost::Toolbox::instance().select(productTool());
  send(kSelectorAIToolMouseDown, 15, -5, 255, 0x0A00);
  send(kSelectorAIToolMouseDrag, 16, -5);  // within two units: dropped
  send(kSelectorAIToolMouseDrag, 40, -5, 0);
  send(kSelectorAIToolMouseUp, 40, -5, -1, 0x0B00);
  EXPECT_EQ(toolEvents(),
            (Events{"pre select", "tool select 600 same x=0 y=-0 p=0.352941 q=0.0431373 tilt=22 mods=1", "post select",
                    "pre down", "tool down 570 same x=15 y=5 p=1 q=1 tilt=90 mods=3", "post down", "pre drag",
                    "tool drag 580 same x=40 y=5 p=0 q=1 tilt=90 mods=0", "post drag", "pre up",
                    "tool up 590 same x=40 y=5 p=-0.00392157 q=1 tilt=90 mods=7", "hit 50 art x=15 y=5",
                    "char b", "post up"}));
}

// A compound path is one shape under the tool too: a click in its hole hits
// nothing of it, a click on its ring hits its fill.
TEST_F(ToolsEndToEndTest, AClickInACompoundPathsHoleHitsNothingOfIt) {
  qdntest::openDocument(R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "compound-path", "name": "Ring", "art": [
      {"type": "path", "name": "Outline", "closed": true, "fill": {"gray": 0}, "evenOdd": true,
       "segments": [[0, 0], [100, 0], [100, 100], [0, 100]]},
      {"type": "path", "name": "Hole", "closed": true, "fill": {"gray": 0}, "evenOdd": true,
       "segments": [[30, 30], [70, 30], [70, 70], [30, 70]]}]}]}]})");
  vhost::Toolbox::instance().select(productTool());
  send(kSelectorAIToolMouseDown, 50, -50);
  send(kSelectorAIToolMouseUp, 50, -50);
  send(kSelectorAIToolMouseDown, 15, -50);
  send(kSelectorAIToolMouseUp, 15, -50);
  EXPECT_EQ(TestProduct::eventsStartingWith("hit"), (Events{"hit 0 none x=50 y=50", "hit 50 art x=15 y=50"}));
}

// The character on the second line; finding it leaves the document's art,
// details and layers as they were.
TEST_F(ToolsEndToEndTest, TheCharacterUnderThePointLeavesTheDocumentAsItWas) {
  vhost::Document* document = qdntest::openDocument(R"({"name": "D", "layers": [
    {"name": "A", "art": [
      {"type": "text", "kind": "area", "name": "Frame", "bounds": [0, 0, 200, 50], "text": "ab\rcd", "size": 12}]}]})");
  ASSERT_NE(document, nullptr);
  std::vector<std::string> before = vhost::artLines(*document);
  for (const std::string& line : vhost::detailLines(*document)) before.push_back(line);
  vhost::Toolbox::instance().select(productTool());
  send(kSelectorAIToolMouseDown, 9, -18);
  send(kSelectorAIToolMouseUp, 9, -18);
  EXPECT_EQ(TestProduct::eventsStartingWith("char"), (Events{"char d"}));
  std::vector<std::string> after = vhost::artLines(*document);
  for (const std::string& line : vhost::detailLines(*document)) after.push_back(line);
  EXPECT_EQ(after, before);
}

TEST_F(ToolsEndToEndTest, SelectingAnotherToolDeselectsTheProducts) {
  vhost::Toolbox& toolbox = vhost::Toolbox::instance();
  const AIToolHandle other = toolbox.add("Host Pencil", 0, 0, 0);
  toolbox.select(productTool());
  toolbox.select(other);
  EXPECT_EQ(TestProduct::eventsStartingWith("tool deselect"), (Events{"tool deselect 620 same x=0 y=-0 p=0.352941 q=0.0431373 tilt=22 mods=1"}));
}

}  // namespace
