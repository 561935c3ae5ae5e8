// The simulated host application: its settings (version, registered user, UI
// language, theme, scale, folders, preferences, fonts, web addresses) and the
// state its suites keep for the plug-in (locks against unloading, application
// contexts, opened addresses). Tests and vorlane-host change the settings;
// Host::reset() brings back the defaults.
#pragma once

#include <AIContext.h>
#include <windows.h>
#include <AIFont.h>
#include <AIUserInterfaceTheme.h>
#include <SPAccess.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct __AITypefaceKey;

// The host's record of a font. setFonts fills the names from `name`: the
// words Bold, Italic, Oblique, Regular, Light, Medium and Black at its end
// are the style, the words before them the family (the whole name when it
// has no other words); tests change the fields as they need.
struct __AIFontKey {
  std::string name;  // UTF-8
  AIFontInfo info{};
  __AITypefaceKey* typeface = nullptr;
  int style = 0;               // index among the typeface's styles
  std::string familyName;      // UTF-8
  std::string styleName;       // UTF-8; "Regular" when the name has none
  std::string systemName;      // the platform's face name (the family)
  std::string nativeName;      // bytes in the font's script (the name)
  int substitute = 0;
};

// The host's record of a typeface: its fonts in style order.
struct __AITypefaceKey {
  std::string name;  // UTF-8
  std::vector<AIFontKey> styles;
};

// The text engine's record of a host font: one per font.
struct _t_AITextFontOpaque {
  AIFontKey font = nullptr;
};

// One lock of a plug-in against unloading.
struct SPAccess {
  SPPluginRef plugin = nullptr;
};

// One open application context.
struct _t_AIAppContextOpaque {
  SPPluginRef plugin = nullptr;
  int serial = 0;  // 1 for the first context pushed since the last reset
};

namespace vhost {

// Registers a window class of the host's (plain DefWindowProcW windows);
// registering it again does nothing.
void registerHostWindowClass(const char16_t* name);

class Application {
 public:
  static Application& instance();

  // --- Version -------------------------------------------------------------
  // The default is 30.0.0.
  void setHostVersion(int major, int minor, int revision = 0);
  // "MAJOR", "MAJOR.MINOR" or "MAJOR.MINOR.REVISION" in decimal digits; false
  // (nothing changed) for any other text.
  bool setHostVersion(const std::string& text);
  int majorVersion() const { return major_; }
  int minorVersion() const { return minor_; }
  int revision() const { return revision_; }
  // "MAJOR.MINOR.REVISION".
  std::string versionText() const;

  // --- Registered user -----------------------------------------------------
  void setUserName(const std::string& name) { userName_ = name; }
  void setUserOrganization(const std::string& organization) { organization_ = organization; }
  const std::string& userName() const { return userName_; }
  const std::string& userOrganization() const { return organization_; }

  // --- UI language -----------------------------------------------------------
  // Makes `localeText` (e.g. "ja_JP") the language of the user interface and
  // `code` its host language code. The default is "en_US", code 0.
  void setUILanguage(const std::string& localeText, int code);
  const std::string& uiLocaleText() const { return locale_; }
  // The host language code of a locale text that the host knows (every text
  // set by setUILanguage since the last reset); false for any other.
  bool languageCode(const std::string& localeText, int& code) const;

  // --- UI theme and scale ------------------------------------------------------
  // Dark (the default) or light, with that theme's standard colours.
  void setDarkTheme(bool dark);
  // The user switches the host to the dark or light theme: the theme is set
  // and, when it changed, every "AI UI Brightness Changed Notifier" hears of
  // it. The number of notifications sent.
  int changeTheme(bool dark);
  bool darkTheme() const { return dark_; }
  // Replaces colour `color` of panels or dialogs; `themeColor` is false for
  // a colour the theme does not define.
  void setThemeColor(bool panel, int color, const AIThemeColor& value);
  bool themeColor(bool panel, int color, AIThemeColor& value) const;
  // The UI scale factor, kept as the host's real preference
  // "UIPreferences/appScaleFactor" (no prefix); 1.0 by default.
  void setUIScale(double scale);
  // The UI scale factor kept; false when none is.
  bool uiScale(double& scale) const;
  void removeUIScale();

  // --- Folders -------------------------------------------------------------------
  // The full path of a host folder type; none is set by default.
  void setFolder(int type, const std::string& path);
  void removeFolder(int type);
  bool folder(int type, std::string& path) const;

