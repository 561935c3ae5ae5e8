/*
 * Turns the command line into an Options value and holds the help text that describes it.
 * parseOptions walks the arguments once, taking an option's value from the argument after it, and
 * stops at the first one it refuses, with the reason in the problem text. Numbers and the names of
 * functions to fail go through small parsers, which also ask the host and the Windows layer
 * whether such a function can be made to fail. Some values are stored as given, without a check of
 * their form.
 */
#include "vhOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "vhHost.h"
#include "winauto.h"

namespace vhost {

namespace {

// A number above 0 of decimal digits alone, within size_t; false leaves
// `number` 0.
bool positiveNumber(const std::string& text, size_t& number) {
  // Cleared first, so a refused text leaves 0, a value no accepted text can give.
  number = 0;
  // Testing for digits alone shuts out what strtoull would accept by itself: leading spaces, a
  // sign (it turns "-1" into a huge number) and trailing text.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtoull reports overflow through errno but does not clear it on success, so an ERANGE left by
  // an earlier call would refuse a good number.
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  // The comparison with size_t's maximum matters where size_t is narrower than unsigned long long;
  // there the cast below would cut the value short.
  if (errno == ERANGE || value == 0 || value > std::numeric_limits<size_t>::max()) return false;
  number = static_cast<size_t>(value);
  return true;
}

}  // namespace

// The text is written by hand and not derived from parseOptions, so a new option or a changed
// limit must be entered in both. The range 0.5 to 4 of --ui-scale, for example, stands here, in
// its check and in its error message.
std::string usage() {
  return "usage: vorlane-host [OPTIONS] DOCUMENT.json...\n"
         "  each DOCUMENT.json a regular file of at most 256 MiB in the host's document format\n"
         "  --plugin PATH       the plug-in library (default: the one built beside the command)\n"
         "  --appdata DIR       the user's local application-data folder, a path of at most 213\n"
         "                      characters (default: a new temporary folder, removed at exit)\n"
         "  --menu [GROUP>]TEXT after opening the documents, choose the menu item with this text in\n"
         "                      the host menu group of that name (e.g. \"Object Utilities>Vorlane...\")\n"
         "                      or in the submenu of the one item showing GROUP as its text\n"
         "                      (e.g. \"Kelmore Plugins>Vorlane...\"); a bare TEXT must name exactly one\n"
         "                      item of the host's menus; repeatable, run in order\n"
         "  --press TEXT        end every modal dialog that no --press TITLE> ends with the button\n"
         "                      showing this text (default: Enter, the dialog's default button;\n"
         "                      then Escape)\n"
         "  --click [TITLE>]LABEL      in the window titled TITLE (any window of the plug-in when\n"
         "                      left out) click the control showing LABEL; \"#N\" is its Nth\n"
         "                      control: line\n"
         "  --alt-click [TITLE>]LABEL  the same with Alt held\n"
         "  --type [TITLE>]LABEL=TEXT  select all of the field named LABEL (by the text on its left,\n"
         "                      else above it), type TEXT key by key (\"\" presses Delete)\n"
         "  --press TITLE>TEXT  end that window's showing with this button, or Enter or Escape;\n"
         "                      TITLE is split off at the first \">\" with text on both sides. A\n"
         "                      showing takes its window's actions in order up to its next\n"
         "                      --press TITLE>; a floating dialog or panel stays open\n"
         "  --internet-host NAME[:PORT]=ADDRESS[:PORT]  connections for NAME go to ADDRESS\n"
         "                      (loopback only)\n"
         "  --ca-file FILE      HTTPS trusts the certificate authorities in this PEM file (a\n"
         "                      regular file of at most 1 MiB)\n"
         "  --today YYYY-MM-DD  the date at start (noon UTC)\n"
         "  --dump              at the end, print every art object with its state, what each text\n"
         "                      frame shows of its story, then the art's geometry and looks, the\n"
         "                      layers, artboards, views and dictionaries\n"
         "  --screenshots DIR   save each window the plug-in shows as a PNG\n"
         "  --host-version V    the host version to report, e.g. 25.1 (default: the one the plug-in\n"
         "                      was built for)\n"
         "  --theme dark|light  the host's user-interface theme (default: dark)\n"
         "  --ui-scale N        the host's UI scale for this run, 0.5 to 4 (e.g. 2; default: the\n"
         "                      one the host keeps, else 1)\n"
         "  --largest-allocation N  from the plug-in's start-up to its unloading, every allocation\n"
         "                      through operator new or new[] (any form, the aligned ones too; not\n"
         "                      malloc, nor the memory the Windows layer maps for VirtualAlloc) of\n"
         "                      more than N bytes (N > 0) fails as when memory runs out\n"
         "  --fail-allocation [post-start-up:]K  the Kth such allocation (K > 0) made while the\n"
         "                      plug-in's code runs (a message of the host, a window or timer\n"
         "                      procedure of its own, a web view's handler it gave), counted\n"
         "                      from its start-up (or from its post-start-up), fails as when\n"
         "                      memory runs out\n"
         "  --fail-call SUITE/VERSION/FUNCTION  every call of the host suite's function (numbered\n"
         "                      from 0 in the suite's table, e.g. \"AI Context Suite/10/0\") answers\n"
         "                      the error 'FAIL' while the plug-in is loaded (a function that\n"
         "                      answers a value or nothing, not an error, cannot be refused); repeatable\n"
         "  --fail-first-call SUITE/VERSION/FUNCTION  the same for its first call only\n"
         "  --fail-nth-call SUITE/VERSION/FUNCTION/N  the same for its Nth call only (N > 0)\n"
         "  --fail-calls-from K  from the plug-in's Kth call of a host suite function on (K > 0,\n"
         "                      counted from its start-up), every call that answers an error\n"
         "                      answers 'FAIL', as a host that has gone bad answers, but the giving\n"
         "                      back of a suite, of its lock or of a text-engine object\n"
         "  --calls             at the end, print each host suite function the plug-in called and\n"
         "                      how often (\"call: SUITE/VERSION/FUNCTION N\", in the order of their\n"
         "                      first calls), followed by \" (answers no error)\" for one that cannot be\n"
         "                      refused\n"
         "  --fail-windows-call FUNCTION[/N][=ERROR]  every call the plug-in makes of the Windows\n"
         "                      function (e.g. CreateFileW, or CWnd::CreateEx), or its Nth call only\n"
         "                      (N > 0), fails as Windows fails it, with the error code it sets then\n"
         "                      (or the code ERROR: 5 for access denied, say), while the plug-in is\n"
         "                      loaded; repeatable\n"
         "  --fail-first-windows-call FUNCTION[=ERROR]  the same for its first call only\n"
         "  --windows-calls     at the end, print each Windows function the plug-in called, in the\n"
         "                      order of their first calls: \"windows-call: FUNCTION\" for one that can be\n"
         "                      made to fail, \"windows-call: FUNCTION (cannot fail)\" for the others\n"
         "  --help              print this text\n";
}

namespace {

// SUITE/VERSION/FUNCTION: the suite's name may hold "/" itself.
bool parseSuiteFunction(const std::string& option, const std::string& value, Options::FailedCall& call,
                        std::string& problem) {
  // Split from the right, because the last two parts are numbers and the suite's name may contain
  // slashes: "A/B Suite/2/5" gives the suite "A/B Suite", version 2 and function 5.
  const size_t second = value.rfind('/');
  // A slash at position 0 has nothing before it to search. Without that test second - 1 would wrap
  // round to npos and rfind would search the whole text again.
  const size_t first = second == std::string::npos || second == 0 ? std::string::npos : value.rfind('/', second - 1);
  auto number = [](const std::string& text, int& into) {
    // Nine digits are at most 999999999, which fits a 32-bit int, so atoi cannot overflow.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    into = std::atoi(text.c_str());
    return true;
  };
  // The version may already be written to the call when the function number is refused, so the
  // call means nothing after false. A first slash at 0 would leave the suite's name empty and is
  // refused as well.
  if (first == std::string::npos || first == 0 || !number(value.substr(first + 1, second - first - 1), call.version) ||
      !number(value.substr(second + 1), call.function)) {
    problem = option + ": expected SUITE/VERSION/FUNCTION: " + value;
    return false;
  }
  call.suite = value.substr(0, first);
  return true;
}

// FUNCTION or FUNCTION/N, either followed by =ERROR: a Windows function
// that can be made to fail, the number of its call that fails (0: every
// call) and the error code it gives then (0: Windows' most usual).
bool parseWindowsFunction(const std::string& option, const std::string& value, Options::RefusedWindowsCall& call,
                          std::string& problem) {
  // The error code is cut off first, then the call number, since the code comes last:
  // "CreateFileW/3=5" gives function CreateFileW, nth 3 and error 5.
  const size_t equals = value.rfind('=');
  // Without an equals sign the position is npos, and substr then takes the whole text; the split
  // at the slash below relies on the same.
  const std::string refused = value.substr(0, equals);
  call.error = 0;
  if (equals != std::string::npos) {
    size_t error = 0;
    // An explicit "=0" is refused, because 0 in the call already stands for no code given. An
    // empty code, as in "CreateFileW=", fails in positiveNumber too.
    if (!positiveNumber(value.substr(equals + 1), error) || error > 0xFFFF) {
      problem = option + ": expected an error code from 1 to 65535 after =: " + value;
      return false;
    }
    call.error = error;
  }
  const size_t slash = refused.rfind('/');
  call.function = refused.substr(0, slash);
  call.nth = 0;
  if (slash != std::string::npos) {
    const std::string number = refused.substr(slash + 1);
    size_t nth = 0;
    // The upper bound keeps the number within a 32-bit int for the cast below. "/0" is refused
    // because nth 0 means every call.
    if (!positiveNumber(number, nth) || nth > 1000000000) {
      problem = option + ": expected FUNCTION or FUNCTION/N, N a number above 0: " + value;
      return false;
    }
    call.nth = static_cast<int>(nth);
  }
  const std::vector<std::string> known = winauto::refusableFunctions();
  // The name must match an entry exactly, in upper and lower case too. It is checked last, so a
  // malformed number is reported before an unknown name.
  if (std::find(known.begin(), known.end(), call.function) == known.end()) {
    problem = option + ": no Windows function that can be made to fail: " + call.function;
    return false;
  }
  return true;
}

}  // namespace

// On false the options may be partly filled, as values are stored while the arguments are read,
// and should not be used. Given twice, a single-valued option keeps its last value, while menus,
// window actions, internet hosts, refused calls and documents add up in the order given.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& problem) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one that starts with "-", and moves i
    // past it so that the loop does not read it as an option. The reference a was bound before i
    // moves and still names the option in messages.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        problem = "option " + a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a wrong option later on the line is still reported as a
      // problem.
      options.help = true;
    } else if (a == "--plugin") {
      if (!value(options.plugin)) return false;
    } else if (a == "--appdata") {
      if (!value(options.appdata)) return false;
    } else if (a == "--menu") {
      std::string menu;
      if (!value(menu)) return false;
      options.menus.push_back(menu);
    } else if (a == "--press" || a == "--click" || a == "--alt-click" || a == "--type") {
      std::string text;
      if (!value(text)) return false;
      WindowAction action;
      std::string bare;
      // Refused before either form of --press is tried; an empty text would otherwise reach
      // options.press and look like no button named.
      if (a == "--press" && text.empty()) {
        problem = "--press needs a button's text";
        return false;
      }
      // --press has two forms. The titled one is tried first, with its error text thrown away in
      // bare, since a refusal is no mistake here: it means that the whole text names the button
      // for dialogs without a --press of their own.
      if (a == "--press" && !parseWindowAction(a, text, action, bare)) {
        options.press = text;
      } else {
        if (!parseWindowAction(a, text, action, problem)) return false;
        options.actions.push_back(action);
      }
    } else if (a == "--internet-host") {
      std::string host;
      if (!value(host)) return false;
      // Stored as typed. The form NAME=ADDRESS is not looked at here, and neither are the values
      // of --ca-file and --today below, so parsing can succeed with a value that is refused when
      // it is applied.
      options.internetHosts.push_back(host);
    } else if (a == "--ca-file") {
      if (!value(options.caFile)) return false;
    } else if (a == "--today") {
      if (!value(options.today)) return false;
    } else if (a == "--dump") {
      options.dump = true;
    } else if (a == "--screenshots") {
      if (!value(options.screenshots)) return false;
    } else if (a == "--host-version") {
      if (!value(options.hostVersion)) return false;
      // Emptiness is the one thing checked here; any other text is kept as the version without a
      // look at its form.
      if (options.hostVersion.empty()) {
        problem = "bad host version \"\" (expected e.g. 25.1)";
        return false;
      }
    } else if (a == "--theme") {
      if (!value(options.theme)) return false;
      if (options.theme != "dark" && options.theme != "light") {
        problem = "--theme: expected dark or light: " + options.theme;
        return false;
      }
    } else if (a == "--ui-scale") {
      std::string scale;
      if (!value(scale)) return false;
      char* end = nullptr;
      options.uiScale = std::strtod(scale.c_str(), &end);
      // The end pointer catches trailing text, as in "2x". The range is written as a negated
      // "inside" test so that "nan", which strtod accepts, is refused: it fails both comparisons,
      // and a test for "below or above" would let it through.
      if (scale.empty() || *end != '\0' || !(options.uiScale >= 0.5 && options.uiScale <= 4)) {
        problem = "--ui-scale: expected a scale from 0.5 to 4: " + scale;
        return false;
      }
    } else if (a == "--largest-allocation") {
      std::string bytes;
      if (!value(bytes)) return false;
      if (!positiveNumber(bytes, options.largestAllocation)) {
        problem = "--largest-allocation: expected a number of bytes above 0: " + bytes;
        return false;
      }
    } else if (a == "--fail-allocation") {
      std::string point;
      if (!value(point)) return false;
      const std::string phase = "post-start-up:";
      // rfind with position 0 can match at the very start alone, which makes it a test for the
      // prefix. "post-start-up:3" sets the flag and leaves "3" to be parsed; a plain "3" clears
      // the flag, so a repeated option does not keep the phase of the one before it.
      options.failFromPostStartup = point.rfind(phase, 0) == 0;
      const std::string number = options.failFromPostStartup ? point.substr(phase.size()) : point;
      if (!positiveNumber(number, options.failAllocation)) {
        problem = "--fail-allocation: expected [post-start-up:]K, K a number above 0: " + point;
        return false;
      }
    } else if (a == "--fail-calls-from") {
      std::string point;
      if (!value(point)) return false;
      if (!positiveNumber(point, options.failCallsFrom)) {
        problem = "--fail-calls-from: expected K, a number above 0: " + point;
        return false;
      }
    } else if (a == "--fail-call" || a == "--fail-first-call" || a == "--fail-nth-call") {
      std::string text;
      if (!value(text)) return false;
      Options::FailedCall call;
      // In a call, nth 0 fails every call and 1 the first; --fail-nth-call puts its own number in
      // below.
      call.nth = a == "--fail-first-call" ? 1 : 0;
      std::string function = text;
      if (a == "--fail-nth-call") {
        // The call number is taken off before the rest is parsed: "AI Context Suite/10/0/2"
        // becomes nth 2 and "AI Context Suite/10/0". If N is left out, the function number is
        // taken for it, and the remaining "AI Context Suite/10" has one slash too few and is
        // refused by parseSuiteFunction.
        const size_t slash = text.rfind('/');
        size_t nth = 0;
        if (slash == std::string::npos || !positiveNumber(text.substr(slash + 1), nth) || nth > 1000000000) {
          problem = a + ": expected SUITE/VERSION/FUNCTION/N, N a number above 0: " + text;
          return false;
        }
        call.nth = static_cast<int>(nth);
        function = text.substr(0, slash);
      }
      if (!parseSuiteFunction(a, function, call, problem)) return false;
      // Asked while parsing, so that a mistyped suite, version or function stops the run with a
      // message instead of naming a call that never comes.
      if (!Host::answersAnError(call.suite, call.version, call.function)) {
        problem = a + ": no host suite function that answers an error: " + function;
        return false;
      }
      options.failedCalls.push_back(call);
    } else if (a == "--fail-windows-call" || a == "--fail-first-windows-call") {
      std::string text;
      if (!value(text)) return false;
      Options::RefusedWindowsCall call;
      if (!parseWindowsFunction(a, text, call, problem)) return false;
      if (a == "--fail-first-windows-call") {
        // parseWindowsFunction accepts "/N" for both options, so the one that means the first call
        // must refuse it here, even "/1". An error code after "=" is still allowed.
        if (call.nth != 0) {
          problem = a + ": expected FUNCTION: " + text;
          return false;
        }
        call.nth = 1;
      }
      options.refusedWindowsCalls.push_back(call);
    } else if (a == "--calls") {
      options.calls = true;
    } else if (a == "--windows-calls") {
      options.windowsCalls = true;
    } else if (a.size() > 1 && a[0] == '-') {
      problem = "unknown option " + a;
      return false;
    } else {
      options.documents.push_back(a);
    }
  }
  // Checked after the loop, because documents and options may come in any order. --help needs no
  // document.
  if (!options.help && options.documents.empty()) {
    problem = "no document given (see --help)";
    return false;
  }
  return true;
}

}  // namespace vhost
