/*
 * Holds the state of the simulated application that plug-ins ask about, such as its version,
 * language, theme, preferences, fonts, plug-in locks and contexts. Setters fill it, and lookups
 * answer false or null for an entry that is absent. One instance serves the whole process; its
 * reset returns the state to fixed defaults and runs from the constructor and again from the
 * host's reset hook. Font, lock and context handles are addresses of records it owns, so a reset
 * ends them.
 */
#include "vhApplication.h"

#include <winauto.h>

#include <algorithm>
#include <cstdlib>

#include "vhHost.h"
#include "vhNotifiers.h"

namespace vhost {

namespace {

constexpr char kScalePreference[] = "UIPreferences/appScaleFactor";

AIThemeColor gray(double level) { return AIThemeColor{1.0, level, level, level}; }

// A whole number of at most nine decimal digits.
bool parseNumber(const std::string& text, int& value) {
  // Nine digits at most reach 999999999, which fits an int; longer text could overflow in atoi.
  if (text.empty() || text.size() > 9) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  value = std::atoi(text.c_str());
  return true;
}

}  // namespace

Application& Application::instance() {
  static Application* application = new Application;
  return *application;
}

Application::Application() {
  reset();
  Host& host = Host::instance();
  host.addResetHook([this] { reset(); });
  host.addUnloadHook([this] { pluginUnloaded(); });
}

// Ends the font keys, typefaces, locks and contexts given out before. The main window is left as
// it is.
void Application::reset() {
  setHostVersion(30, 0, 0);
  userName_ = "Host User";
  organization_ = "Host Organization";
  languageCodes_.clear();
  setUILanguage("en_US", 0);
  setDarkTheme(true);
  folders_.clear();
  preferences_.clear();
  // Has to follow the clearing of the preferences, where the scale is kept; it also puts the
  // Windows layer back to 1.0.
  setUIScale(1.0);
  textFonts_.clear();
  fonts_.clear();
  allFonts_.clear();
  typefaces_.clear();
  setFonts({"Sans", "Sans Bold", "Serif", "Tahoma", "Tahoma Bold", "Verdana", "Verdana Italic",
            "Verdana Bold Italic", "Quill Gothic", "QUILL GOTHIC"},
           0);
  urlUsable_ = urlOpens_ = true;
  urls_.clear();
  urlListener_ = nullptr;
  locks_.clear();
  contexts_.clear();
  pushed_ = 0;
  contextFaults_.clear();
}

// --- Version -------------------------------------------------------------------

void Application::setHostVersion(int major, int minor, int revision) {
  major_ = major;
  minor_ = minor;
  revision_ = revision;
}

bool Application::setHostVersion(const std::string& text) {
  int parts[3] = {0, 0, 0};
  size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!parseNumber(part, parts[k])) return false;
    if (dot == std::string::npos) {
      setHostVersion(parts[0], parts[1], parts[2]);
      return true;
    }
    start = dot + 1;
  }
  return false;  // a fourth part
}

std::string Application::versionText() const {
  return std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(revision_);
}

// --- UI language ---------------------------------------------------------------

void Application::setUILanguage(const std::string& localeText, int code) {
  locale_ = localeText;
  // Codes of languages set earlier stay known, so languageCode() can still find them.
  languageCodes_[localeText] = code;
}

bool Application::languageCode(const std::string& localeText, int& code) const {
  auto it = languageCodes_.find(localeText);
  if (it == languageCodes_.end()) return false;
  code = it->second;
  return true;
}

// --- UI theme and scale ----------------------------------------------------------

void Application::setDarkTheme(bool dark) {
  dark_ = dark;
  // Colours given through setThemeColor() are dropped here too, so they have to be set after the
  // theme is chosen.
  themeColors_.clear();
  const AIThemeColor accent{1.0, 0.08, 0.45, 0.9};
  // Each colour is stored twice, under panel true and false; only the background differs between
  // the two.
  for (bool panel : {true, false}) {
    themeColors_[{panel, kAIThemeBackgroundColor}] = dark ? gray(panel ? 0.196 : 0.224) : gray(panel ? 0.863 : 0.835);
    // Text reads light on the dark backgrounds and black on the light ones.
    themeColors_[{panel, kAIThemeTextColor}] = dark ? gray(0.835) : gray(0.0);
    themeColors_[{panel, 2}] = accent;
    themeColors_[{panel, 3}] = dark ? gray(0.325) : gray(0.69);
    themeColors_[{panel, 4}] = dark ? gray(0.149) : gray(0.98);
    // The text of disabled edit fields: dimmed, yet readable on their
    // darkened light-grey ground (about 0.53 in the dark theme, 0.83 in the
    // light one).
    themeColors_[{panel, kAIThemeDisabledEditTextColor}] = dark ? gray(0.2) : gray(0.4);
  }
}

