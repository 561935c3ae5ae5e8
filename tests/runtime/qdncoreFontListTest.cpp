// The core's list of installed fonts: full names decoded from the fonts'
// "name" tables, built at start-up and rebuilt for every font-list
// notification, over the Windows layer's real font files.

#include "qdncoreFontList.h"

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <winauto.h>

#include <sstream>
#include <string>
#include <vector>

#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMessageTypes.h"
#include "qdncoreNotifierTypes.h"
#include "qdncorePlugin.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestFonts.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

namespace {

using qdntest::NameRecord;
using qdntest::nameTable;
using qdntest::utf16BE;

bool fullName(const std::string& table, std::string& name) {
  return qdn::core::__fullFontName(reinterpret_cast<const unsigned char*>(table.data()), table.size(), name);
}

// --- Decoding a "name" table ------------------------------------------------------------

TEST(FullFontNameTest, TheFirstFullNameRecordDecodedByItsPlatformAndEncoding) {
  struct Row {
    const char* what;
    std::vector<NameRecord> records;
    uint16_t format;
    const char* expected;  // null: no name
  };
  const Row rows[] = {
      {"Windows Unicode", {{3, 1, 0x409, 4, utf16BE(u"Quill Sans")}}, 0, "Quill Sans"},
      {"Unicode platform", {{0, 3, 0, 4, utf16BE(u"Quill \u00C9")}}, 1, "Quill \u00C9"},
      {"Macintosh Roman", {{1, 0, 0, 4, "Caf\x8E Sans"}}, 0, "Caf\u00E9 Sans"},
      {"Macintosh Japanese", {{1, 1, 11, 4, "\x83\x65\x83\x58\x83\x67"}}, 0, "\u30C6\u30B9\u30C8"},
      {"Windows Shift-JIS", {{3, 2, 0x411, 4, "\x83\x65\x83\x58\x83\x67"}}, 0, "\u30C6\u30B9\u30C8"},
      {"Windows Wansung", {{3, 5, 0x412, 4, "\xB0\xA1"}}, 0, "\uAC00"},
      {"the first full name wins",
       {{3, 1, 0x409, 1, utf16BE(u"Family")}, {1, 0, 0, 4, "Mac Name"}, {3, 1, 0x409, 4, utf16BE(u"Win Name")}},
       0,
       "Mac Name"},
      {"no full name", {{3, 1, 0x409, 1, utf16BE(u"Family")}}, 0, nullptr},
      {"format 2", {{3, 1, 0x409, 4, utf16BE(u"Quill")}}, 2, nullptr},
      {"symbol encoding", {{3, 0, 0x409, 4, utf16BE(u"Quill")}}, 0, nullptr},
      {"ISO platform", {{2, 1, 0, 4, utf16BE(u"Quill")}}, 0, nullptr},
      {"Macintosh script without a code page", {{1, 4, 0, 4, "Quill"}}, 0, nullptr},
      {"an empty string", {{3, 1, 0x409, 4, ""}}, 0, nullptr},
      {"bytes the code page does not have", {{3, 2, 0x411, 4, "\x83"}}, 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string name = "untouched";
    EXPECT_EQ(fullName(nameTable(row.records, row.format), name), row.expected != nullptr);
    EXPECT_EQ(name, row.expected ? row.expected : "untouched");
  }
}

// Regression: a malformed table is read only within the bytes the font gave.
TEST(FullFontNameTest, ATableThatReachesPastItsEndGivesNoName) {
  const std::string good = nameTable({{3, 1, 0x409, 1, utf16BE(u"F")}, {3, 1, 0x409, 4, utf16BE(u"Quill")}});
  std::string name;
  ASSERT_TRUE(fullName(good, name));
  struct Row {
    const char* what;
    std::string table;
  };
  std::string manyRecords = good;
  manyRecords[3] = 60;  // 60 records claimed, 2 there
  manyRecords[13] = 9;  // and neither is a full name, so the search runs on
  manyRecords[25] = 9;
  std::string farStorage = good;
  farStorage[4] = '\x7F';  // string storage far past the end
  std::string longString = good;
  longString[6 + 12 + 8] = '\x40';  // the full name's length past the end
  const Row rows[] = {
      {"records past the end", manyRecords},
      {"storage past the end", farStorage},
      {"string past the end", longString},
      {"cut inside a record", good.substr(0, 6 + 12 + 5)},
      {"cut inside the string", good.substr(0, good.size() - 3)},
      {"only a header", good.substr(0, 5)},
      {"nothing", std::string()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A copy of exactly the table's size, so that a read past it is caught.
    std::vector<unsigned char> bytes(row.table.begin(), row.table.end());
    std::string out = "untouched";
    EXPECT_FALSE(qdn::core::__fullFontName(bytes.data(), bytes.size(), out));
    EXPECT_EQ(out, "untouched");
  }
  EXPECT_FALSE(qdn::core::__fullFontName(nullptr, 100, name));
}

// --- The list ---------------------------------------------------------------------------

class FontListTest : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::removeAddedFonts();
    winauto::failNextCalls("CreateFontIndirectW", 0);
    qdntest::CorePlugin::TearDown();
  }

  const std::map<std::string, tagLOGFONTW*>& list() { return qdn::core::coreGlobals()->fontList; }
  bool listed(const std::string& name) { return list().count(name) != 0; }
  std::string faceOf(const std::string& name) {
    auto it = list().find(name);
    return it == list().end() ? std::string() : winauto::utf8(it->second->lfFaceName);
  }

  // Installs a font file holding a "name" table with these records.
  void install(const std::string& family, const std::vector<NameRecord>& records) {
    const std::string path = fonts_.write(family + ".ttf", qdntest::fontFile({{"name", nameTable(records)}}));
    ASSERT_TRUE(winauto::addFontFile(path, family));
  }
  void install(const std::string& family, const std::string& table) {
    const std::string path = fonts_.write(family + ".ttf", qdntest::fontFile({{"name", table}}));
    ASSERT_TRUE(winauto::addFontFile(path, family));
  }

  // The host's font-list notification, through the dispatcher.
  void notifyFontListChanged() {
    AINotifierHandle handle = nullptr;
    for (AINotifierHandle h : vhost::Notifiers::instance().notifiers())
      if (h->name == "Vorlane Test Notifier 450") handle = h;
    ASSERT_NE(handle, nullptr);
    AINotifierMessage record = vhost::notifierRecord(handle, kAIFontListChangedNotifier);
    EXPECT_EQ(qdn::core::__IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeNotifierNotify, &record),
              qdn::core::DispatchResultHandled);
  }

