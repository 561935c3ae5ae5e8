// A refusal caught is still a refusal. Every catch of the framework's and
// the product's code that can catch a host's refusal (a catch of ai::Error,
// of the text engine's ATE::Exception, of a name either goes by, of
// std::exception or of everything) says what it does with it, in a
// comment in its body: "Refusal: raised on", "told", "failure answer" (the
// call's own), "kept" (the refusal's code kept for the caller) or
// "neutral k<Place>" with a place of the one list of neutral places
// (qdnaipNeutralPlaces.h). The sources are read when the test runs, so a
// new catch without its way fails; and each way is borne out by the code
// around it: a catch that raises throws again (or keeps the exception to
// throw it later), one that tells reports, one that answers its failure
// returns (never true, which reads as success), one that keeps the refusal
// takes its code.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace qdnCaughtRefusalsTest {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with its comments and the contents of its string and character
// literals blanked (newlines kept), so that every position stays where it
// was. Raw string literals are blanked whole.
std::string codeOf(const std::string& text) {
  std::string code = text;
  const auto blank = [&](size_t from, size_t to) {
    for (size_t i = from; i < to && i < code.size(); ++i)
      if (code[i] != '\n') code[i] = ' ';
  };
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "//") == 0) {
      size_t end = text.find('\n', i);
      if (end == std::string::npos) end = text.size();
      blank(i, end);
      i = end;
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      end = end == std::string::npos ? text.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      const size_t open = text.find('(', i);
      const std::string delimiter = ")" + text.substr(i + 2, open - i - 2) + "\"";
      size_t end = text.find(delimiter, open);
      end = end == std::string::npos ? text.size() : end + delimiter.size();
      blank(i + 1, end);
      i = end;
    } else if (text[i] == '"' || (text[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])) &&
                                                       i + 1 < text.size() &&
                                                       std::isxdigit(static_cast<unsigned char>(text[i + 1]))))) {
      const char quote = text[i];
      size_t end = i + 1;
      while (end < text.size() && text[end] != quote && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
      blank(i + 1, end);
      i = end + 1;
    } else {
      ++i;
    }
  }
  return code;
}

// The position of the bracket that closes the one at `open`; npos for none.
size_t closing(const std::string& code, size_t open) {
  const char in = code[open];
  const char out = in == '(' ? ')' : '}';
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == in) ++depth;
    if (code[i] == out && --depth == 0) return i;
  }
  return std::string::npos;
}

size_t lineAt(const std::string& text, size_t position) {
  return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(position), '\n'));
}

// `lines` whole lines of the code before `position` (the try block's end).
std::string linesBefore(const std::string& code, size_t position, int lines) {
  size_t start = position;
  for (int n = 0; n <= lines && start > 0; ++n) {
    start = code.rfind('\n', start - 1);
    if (start == std::string::npos) {
      start = 0;
      break;
    }
  }
  return code.substr(start, position - start);
}

// `lines` whole lines of the code after `position`.
std::string linesAfter(const std::string& code, size_t position, int lines) {
  size_t end = position;
  for (int n = 0; n <= lines && end != std::string::npos; ++n) end = code.find('\n', end + 1);
  return code.substr(position, end == std::string::npos ? std::string::npos : end - position);
}

struct Scan {
  size_t catches = 0;  // that can catch a refusal
  std::vector<std::string> problems;
};