int Application::changeTheme(bool dark) {
  if (dark == dark_) return 0;
  // The colours change before the notifier goes out, so that a listener reads the new ones.
  setDarkTheme(dark);
  return Notifiers::instance().notify(kAIUIBrightnessChangedNotifier);
}

void Application::setThemeColor(bool panel, int color, const AIThemeColor& value) {
  themeColors_[{panel, color}] = value;
}

bool Application::themeColor(bool panel, int color, AIThemeColor& value) const {
  auto it = themeColors_.find({panel, color});
  if (it == themeColors_.end()) return false;
  value = it->second;
  return true;
}

void Application::setUIScale(double scale) { setPreference("", kScalePreference, scale); }

bool Application::uiScale(double& scale) const { return preference("", kScalePreference, scale); }

// Leaves uiScale() answering false, while the Windows layer falls back to 1.0.
void Application::removeUIScale() { removePreference("", kScalePreference); }

// --- The main window -----------------------------------------------------------------

void registerHostWindowClass(const char16_t* name) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = reinterpret_cast<LPCWSTR>(name);
  RegisterClassExW(&windowClass);  // fails harmlessly once registered
}

HWND Application::mainWindow() {
  // A window destroyed meanwhile is replaced by a new one; otherwise the same handle is answered
  // again.
  if (mainWindow_ && IsWindow(mainWindow_)) return mainWindow_;
  static const char16_t kClass[] = u"VorlaneHostMainWindow";
  registerHostWindowClass(kClass);
  mainWindow_ = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(kClass), reinterpret_cast<LPCWSTR>(u"Vorlane Host"),
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr, nullptr, nullptr);
  return mainWindow_;
}

// --- Folders -----------------------------------------------------------------------

void Application::setFolder(int type, const std::string& path) { folders_[type] = path; }

void Application::removeFolder(int type) { folders_.erase(type); }

bool Application::folder(int type, std::string& path) const {
  auto it = folders_.find(type);
  if (it == folders_.end()) return false;
  path = it->second;
  return true;
}

// --- Preferences ---------------------------------------------------------------------

// The host's UI scale reaches the Windows layer too, whose controls draw
// their glyphs at it, as the host's windows are drawn.
void Application::setPreference(const std::string& prefix, const std::string& name, double value) {
  preferences_[{prefix, name}] = value;
  if (prefix.empty() && name == kScalePreference) winauto::setUIScale(value);
}

void Application::removePreference(const std::string& prefix, const std::string& name) {
  preferences_.erase({prefix, name});
  // With the preference gone, the Windows layer must not keep the old scale.
  if (prefix.empty() && name == kScalePreference) winauto::setUIScale(1.0);
}

bool Application::preference(const std::string& prefix, const std::string& name, double& value) const {
  auto it = preferences_.find({prefix, name});
  if (it == preferences_.end()) return false;
  value = it->second;
  return true;
}

// --- Fonts -----------------------------------------------------------------------------

AIFontKey Application::makeFont(const std::string& name) {
  // The key has a heap record of its own, so its address holds when the list grows. The font is
  // known to isFont() and textFont() but not to fontAt() or fontNamed(), which read the list that
  // setFonts() fills.
  allFonts_.push_back(std::make_unique<__AIFontKey>());
  AIFontKey font = allFonts_.back().get();
  font->name = name;
  auto textFont = std::make_unique<_t_AITextFontOpaque>();
  textFont->font = font;
  textFonts_[font] = std::move(textFont);
  return font;
}

