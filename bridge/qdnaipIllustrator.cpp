#include "qdnaipIllustrator.h"

#include <AIDocument.h>
#include <AIDocumentList.h>
#include <AIFilePath.h>
#include <AIFolders.h>
#include <AIFont.h>
#include <AIPreference.h>
#include <AIRuntime.h>
#include <AIStringFormatUtils.h>
#include <AIToolbox.h>
#include <AIURL.h>
#include <AIUserInterfaceTheme.h>
#include <IAIUnicodeString.h>
#include <SPPlugins.h>

#include <algorithm>

#include "qdnaipBasePlugin.h"
#include "qdnaipDocument.h"
#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipLocalizer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

Illustrator* theIllustrator = nullptr;

const AIRuntimeSuite* runtimeSuite() { return suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion); }
const AIUIThemeSuite* themeSuite() { return suite(sAIUITheme, kAIUIThemeSuite, kAIUIThemeSuiteVersion); }
const AIFontSuite* hostFontSuite() { return suite(sAIFont, kAIFontSuite, kAIFontSuiteVersion); }

// The folder type that stands for the host's tools folder: the folder of
// type 1 with "Tools\" after it.
const int32_t kToolsFolder = 106;
const int32_t kToolsParentFolder = 1;

// A host file path made for one call and always given back.
class ScopedFilePath {
 public:
  explicit ScopedFilePath(const AIFilePathSuite* paths) : paths_(paths) {
    if (paths_) raiseRefused(paths_->NewFilePath(&path_));
  }
  ~ScopedFilePath() {
    if (path_ && sAIFilePath) neutralAnswer(sAIFilePath->DeleteFilePath(path_), NeutralPlace::kHostObjectGivenBack);
  }
  ScopedFilePath(const ScopedFilePath&) = delete;
  ScopedFilePath& operator=(const ScopedFilePath&) = delete;
  AIFilePathRef get() const { return path_; }

 private:
  const AIFilePathSuite* paths_;
  AIFilePathRef path_ = nullptr;
};

// The registered user's name or organisation; a refusal of the host's is
// told (the failure line), and what shows it then shows nothing of it, as
// for a user the host has none of.
std::string registeredText(AIErr (*AIRuntimeSuite::*get)(ai::UnicodeString&)) {
  ai::UnicodeString text;
  const AIRuntimeSuite* runtime = runtimeSuite();
  AIErr refused = kNoErr;
  if (!keptAnswer(runtime ? (runtime->*get)(text) : kSPSuiteNotFoundError, &refused)) {
    reportPluginError(refused);
    return std::string();
  }
  return fromUnicodeString(text);
}

// Walks the host's font list in index order, handing each font (held, for
// `visit` to take over or let go) and its name in ASCII lower case to
// `visit` until it answers false. The host's refusal of the count, of an
// entry or of a name is kept in `result` (as keptAnswer does); the other
// fonts are still visited.
template <class Visit>
void forEachHostFont(Visit visit, AIErr* result) {
  const AIFontSuite* fonts = hostFontSuite();
  if (!fonts) return;
  ai_int32 count = 0;
  if (!keptAnswer(fonts->CountFonts(&count), result)) return;
  for (ai_int32 index = 0; index < count; ++index) {
    AIFontKey key = nullptr;
    if (!keptAnswer(fonts->IndexFontList(index, &key), result) || !key) continue;
    HeldFont font(fontForKey(key));
    if (!font) continue;
    AIErr answer = kNoErr;
    const std::string name = font->name(&answer);
    if (keptAnswer(answer, result) && !visit(font, utils::toLower(name))) return;
  }
}

}  // namespace

Illustrator::Illustrator() : document_(nullptr), scaleCached_(false), scale_(1.0) {
  if (!theIllustrator) theIllustrator = this;
  // Acquired at once, in this order; a suite the host does not give stays
  // null and the operations that need it answer neutral values. Memory that
  // runs out on the way leaves no instance behind; the suites taken stay on
  // the registry's list, which the plug-in gives back.
  try {
    acquireSuites();
  } catch (...) {
    // Refusal: raised on.
    if (theIllustrator == this) theIllustrator = nullptr;
    throw;
  }
}