// The names the code gives a refusal's type (`using HostError = ai::Error;`,
// `typedef ATE::Exception TextError;`), added to `names`.
void refusalAliases(const std::string& code, std::set<std::string>& names) {
  static const std::regex kUsing(R"(\busing\s+(\w+)\s*=\s*[^;]*\b(ai::Error|ATE::Exception)\b[^;]*;)");
  static const std::regex kTypedef(R"(\btypedef\s+[^;]*\b(ai::Error|ATE::Exception)\b[^;]*?(\w+)\s*;)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), kUsing); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  for (auto it = std::sregex_iterator(code.begin(), code.end(), kTypedef); it != std::sregex_iterator(); ++it)
    names.insert((*it)[2]);
}

// Whether a catch of `type` can catch a refusal: of everything, of
// std::exception, of the host's error or the text engine's exception, or of
// a name the code gives either.
bool catchesARefusal(const std::string& type, const std::set<std::string>& aliases) {
  if (type == "..." || type.find("ai::Error") != std::string::npos || type.find("ATE::Exception") != std::string::npos ||
      type.find("std::exception") != std::string::npos)
    return true;
  static const std::regex kWord(R"(\w+)");
  for (auto it = std::sregex_iterator(type.begin(), type.end(), kWord); it != std::sregex_iterator(); ++it)
    if (aliases.count(it->str())) return true;
  return false;
}

// The catches of one source and what is wrong with their ways; `aliases`
// are the names the other sources give a refusal's type.
void scan(const std::string& name, const std::string& text, const std::set<std::string>& places, Scan& out,
          std::set<std::string> aliases = {}) {
  const std::string code = codeOf(text);
  refusalAliases(code, aliases);
  static const std::regex kCatch(R"(\bcatch\s*\()");
  static const std::regex kWay(R"(//\s*Refusal:\s*(raised on|told|failure answer|kept|neutral (k\w+))\b)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), kCatch); it != std::sregex_iterator(); ++it) {
    const size_t at = static_cast<size_t>(it->position());
    const size_t open = at + static_cast<size_t>(it->length()) - 1;
    const size_t close = closing(code, open);
    const std::string where = name + ":" + std::to_string(lineAt(text, at));
    if (close == std::string::npos) {
      out.problems.push_back(where + ": a catch whose type does not close");
      continue;
    }
    std::string type = code.substr(open + 1, close - open - 1);
    type.erase(0, type.find_first_not_of(" \t\n"));
    type.erase(type.find_last_not_of(" \t\n") + 1);
    if (!catchesARefusal(type, aliases)) continue;
    ++out.catches;
    const size_t bodyOpen = code.find('{', close);
    const size_t bodyClose = bodyOpen == std::string::npos ? std::string::npos : closing(code, bodyOpen);
    if (bodyClose == std::string::npos) {
      out.problems.push_back(where + ": a catch without its block");
      continue;
    }
    const std::string comments = text.substr(at, bodyClose - at);
    std::vector<std::smatch> found;
    for (auto way = std::sregex_iterator(comments.begin(), comments.end(), kWay); way != std::sregex_iterator(); ++way)
      found.push_back(*way);
    if (found.size() != 1) {
      out.problems.push_back(where + (found.empty() ? ": a catch of a refusal with no way written in it"
                                                    : ": a catch with more than one way"));
      continue;
    }
    const std::string way = found[0][1];
    const std::string body = code.substr(bodyOpen, bodyClose - bodyOpen + 1);
    const std::string after = linesAfter(code, bodyClose, 3);
    const auto has = [](const std::string& in, const char* word) { return in.find(word) != std::string::npos; };
    if (way == "raised on" && !has(body, "throw") && !has(body, "current_exception"))
      out.problems.push_back(where + ": raised on, but nothing is thrown again");
    if (way == "told" && !has(linesBefore(code, at, 8) + body + after, "report"))
      out.problems.push_back(where + ": told, but nothing reports it");
    static const std::regex kAnswer(R"(\breturn\b\s*([^;]*);)");
    std::smatch answered;
    const std::string answers = body + after;
    if (way == "failure answer" && !std::regex_search(answers, answered, kAnswer))
      out.problems.push_back(where + ": a failure answer, but nothing is answered");
    else if (way == "failure answer" && answered[1] == "true")
      out.problems.push_back(where + ": a failure answered as true, which reads as success");
    if (way == "kept" && !has(body, "keptAnswer(") && !has(body, ".code()"))
      out.problems.push_back(where + ": kept, but the refusal's code is not taken");
    if (found[0][2].matched && !places.count(found[0][2]))
      out.problems.push_back(where + ": " + std::string(found[0][2]) + " is no place of the list of neutral places");
  }
}

// The names of the neutral places, read from their list.
std::set<std::string> neutralPlaces() {
  const std::string text = codeOf(readFile(VORLANE_SOURCE_DIR "/core/document/qdnaipNeutralPlaces.h"));
  const size_t start = text.find("enum class NeutralPlace");
  std::set<std::string> places;
  if (start == std::string::npos) return places;
  const std::string list = text.substr(start, text.find('}', start) - start);
  static const std::regex kPlace(R"(\b(k\w+)\s*,)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), kPlace); it != std::sregex_iterator(); ++it)
    places.insert((*it)[1]);
  return places;
}

TEST(CaughtRefusals, EveryCatchOfARefusalSaysItsWayAndItsCodeBearsItOut) {
  const std::set<std::string> places = neutralPlaces();
  ASSERT_GT(places.size(), 5u) << "the list of neutral places was not read";
  std::vector<std::filesystem::path> sources;
  for (const char* folder : {"bridge", "core", "qdn_pui", "product"}) {
    const std::filesystem::path root = std::filesystem::path(VORLANE_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".mm"))
        sources.push_back(entry.path());
    }
  }
  // A name one source gives a refusal's type may be caught in another.
  std::set<std::string> aliases;
  for (const std::filesystem::path& source : sources) refusalAliases(codeOf(readFile(source.string())), aliases);
  Scan found;
  const size_t files = sources.size();
  for (const std::filesystem::path& source : sources)
    scan(std::filesystem::relative(source, VORLANE_SOURCE_DIR).string(), readFile(source.string()), places, found,
         aliases);
  ASSERT_GT(files, 100u) << "the sources were not read";
  EXPECT_GT(found.catches, 50u) << "the catches were not found";
  for (const std::string& problem : found.problems) ADD_FAILURE() << problem;
}