  // --- Preferences ---------------------------------------------------------------
  // Values by (prefix, name); a null and an empty prefix are the same. The
  // host keeps every value as a number and answers it in the kind asked for.
  void setPreference(const std::string& prefix, const std::string& name, double value);
  void removePreference(const std::string& prefix, const std::string& name);
  bool preference(const std::string& prefix, const std::string& name, double& value) const;
  // Every value, by (prefix, name).
  const std::map<std::pair<std::string, std::string>, double>& preferences() const { return preferences_; }

  // --- Fonts -----------------------------------------------------------------------
  // The font list, in index order, and the default font's index in it. The
  // default list holds "Sans" (the default font), "Sans Bold", "Serif",
  // "Tahoma", "Tahoma Bold", "Verdana", "Verdana Italic",
  // "Verdana Bold Italic", "Quill Gothic" and "QUILL GOTHIC" (two names that
  // differ only in case).
  void setFonts(const std::vector<std::string>& names, int defaultIndex);
  int fontCount() const { return static_cast<int>(fonts_.size()); }
  // Null for an index outside the list.
  AIFontKey fontAt(int index) const;
  AIFontKey defaultFont() const { return fontAt(defaultFont_); }
  // The first font of the list with exactly that name, or null.
  AIFontKey fontNamed(const std::string& name) const;
  // Whether the host ever made this font (fonts stay valid when the list
  // changes, as the plug-in may still hold them).
  bool isFont(AIFontKey font) const;
  AITextFontRef textFont(AIFontKey font) const;
  // Null for a reference the host did not make.
  AIFontKey fontOfTextFont(AITextFontRef textFont) const;
  // Whether the host ever made this typeface.
  bool isTypeface(AITypefaceKey typeface) const;

  // --- Web addresses ------------------------------------------------------------------
  // Whether the host can open addresses (`usable`) and whether opening one
  // succeeds (`opens`); both true by default. Addresses are recorded, never
  // opened.
  void setURLOpening(bool usable, bool opens);
  bool urlUsable() const { return urlUsable_; }
  // Records the address and answers whether it opened.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return urls_; }
  // Called with every address opened (vorlane-host prints it).
  void setURLListener(std::function<void(const std::string&)> listener) { urlListener_ = std::move(listener); }

  // --- Locks against unloading ("SP Access Suite") ------------------------------------
  SPAccessRef lockPlugin(SPPluginRef plugin);
  // False for a reference the host did not hand out or took back already.
  bool unlockPlugin(SPAccessRef access);
  // Locks not given back.
  int pluginLocks() const { return static_cast<int>(locks_.size()); }

  // --- Application contexts ("AI Context Suite") --------------------------------------
  // The host's main window, a visible top-level window made on first use on
  // the calling (user-interface) thread; it lives as long as the process.
  HWND mainWindow();
  AIAppContextHandle pushContext(SPPluginRef plugin);
  // Ends `context`. Contexts must end in the reverse order of their start: a
  // context that is open but not the most recent one is ended all the same and
  // recorded as a pairing fault, as is a handle that is not open; both answer
  // false.
  bool popContext(AIAppContextHandle context);
  int openContexts() const { return static_cast<int>(contexts_.size()); }
  int contextsPushed() const { return pushed_; }
  // One line per pairing fault, in order.
  const std::vector<std::string>& contextFaults() const { return contextFaults_; }

  // Back to the defaults (Host::reset).
  void reset();

 private:
  Application();
  AIFontKey makeFont(const std::string& name);
  // Drops the locks and contexts of the plug-in being unloaded.
  void pluginUnloaded();

  int major_ = 0, minor_ = 0, revision_ = 0;
  std::string userName_, organization_;
  std::string locale_;
  std::map<std::string, int> languageCodes_;
  bool dark_ = true;
  std::map<std::pair<bool, int>, AIThemeColor> themeColors_;
  std::map<int, std::string> folders_;
  std::map<std::pair<std::string, std::string>, double> preferences_;
  std::vector<std::unique_ptr<__AIFontKey>> allFonts_;
  std::map<AIFontKey, std::unique_ptr<_t_AITextFontOpaque>> textFonts_;
  std::vector<AIFontKey> fonts_;
  std::vector<std::unique_ptr<__AITypefaceKey>> typefaces_;
  int defaultFont_ = 0;
  bool urlUsable_ = true, urlOpens_ = true;
  std::vector<std::string> urls_;
  std::function<void(const std::string&)> urlListener_;
  std::map<SPAccessRef, std::unique_ptr<SPAccess>> locks_;
  std::vector<std::unique_ptr<_t_AIAppContextOpaque>> contexts_;
  int pushed_ = 0;
  std::vector<std::string> contextFaults_;
  HWND mainWindow_ = nullptr;
};

}  // namespace vhost