  qdntest::TempDir fonts_;
  std::ostringstream log_;  // outlives the plug-in's shutdown
};

TEST_F(FontListTest, StartupListsTheInstalledFontsByFullName) {
  for (const char* name : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Liberation Sans", "Liberation Serif",
                           "Liberation Mono"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(listed(name));
    EXPECT_EQ(faceOf(name), name);
  }
  // One entry per family: the styles of a family are not enumerated.
  EXPECT_FALSE(listed("Liberation Sans Bold"));
  const tagLOGFONTW* sans = list().at("Liberation Sans");
  EXPECT_EQ(sans->lfWeight, FW_NORMAL);
  EXPECT_EQ(sans->lfCharSet, ANSI_CHARSET);  // the first set enumerated stays
}

TEST_F(FontListTest, ANotificationRebuildsTheListFromScratch) {
  install("Quill Test", {{3, 1, 0x409, 4, utf16BE(u"Quill Test Regular")}});
  install("Quill Mac", {{1, 0, 0, 4, "Quill Caf\x8E"}});
  EXPECT_FALSE(listed("Quill Test Regular"));
  notifyFontListChanged();
  EXPECT_TRUE(listed("Quill Test Regular"));
  EXPECT_EQ(faceOf("Quill Test Regular"), "Quill Test");
  EXPECT_TRUE(listed("Quill Caf\u00E9"));
  EXPECT_TRUE(listed("DejaVu Sans"));
  winauto::removeAddedFonts();
  notifyFontListChanged();
  EXPECT_FALSE(listed("Quill Test Regular"));
  EXPECT_TRUE(listed("DejaVu Sans"));
}

TEST_F(FontListTest, TwoFacesWithOneFullNameKeepTheFirstEnumerated) {
  install("Quill B", {{3, 1, 0x409, 4, utf16BE(u"Quill Twin")}});
  install("Quill A", {{3, 1, 0x409, 4, utf16BE(u"Quill Twin")}});
  notifyFontListChanged();
  EXPECT_EQ(faceOf("Quill Twin"), "Quill A");  // families come in alphabetical order
}

// Regression: a font whose "name" table is malformed is left out, and the
// fonts after it are still listed.
TEST_F(FontListTest, AMalformedNameTableLeavesThatFontOut) {
  std::string broken = nameTable({{3, 1, 0x409, 1, utf16BE(u"X")}, {3, 1, 0x409, 4, utf16BE(u"Quill Broken")}});
  broken[3] = 90;   // 90 records claimed
  broken[13] = 9;   // none of those there is a full name
  broken[25] = 9;
  std::string far = nameTable({{3, 1, 0x409, 4, utf16BE(u"Quill Far")}});
  far[6 + 8] = '\x7F';  // the string's length runs past the table
  install("Quill Broken", broken);
  install("Quill Far", far);
  install("Quill Zed", {{3, 1, 0x409, 4, utf16BE(u"Quill Zed")}});
  notifyFontListChanged();
  EXPECT_FALSE(listed("Quill Broken"));
  EXPECT_FALSE(listed("Quill Far"));
  EXPECT_TRUE(listed("Quill Zed"));
  EXPECT_TRUE(listed("Liberation Sans"));
}

// Regression: a font that cannot be created is skipped; the enumeration goes
// on with the next one.
TEST_F(FontListTest, AFontThatCannotBeCreatedIsSkipped) {
  install("0 First Test", {{3, 1, 0x409, 4, utf16BE(u"0 First Test")}});
  winauto::failNextCalls("CreateFontIndirectW", 1);
  notifyFontListChanged();
  EXPECT_FALSE(listed("0 First Test"));
  EXPECT_TRUE(listed("DejaVu Sans"));
  EXPECT_TRUE(listed("Liberation Serif"));
  notifyFontListChanged();
  EXPECT_TRUE(listed("0 First Test"));
}

TEST_F(FontListTest, TheHandlerLogsItsWork) {
  plugin().setLogStream("StartupLog", &log_);
  notifyFontListChanged();
  EXPECT_EQ(log_.str(),
            "Starting intermediate plugin font list change handler\n"
            "Ending intermediate plugin font list change handler\n");
}

}  // namespace