// The scan itself, over planted sources.
TEST(CaughtRefusals, TheScanFindsEachCatchAndChecksItsWay) {
  const std::set<std::string> places = {"kMenuAppearance"};
  struct Row {
    const char* what;
    const char* source;
    size_t catches;
    std::vector<std::string> problems;  // each the text after "planted:<line>: "
  };
  const Row rows[] = {
      {"a catch of everything raising on", "try { f(); } catch (...) {\n  // Refusal: raised on.\n  undo();\n  throw;\n}",
       1, {}},
      {"a catch without its way", "void g() {\n  try { f(); } catch (const ai::Error&) {\n    return;\n  }\n}", 1,
       {"2: a catch of a refusal with no way written in it"}},
      {"raised on without a throw", "try { f(); } catch (...) {  // Refusal: raised on.\n  undo();\n}", 1,
       {"1: raised on, but nothing is thrown again"}},
      {"a failure answer after the block", "try { f(); } catch (const std::exception&) {\n  // Refusal: failure answer.\n"
                                           "  ok = false;\n}\nreturn ok;",
       1, {}},
      {"told without a report", "try { f(); } catch (...) {\n  // Refusal: told.\n}", 1,
       {"1: told, but nothing reports it"}},
      {"kept", "try { f(); } catch (const ai::Error& e) {\n  // Refusal: kept.\n  keptAnswer(e.code(), &r);\n}", 1, {}},
      {"a listed and an unlisted place",
       "try { f(); } catch (...) {\n  // Refusal: neutral kMenuAppearance.\n}\n"
       "try { f(); } catch (...) {\n  // Refusal: neutral kNowhere.\n}",
       2, {"4: kNowhere is no place of the list of neutral places"}},
      {"catches that cannot catch a refusal, and catches in comments and texts",
       "try { f(); } catch (const std::bad_alloc&) {\n}\ntry { g(); } catch (CException* e) {\n}\n"
       "// } catch (...) {\nconst char* t = \"catch (...) {\";",
       0, {}},
      {"the text engine's exception, and the host's error by other names",
       "using HostError = ::ai::Error;\ntypedef ATE::Exception TextError;\n"
       "try { f(); } catch (const ATE::Exception&) {\n  return;\n}\n"
       "try { f(); } catch (const HostError& e) {\n  return;\n}\n"
       "try { f(); } catch (TextError&) {\n  // Refusal: failure answer.\n  return false;\n}",
       3, {"3: a catch of a refusal with no way written in it", "6: a catch of a refusal with no way written in it"}},
      {"a failure answered as true", "bool g() {\n  try { f(); } catch (...) {\n    // Refusal: failure answer.\n"
                                      "    return true;\n  }\n  return false;\n}",
       1, {"2: a failure answered as true, which reads as success"}},
      {"two ways in one catch", "try { f(); } catch (...) {\n  // Refusal: told.\n  // Refusal: raised on.\n  throw;\n}", 1,
       {"1: a catch with more than one way"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Scan found;
    scan("planted", row.source, places, found);
    EXPECT_EQ(found.catches, row.catches);
    std::vector<std::string> expected;
    for (const std::string& problem : row.problems) expected.push_back("planted:" + problem);
    EXPECT_EQ(found.problems, expected);
  }
}

}  // namespace qdnCaughtRefusalsTest
}  // namespace
