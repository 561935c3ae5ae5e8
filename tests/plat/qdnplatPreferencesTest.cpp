// The preferences file: loading whatever is on disk, changing, saving, and
// never losing settings to a value's text or to a failed save.

#include "qdnplatPreferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "qdnTestSanitized.h"
#include "qdnTestSlots.h"
#include "qdnTestSupport.h"
#include "qdnjsonText.h"
#include "qdnplatFiles.h"

namespace {
namespace qdnplatPreferencesTest {

using namespace qdn::plat;

// Every CR LF of the text as the CR CR LF that a text-mode write leaves.
std::string onDisk(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The compact text of the preferences' root.
std::string rootText(const Preferences& prefs) {
  qdn::json::Node* node = prefs.node();
  qdn::json::Node* root = node->parent();
  const std::string text = qdn::json::write(root, false, 0);
  qdn::json::releaseNode(root);
  qdn::json::releaseNode(node);
  return text;
}

class PreferencesFile : public ::testing::Test {
 protected:
  std::unique_ptr<Preferences> load() { return std::unique_ptr<Preferences>(loadPreferences(path)); }
  qdntest::TempDir dir;
  const std::string path = dir.path() + "\\Preferences";
  const std::string posixPath = dir.path() + "/Preferences";
};

TEST_F(PreferencesFile, ANewFileHoldsTheCountAndVersionOnly) {
  auto prefs = load();
  EXPECT_EQ(prefs->typeCode(), kPreferencesCode);
  EXPECT_EQ(prefs->saveCount(), 0);
  ASSERT_TRUE(prefs->save(path));
  EXPECT_EQ(prefs->saveCount(), 1);
  EXPECT_EQ(qdntest::readBytes(posixPath), onDisk("{\r\n"
                                       "\t\"Prefs\":\r\n"
                                       "\t{\r\n"
                                       "\t\t\"SaveCount\":1,\r\n"
                                       "\t\t\"__vn\":0,\r\n"
                                       "\t\t\"__vs\":\"\"\r\n"
                                       "\t}\r\n"
                                       "}"));
}

// A count at the largest integer, in a file made by hand, stays there at
// each save, and the file reads back.
TEST_F(PreferencesFile, ACountAtTheLargestIntegerStaysThere) {
  dir.write("Preferences", R"({"Prefs":{"SaveCount":9223372036854775807,"__vn":0,"__vs":""}})");
  auto prefs = load();
  ASSERT_EQ(prefs->saveCount(), INT64_MAX);
  ASSERT_TRUE(prefs->save(path));
  EXPECT_EQ(prefs->saveCount(), INT64_MAX);
  EXPECT_EQ(load()->saveCount(), INT64_MAX);
}

// Whatever cannot give a "Prefs" object reads as empty preferences; the file
// keeps its contents until the first save replaces them.
TEST_F(PreferencesFile, UnusableFilesReadAsEmptyPreferences) {
  struct Row {
    const char* name;
    std::string contents;  // none: no file at all
    bool exists;
  };
  const Row rows[] = {
      {"missing", "", false},
      {"empty", "", true},
      {"blank", " \r\n", true},
      {"malformed", R"({"Prefs":{"a":1})", true},
      {"an array", R"([{"Prefs":{}}])", true},
      {"a string", R"("Prefs")", true},
      {"without Prefs", R"({"prefs":{"a":1}})", true},
      {"binary", std::string("\x00\xff\x1a{", 4), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(posixPath);
    if (row.exists) dir.write("Preferences", row.contents);
    auto prefs = load();
    EXPECT_EQ(rootText(*prefs), R"({"Prefs":{"SaveCount":0,"__vn":0,"__vs":""}})");
    EXPECT_EQ(std::filesystem::exists(posixPath), row.exists);
    if (row.exists) {
      EXPECT_EQ(qdntest::readBytes(posixPath), row.contents);
    }
    ASSERT_TRUE(prefs->save(path));
    auto again = load();
    EXPECT_EQ(rootText(*again), R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":""}})");
  }
}

// The loader is told when something at the path was not taken, so that it
// can keep that file before a save replaces it.
TEST_F(PreferencesFile, TheRootLoaderSaysWhenItDroppedAFile) {
  struct Row {
    const char* name;
    std::string contents;
    bool exists;
    bool dropped;
  };
  const Row rows[] = {
      {"missing", "", false, false},
      {"malformed", R"({"Prefs":{"a":1})", true, true},
      {"without Prefs", R"({"prefs":{"a":1}})", true, true},
      {"usable", R"({"Prefs":{"a":1}})", true, false},
      {"Prefs a number", R"({"Prefs":5})", true, true},
      {"Prefs an array", R"({"Prefs":[]})", true, true},
      {"Prefs null", R"({"Prefs":null})", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(posixPath);
    if (row.exists) dir.write("Preferences", row.contents);
    bool dropped = !row.dropped;
    qdn::json::Node* root = loadPreferencesRoot(path, &dropped);
    EXPECT_EQ(dropped, row.dropped);
    qdn::json::releaseNode(root);
  }
}

TEST_F(PreferencesFile, SettingsSurviveLoadChangeSaveLoad) {
  {
    auto prefs = load();
    delete prefs->getOrAddBool("flag", true);
    delete prefs->getOrAddInt("count", 42);
    delete prefs->getOrAddDouble("ratio", 0.25);
    delete prefs->getOrAddString("name", "Vorlane \"Pro\" \xc3\xa9");
    std::unique_ptr<PersistentArray> list(prefs->getOrAddArray("recent"));
    PersistentString first("a.ai");
    list->add(&first);
    std::unique_ptr<PersistentDictionary> window(prefs->getOrAddDictionary("window"));
    delete window->getOrAddInt("left", -20);
    EXPECT_TRUE(prefs->setVersionNumber(3));
    EXPECT_TRUE(prefs->setVersionString("23.1"));
    ASSERT_TRUE(prefs->save(path));
  }
  {
    auto prefs = load();
    std::unique_ptr<PersistentNumber> count(prefs->getNumber("count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->intValue(), 42);
    EXPECT_TRUE(count->setInt(43));
    std::unique_ptr<PersistentString> name(prefs->getString("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->value(), "Vorlane \"Pro\" \xc3\xa9");
    std::unique_ptr<PersistentNumber> ratio(prefs->getNumber("ratio"));
    EXPECT_EQ(ratio->doubleValue(), 0.25);
    EXPECT_EQ(prefs->versionNumber(), 3);
    EXPECT_EQ(prefs->versionString(), "23.1");
    ASSERT_TRUE(prefs->save(path));
  }
  auto prefs = load();
  EXPECT_EQ(rootText(*prefs),
            R"({"Prefs":{"SaveCount":2,"__vn":3,"__vs":"23.1","count":43,"flag":true,"name":"Vorlane \"Pro\" )"
            "\xc3\xa9"
            R"(","ratio":0.25,"recent":["a.ai"],"window":{"left":-20}}})");
}

// A Windows path in a setting must neither make the file unreadable nor be
// changed: otherwise the next load starts empty and the next save wipes
// every setting. Line breaks must come back as they were, through a file
// written in text mode.
TEST_F(PreferencesFile, ValuesWithBackslashesAndControlBytesComeBackUnchanged) {
  const std::string values[] = {
      "C:\\Users\\me\\Documents\\",  // ends in a backslash
      "\\\\server\\share\\\"quoted\\\"",
      "\\",
      "\\u001a is not an escape here",
      std::string("before\x1a" "after"),  // 0x1A would end a text-mode read
      "a\nb",                              // a lone line feed would come back as CR LF
      "c\rd",                              // a lone CR would be lost
      "e\r\nf\n",
      "\\n and \\r are no escapes here",
  };
  {
    auto prefs = load();
    for (size_t i = 0; i < std::size(values); ++i) delete prefs->getOrAddString("v" + std::to_string(i), values[i]);
    delete prefs->getOrAddString("key\\with\\backslashes\\", "k");
    delete prefs->getOrAddBool("after", true);
    ASSERT_TRUE(prefs->save(path));
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto prefs = load();
    EXPECT_EQ(prefs->saveCount(), 1 + round);
    for (size_t i = 0; i < std::size(values); ++i) {
      std::unique_ptr<PersistentString> value(prefs->getString("v" + std::to_string(i)));
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(value->value(), values[i]);
    }
    std::unique_ptr<PersistentString> key(prefs->getString("key\\with\\backslashes\\"));
    ASSERT_NE(key, nullptr);
    std::unique_ptr<PersistentBool> after(prefs->getBool("after"));
    ASSERT_NE(after, nullptr);
    ASSERT_TRUE(prefs->save(path));
  }
}

TEST_F(PreferencesFile, OtherRootMembersAreKeptThroughSaves) {
  dir.write("Preferences", R"({"Other":{"x":[1,2]},"Prefs":{"a":"b"},"z":7})");
  for (int i = 1; i <= 3; ++i) {
    auto prefs = load();
    ASSERT_TRUE(prefs->save(path));
  }
  auto prefs = load();
  EXPECT_EQ(rootText(*prefs), R"({"Other":{"x":[1,2]},"Prefs":{"SaveCount":3,"__vn":0,"__vs":"","a":"b"},"z":7})");
}

TEST_F(PreferencesFile, EachSaveRaisesTheCountEvenWhenItFails) {
  auto prefs = load();
  ASSERT_TRUE(prefs->save(path));
  ASSERT_TRUE(prefs->save(path));
  EXPECT_EQ(prefs->saveCount(), 2);
  EXPECT_FALSE(prefs->save(dir.path() + "\\missing\\Preferences"));
  EXPECT_EQ(prefs->saveCount(), 3);
  auto reloaded = load();
  EXPECT_EQ(reloaded->saveCount(), 2);
}

TEST_F(PreferencesFile, AFailedSaveLeavesTheOldFileWhole) {
  {
    auto prefs = load();
    delete prefs->getOrAddString("keep", "me");
    ASSERT_TRUE(prefs->save(path));
  }
  const std::string before = qdntest::readBytes(posixPath);
  auto prefs = load();
  delete prefs->getOrAddString("big", std::string(256 * 1024, 'x'));
  bool saved;
  {
    qdntest::FileSizeLimit limit(4096);
    saved = prefs->save(path);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(qdntest::readBytes(posixPath), before);
  auto reloaded = load();
  std::unique_ptr<PersistentString> keep(reloaded->getString("keep"));
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->value(), "me");
}

TEST_F(PreferencesFile, MissingVersionMembersAreAddedAndSaved) {
  dir.write("Preferences", R"({"Prefs":{"SaveCount":5,"a":1}})");
  auto prefs = load();
  EXPECT_EQ(prefs->saveCount(), 5);
  ASSERT_TRUE(prefs->save(path));
  auto reloaded = load();
  EXPECT_EQ(rootText(*reloaded), R"({"Prefs":{"SaveCount":6,"__vn":0,"__vs":"","a":1}})");
}

TEST_F(PreferencesFile, ASaveCountThatIsNoNumberStaysAsItIs) {
  dir.write("Preferences", R"({"Prefs":{"SaveCount":"many"}})");
  auto prefs = load();
  EXPECT_EQ(prefs->saveCount(), 0);
  ASSERT_TRUE(prefs->save(path));
  EXPECT_EQ(rootText(*prefs), R"({"Prefs":{"SaveCount":"many","__vn":0,"__vs":""}})");
}

// A "Prefs" that is no object could keep no value: the file loads as a new
// one, and the first save writes what was stored.
TEST_F(PreferencesFile, APrefsValueThatIsNoObjectLoadsAsANewFile) {
  for (const char* text : {R"({"Prefs":5})", R"({"Prefs":[1,2]})", R"({"Prefs":"x"})", R"({"Prefs":null})"}) {
    SCOPED_TRACE(text);
    dir.write("Preferences", text);
    auto prefs = load();
    std::unique_ptr<PersistentBool> flag(prefs->getOrAddBool("b", true));
    ASSERT_TRUE(prefs->save(path));
    EXPECT_EQ(rootText(*load()), R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","b":true}})");
  }
}

// Preferences made over a value that is no object find nothing, take
// nothing and save the value as it is.
TEST_F(PreferencesFile, PreferencesOverAValueThatIsNoObjectKeepItAsItIs) {
  qdn::json::Node* root = qdn::json::parse(R"({"Prefs":[1,2]})");
  Preferences prefs(root->member("Prefs"), root);
  EXPECT_EQ(prefs.item("a"), nullptr);
  PersistentBool flag(true, "a");
  EXPECT_FALSE(prefs.add(&flag));
  std::unique_ptr<PersistentBool> alone(prefs.getOrAddBool("b", true));
  EXPECT_TRUE(alone->value());
  EXPECT_EQ(prefs.saveCount(), 0);
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(qdntest::readBytes(posixPath), onDisk("{\r\n\t\"Prefs\":\r\n\t[\r\n\t\t1,\r\n\t\t2\r\n\t]\r\n}"));
}

// What a save writes, the next load reads: a tree nested deeper than the
// reader takes is not written (the save fails as a failed write does), and
// the file keeps what it held.
TEST_F(PreferencesFile, ASaveNeverWritesDeeperThanALoadReads) {
  struct Row {
    const char* name;
    size_t depth;  // of the whole tree, the root and "Prefs" counted
    bool saved;
  };
  const Row rows[] = {
      {"as deep as the reader takes", qdn::json::kMaxNesting, true},
      {"one deeper", qdn::json::kMaxNesting + 1, false},
      {"far deeper", 100000, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir.write("Preferences", R"({"Prefs":{"SaveCount":4,"kept":true}})");
    auto prefs = load();
    std::unique_ptr<PersistentDictionary> inner(prefs->getOrAddDictionary("deep"));
    for (size_t depth = 3; depth < row.depth; ++depth) inner.reset(inner->getOrAddDictionary("d"));
    EXPECT_EQ(prefs->save(path), row.saved);
    EXPECT_EQ(prefs->saveCount(), 5) << "raised either way";
    auto again = load();
    std::unique_ptr<PersistentBool> kept(again->getBool("kept"));
    ASSERT_NE(kept, nullptr) << "the file was set aside";
    EXPECT_EQ(again->saveCount(), row.saved ? 5 : 4);
    std::unique_ptr<PersistentData> deep(again->item("deep"));
    EXPECT_EQ(deep != nullptr, row.saved);
  }
}

// What a save writes, the next load reads, however large: the pretty form
// where its file keeps within the bound, the compact one where only that
// does; a tree larger even so is not written, and the file keeps what it
// held.
TEST_F(PreferencesFile, ASaveNeverWritesLargerThanALoadReads) {
  // The compact text of the file holding also "big" as a text of n letters
  // has this many bytes and n more.
  const size_t base = std::string(R"({"Prefs":{"SaveCount":5,"__vn":0,"__vs":"","big":"","kept":true,"many":[]}})").size();
  struct Row {
    const char* name;
    std::string many;  // the elements of "many"
    size_t big;        // letters in "big"
    bool saved;
    bool pretty;
  };
  std::vector<Row> rows = {{"small", "1,2", 0, true, true}};
  if (qdntest::kLargeFiles) {
    std::string zeros;
    for (int i = 0; i < 3000000; ++i) zeros += i ? ",0" : "0";
    rows.insert(rows.end(), {
        {"3 million numbers: 24 MB pretty, 6 MB compact", zeros, 0, true, false},
        {"compact at the bound", "", kMaxReadSize - base, true, false},
        {"compact one byte past the bound", "", kMaxReadSize - base + 1, false, false},
    });
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before = R"({"Prefs":{"SaveCount":4,"kept":true,"many":[)" + row.many + "]}}";
    dir.write("Preferences", before);
    auto prefs = load();
    delete prefs->getOrAddString("big", std::string(row.big, 'b'));
    EXPECT_EQ(prefs->save(path), row.saved);
    const std::string text = qdntest::readBytes(posixPath);
    EXPECT_LE(text.size(), kMaxReadSize);
    if (!row.saved) {
      EXPECT_EQ(text, before);
      continue;
    }
    EXPECT_EQ(text.rfind("{\r\r\n", 0), row.pretty ? 0u : std::string::npos);
    auto again = load();
    std::unique_ptr<PersistentBool> kept(again->getBool("kept"));
    ASSERT_NE(kept, nullptr) << "the file was set aside";
    EXPECT_EQ(again->saveCount(), 5);
    std::unique_ptr<PersistentArray> many(again->getArray("many"));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->count(), row.many.empty() ? 0u : static_cast<uint32_t>(row.many.size() / 2 + 1));
  }
}

TEST_F(PreferencesFile, RemoveTakesTheStoredMemberByItsWrapper) {
  auto prefs = load();
  delete prefs->getOrAddInt("a", 1);
  delete prefs->getOrAddInt("b", 2);
  std::unique_ptr<PersistentData> a(prefs->item("a"));
  EXPECT_TRUE(prefs->remove(a.get()));
  EXPECT_EQ(prefs->item("a"), nullptr);
  EXPECT_FALSE(prefs->remove(a.get()));
  // A member renamed is taken under its new key.
  std::unique_ptr<PersistentData> b(prefs->item("b"));
  b->setKey("renamed");
  EXPECT_TRUE(prefs->remove(b.get()));
  EXPECT_EQ(prefs->item("renamed"), nullptr);
  EXPECT_FALSE(prefs->remove(nullptr));
  PersistentNumber stranger(int64_t{2}, "b");
  EXPECT_FALSE(prefs->remove(&stranger));
}

TEST_F(PreferencesFile, TwoObjectsOfOneFileAreIndependentAndTheLaterSaveWins) {
  auto first = load();
  auto second = load();
  delete first->getOrAddInt("who", 1);
  delete second->getOrAddInt("who", 2);
  ASSERT_TRUE(first->save(path));
  ASSERT_TRUE(second->save(path));
  auto reloaded = load();
  std::unique_ptr<PersistentNumber> who(reloaded->getNumber("who"));
  EXPECT_EQ(who->intValue(), 2);
}

TEST(PreferencesObject, SaveWithoutARootFails) {
  qdn::json::Node* prefs = qdn::json::newNode(qdn::json::kObjectType, "Prefs");
  Preferences detached(prefs, nullptr);
  EXPECT_EQ(detached.saveCount(), 0);
  qdntest::TempDir dir;
  EXPECT_FALSE(detached.save(dir.path() + "/Preferences"));
  EXPECT_EQ(detached.saveCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Preferences"));
}

// The file's own operations come after the versioned data's, then the
// dictionary operations with the file's remove after the lookup.
TEST(PreferencesTable, ItsOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  qdntest::expectSlotsInOrder(slotOf(&PersistentVersionedData::setVersionString) + 1,
                              {
                                  QDN_SLOT(Preferences, save),
                                  QDN_SLOT(Preferences, saveCount),
                                  QDN_SLOT(Preferences, add),
                                  QDN_SLOT(Preferences, item),
                                  QDN_SLOT(Preferences, remove),
                                  QDN_SLOT(Preferences, getArray),
                                  QDN_SLOT(Preferences, getOrAddArray),
                                  QDN_SLOT(Preferences, getBool),
                                  QDN_SLOT(Preferences, getOrAddBool),
                                  QDN_SLOT(Preferences, getDictionary),
                                  QDN_SLOT(Preferences, getOrAddDictionary),
                                  QDN_SLOT(Preferences, getNumber),
                                  QDN_SLOT(Preferences, getOrAddInt),
                                  QDN_SLOT(Preferences, getOrAddDouble),
                                  QDN_SLOT(Preferences, getString),
                                  QDN_SLOT(Preferences, getOrAddString),
                              });
}

}  // namespace qdnplatPreferencesTest
}  // namespace
