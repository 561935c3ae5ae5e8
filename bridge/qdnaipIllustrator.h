// The host bridge's object for the host application: its version, open
// documents, UI scale and theme, folders, fonts by name, registered user and
// UI language; opening web addresses; and the stack of host application
// contexts around plug-in code that runs outside a host message.
#pragma once

#include <AIContext.h>

#include <cstdint>
#include <string>

#include "qdnaipColor.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class Document;
class Font;

class Illustrator {
 public:
  // Kinds of theme colour: the colours of panels and of dialogs.
  static constexpr int32_t kPanelColors = 10;
  static constexpr int32_t kDialogColors = 20;

  // Acquires the host-application suites. The first object made becomes the
  // process-wide instance.
  Illustrator();
  Illustrator(const Illustrator&) = delete;
  Illustrator& operator=(const Illustrator&) = delete;
  // Deletes the document object and gives back the fonts of the font map;
  // clears the process-wide instance when it is this object. Contexts still
  // on the stack are not ended.
  ~Illustrator();

  // The process-wide instance; null before it is made and after it is
  // deleted.
  static Illustrator* instance();

  // The host's version numbers; 0 when the host cannot give them.
  int32_t hostMajorVersion() const;
  int32_t hostMinorVersion() const;
  // "MAJOR.MINOR", or "MAJOR.MINOR.REVISION" with the revision.
  std::string versionString(bool withRevision) const;

  // The number of open documents; a question the host refuses is raised
  // as ai::Error with its code, never read as none open.
  int32_t documentCount() const;
  // The object of the host's current document, owned by this object and
  // replaced on the first call after the current document changed; null
  // when no document is open. A question the host refuses keeps the object
  // (and what it handed out) and is raised as ai::Error with its code.
  Document* currentDocument();
  // The same, with the refusal kept in `result` (as keptAnswer does,
  // kSPSuiteNotFoundError without its suite) and null answered.
  Document* currentDocument(AIErr* result);

  // The UI scale factor; 1.0 while the host gives none (or one not above 0).
  // A good value is kept: the host is asked until it gives one.
  double uiScaleFactor();
  // The theme colour of `role` for panels (kind 10) or dialogs (any other
  // kind); opaque black when the host cannot give it.
  Color uiThemeColor(int32_t kind, int32_t role) const;
  // The mean of red, green and blue of the panel colour of role 10.
  double uiBrightness() const;
  bool isDarkTheme() const;

  // The full path (UTF-8) of a host folder type; type 106 is the folder of
  // type 1 followed by "Tools\". "" when the host has no such folder.
  std::string folderPath(int32_t folderType) const;

  // Fills the font-name map from the host's font list: each font under its
  // name in ASCII lower case, the first of equal names kept. The host's
  // refusal of the list, an entry or a name leaves the map empty.
  void rebuildFontMap();
  // Gives back every font of the map and empties it.
  void clearFontMap();
  // The font of `name` (compared in ASCII lower case), with one reference for
  // the caller; null when there is none. With an empty map the host's list
  // is searched, otherwise only the map. Null with the host's refusal (of
  // the list, an entry or a name passed over) kept in `result` (as
  // keptAnswer does) when the font was not found.
  Font* fontNamed(const std::string& name, AIErr* result);

  // Asks the host to open `url` (UTF-8) in the default browser; true when it
  // did.
  bool openURL(const std::string& url);

  // Starts a host application context for the plug-in and pushes it.
  void pushAppContext();
  // Pops the most recent context and ends it; nothing on an empty stack.
  void popAppContext();

  // The host's UI language code (hostUILanguage).
  int32_t uiLanguage() const;
  // The user and organisation registered with the host, UTF-8.
  std::string userName() const;
  std::string userOrganization() const;

 private:
  // The suites every instance uses, in the order the host is asked for them.
  void acquireSuites();

  utils::Vector<AIAppContextHandle> contexts_;
  Document* document_;
  utils::Map<std::string, Font*> fonts_;
  bool scaleCached_;
  double scale_;
};

// A host application context for the time of one scope: pushed when made,
// popped when the scope is left, whether it returns or throws.
class AppContextScope {
 public:
  explicit AppContextScope(Illustrator* app) : app_(app) { app_->pushAppContext(); }
  // An application object deleted meanwhile (the plug-in was shut down in
  // the scope) gave its contexts back as it went.
  ~AppContextScope() {
    if (Illustrator::instance() == app_) app_->popAppContext();
  }
  AppContextScope(const AppContextScope&) = delete;
  AppContextScope& operator=(const AppContextScope&) = delete;

 private:
  Illustrator* app_;
};

// Whether the host's URL suite can open addresses.
bool isURLSuiteUsable();

}  // namespace aip
}  // namespace qdn
