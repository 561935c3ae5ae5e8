#include "qdnplatPreferences.h"

#include "qdnjsonText.h"
#include "qdnplatFiles.h"

namespace qdn {
namespace plat {

namespace {
const char kSaveCount[] = "SaveCount";
const char kPrefs[] = "Prefs";
}  // namespace

__PreferencesFile::__PreferencesFile(json::Node* prefs, json::Node* root)
    : PersistentVersionedData(prefs, kPreferencesCode), root_(root) {
  if (!prefs) return;
  json::Node* count = prefs->member(kSaveCount);
  if (!count) {
    json::Node* made = json::newIntNode(kSaveCount, 0);
    prefs->addMember(made);
    json::releaseNode(made);
  }
  json::releaseNode(count);
}

__PreferencesFile::~__PreferencesFile() { json::releaseNode(root_); }

int64_t __PreferencesFile::saveCount() const {
  json::Node* count = wrapped() ? wrapped()->member(kSaveCount) : nullptr;
  const int64_t value = count ? count->intValue() : 0;
  json::releaseNode(count);
  return value;
}

bool __PreferencesFile::save(const std::string& path) {
  json::Node* prefs = wrapped();
  if (!prefs) return false;
  json::Node* count = prefs->member(kSaveCount);
  if (count) count->setInt(saveCount() + 1);
  json::releaseNode(count);
  json::Node* root = prefs->parent();
  if (!root) return false;
  // A file the reader refuses would be set aside at the next load with every
  // value in it. The pretty form can take four times the room of the
  // compact one: a tree whose pretty form is larger than the reader takes is
  // written compact, and one deeper, or larger even so, is not written, and
  // the file keeps what it held.
  std::string text;
  if (json::nesting(root) <= json::kMaxNesting) {
    text = json::write(root, true, 0);
    if (textFileSize(text) > kMaxReadSize) text = json::write(root, false, 0);
    if (textFileSize(text) > kMaxReadSize) text.clear();
  }
  json::releaseNode(root);
  return !text.empty() && writeFile(path, text);
}

Preferences::Preferences(json::Node* prefs, json::Node* root) : PersistentDictionaryOperations(prefs, root) {}

bool Preferences::remove(PersistentData* item) {
  if (!item || !wrapped()) return false;
  json::Node* node = item->node();
  const bool removed = node && wrapped()->removeMember(node);
  json::releaseNode(node);
  return removed;
}

json::Node* loadPreferencesRoot(const std::string& path, bool* dropped) {
  json::Node* root = json::parse(readFile(path));
  json::Node* prefs = root ? root->member(kPrefs) : nullptr;
  const bool usable = prefs && prefs->type() == json::kObjectType;
  json::releaseNode(prefs);
  if (dropped) *dropped = !usable && pathExists(path);
  if (usable) return root;
  // No document, not an object, no "Prefs", or a "Prefs" that is no object
  // (which could keep no value): a new root. What was read is dropped, and
  // the next save replaces the file.
  json::releaseNode(root);
  root = json::newNode(json::kObjectType, std::string());
  prefs = json::newNode(json::kObjectType, kPrefs);
  root->addMember(prefs);
  json::releaseNode(prefs);
  return root;
}

Preferences* loadPreferences(const std::string& path) {
  json::Node* root = loadPreferencesRoot(path);
  return new Preferences(root->member(kPrefs), root);
}

}  // namespace plat
}  // namespace qdn