namespace {

// Case counts: "BOLD" is not a style word and would stay in the family name.
bool isStyleWord(const std::string& word) {
  for (const char* style : {"Bold", "Italic", "Oblique", "Regular", "Light", "Medium", "Black"})
    if (word == style) return true;
  return false;
}

// Splits a font name into its family and its style words.
void splitFontName(const std::string& name, std::string& family, std::string& style) {
  std::vector<std::string> words;
  size_t start = 0;
  // Runs also when `start` equals the size, so an empty name still gives one word; after the last
  // word `start` is size + 1 and ends the loop.
  while (start <= name.size()) {
    const size_t end = std::min(name.find(' ', start), name.size());
    words.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  // Style words are taken from the end only, and the first word stays in the family whatever it
  // is. "Verdana Bold Italic" steps `first` from 3 to 1: family "Verdana", style "Bold Italic".
  // "Sans" has no style word and gets "Regular".
  size_t first = words.size();
  while (first > 1 && isStyleWord(words[first - 1])) --first;
  family.clear();
  style.clear();
  for (size_t i = 0; i < words.size(); ++i) {
    std::string& part = i < first ? family : style;
    part += (part.empty() ? "" : " ") + words[i];
  }
  if (style.empty()) style = "Regular";
}

}  // namespace

void Application::setFonts(const std::vector<std::string>& names, int defaultIndex) {
  // Only the list is emptied. Keys and typefaces of an earlier list stay owned, so handles a
  // plug-in still holds remain valid until reset().
  fonts_.clear();
  std::map<std::string, __AITypefaceKey*> families;
  for (const std::string& name : names) {
    AIFontKey font = makeFont(name);
    splitFontName(name, font->familyName, font->styleName);
    font->systemName = font->familyName;
    font->nativeName = name;
    // A reference to the map's slot, null for a family not yet seen in this call, so filling it
    // also files the new typeface.
    __AITypefaceKey*& typeface = families[font->familyName];
    if (!typeface) {
      typefaces_.push_back(std::make_unique<__AITypefaceKey>());
      typeface = typefaces_.back().get();
      typeface->name = font->familyName;
    }
    font->typeface = typeface;
    // Taken before the font is added, so it is the font's own index in the typeface: in the
    // default list 0 for "Verdana", 1 for "Verdana Italic", 2 for "Verdana Bold Italic".
    font->style = static_cast<int>(typeface->styles.size());
    typeface->styles.push_back(font);
    fonts_.push_back(font);
  }
  defaultFont_ = defaultIndex;
}

bool Application::isTypeface(AITypefaceKey typeface) const {
  for (const auto& t : typefaces_)
    if (t.get() == typeface) return true;
  return false;
}

AIFontKey Application::fontAt(int index) const {
  if (index < 0 || index >= fontCount()) return nullptr;
  return fonts_[static_cast<size_t>(index)];
}

// The match is exact, so "Quill Gothic" and "QUILL GOTHIC" are two fonts; the first of equal names
// wins.
AIFontKey Application::fontNamed(const std::string& name) const {
  for (AIFontKey font : fonts_)
    if (font->name == name) return font;
  return nullptr;
}

bool Application::isFont(AIFontKey font) const { return font && textFonts_.count(font) != 0; }

AITextFontRef Application::textFont(AIFontKey font) const {
  auto it = textFonts_.find(font);
  return it == textFonts_.end() ? nullptr : it->second.get();
}

AIFontKey Application::fontOfTextFont(AITextFontRef textFont) const {
  if (!textFont) return nullptr;
  for (const auto& [font, record] : textFonts_)
    if (record.get() == textFont) return font;
  return nullptr;
}

// --- Web addresses ---------------------------------------------------------------------

void Application::setURLOpening(bool usable, bool opens) {
  urlUsable_ = usable;
  urlOpens_ = opens;
}

bool Application::openURL(const std::string& url) {
  // Recorded before the test, so an address whose opening fails is listed too; the listener hears
  // only of those that open.
  urls_.push_back(url);
  if (!urlOpens_) return false;
  if (urlListener_) urlListener_(url);
  return true;
}

// --- Locks against unloading -----------------------------------------------------------

SPAccessRef Application::lockPlugin(SPPluginRef plugin) {
  // Each call makes a lock of its own, so a plug-in locked twice has to be unlocked twice.
  auto lock = std::make_unique<SPAccess>();
  lock->plugin = plugin;
  SPAccessRef access = lock.get();
  locks_[access] = std::move(lock);
  return access;
}

bool Application::unlockPlugin(SPAccessRef access) { return locks_.erase(access) != 0; }

// --- Application contexts ----------------------------------------------------------------

AIAppContextHandle Application::pushContext(SPPluginRef plugin) {
  auto context = std::make_unique<_t_AIAppContextOpaque>();
  context->plugin = plugin;
  // The count does not go down when a context ends, so serials are not reused until reset().
  context->serial = ++pushed_;
  contexts_.push_back(std::move(context));
  return contexts_.back().get();
}

// Contexts are expected to end newest first. With 1 and 2 open, ending 1 logs a fault that names
// both, still removes 1 and answers false.
bool Application::popContext(AIAppContextHandle context) {
  auto it = std::find_if(contexts_.begin(), contexts_.end(),
                         [context](const auto& open) { return open.get() == context; });
  if (it == contexts_.end()) {
    contextFaults_.push_back("ended a context that is not open");
    return false;
  }
  const bool mostRecent = it + 1 == contexts_.end();
  if (!mostRecent)
    contextFaults_.push_back("ended context " + std::to_string((*it)->serial) + " while context " +
                             std::to_string(contexts_.back()->serial) + " is open");
  contexts_.erase(it);
  return mostRecent;
}

void Application::pluginUnloaded() {
  // The unloaded plug-in's locks and contexts end with it; the count of
  // contexts and the faults stay for tests to read.
  locks_.clear();
  contexts_.clear();
}

}  // namespace vhost
