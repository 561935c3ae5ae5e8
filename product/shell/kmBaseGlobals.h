// The maker's product shell: its process-wide state, the check of the
// running host's version against the one the product was built for, and the
// shell's text helpers.
#pragma once

#include <list>
#include <string>

namespace km {

// The host major version the product was built for.
constexpr int kTargetHostVersion = 30;

// The maker's web site; every address of the shell is made from it.
extern const char* const kMakerWebSite;
// The maker's support page.
std::string supportPage();

// A copy of `text` with every occurrence of `find` (not empty) replaced by
// `replacement`, scanning from the start and going on after each inserted
// replacement, so a replacement that holds `find` is not replaced again. An
// empty `find` gives the text unchanged.
std::string replaceAll(const std::string& text, const std::string& find, const std::string& replacement);

// Whether the host quit: the framework's plug-in object is shut down (or
// there is none). The host may quit inside any window the product shows;
// what follows the showing then makes nothing and reaches nothing of the
// host's.
bool hostQuit();

// Asks the host to open the web address `url` in the default browser; true
// when it did. When it would not (its answer false), the user is told in an
// alert that holds the address, to be copied into a browser, and the answer
// is false: the caller keeps what it shows and leaves undone what the page
// opening would have stood for.
bool openInDefaultBrowser(const std::string& url);

}  // namespace km

class kmBaseGlobals {
 public:
  kmBaseGlobals() = default;
  kmBaseGlobals(const kmBaseGlobals&) = default;
  kmBaseGlobals& operator=(const kmBaseGlobals&) = default;
  virtual ~kmBaseGlobals() = default;

  // Checks the running host for the product `productName`: the product is
  // enabled unless the host runs another version than the target and its
  // preference "launchedThisVersion" (prefix "Km" + name + "-" + target) is
  // 2. On another version with no mark yet, the user is warned once and the
  // mark becomes 1.
  void init(const std::string& productName);

  // Whether the product runs in this host; false until init.
  bool enabled = false;
  // Messages held back until the shell shows them together (UTF-8).
  std::list<std::string> deferredAlerts;
  // Whether the held-back messages were shown.
  bool deferredAlertsShown = false;
};
