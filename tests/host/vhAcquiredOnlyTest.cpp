// Every suite that the framework's base layer and host-application object
// acquire when they are made, as far as this host offers them so far.

#include <AICursorSnap.h>
#include <AIMenu.h>
#include <AIToolbox.h>
#include <AIUndo.h>
#include <AIUser.h>
#include <SPSuites.h>

#include "vhSuiteTest.h"

namespace {

using AcquiredOnlyTest = vhtest::SuiteTest;

// The void type is enough because the test asks whether a table exists under that exact name and
// version; no function of a suite is called here.
TEST_F(AcquiredOnlyTest, EverySuiteAcquiredAtConstructionIsOffered) {
  struct Row { const char* name; int version; };
  const Row rows[] = {
      {"SP Access Suite", 3}, {"SP Blocks Suite", 2}, {"SP Plug-ins Suite", 6}, {"SP Suites Suite", 2},
      {"AI Cursor Snap Suite", 16}, {"AI Data Filter Suite", 11}, {"AI Folders Suite", 5}, {"AI Menu Suite", 11},
      {"AI Plugin Suite", 5}, {"AI Undo Suite", 12}, {"AI User Suite", 21}, {"AI File Path Suite", 8},
      {"AI Context Suite", 10}, {"AI Font Suite", 6}, {"AI Preference Suite", 7}, {"AI Runtime Suite", 14},
      {"AI String Format Utils Suite", 3}, {"AI Toolbox Suite", 7}, {"AI URL Suite", 3},
      {"AI User Interface Theme Suite", 2}, {"AI Notifier Suite", 4}, {"AI Timer Suite", 5},
  };
  for (const Row& row : rows) {
    // With EXPECT below, one missing suite does not end the loop, so a single run lists every gap,
    // and the trace tells which row each failure belongs to.
    SCOPED_TRACE(row.name);
    EXPECT_NE(acquire<void>(row.name, row.version), nullptr);
  }
}

}  // namespace

namespace {

// The rows are the 24 pairs of vhAcquiredOnlySuitesTest.cpp plus four more: plug-in group, text
// frame, paint style and ATE text utilities. A version changed in one list has to be changed in
// the other too.
TEST_F(AcquiredOnlyTest, EverySuiteAnArtObjectAcquiresIsOffered) {
  struct Row { const char* name; int version; };
  const Row rows[] = {
      {"AI Art Suite", 21}, {"AI Art Style Suite", 8}, {"AI Blend Style Suite", 5}, {"AI Group Suite", 5},
      {"AI Symbol Suite", 8}, {"AI Expand Suite", 4}, {"AI Isolation Mode", 6}, {"AI Matching Art Suite", 7},
      {"AI MdMemory Suite", 3}, {"AI Pattern Suite", 10}, {"AI Transform Art Suite", 3}, {"AI UUID Suite", 3},
      {"AI Mask Suite", 5}, {"AI Mesh Suite", 6}, {"AI PathConstruction Suite", 5}, {"AI Placed Suite", 11},
      {"AI Raster Suite", 10}, {"AI Path Style Suite", 14}, {"AI Gradient Suite", 10},
      {"AI Document View Suite", 16}, {"AI Layer Suite", 13}, {"AI Document Suite", 21},
      {"AI Artboard Suite", 9}, {"AI Document List Suite", 12}, {"AI Plugin Group Suite", 6},
      {"AI Text Frame Suite", 4}, {"AI Paint Style Suite", 10}, {"AI ATE Text Util Suite", 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Nothing is released in this body, unlike in the other file, where acquire and release are
    // paired by hand and the pairing is checked.
    EXPECT_NE(acquire<void>(row.name, row.version), nullptr);
  }
}

}  // namespace
