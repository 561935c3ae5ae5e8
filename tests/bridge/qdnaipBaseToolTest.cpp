// Tool objects of the host bridge register themselves in the registry under
// their host handles.

#include "qdnaipBaseTool.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestHost.h"
#include "qdnaipPluginGlobals.h"

namespace {

using qdn::aip::BaseTool;
using qdn::aip::PluginGlobals;

class BaseToolTest : public qdntest::TestHost {
 protected:
  PluginGlobals& globals() { return *qdn::aip::pluginGlobals(); }
};

TEST_F(BaseToolTest, AToolIsRegisteredUnderItsHandleWhileItLives) {
  const auto handle = reinterpret_cast<AIToolHandle>(0x10);
  BaseTool* found = nullptr;
  {
    BaseTool tool(handle);
    EXPECT_EQ(tool.toolHandle(), handle);
    ASSERT_TRUE(globals().tools.get(handle, found));
    EXPECT_EQ(found, &tool);
    // A second object of the same tool stays out, and leaves the first in.
    { BaseTool second(handle); }
    ASSERT_TRUE(globals().tools.get(handle, found));
    EXPECT_EQ(found, &tool);
  }
  EXPECT_FALSE(globals().tools.contains(handle));
  BaseTool none(nullptr);
  EXPECT_TRUE(globals().tools.empty());
}

TEST_F(BaseToolTest, AToolKeepsTheCursorPointItIsGiven) {
  BaseTool tool(reinterpret_cast<AIToolHandle>(0x30));
  EXPECT_EQ(tool.cursorPoint().x, 0);
  tool.setCursorPoint(qdn::aip::ArtboardPoint(3, -4));
  EXPECT_EQ(tool.cursorPoint().x, 3);
  EXPECT_EQ(tool.cursorPoint().y, -4);
}

}  // namespace