void Illustrator::acquireSuites() {
  suite(sSPPlugins, kSPPluginsSuite, kSPPluginsSuiteVersion);
  suite(sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  suite(sAIDocumentList, kAIDocumentListSuite, kAIDocumentListSuiteVersion);
  suite(sAIFolders, kAIFoldersSuite, kAIFoldersSuiteVersion);
  suite(sAIFont, kAIFontSuite, kAIFontSuiteVersion);
  suite(sAIPreference, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
  suite(sAIStringFormatUtils, kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion);
  suite(sAIToolbox, kAIToolboxSuite, kAIToolboxSuiteVersion);
  suite(sAIURL, kAIURLSuite, kAIURLSuiteVersion);
  suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  suite(sAIFilePath, kAIFilePathSuite, kAIFilePathSuiteVersion);
  suite(sAIUITheme, kAIUIThemeSuite, kAIUIThemeSuiteVersion);
}

// The font map holds one reference per font: they are given back here, or
// the wrappers would outlive the object in the registry.
Illustrator::~Illustrator() {
  delete document_;
  document_ = nullptr;
  clearFontMap();
  // Contexts still pushed (the plug-in shut down inside a scope of one) are
  // given back, innermost first, while the suites are held.
  while (!contexts_.empty()) popAppContext();
  if (theIllustrator == this) theIllustrator = nullptr;
}

Illustrator* Illustrator::instance() { return theIllustrator; }

// --- Version ------------------------------------------------------------------

int32_t Illustrator::hostMajorVersion() const {
  const AIRuntimeSuite* runtime = runtimeSuite();
  return runtime ? runtime->GetAppMajorVersion() : 0;
}

int32_t Illustrator::hostMinorVersion() const {
  const AIRuntimeSuite* runtime = runtimeSuite();
  return runtime ? runtime->GetAppMinorVersion() : 0;
}

std::string Illustrator::versionString(bool withRevision) const {
  std::string text = utils::intToString(hostMajorVersion()) + "." + utils::intToString(hostMinorVersion());
  if (withRevision) {
    const AIRuntimeSuite* runtime = runtimeSuite();
    text += "." + utils::intToString(runtime ? runtime->GetAppRevisionVersion() : 0);
  }
  return text;
}

// --- Documents ----------------------------------------------------------------

int32_t Illustrator::documentCount() const {
  ai_int32 count = 0;
  const AIDocumentListSuite* list = suite(sAIDocumentList, kAIDocumentListSuite, kAIDocumentListSuiteVersion);
  raiseRefused(list ? list->Count(&count) : kSPSuiteNotFoundError);
  return count;
}

// The object lives while the host's current document stays the same; the
// first answer of another handle replaces it. A refusal is no answer: the
// object stays, and with it the artboard, view and layer it handed out.
Document* Illustrator::currentDocument() {
  AIErr refused = kNoErr;
  Document* document = currentDocument(&refused);
  raiseRefused(refused);
  return document;
}

Document* Illustrator::currentDocument(AIErr* result) {
  for (;;) {
    AIDocumentHandle current = nullptr;
    const AIDocumentSuite* documents = suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
    if (!keptAnswer(documents ? documents->GetDocument(&current) : kSPSuiteNotFoundError, result)) return nullptr;
    if (!document_) {
      if (!current) return nullptr;
      document_ = new Document(current);
      return document_;
    }
    if (document_->documentHandle() == current) return document_;
    delete document_;
    document_ = nullptr;
    if (!current) return nullptr;
  }
}

// --- UI scale and theme ---------------------------------------------------------

double Illustrator::uiScaleFactor() {
  if (scaleCached_) return scale_;
  AIReal scale = 1.0;
  const AIPreferenceSuite* preferences = suite(sAIPreference, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
  if (!preferences ||
      !neutralAnswer(preferences->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale),
                     NeutralPlace::kInterfaceScale) ||
      !(scale > 0))
    return 1.0;
  // What the windows can be drawn at: a scale past these would make their
  // sizes overflow or vanish.
  constexpr double kMinScale = 0.5;
  constexpr double kMaxScale = 8.0;
  scale_ = std::min(std::max(static_cast<double>(scale), kMinScale), kMaxScale);
  scaleCached_ = true;
  return scale_;
}

// Text and separator roles have fixed grays per theme; the other roles are
// the host's own colours.
Color Illustrator::uiThemeColor(int32_t kind, int32_t role) const {
  const bool dark = isDarkTheme();
  double gray = -1;
  switch (role) {
    case 20: gray = dark ? 0.835 : 0.0; break;
    case 30: gray = dark ? 0.443 : 0.584; break;
    case 80: gray = dark ? 0.1 : 0.388; break;
    case 90: gray = dark ? 0.25 : 0.886; break;
    default: break;
  }
  if (gray >= 0) return Color(gray, gray, gray, 1.0);

  ai_int32 hostColor = -1;
  switch (role) {
    case 10: hostColor = 0; break;
    case 70: hostColor = 2; break;
    case 40: hostColor = 3; break;
    case 60: hostColor = 4; break;
    default: break;
  }
  // The host's answer is not examined: a colour it does not give stays
  // opaque black.
  AIThemeColor record = {1.0, 0.0, 0.0, 0.0};
  if (const AIUIThemeSuite* theme = themeSuite())
    neutralAnswer(theme->GetUIThemeColor(kind == kPanelColors, hostColor, &record), NeutralPlace::kThemeColor);
  Color color(record.red, record.green, record.blue, record.alpha);
  if (!dark && role == 10) color.lighten(0.09);
  return color;
}

double Illustrator::uiBrightness() const {
  const Color color = uiThemeColor(kPanelColors, 10);
  return (color.g + color.r + color.b) / 3;
}

bool Illustrator::isDarkTheme() const {
  const AIUIThemeSuite* theme = themeSuite();
  return theme && theme->IsUIThemeDark();
}

// --- Folders ------------------------------------------------------------------

std::string Illustrator::folderPath(int32_t folderType) const {
  const AIFoldersSuite* folders = suite(sAIFolders, kAIFoldersSuite, kAIFoldersSuiteVersion);
  const AIFilePathSuite* paths = suite(sAIFilePath, kAIFilePathSuite, kAIFilePathSuiteVersion);
  if (!folders || !paths) return std::string();
  const ScopedFilePath folder(paths);
  const bool tools = folderType == kToolsFolder;
  if (!folder.get()) return std::string();
  // A folder the host does not have is "": any other refusal is raised.
  AIErr refused = kNoErr;
  keptAnswer(folders->FindFolder(tools ? kToolsParentFolder : folderType, false, folder.get()), &refused);
  if (refused == kAIFolderNotFoundErr) return std::string();
  raiseRefused(refused);
  ai::UnicodeString fullPath;
  raiseRefused(paths->GetFullPath(folder.get(), false, fullPath));
  const std::string text = fromUnicodeString(fullPath);
  if (text.empty()) return std::string();
  return tools ? text + "Tools\\" : text;
}

// --- Fonts --------------------------------------------------------------------

// A map is kept only from a whole answer: with any refusal of the list or
// of a name it stays empty, and each lookup asks the host.
void Illustrator::rebuildFontMap() {
  clearFontMap();
  AIErr refused = kNoErr;
  forEachHostFont(
      [this](HeldFont& font, const std::string& name) {
        if (fonts_.add(name, font.get())) font.release();  // the map's count now
        return true;
      },
      &refused);
  if (refused != kNoErr) clearFontMap();
}

void Illustrator::clearFontMap() {
  for (auto& entry : fonts_) {
    releaseFont(entry.second);
    entry.second = nullptr;
  }
  fonts_.clear();
}

// A font the walk passed over because the host refused its entry or its
// name might be the one wanted: the refusal is kept then, never "none".
Font* Illustrator::fontNamed(const std::string& name, AIErr* result) {
  const std::string wanted = utils::toLower(name);
  if (!fonts_.empty()) {
    Font* font = nullptr;
    return fonts_.get(wanted, font) ? retainFont(font) : nullptr;
  }
  Font* found = nullptr;
  AIErr refused = kNoErr;
  forEachHostFont(
      [&](HeldFont& font, const std::string& fontName) {
        if (fontName != wanted) return true;
        found = font.release();
        return false;
      },
      &refused);
  if (found) return found;
  keptAnswer(refused, result);
  return nullptr;
}

// --- Web addresses ----------------------------------------------------------------

bool Illustrator::openURL(const std::string& url) {
  if (!isURLSuiteUsable()) return false;
  // The host takes the address in the platform code page.
  const std::string text = toPlatformText(url);
  return sAIURL->OpenURL(text.c_str()) != 0;
}

bool isURLSuiteUsable() {
  const AIURLSuite* urls = suite(sAIURL, kAIURLSuite, kAIURLSuiteVersion);
  return urls && urls->IsURLSuiteUsable() != 0;
}

// --- Application contexts -----------------------------------------------------------

// A push the host refuses still takes its place on the stack, as a null
// context, so that the matching pop takes it off without ending the context
// of an outer push.
void Illustrator::pushAppContext() {
  // Its place is taken first: a context the host opened always has its
  // place, so that memory running out cannot leave it open.
  contexts_.push_back(nullptr);
  AIAppContextHandle context = nullptr;
  const AIContextSuite* contexts = suite(sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  const BasePlugin* plugin = BasePlugin::instance();
  // Refused, no context was opened: its place stays null, and the pop that
  // follows gives nothing back.
  AIErr refused = kNoErr;
  if (contexts) keptAnswer(contexts->PushAppContext(plugin ? plugin->pluginRef() : nullptr, &context), &refused);
  if (refused != kNoErr) context = nullptr;
  contexts_.back() = context;
}

void Illustrator::popAppContext() {
  if (contexts_.empty()) return;
  const AIAppContextHandle context = contexts_.back();
  contexts_.pop_back();
  if (!context) return;
  if (const AIContextSuite* contexts = suite(sAIContext, kAIContextSuite, kAIContextSuiteVersion))
    neutralAnswer(contexts->PopAppContext(context), NeutralPlace::kHostObjectGivenBack);
}

// --- Language and registered user -------------------------------------------------------

int32_t Illustrator::uiLanguage() const { return hostUILanguage(); }

std::string Illustrator::userName() const { return registeredText(&AIRuntimeSuite::GetUserName); }

std::string Illustrator::userOrganization() const { return registeredText(&AIRuntimeSuite::GetUserOrganization); }

}  // namespace aip
}  // namespace qdn
