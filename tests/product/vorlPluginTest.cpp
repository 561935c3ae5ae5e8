// The product in the host: its menu item, and the check of the host's
// version at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vhApplication.h"
#include "vhMenus.h"
#include "vorlProductHost.h"

namespace {

using vorltest::documentWith;
using Lines = std::vector<std::string>;

const char kPrefix[] = "KmVorlane-30";
const char kMark[] = "launchedThisVersion";
// The product's items: its preferences in the shared "Kelmore Plugins"
// submenu and its About box in the shared "About Kelmore Plugins" submenu
// (each behind its header item), and its command.
const Lines kProductItems{"Preferences Kelmore Plugins", "Preferences Kelmore Plugins Vorlane...",
                          "About About Kelmore Plugins", "About About Kelmore Plugins Vorlane...",
                          "Object Utilities Vorlane..."};
const std::string kOverflowDocument = documentWith("Over", {{"Long", 20, 5, false, false}});

std::vector<std::string> itemKeys() {
  std::vector<std::string> keys;
  for (AIMenuItemHandle item : vhost::Menus::instance().items()) keys.push_back(item->key);
  return keys;
}

class ProductPlugin : public vorltest::ProductInHost {
 protected:
  vhost::Application& app = vhost::Application::instance();

  // The host's mark, -1 when it holds none.
  double mark() const {
    double value = -1;
    return app.preference(kPrefix, kMark, value) ? value : -1;
  }
};

TEST_F(ProductPlugin, TheCommandCanBeChosenOnlyWhileADocumentIsOpen) {
  launch();
  EXPECT_EQ(itemKeys(), kProductItems);
  std::string problem;
  EXPECT_FALSE(chooseCommand(problem));
  EXPECT_EQ(problem, "menu item \"Object Utilities>Vorlane...\" is disabled");

  open(documentWith("Fits", {{"A", 10, -1, false, false}}));
  EXPECT_TRUE(chooseCommand(problem)) << problem;
  EXPECT_EQ(alerts(), Lines{"alert: No text frames with overflow text were found."});
}

TEST_F(ProductPlugin, OnItsOwnHostVersionNothingIsAskedOrShown) {
  app.setPreference(kPrefix, kMark, 2);  // a mark is of no account on version 30
  launch();
  EXPECT_FALSE(host().wasCalled("AI Preference Suite", 7, 2));
  EXPECT_FALSE(host().wasCalled("AI Preference Suite", 7, 3));
  EXPECT_EQ(alerts(), Lines{});
  EXPECT_EQ(itemKeys(), kProductItems);
}

TEST_F(ProductPlugin, OnAnotherVersionTheUserIsWarnedOnce) {
  app.setHostVersion(29, 0);
  launch();
  EXPECT_EQ(alerts(), Lines{"alert: The Vorlane plugin was built for Adobe Illustrator version 30; you are running "
                            "version 29. You may remove it from the plugins folder if it fails to function properly. "
                            "It is recommended that you download the correct version of this plugin at:\n"
                            "https://www.kelmore.example/downloads/plugins."});
  EXPECT_EQ(mark(), 1);
  open(kOverflowDocument);  // the product runs all the same
  EXPECT_EQ(alerts().size(), 2u);
  ASSERT_TRUE(quit());

  // The next start finds the mark.
  events.clear();
  launch();
  EXPECT_EQ(alerts(), Lines{});
  EXPECT_EQ(mark(), 1);
}

// The host failing to read or to write the mark. A refused read is told
// with the warning, writes nothing and leaves the product running this time:
// the mark, whatever it holds (the user's switch too), is as it was for the
// next start. A mark that could not be written brings the warning again at
// the next start.
TEST_F(ProductPlugin, TheHostFailingToReadOrWriteTheMarkKeepsTheMark) {
  const std::string warning =
      "alert: The Vorlane plugin was built for Adobe Illustrator version 30; you are running version 29.";
  const std::string refusalTold = "\n\nVorlane could not read whether it is switched off for this version, and "
                                  "runs this time.";
  struct Row {
    const char* name;
    int function;  // of the host's preference suite: 2 reads an integer, 3 writes one
    double stored; // the mark before the start and after it; -1: none
    bool told;     // whether the refusal of the read is told
    // The next start: whether it warns, and whether the product runs.
    bool warnsNext;
    bool runsNext;
  };
  const Row rows[] = {
      {"the read fails on a mark of 1", 2, 1, true, false, true},
      {"the read fails on the product switched off", 2, 2, true, false, false},
      {"the read fails on no mark", 2, -1, true, true, true},
      {"the write fails", 3, -1, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app.setHostVersion(29, 0);
    if (row.stored >= 0) app.setPreference(kPrefix, kMark, row.stored);
    else app.removePreference(kPrefix, kMark);
    host().failFunction("AI Preference Suite", 7, row.function, kSPBadParameterError);
    events.clear();
    launch();
    host().clearFailures();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front().rfind(warning, 0), 0u) << alerts().front();
    const std::string told = alerts().front();
    EXPECT_EQ(told.size() > refusalTold.size() && told.compare(told.size() - refusalTold.size(), std::string::npos,
                                                               refusalTold) == 0,
              row.told)
        << told;
    EXPECT_EQ(mark(), row.stored);
    EXPECT_FALSE(itemKeys().empty()) << "the product runs";
    ASSERT_TRUE(quit());
    events.clear();
    launch();
    EXPECT_EQ(alerts().size(), row.warnsNext ? 1u : 0u);
    EXPECT_EQ(!itemKeys().empty(), row.runsNext);
    EXPECT_EQ(mark(), row.warnsNext ? 1 : row.stored);
    ASSERT_TRUE(quit());
  }
}

TEST_F(ProductPlugin, MarkTwoOnAnotherVersionDisablesTheProduct) {
  app.setHostVersion(31, 0);
  app.setPreference(kPrefix, kMark, 2);
  launch();
  EXPECT_EQ(itemKeys(), Lines{});
  open(kOverflowDocument);
  EXPECT_EQ(events, Lines{});  // no alert, no search
  EXPECT_EQ(selection(), "(none)");
  EXPECT_EQ(mark(), 2);
}

}  // namespace
