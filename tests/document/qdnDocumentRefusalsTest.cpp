// The document model never acts on a host answer the host refused: an
// operation that reads the host and then writes, places, transforms,
// disposes or answers geometry on what it read, with one of its host calls
// refused, raises the refusal, or answers its own failure with the document
// as it was, or answers and does exactly what it does when the host
// answers; never a neutral answer (none, 0, false, black, the scale 1.0)
// taken for the host's.
//
// The table takes a road for every public call of the document model, the
// art handle, the artboard and layer handles, the paints (art styles,
// gradients, patterns and symbols, art colours), the text engine (with its
// feature sets and tab stops), fonts, views, hit results, identifiers and
// stored values, and of the preferences that keep host values (art colours,
// styles, fonts), read from their headers when the test runs: a public call
// with neither a road nor a reason written beside it in the list of excused
// calls fails.

#include <AIArt.h>
#include <AIColorConversion.h>
#include <AIDictionary.h>
#include <AIDocument.h>
#include <AIEntry.h>
#include <AILayer.h>
#include <AIPath.h>
#include <AIRealBezier.h>
#include <AIUnicodeString.h>
#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <IText.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtColor.h"
#include "qdnaipArtStyle.h"
#include "qdnaipArtboard.h"
#include "qdnaipBezier.h"
#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipGradient.h"
#include "qdnaipHitData.h"
#include "qdnaipIllustrator.h"
#include "qdnaipIllustratorContainers.h"
#include "qdnaipPattern.h"
#include "qdnaipFont.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextTabStop.h"
#include "qdnaipTextStyles.h"
#include "qdncoreAngle.h"
#include "qdncoreArt.h"
#include "qdncoreArrayPref.h"
#include "qdncoreArtColor.h"
#include "qdncoreArtStyle.h"
#include "qdncoreArtboard.h"
#include "qdncoreBezier.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreGradient.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreDocumentView.h"
#include "qdncoreFont.h"
#include "qdncoreFontPref.h"
#include "qdncoreHostValuePrefs.h"
#include "qdncoreHitData.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "qdncorePattern.h"
#include "qdncoreStylePrefs.h"
#include "qdncoreTextArt.h"
#include "qdncoreTextCharFeatures.h"
#include "qdncoreTextInspectors.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextParaFeatures.h"
#include "qdncoreTextRange.h"
#include "qdncoreTextRangeSet.h"
#include "qdncoreTextStory.h"
#include "qdncoreTextStyles.h"
#include "qdncoreTextTabStop.h"
#include "qdncoreTextWord.h"
#include "qdncoreTransformMatrix.h"
#include "qdncoreTypeface.h"
#include "qdncoreUID.h"
#include "qdncoreWrap.h"
#include "vhApplication.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhPaint.h"
#include "vhReport.h"

namespace {
namespace qdnDocumentRefusalsTest {

using qdn::aip::ArtboardPoint;

// The host double answers this code wherever a test tells it to refuse. The sweep compares the
// code of a raised error with it, so an error raised for some other reason, with some other code,
// fails the row instead of passing as the refusal.
constexpr SPErr kRefused = SPFourCC("FAIL");

// Two layers: "Top" holds a group G of three paths (A, B, C, each 10 x 10,
// the group's outlines 120 long in all), a closed unfilled ring R (an open
// centre), a filled box F and a locked path K; "Bottom" a path D with a
// dictionary. Scale 10 in kScaled.
const char* const kDocument = R"({"name": "Refusals", "layers": [
  {"name": "Top", "art": [
    {"type": "group", "name": "G", "art": [
      {"type": "path", "name": "A", "closed": true, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]]},
      {"type": "path", "name": "B", "closed": true, "segments": [[20, 0], [30, 0], [30, 10], [20, 10]]},
      {"type": "path", "name": "C", "closed": true, "segments": [[40, 0], [50, 0], [50, 10], [40, 10]]}]},
    {"type": "path", "name": "R", "closed": true, "fill": "none",
     "segments": [[100, 100], [200, 100], [200, 200], [100, 200]]},
    {"type": "path", "name": "F", "closed": true, "fill": {"gray": 0.5},
     "segments": [[300, 100], [400, 100], [400, 200], [300, 200]]},
    {"type": "path", "name": "K", "locked": true, "hidden": true, "bounds": [900, 900, 10, 10]}]},
  {"name": "Bottom", "art": [{"type": "path", "name": "D", "bounds": [0, 300, 10, 10],
    "dictionary": {"count": 7, "a": "one", "b": 2.5, "list": [4, 5]}}]}],
  "gradients": [{"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                                           {"position": 100, "color": {"gray": 1}}]}]})";

// Scale 10: "Box" lies on host {0, 20, 30, 0}; "Far" on another artboard.
const char* const kScaled = R"({"name": "Scaled", "scale": 10,
  "artboards": [{"name": "One", "bounds": [0, -200, 300, 200]}, {"name": "Two", "bounds": [1000, 0, 100, 100]}],
  "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Box", "bounds": [0, -20, 30, 20]},
    {"type": "path", "name": "Far", "bounds": [100, 0, 10, 10]}]}]})";

// --- The public calls ------------------------------------------------------------------------

// The public member functions ("Class::name"; a nested class as
// "Outer::Inner::name") that one header declares. Comments and preprocessor
// lines are dropped; a class's members are public after "public:" (a
// struct's from its start) and after a text handle's common operations,
// whose macro opens a public section. Constructors, destructors, operators
// and names that begin with "__" (the framework's own, not the client's)
// are left out: every road makes and destroys its handles, and the
// operators copy and compare handles without a host call.
std::vector<std::string> publicCalls(const std::string& path) {
  // An unreadable header is recorded as a failure but does not stop the reading: the text stays
  // empty and the function answers an empty list. The table's own check on the number of calls
  // then ends that test before it compares roads with an incomplete list.
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  // The first of two passes works on lines, because a directive ends with its line. It has to come
  // before the pass over characters: once the lines are joined into statements, the body of a
  // multi-line macro would look like an ordinary member declaration.
  std::string text;
  {
    std::string line;
    bool continued = false;
    while (std::getline(in, line)) {
      const size_t first = line.find_first_not_of(" \t");
      // A line counts as a directive when its first character after blanks is '#', or when the
      // line before it was a directive that ended in a backslash. In the test header below,
      // "#define LONG(a) \" takes "void notACall();" out with it in this way.
      const bool directive = continued || (first != std::string::npos && line[first] == '#');
      // The flag is carried to the next line only from a directive. An ordinary line that happens
      // to end in a backslash therefore does not swallow the line after it. It is set after the
      // line has been judged, since the judgement needs the value the previous line left.
      continued = directive && !line.empty() && line.back() == '\\';
      if (!directive) text += line + "\n";
    }
  }
  // The second pass builds a copy in which braces, semicolons and parentheses are structure and
  // nothing else. The walk below trusts this: a brace left over from a comment or a literal would
  // open a scope that is not there and shift the ones after it.
  std::string code;  // without comments and string literals' contents
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      // The index is left on the newline itself and the loop's own step moves past it. The newline
      // is written back so that the words before and after the comment stay apart. A comment that
      // runs to the end of the text ends the pass.
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      code += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i);
      if (i == std::string::npos) break;
      ++i;
      code += ' ';
    } else if (text[i] == '"' || text[i] == '\'') {
      // The literal closes on the same kind of quote that opened it, so an apostrophe inside a
      // string does not end it. What is kept is an empty pair of quotes: the member initialised
      // with "a;b()" in the test header gives neither a semicolon nor a parenthesis, and so is
      // read as the data member it is.
      const char quote = text[i];
      // A backslash skips the character after it, so an escaped quote does not close the literal
      // early. When the loop ends the index is on the closing quote, and the outer loop steps over
      // it.
      for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == '\\') ++i;
      code += "\"\"";
    } else {
      code += text[i];
    }
  }
  // One entry for each brace still open at the point reached. The kind of scope decides what is
  // done inside it: a class collects members while its public flag is set, a namespace is walked
  // for the classes in it, and a scope that is not open is passed over until its brace closes.
  struct Scope {
    std::string klass;  // empty: a namespace, a body or an initializer
    bool isClass = false;
    bool open = false;  // a namespace's members are walked too
    bool isPublic = false;
  };
  // The file itself is the bottom entry: open, so that its namespaces and classes are found, but
  // no class, so that a free function such as freeFunction() in the test header is dropped by the
  // check in declared().
  std::vector<Scope> scopes{{"", false, true, false}};
  std::vector<std::string> calls;
  // The text since the last semicolon, brace or access label. It is what gets judged when the next
  // of these marks arrives, so a branch that finishes with a piece of text has to clear it, or its
  // words would be joined to the next declaration.
  std::string statement;
  // The cast matters: std::isalnum is undefined for a negative value, and a plain char above 127
  // can be negative.
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  const auto trimmed = [](std::string s) {
    const size_t a = s.find_first_not_of(" \t\n");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t\n") - a + 1);
  };
  // A member's declaration: the name before its parameter list.
  const auto declared = [&](std::string s) {
    // The innermost scope is looked up at the moment of the call. For a member with an inline body
    // the call must therefore come before the body's own scope is pushed, or the member would be
    // judged as a statement inside that body.
    Scope& scope = scopes.back();
    s = trimmed(s);
    // A statement without a parenthesis is a data member, a forward declaration or the leftover of
    // a declaration already taken. That leftover is common: after the braces of a default argument
    // such as "= {}", what remains is ") const", which has no opening parenthesis and falls out
    // here.
    if (!scope.isClass || !scope.isPublic || s.find('(') == std::string::npos) return;
    for (const char* skipped : {"typedef ", "using ", "friend ", "enum ", "static_assert"})
      if (s.rfind(skipped, 0) == 0) return;
    // The part before the first parenthesis ends in the member's name, whatever the return type
    // looks like. For "virtual std::vector<std::shared_ptr<Art>> matching(const ...)" it ends in
    // "matching". The check for "operator" has to be made on this part, since the name of an
    // operator need not be made of word characters.
    const std::string head = trimmed(s.substr(0, s.find('(')));
    if (head.find("operator") != std::string::npos) return;
    // The name is found by walking back from the end of the head over word characters, so nothing
    // in front of it needs to be parsed. For "size_t size" the walk stops at the blank and gives
    // "size".
    size_t start = head.size();
    while (start > 0 && word(head[start - 1])) --start;
    const std::string name = head.substr(start);
    // A tilde right before the name marks a destructor. An empty name arises when the head ends in
    // something other than a word character, and there is no call to record for it.
    if (name.empty() || (start > 0 && head[start - 1] == '~')) return;
    // The class is kept with its outer classes, but a constructor bears the last part alone. For
    // "Art::Iterator" the last colon is at index 4, the text after it is "Iterator", and a member
    // of that name is taken as the constructor and left out.
    const size_t colon = scope.klass.rfind(':');
    const std::string own = scope.klass.substr(colon == std::string::npos ? 0 : colon + 1);
    if (name == own || name.rfind("__", 0) == 0) return;
    const std::string call = scope.klass + "::" + name;
    // Overloads share one entry, because the name is recorded without its parameters. One road
    // that names the call thus covers them in the table, and a road that should exercise two
    // overloads has to call both itself, as the one for TextStory::textRange does.
    if (std::find(calls.begin(), calls.end(), call) == calls.end()) calls.push_back(call);
  };
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    Scope& scope = scopes.back();
    // Inside a body, an initializer or a private nested class only the braces are counted. That is
    // enough to find the matching close, and it keeps calls and local declarations in an inline
    // body from being taken for members.
    if (!scope.open) {
      if (c == '{') scopes.push_back(Scope{});
      if (c == '}') scopes.pop_back();
      continue;
    }
    // A single colon may end an access label; a double one belongs to a qualified name. Both
    // neighbours are looked at, so that neither half of "::" is mistaken for a label's colon. A
    // colon of a base list or of an enum's type gets past this test but not past the comparison
    // with the three labels.
    if (c == ':' && scope.isClass && (i + 1 >= code.size() || code[i + 1] != ':') && (i == 0 || code[i - 1] != ':')) {
      const std::string label = trimmed(statement);
      if (label == "public" || label == "private" || label == "protected") {
        // Protected members count as not public, like private ones. The label's text is cleared
        // and the colon is not added, so the next declaration starts clean.
        scope.isPublic = label == "public";
        statement.clear();
        continue;
      }
    }
    // A declaration without a body ends here. The same mark also ends an empty statement after a
    // class's closing brace, which is harmless because empty text holds no parenthesis.
    if (c == ';') {
      declared(statement);
      statement.clear();
      continue;
    }
    if (c == '{') {
      std::string s = trimmed(statement);
      // The template head is cut at its first '>' so that "template <class T> class X" is still
      // recognised by its leading word. This step is made for classes only in effect: a member
      // function's name is found from its end and would not need it.
      if (s.rfind("template", 0) == 0 && s.find('>') != std::string::npos) s = trimmed(s.substr(s.find('>') + 1));
      Scope inner;
      if (s.rfind("namespace", 0) == 0) {
        // A namespace is walked but is no class, so its name does not become part of a call's
        // name: Art in namespace n is recorded as "Art::dispose", not "n::Art::dispose".
        inner.open = true;
      } else if (s.rfind("class ", 0) == 0 || s.rfind("struct ", 0) == 0) {
        // The class's name is the second word. Characters that are not part of a word are taken
        // off its end, so a colon written directly after the name is not kept.
        std::istringstream words(s);
        std::string kind, name;
        words >> kind >> name;
        while (!name.empty() && !word(name.back())) name.pop_back();
        // A class inside a class takes the outer name in front, which gives
        // "Art::Iterator::atEnd". The same spelling is used in the roads' lists, and the two are
        // compared as plain text.
        inner.klass = scope.isClass ? scope.klass + "::" + name : name;
        inner.isClass = inner.open = true;
        // This is the language's default: members of a struct are public from the brace on, those
        // of a class are not. Plain::open in the test header is found through it without a label.
        inner.isPublic = kind == "struct";
        // Only a public class's members are public calls.
        if (scope.isClass && !scope.isPublic) inner.open = false;
      } else {
        // The declaration is recorded here because an inline member has no semicolon of its own.
        // The brace may also belong to a default argument: "matching(const std::vector<Match>&
        // matches = {}) const;" is recorded at its "{", the pair is passed over as a closed scope,
        // and the rest of the line adds nothing.
        declared(statement);  // an inline body
      }
      statement.clear();
      // The push comes last in this branch. It may move the vector's entries, after which the
      // reference "scope" taken at the top of the loop no longer points at anything, so its class
      // name and its public flag must have been read before.
      scopes.push_back(inner);
      continue;
    }
    // Whatever is left in the statement belongs to the scope that closes, for instance the last
    // name of an enum, and must not run into the text that follows.
    if (c == '}') {
      scopes.pop_back();
      statement.clear();
      continue;
    }
    statement += c;
    // A macro at a member's place (a name in capitals and its arguments):
    // the text handles' common operations open a public section.
    if (c == ')' && scope.isClass) {
      // The check runs at each closing parenthesis in a class, because a macro at a member's place
      // has no semicolon to end it. Without it "QDN_TEXT_HANDLE_OPERATIONS(...)" would stay in the
      // statement and be glued to the constructor declared on the next line.
      const std::string s = trimmed(statement);
      size_t n = 0;
      const auto capital = [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
      };
      while (n < s.size() && capital(s[n])) ++n;
      // Three things make the text a macro: more than one leading capital, digit or underscore, an
      // opening parenthesis right after them, and the first closing parenthesis being the last
      // character. An ordinary declaration such as "virtual bool dispose()" starts with a small
      // letter and fails the first.
      if (n > 1 && n < s.size() && s[n] == '(' && s.find(')') == s.size() - 1) {
        // The text handles' macro makes the scope public, as its expansion does. Story::index in
        // the test header is found only because of this, as Story has no label of its own. Other
        // macros in capitals are cleared away without touching the access.
        if (s.rfind("QDN_TEXT_HANDLE_OPERATIONS", 0) == 0) scope.isPublic = true;
        statement.clear();
      }
    }
  }
  return calls;
}

// Every public call of the headers the build names (separated by "|").
std::vector<std::string> everyPublicCall() {
  // Calls are gathered in the order of the headers and, within one, in the order of declaration.
  // The same name declared in two headers would stand twice, which does no harm to the membership
  // tests made on the list.
  std::vector<std::string> calls;
  // The list of headers is a string the build defines. A header that should be held to the table's
  // rule has to be named there, since nothing in this function looks for headers by itself.
  std::string headers = QDN_REFUSAL_HEADERS;
  // The bound is "<=" and the step goes one past the separator, so the loop ends after the last
  // piece. For "a.h|b.h" the pieces are 0 to 3 and 4 to 7; the next start is 8, beyond the length
  // 7. An empty piece would be read as a file without a name and reported.
  for (size_t start = 0; start <= headers.size();) {
    size_t end = headers.find('|', start);
    if (end == std::string::npos) end = headers.size();
    for (const std::string& call : publicCalls(headers.substr(start, end - start))) calls.push_back(call);
    start = end + 1;
  }
  return calls;
}

// This tests the header reader by itself, on a small header written for the purpose. It holds the
// cases that could mislead the reader: a continued macro, commented-out members, a constructor and
// a destructor, an operator, braces in a default argument, an enum, a literal with code in it, a
// public class inside a private section and the text handles' macro. If the reader missed members
// silently, the table's demand for a road would lose its force.
TEST(DocumentRefusalsHeaders, ThePublicCallsAreReadFromTheirDeclarations) {
  const std::string path = ::testing::TempDir() + "refusals_header.h";
  {
    // The stream lives in a block of its own so that it is flushed and closed before the reader
    // opens the same file.
    std::ofstream out(path);
    out << R"h(#pragma once
#define LONG(a) \
  void notACall();
namespace n {
class Art {
  void hidden();
 public:
  struct Match { int32_t mask; bool flags[4] = {}; };
  class Iterator {
   public:
    explicit Iterator(const Art& start);
    virtual bool atEnd() const;
   private:
    int data_;
  };
  Art();
  explicit Art(int*& wrapper);
  virtual ~Art();
  virtual Art& operator=(const Art& other);
  // virtual void commented();
  /* virtual void alsoCommented(); */
  virtual bool dispose();
  size_t size() const { return handles_.size(); }
  virtual std::vector<std::shared_ptr<Art>> matching(const std::vector<Match>& matches = {}) const;
  enum Code : int32_t { A = 10, B = 20 };
  void __internal();
  std::string name = "a;b()";
 protected:
  void kept();
 private:
  class Hidden { public: void notPublic(); };
};
class Story : public Base<Story, int> {
  QDN_TEXT_HANDLE_OPERATIONS(Story, ATE::IStory, ateStory)
  explicit Story(int* wrapper);
  virtual int32_t index() const;
};
struct Plain { void open(); };
void freeFunction();
}  // namespace n
)h";
  }
  // The vectors are compared in order, so this also fixes that calls come out as they are
  // declared, with the nested class's member before the outer class's later ones. Match, hidden,
  // kept, notPublic and the free function must be absent.
  EXPECT_EQ(publicCalls(path), (std::vector<std::string>{"Art::Iterator::atEnd", "Art::dispose", "Art::size",
                                                         "Art::matching", "Story::index", "Plain::open"}));
  std::remove(path.c_str());
}

// The public calls that take no road, each with its reason.
struct Excused {
  const char* reason;
  std::vector<std::string> calls;
};

// The names have to be spelled as the header reader spells them, because they are matched as plain
// text. When a handle gains a call, it belongs here only if it asks the host nothing; a call that
// reaches the host needs a road.
const std::vector<Excused>& excusedCalls() {
  // The list is a local static: it is built at the first use and shared by the later ones, since
  // the table looks names up in it again and again.
  static const std::vector<Excused> kExcused = {
      {"answers what the handle holds (its host reference, wrapper or record), asking the host nothing",
       {"Art::artHandle", "Art::hostRef", "Art::isEmpty", "Font::fontKey", "Typeface::isEmpty", "Typeface::typefaceKey",
        "DocumentView::viewHandle", "DocumentView::isEmpty", "UID::uidRef", "UID::isEmpty", "UID::wrapper",
        "Entry::isEmpty", "Entry::entryRef", "Entry::wrapper", "Array::arrayRef", "Array::wrapper",
        "Dictionary::dictionaryRef", "Dictionary::wrapper", "TextCharInspector::isEmpty"}},
      {"copies the handle's host reference into an SDK object (the text engine's AddRef, which answers nothing)",
       {"TextCharInspector::ateCharInspector"}},
      {"answers what the paint's handle or value holds (its host handle, its record or its entry's record), "
       "asking the host nothing",
       {"ArtStyle::styleHandle", "ArtStyle::PaintField::data", "ArtStyle::Effect::data", "ArtStyle::BlendField::data",
        "Gradient::gradientHandle", "Gradient::isEmpty", "Pattern::patternHandle", "Pattern::isEmpty",
        "ArtColor::tint", "ArtColor::impl"}},
      {"a colour value's own making (a gray record of full ink), asking the host nothing", {"ArtColor::black"}},
      {"answers whether the handle holds a wrapper, asking the host nothing", {"Artboard::isEmpty", "Layer::isEmpty"}},
      {"answers a new handle of the group art the layer's wrapper holds, asking the host nothing", {"Layer::art"}},
      {"answers the style class's constant, asking the host nothing", {"__StylePref::dataType"}},
  };
  return kExcused;
}

// A plain search through the groups. The answer says only that a name is listed; the reason beside
// it is for the reader of the table.
bool excused(const std::string& call) {
  for (const Excused& e : excusedCalls())
    if (std::find(e.calls.begin(), e.calls.end(), call) != e.calls.end()) return true;
  return false;
}

// A host function's call: the suite, its version and the function's number.
struct Function {
  std::string suite;
  int version;
  int function;
};

// Functions that answer a value rather than an error code (a question
// whose "no" is its refusal): a caller cannot tell their refusal from the
// answer, so the table does not refuse them. Acquiring suites and giving
// the host's answers back (the releases of arrays, dictionaries, iterators
// and entries: a release refused leaves the reference with the host, where
// no caller can take it back) are not the operation's questions either.
bool refusable(const vhost::SuiteCall& call) {
  struct Value {
    const char* suite;
    int function;
  };
  // Pairs of a suite and a function number in it. The suite's version is not part of a pair, so an
  // entry holds for whichever version the code acquires. An entry here takes the function out of
  // the sweep for the whole table, so adding one weakens the test for roads that use it.
  static const Value kValues[] = {
      {"AI Art Suite", 19},         {"AI Art Suite", 23},         {"AI Art Suite", 24},
      {"AI Art Suite", 40},         {"AI Array Suite", 5},        {"AI Array Suite", 20},
      {"AI Dictionary Suite", 8},   {"AI Dictionary Suite", 9},   {"AI Dictionary Suite", 10},
      {"AI Dictionary Suite", 24},  {"AI Dictionary Iterator Suite", 6},
      {"AI Dictionary Iterator Suite", 9},                        {"AI Entry Suite", 2},
      {"AI Isolation Mode Suite", 3}, {"AI Isolation Mode Suite", 4}, {"AI Isolation Mode Suite", 6},
      {"AI Array Suite", 2},        {"AI Dictionary Suite", 3},   {"AI Dictionary Iterator Suite", 1},
      {"AI Entry Suite", 1},
  };
  // These two suites are left out as a whole, whatever the function. The check stands first,
  // before the question of what the function answers.
  if (call.suite == "SP Basic Suite" || call.suite == "AI MdMemory Suite") return false;
  // The host double knows which of its functions answer an error code. For the others there is no
  // code through which a refusal could be told, so setting one up would not test the caller.
  if (!vhost::Host::answersAnError(call.suite, call.version, call.function)) return false;
  // The text engine's AddRef and Release, whose results the SDK's classes
  // drop by their design (IText.h): the reference counting, not a question.
  if (call.suite.rfind("ATE ", 0) == 0 && (call.function == 0 || call.function == 1)) return false;
  for (const Value& value : kValues)
    if (call.suite == value.suite && call.function == value.function) return false;
  return true;
}

// A handle the road needs on the way that the host did not give: the road
// answers this, as the failure of the call that gives it.
struct Unanswered {
  // This is thrown by the helpers rather than returned, so a road can be written as one expression
  // without testing its handles. answer() catches it and keeps the text; the sweep then accepts it
  // in a refused run if the document is unchanged, and fails the row if it turns up in the clean
  // run.
  std::string answer;
};

// What a run gave: raised (with the code), or the answer as text, and the
// document afterwards.
struct Outcome {
  // The fields are read in the order of their weight: when this is set the answer is empty and the
  // code counts; otherwise the answer counts, and the flag for a missing handle says which kind of
  // answer it is.
  bool raised = false;
  SPErr code = 0;
  std::string answer;
  // A handle the road needed on the way was not given (its failure answer).
  bool unanswered = false;
  // The lines are taken after the operation and after refusals have been lifted, so that reading
  // the document cannot itself be refused.
  std::vector<std::string> document;
};

struct Row {
  // The name put in front of the row's failures by a scoped trace. For a road of one call it is
  // the call's own name.
  std::string what;
  // The public calls the road takes.
  std::vector<std::string> calls;
  // The document as JSON text rather than as an open document: a row is run many times, and a run
  // starts by opening this text afresh, so what one run wrote cannot reach the next.
  const char* document;
  // The operation, on the document just opened; its answer as text.
  std::function<std::string()> operation;
  // The operation's own failure answers, when it has them.
  std::vector<std::string> failures;
};

// Where a road has made the handles its public call needs (a text range, a
// story): the sweep refuses the calls from there on, the way there having
// roads of its own. Set by the sweep for one run; the first call takes it.
std::function<void()> atTheCall;
// How deep the helpers that make such handles are: the outermost one is
// ready when it has made its handle, not the ones it asks on the way.
int making = 0;
// A counter held by scope. Counting down in the destructor matters because the helpers leave by
// throwing when a handle is missing; a count left up would keep ready() silent in the runs that
// follow.
struct Making {
  Making() { ++making; }
  ~Making() { --making; }
};

// Marks the end of the preparation. In the clean run the hook empties the log, and in a refused
// run it sets the refusal, so both count the host's calls from the same point. That is what makes
// "the nth call" mean the same call in both.
void ready() {
  // A helper that is itself being used by another does not count. For storyOf("T") the depth is 1,
  // and 2 while rangeOf("T") works inside it: the range's call returns here, the story's own call
  // fires the hook.
  if (!atTheCall || making > 1) return;
  // The hook is moved out and cleared before it is called, which makes it fire once in a run. A
  // second handle made later in the same road finds no hook; its host calls are then part of the
  // road and are refused as well. A moved-from function may still hold something, hence the
  // explicit null.
  const std::function<void()> now = std::move(atTheCall);
  atTheCall = nullptr;
  now();
}

// Values are compared as text throughout the table, so small differences of rounding must not
// show. Six significant digits absorb them, and the test for zero turns a negative zero into a
// plain one.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value);  // no "-0"
  return text;
}

// The order is x, y, width, height. The rectangles in the failure answers and in the expectations
// below, such as "0,0,0,0", are written in the same order.
std::string rect(const qdn::aip::ArtboardRect& r) {
  return number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," + number(r.size.height);
}

class DocumentRefusalsTest : public qdntest::DocumentFixture {
 protected:
  // Everything the host keeps of the current document, as lines.
  static std::vector<std::string> documentLines() {
    // The picture of the document that runs are compared by. It is read from the host double's own
    // records, not through the code under test, so a wrong answer of that code cannot hide a
    // change. With no document open it is empty.
    std::vector<std::string> lines;
    const vhost::Document* document = vhost::Documents::instance().current();
    if (!document) return lines;
    // The structure of the art, the text and the remaining details are three listings of the host
    // double. They are joined in a fixed order so that two pictures can be compared line by line.
    for (auto part : {vhost::artLines(*document), vhost::textLines(*document), vhost::detailLines(*document)})
      lines.insert(lines.end(), part.begin(), part.end());
    return lines;
  }

  // Runs the row's operation: its answer, or raised with the host's code (a
  // text-engine call's refusal is raised as the engine's exception).
  static void answer(const Row& row, Outcome& out) {
    // The three catches are the three ways a road may end without an answer of its own. An
    // exception of another type is not caught: it leaves the sweep and fails the test, since it is
    // no form in which a refusal may reach a caller.
    try {
      out.answer = row.operation();
    } catch (const ai::Error& error) {
      out.raised = true;
      out.code = error.code();
    } catch (const ATE::Exception& error) {
      out.raised = true;
      out.code = error.error;
    } catch (const Unanswered& none) {
      out.unanswered = true;
      out.answer = none.answer;
    }
  }

  // Opens the row's document afresh (closing the last) and runs it.
  Outcome run(const Row& row, std::vector<std::string>* before = nullptr) {
    // Earlier documents are closed first, so the row's document is the current one and the only
    // one. The picture before the operation is taken from this very opening when the caller asks
    // for it.
    vhost::Documents::instance().closeAll();
    open(row.document);
    if (before) *before = documentLines();
    Outcome out;
    answer(row, out);
    out.document = documentLines();
    return out;
  }

  // The row clean, then each host function of its road refused at each of
  // its calls alone.
  void sweep(const Row& row) {
    // The heart of the table. A clean run shows the right answer, the right document and the host
    // calls on the way; then the row is run once more for each call of each refusable function. If
    // a road calls one function three times and another once, that makes four refused runs, each
    // with one call refused and the others answered.
    SCOPED_TRACE(row.what);
    host().clearLog();
    // The document as opened: the same at every opening of the row's text.
    std::vector<std::string> before;
    // Tells whether the road marks an end of its preparation at all. Roads without such a mark are
    // refused from the opening on, so for them the making of the handles is swept too.
    bool madeReady = false;
    // What the helpers asked the host while making the handles is thrown away here, and the log
    // goes on with the calls of the operation itself. Those earlier calls are covered by the roads
    // of the calls that give the handles.
    atTheCall = [&] {
      host().clearLog();
      madeReady = true;
    };
    // This run is the measure for the others, so it may neither raise nor lack a handle. The two
    // assertions leave only this function: the remaining rows of the table are still swept.
    const Outcome clean = run(row, &before);
    atTheCall = nullptr;
    ASSERT_FALSE(clean.raised) << "the clean run raised";
    ASSERT_FALSE(clean.unanswered) << "the clean run found no " << clean.answer;
    // The log is reduced to the distinct functions that can be refused, in the order in which they
    // were first called. How often each was called is counted separately below.
    std::vector<vhost::SuiteCall> called;
    for (const vhost::SuiteCall& call : host().calls())
      if (refusable(call) && std::find(called.begin(), called.end(), call) == called.end()) called.push_back(call);
    // The counts are taken before the refused runs start, because those runs add to the same log.
    std::vector<size_t> counts;
    for (const vhost::SuiteCall& call : called) counts.push_back(host().callCount(call.suite, call.version, call.function));
    // A road whose questions all answer a value has nothing to refuse.
    for (size_t each = 0; each < called.size(); ++each) {
      // The functions and their counts stand in two lists with the same index.
      const vhost::SuiteCall& call = called[each];
      // The refusal is moved along the calls of one function. A caller that checks its first read
      // but not the one in a loop is caught by the later positions, which a refusal of the first
      // call alone would not reach.
      for (size_t nth = 0; nth < counts[each]; ++nth) {
        SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
        // The document is opened before the refusal is set: its opening
        // makes no call of the system's.
        vhost::Documents::instance().closeAll();
        Outcome refused;
        {
          // The steps of run() are repeated by hand here, because the refusal has to be set
          // between the opening and the operation.
          open(row.document);
          const auto refuse = [&] {
            // One refusal, after nth calls have been let through. With nth 0 the first call is
            // refused, with nth 2 the third. The others are answered as usual, so a caller that
            // asks again gets its answer.
            host().failFunction(call.suite, call.version, call.function, kRefused, 1, static_cast<int>(nth));
          };
          // The refusal must start where the clean run started counting. If it were set at the
          // opening for a road that marks its preparation, call number nth would fall among the
          // helpers' calls and the calls of the operation would go untested.
          if (madeReady)
            atTheCall = refuse;
          else
            refuse();
          // The clean-up after this line is in a fixed order. A road that ended before its mark
          // leaves the hook set, and one that ended early leaves the refusal waiting; both would
          // strike in a later run. The document is read last, when the host answers again.
          answer(row, refused);
          atTheCall = nullptr;
          host().clearFailures();
          refused.document = documentLines();
        }
        // A raised refusal has to carry the host's own code. The document is not compared in this
        // case; tests further down check for particular calls what is left after a raise.
        if (refused.raised) {
          EXPECT_EQ(refused.code, kRefused);
          continue;
        }
        // The refusal made no difference: the caller asked again, or did not need the answer. This
        // is accepted whatever the row lists as failures.
        if (refused.answer == clean.answer && refused.document == clean.document) continue;
        // A failure answer is one the clean run does not give: a call that
        // answers as the clean run did (a void call that returns) is taken as
        // done, and must have done it.
        const bool failed = refused.answer != clean.answer &&
                            std::find(row.failures.begin(), row.failures.end(), refused.answer) != row.failures.end();
        // Here the caller was told that the call failed, so it may assume nothing happened. The
        // picture must be the one from before the operation, not the one after the clean run.
        if (refused.unanswered || failed) {
          EXPECT_EQ(refused.document, before) << "a failure answered with the document changed";
          continue;
        }
        // What arrives here gave an answer that is no failure, or the clean answer over a
        // different document. A setter shows the second case: it answers "" in both runs, so if a
        // refusal makes it return quietly with the attribute unwritten, the answers agree and the
        // next line reports the document.
        EXPECT_EQ(refused.answer, clean.answer) << "a refusal answered as something else";
        EXPECT_EQ(refused.document, clean.document) << "a refusal changed the document otherwise";
      }
    }
  }

  static qdn::core::Art art(const std::string& name) { return qdn::core::Art(handle(name)); }
};

// --- The public calls' roads ------------------------------------------------------------------

// A symbol instance "I" of "Star", a styled path "S" with an identifier, a
// placed art "P", two text frames ("T" with two paragraphs) and one view at
// zoom 4, beside a group "G" of two paths.
const char* const kRich = R"({"name": "Rich",
  "views": [{"zoom": 4}],
  "artStyles": [{"name": "Plain", "paintFields": 1}],
  "symbols": [{"name": "Star", "art": [{"type": "path", "name": "StarArt", "bounds": [0, 0, 5, 5]}]},
              {"name": "Moon", "art": [{"type": "path", "name": "MoonArt", "bounds": [0, 0, 6, 6]}]}],
  "layers": [{"name": "L", "art": [
    {"type": "group", "name": "G", "art": [
      {"type": "path", "name": "A", "bounds": [0, 0, 10, 10]},
      {"type": "path", "name": "B", "bounds": [20, 0, 10, 10]}]},
    {"type": "path", "name": "S", "uid": "Shape", "bounds": [100, 100, 20, 20], "fill": {"gray": 0.5},
     "style": "Plain"},
    {"type": "symbol", "name": "I", "symbol": "Star", "bounds": [200, 0, 5, 5]},
    {"type": "placed", "name": "P", "bounds": [0, 700, 50, 50]},
    {"type": "text", "kind": "area", "name": "T", "bounds": [0, 300, 200, 100], "text": "one two\rthree"},
    {"type": "text", "kind": "point", "name": "U", "bounds": [0, 500, 80, 20], "text": "four"}]}]})";

// Every layer locked: "Top" holds a path "D", "Bottom" (hidden too) a path
// "A".
const char* const kLocked = R"({"name": "Locked", "layers": [
  {"name": "Top", "locked": true, "art": [{"type": "path", "name": "D", "bounds": [0, 0, 10, 10]}]},
  {"name": "Bottom", "locked": true, "visible": false,
   "art": [{"type": "path", "name": "A", "bounds": [20, 0, 10, 10]}]}]})";

AIArtHandle hostHandle(const std::string& name) {
  // The art is looked up in the host double by name. A name that is missing is reported with that
  // name, and the null that follows is passed on, so the failure is seen at its cause and not at
  // the call that stumbles over it.
  vhost::Document* document = vhost::Documents::instance().current();
  vhost::Art* found = document ? document->findArt(name) : nullptr;
  EXPECT_NE(found, nullptr) << name;
  return found ? found->handle() : nullptr;
}
// The handle is made anew at each call, from the document open at that moment. Roads may not keep
// one from run to run, because the sweep closes the document it belongs to.
qdn::core::Art coreArt(const std::string& name) { return qdn::core::Art(hostHandle(name)); }

// A square "Q" of 10 under a view at zoom 4.
const char* const kZoomed = R"({"name": "Zoomed", "views": [{"zoom": 4}], "layers": [{"name": "L", "art": [
    {"type": "path", "name": "Q", "closed": true, "segments": [[0, 0], [10, 0], [10, 10], [0, 10]]}]}]})";

// The two text frames of kRich alone, for the text engine's roads.
const char* const kText = R"({"name": "Text", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "T", "bounds": [0, 300, 200, 100], "text": "one two\rthree"},
    {"type": "text", "kind": "point", "name": "U", "bounds": [0, 500, 80, 20], "text": "four"}]}]})";

std::string yes(bool value) { return value ? "true" : "false"; }
std::string point(const qdn::core::ArtboardPoint& p) { return number(p.x) + "," + number(p.y); }
std::string coreRect(const qdn::core::ArtboardRect& r) { return rect(r.syncedImpl()); }

// The name of a new art handle (deleted here); "null" for none.
std::string owned(qdn::core::Art* made) {
  // Takes over the pointer, so that a road can pass a call's result on directly without leaking
  // it. The two words for nothing are different: "null" means the call gave no handle, "(none)" a
  // handle whose art the host does not know.
  std::unique_ptr<qdn::core::Art> held(made);
  if (!held) return "null";
  vhost::Art* found = vhost::Art::find(held->artHandle());
  return found ? found->name() : "(none)";
}
// For handles whose content has no short text. The road then shows just whether something was
// given, and the object is deleted here.
template <class T>
std::string some(T* made) {
  std::unique_ptr<T> held(made);
  return held ? "some" : "null";
}


// An identifier handle: "empty" when it names no identifier.
std::string identifier(const qdn::core::UID& uid) { return uid.isEmpty() ? "empty" : "uid"; }

// The name of the art a handle stands for; "(none)" for none.
std::string named(const qdn::core::Art& art) {
  // Unlike owned(), this leaves the handle with the caller. It serves the reads that fill a handle
  // passed to them, where an untouched one must show as "(none)".
  vhost::Art* found = vhost::Art::find(art.artHandle());
  return found ? found->name() : "(none)";
}

// A path "A" with an identifier, and a path "S" whose dictionary refers to
// it by its identifier, as a value ("partner") and in a list ("list").
const char* const kIds = R"({"name": "Ids", "layers": [{"name": "L", "art": [
  {"type": "path", "name": "A", "uid": "Shape", "bounds": [0, 0, 10, 10]},
  {"type": "path", "name": "S", "bounds": [20, 0, 10, 10],
   "dictionary": {"partner": {"art": "A"}, "list": [{"art": "A"}]}}]}]})";

// The stored list of a dictionary ("list").
qdn::core::ai::Array listOf(const qdn::core::ai::Dictionary& dictionary) {
  // The answer of getArray is not looked at. If it fails without raising, the road goes on with
  // the new array it started from, and the road's own answer or the document has to show the
  // difference.
  qdn::core::ai::Array list;
  dictionary.getArray("list", list);
  return list;
}

// An artboard rectangle 10 by 10 at the origin.
qdn::core::ArtboardRect tenByTen() {
  qdn::core::ArtboardRect r;
  r.setRight(10);
  r.setBottom(10);
  return r;
}

// The current view, as a handle.
std::unique_ptr<qdn::core::DocumentView> viewOf() {
  // The mark for nested helpers is set before the host is asked for anything, and ready() is
  // called once the view exists. Roads of a view therefore have their refusals in the view's own
  // call and not in finding the view.
  const Making on;
  std::unique_ptr<qdn::core::DocumentView> view(qdn::core::currentDocumentView());
  if (!view) throw Unanswered{"no view"};
  ready();
  return view;
}

// The handle of the host's font of that name, and its typeface (the host
// lists both without a call of the system's).
qdn::core::Font fontOf(const std::string& name) {
  // The wrapper is given back after the handle has been built over it. Done the other way round,
  // the handle would be made from a wrapper this function no longer holds.
  qdn::aip::Font* wrapper = qdn::aip::fontForKey(vhost::Application::instance().fontNamed(name));
  qdn::core::Font handle(wrapper);
  qdn::aip::releaseFont(wrapper);
  return handle;
}
// Gives the host's font of that name a record whose every code is set,
// while it lives; the font's own record back after.
class FontRecord {
 public:
  // The record is copied before it is changed. The font belongs to the application and not to the
  // document, so opening the document afresh between runs would not restore it.
  explicit FontRecord(const std::string& name)
      : font_(vhost::Application::instance().fontNamed(name)), kept_(font_->info) {
    // The four codes get values other than zero so that a proper answer cannot look like the
    // failure answer "0,0,0,0". With a zero record the sweep could not tell a refusal taken for an
    // answer from a real one.
    font_->info.type = 1;
    font_->info.format = 1;
    font_->info.script = 1;
    font_->info.kind = 2;
  }
  // The record goes back in the destructor, so it is restored as well when the call under test
  // raises.
  ~FontRecord() { font_->info = kept_; }
  // Copies are forbidden because each would write the record back at its own end.
  FontRecord(const FontRecord&) = delete;
  FontRecord& operator=(const FontRecord&) = delete;

 private:
  AIFontKey font_;
  AIFontInfo kept_;
};
// The font of that name has to exist in the host double: its typeface is read without a test for
// null.
qdn::core::Typeface typefaceOf(const std::string& name) {
  return qdn::core::Typeface(vhost::Application::instance().fontNamed(name)->typeface);
}

// The whole text of a frame, its story, the set of the document's stories,
// the set of a frame's ranges (both frames' text) and a frame's first
// paragraph, as handles; a refusal on the way is raised as the engine's.
std::unique_ptr<qdn::core::TextRange> rangeOf(const std::string& frame) {
  // The chain runs from the art to its text record, to the text engine's frame, to the frame's
  // range, to the client's handle. A missing link ends the road by a throw that names it, and
  // ready() is reached only with a complete handle.
  const Making on;
  const qdn::core::Art art = coreArt(frame);  // holds the facet's record
  // The pointer belongs to the art handle above and is not deleted here. That is why the handle is
  // a named local: as a temporary it would be gone at the end of its own line, before the frame is
  // read.
  qdn::core::TextArt* text = art.textArt();
  if (!text) throw Unanswered{"no text art"};
  std::unique_ptr<ATE::ITextFrame> host(text->ateTextFrame());
  if (!host) throw Unanswered{"no frame"};
  // The wrapper comes with a reference of its own, taken from the engine's range. It must be given
  // back once below, whatever the handle does with it.
  qdn::aip::TextRange* wrapper = qdn::aip::TextRange::acquire(host->GetTextRange(true).GetRef());
  if (!wrapper) throw Unanswered{"no range"};
  // The framework builds the handle in storage supplied by the caller. The storage comes from the
  // global operator new in exactly the handle's size, so that the unique_ptr can destroy and free
  // it by an ordinary delete.
  void* storage = ::operator new(sizeof(qdn::core::TextRange));
  std::unique_ptr<qdn::core::TextRange> handle(qdn::core::wrapTextRange(storage, wrapper));
  wrapper->release();
  ready();
  return handle;
}
// The range is a temporary that ends with the line that asks for the story. The story is a handle
// in its own right and is owned by the result.
std::unique_ptr<qdn::core::TextStory> storyOf(const std::string& frame) {
  const Making on;
  std::unique_ptr<qdn::core::TextStory> story(rangeOf(frame)->story());
  if (!story) throw Unanswered{"no story"};
  ready();
  return story;
}
// The set is reached through frame "T"'s story but stands for the document's stories; roads use it
// to reach the story at index 1 as well.
std::unique_ptr<qdn::core::TextStorySet> storiesOf() {
  const Making on;
  std::unique_ptr<qdn::core::TextStorySet> set(storyOf("T")->stories());
  if (!set) throw Unanswered{"no stories"};
  ready();
  return set;
}
// The deepest of these helpers: this one asks for the story set, which asks for a story, which
// asks for a range, so the depth reaches 4. The three inner calls of ready() are silent and the
// hook fires here, when the set of ranges exists.
std::unique_ptr<qdn::core::TextRangeSet> rangesOf() {
  const Making on;
  std::unique_ptr<qdn::core::TextRangeSet> set(storiesOf()->textRanges());
  if (!set) throw Unanswered{"no ranges"};
  ready();
  return set;
}
// The handles in the list are shared and end with it. The first is copied into a handle the caller
// owns, which may outlive the list.
std::unique_ptr<qdn::core::TextPara> paragraphOf(const std::string& frame) {
  const Making on;
  std::vector<std::shared_ptr<qdn::core::TextPara>> paragraphs = rangeOf(frame)->paragraphs();
  if (paragraphs.empty()) throw Unanswered{"no paragraph"};
  ready();
  return std::make_unique<qdn::core::TextPara>(*paragraphs.front());
}

// A road of one public call.
Row one(const std::string& call, const char* document, std::function<std::string()> operation,
        std::vector<std::string> failures = {}) {
  // The call's name serves both as the title of the row and as the entry in its list of calls, so
  // the two cannot drift apart. Without a list of failures, a refused run has to raise or to match
  // the clean one.
  return Row{call, {call}, document, std::move(operation), std::move(failures)};
}

// Frame "T" with styles of both kinds: "Normal" and three named ones each,
// one of each used by nothing.
const char* const kStyled = R"({"name": "Styled",
  "characterStyles": [{"name": "Strong"}, {"name": "Soft"}, {"name": "Idle"}],
  "paragraphStyles": [{"name": "Title"}, {"name": "Text"}, {"name": "Idle"}],
  "layers": [{"name": "L", "art": [{"type": "text", "kind": "area", "name": "T", "bounds": [0, 0, 200, 100],
    "paragraphs": [{"style": "Title",
                    "runs": [{"text": "Spring ", "style": "Strong"}, {"text": "sale", "style": "Soft"}]},
                   {"style": "Text", "runs": [{"text": "today"}]}]}]}]})";

// The road of an inspector's attribute: the size of its list.
template <class Inspector, class List>
Row inspected(const char* call, Inspector* (qdn::core::TextRange::*make)() const, List (Inspector::*read)() const) {
  // One shape for the attributes of both inspectors, told apart by two pointers to members: the
  // one that makes the inspector from a range, and the one that reads the attribute. The lambda
  // copies the pointers, since it runs long after this function has returned.
  return one(call, kText, [=] {
    std::unique_ptr<Inspector> inspector;
    {
      // The guard lives in a block that ends before the attribute is read. The range's own call of
      // ready() is silent under it, so the sweep starts when the inspector is there.
      const Making on;
      // The pointer is taken out with get() because unique_ptr has no "->*" of its own.
      inspector.reset((rangeOf("T").get()->*make)());
      if (!inspector) throw Unanswered{"no inspector"};
      ready();
    }
    // The number of values is the answer. If one value is lost to a refusal the list is shorter
    // and the texts differ, and as these rows list no failure answer, that is reported.
    return std::to_string(((*inspector).*read)().size());
  });
}

// A list of named styles of frame "T"'s text.
template <class Set>
std::unique_ptr<Set> stylesOf(Set* (qdn::core::TextRange::*list)() const) {
  // The list of styles is asked from the range of frame "T", through the pointer that chooses
  // character or paragraph styles. The same guard as in the other helpers keeps the range's calls
  // out of the sweep.
  const Making on;
  std::unique_ptr<Set> set((rangeOf("T").get()->*list)());
  if (!set) throw Unanswered{"no styles"};
  ready();
  return set;
}

// The names a list of styles shows, in its order.
template <class Iterator>
std::string styleNames(Iterator* iterator) {
  // The iterator is owned and deleted here. A null one gives no names, which differs from the
  // clean answer of the roads over the styled document and so is not overlooked.
  std::unique_ptr<Iterator> styles(iterator);
  std::string names;
  for (; styles && styles->IsNotDone(); styles->Next()) {
    // The engine writes UTF-16 into a buffer of 64 units and answers how many it wrote; the string
    // is then cut to that length. Each unit is narrowed to one char, which is enough for the plain
    // names of the styled document.
    std::u16string name(64, u'\0');
    name.resize(static_cast<size_t>(styles->Item().GetName(&name[0], 64)));
    names += std::string(name.begin(), name.end()) + " ";
  }
  return names;
}

// The style handle of a list of styles, and its wrapper.
template <class Set>
struct StyleOf;
// The mapping lets the move below be written once for both kinds of style: the set's type leads to
// the handle and to the wrapper that belong to it.
template <>
struct StyleOf<qdn::core::TextCharStyleSet> {
  using Handle = qdn::core::TextCharStyle;
  using Wrapper = qdn::aip::TextCharStyle;
};
template <>
struct StyleOf<qdn::core::TextParaStyleSet> {
  using Handle = qdn::core::TextParaStyle;
  using Wrapper = qdn::aip::TextParaStyle;
};

// The roads of a list of named styles: `set` the class's name, `iterator`
// its iterator's.
template <class Set, class Iterator>
std::vector<Row> styleRoads(const std::string& set, const std::string& iterator,
                            Set* (qdn::core::TextRange::*list)() const, Iterator* (Set::*iterate)() const) {
  // Makes the operation of a row from a change to the list: the list is fetched, changed, and then
  // shown as its size and its names in order. The change alone answers nothing, so what it did to
  // the list has to be read back for the refused run to be compared with.
  const auto sized = [=](std::function<void(Set&)> change) {
    return [=] {
      std::unique_ptr<Set> styles = stylesOf(list);
      change(*styles);
      return std::to_string(styles->size()) + " " + styleNames(((*styles).*iterate)());
    };
  };
  // The filtered views and the move are checked on the same answer. The range passed to
  // showOnlyStylesReferencedIn is made after the list's mark has fired, so the host calls that
  // make it are refused too.
  return {
      one(set + "::size", kStyled, sized([](Set&) {})),
      one(set + "::" + iterator, kStyled, [=] { return styleNames(((*stylesOf(list)).*iterate)()); }),
      one(set + "::showAllStyles", kStyled, sized([](Set& styles) { styles.showAllStyles(); })),
      one(set + "::showOnlyUnreferencedStyles", kStyled,
          sized([](Set& styles) { styles.showOnlyUnreferencedStyles(); })),
      one(set + "::showOnlyStylesReferencedIn", kStyled,
          sized([](Set& styles) { styles.showOnlyStylesReferencedIn(*rangeOf("T")); })),
      // The last style moved to the second place.
      one(set + "::moveStyleTo", kStyled, sized([=](Set& styles) {
            // The list holds the normal style and the three named ones. Three steps from the first
            // reach the fourth and last, at index 3, which is then moved to index 1. A move
            // between two different places is needed, or a call that did nothing would look right.
            std::unique_ptr<Iterator> each((styles.*iterate)());
            for (int i = 0; i < 3; ++i) each->Next();
            // The wrapper is acquired for the handle and released as soon as the handle is built,
            // before the move uses it.
            typename StyleOf<Set>::Wrapper* wrapper = StyleOf<Set>::Wrapper::acquire(each->Item().GetRef());
            const typename StyleOf<Set>::Handle last(wrapper);
            wrapper->release();
            styles.moveStyleTo(last, 1);
          })),
  };
}

// The roads of a view's four conversions, scaled or not (`suffix` "" or
// "Unscaled"): artboard to view and back, of a point and of a rectangle.
template <class ToViewPoint, class ToArtboardPoint, class ToViewRect, class ToArtboardRect>
std::vector<Row> conversionRoads(const std::string& suffix, ToViewPoint toViewPoint, ToArtboardPoint toArtboardPoint,
                                 ToViewRect toViewRect, ToArtboardRect toArtboardRect) {
  // The four conversions exist twice with the same shapes, so the rows are written once and the
  // suffix completes the names. The pointer types are template parameters because the point and
  // rectangle types differ between the view and the artboard side.
  const std::string view = "DocumentView::";
  return {
      one(view + "artboardToViewPoint" + suffix, kRich,
          [=] {
            // The view returned by viewOf() is a temporary, which lives until the end of this
            // statement. The result is a value and may be used after it.
            const auto p = (viewOf().get()->*toViewPoint)(qdn::core::ArtboardPoint(10, 10));
            return number(p.x) + "," + number(p.y);
          }),
      one(view + "viewToArtboardPoint" + suffix, kRich,
          [=] { return point((viewOf().get()->*toArtboardPoint)(qdn::core::Point(40, 40))); }),
      one(view + "artboardToViewRect" + suffix, kRich,
          [=] {
            const auto r = (viewOf().get()->*toViewRect)(tenByTen());
            return number(r.size.width) + "," + number(r.size.height);
          }),
      one(view + "viewToArtboardRect" + suffix, kRich,
          [=] { return coreRect((viewOf().get()->*toArtboardRect)(qdn::core::Rect(0, 0, 40, 40))); }),
  };
}

// The road of a call that gives text features: frame "U"'s, to `target`.
template <class Target, class Features>
Row givenFeatures(const std::string& call, std::unique_ptr<Target> (*target)(),
                  Features* (qdn::core::TextRange::*features)() const, void (Target::*give)(const Features&)) {
  // Sets the features read from one frame on the text of another. The mark fires when the range of
  // "U" has been made, so reading its features, making the target and the call itself are all
  // refused in turn.
  return one(
      call, kText,
      [=] {
        // The features come from the other frame, so giving them is a real transfer between two
        // texts.
        std::unique_ptr<Features> given((rangeOf("U").get()->*features)());
        // The text "null" is a listed failure: no features were read, nothing was given, and the
        // document has to be unchanged. The empty text is the clean answer, so for a run that ends
        // with it the document must show the change.
        if (!given) return std::string("null");
        ((*target()).*give)(*given);
        return std::string();
      },
      {"null", ""});
}
// givenFeatures takes a function without parameters for its target. This binds the frame, as
// rangeOf itself needs a name.
std::unique_ptr<qdn::core::TextRange> wholeTextOfT() { return rangeOf("T"); }


// A value of a feature as its road shows it (a font by its key, a colour by
// its type, the others by what they hold).
std::string shown(double value) { return number(value); }
// The overloads are chosen by the type of the attribute, so one template can show the value of
// whichever feature it reads. A feature of a new type needs an overload here.
std::string shown(bool value) { return yes(value); }
std::string shown(int32_t value) { return std::to_string(value); }
std::string shown(const qdn::core::Angle& value) { return number(value.radians()); }
// The font that the feature road sets is the one recognised; anything else, including the empty
// font a failed read leaves, shows as "other".
std::string shown(const qdn::core::Font& value) {
  return value.fontKey() == vhost::Application::instance().fontNamed("Verdana Italic") ? "Verdana Italic" : "other";
}
// Colours are compared by their type alone here. Where the values matter the paints' roads use
// colorText().
std::string shown(const qdn::core::ArtColor& value) { return std::to_string(value.colorType()); }
std::string shown(const std::vector<double>& value) {
  std::string text;
  for (double each : value) text += number(each) + " ";
  return text;
}
std::string shown(const qdn::core::TextTabStopSet& value) { return std::to_string(value.size()); }
// A whole feature set stands as the value of one paragraph feature. It is recognised by one of its
// own attributes, the size of the font, and by whether that is set.
std::string shown(const qdn::core::TextCharFeatures& value) {
  double size = 0;
  return yes(value.fontSize(size)) + number(size);
}

// A new host ruler, and a new host stop at `position`, as handles.
std::unique_ptr<qdn::core::TextTabStopSet> newRuler() {
  // The engine's object is a local that ends with the function. The wrapper made from its
  // reference, and the handle made from the wrapper, carry it on.
  const ATE::ITabStops host;
  qdn::aip::TextTabStopSet* wrapper = qdn::aip::TextTabStopSet::acquire(host.GetRef());
  std::unique_ptr<qdn::core::TextTabStopSet> set(
      qdn::core::wrapTextTabStopSet(::operator new(sizeof(qdn::core::TextTabStopSet)), wrapper));
  wrapper->release();
  return set;
}
// Besides making the stop this sets its position, which is already a call to the engine. Roads
// that test a stop or a ruler therefore make their stops under a guard and mark the start
// afterwards.
std::unique_ptr<qdn::core::TextTabStop> newStop(double position) {
  const ATE::ITabStop host;
  qdn::aip::TextTabStop* wrapper = qdn::aip::TextTabStop::acquire(host.GetRef());
  std::unique_ptr<qdn::core::TextTabStop> stop(
      qdn::core::wrapTextTabStop(::operator new(sizeof(qdn::core::TextTabStop)), wrapper));
  wrapper->release();
  stop->setPosition(position);
  return stop;
}

// Frame "T"'s feature set of a kind; a ruler of one stop; frame "U"'s
// character features.
template <class Features>
std::unique_ptr<Features> featuresOfT(Features* (qdn::core::TextRange::*make)() const) {
  // The set is asked from the range's pointer to member, so the same function serves character and
  // paragraph features.
  const Making on;
  std::unique_ptr<Features> features((rangeOf("T").get()->*make)());
  if (!features) throw Unanswered{"no features"};
  ready();
  return features;
}
std::unique_ptr<qdn::core::TextTabStopSet> ruler() {
  std::unique_ptr<qdn::core::TextTabStopSet> set = newRuler();
  // The stop is a temporary that ends with this line; the ruler has been given its own by then.
  // The position 36 has no further meaning for the test than to be a stop that can be counted.
  set->replaceOrAdd(*newStop(36));
  return set;
}
// This has no mark of its own. It is used to make the value of a feature road, which holds the
// guard around it, so the range's mark stays silent and the sweep starts when both the value and
// the feature set are there.
std::unique_ptr<qdn::core::TextCharFeatures> charFeaturesOfU() {
  std::unique_ptr<qdn::core::TextCharFeatures> features(rangeOf("U")->uniqueCharFeatures());
  if (!features) throw Unanswered{"no features of U"};
  return features;
}

// The road of one attribute of a feature set (frame "T"'s unique set): given
// `value`, read back, cleared (when it has a clearer) and read again. The
// getter, setter and clearer share it; `names` are "Class::getter",
// "Class::setter" and, with a clearer, "Class::clearer".
template <class Features, class Value, class Given, class Make>
Row featureRoad(std::vector<std::string> names, Features* (qdn::core::TextRange::*make)() const,
                bool (Features::*get)(Value&) const, void (Features::*set)(Given), void (Features::*clear)(),
                Make value) {
  // The title is copied out of the list before the list is moved into the row.
  const std::string what = names.front();
  return Row{what, std::move(names), kText, [=] {
               std::unique_ptr<Features> features;
               // The value is held by pointer because it has to be made inside the guarded block
               // and used after it. Making it may ask the host, as a font, a ruler or another
               // feature set does, and those calls are not the subject of the road.
               std::unique_ptr<Value> given;
               {
                 // Under this guard the depth is 2 while featuresOfT works, so its mark is silent.
                 // The one below fires with value and set complete.
                 const Making on;
                 given = std::make_unique<Value>(value());
                 features = featuresOfT(make);
                 ready();
               }
               ((*features).*set)(*given);
               // The first read must give back what was set, and its flag says whether the
               // attribute is set at all. The value starts as its type's default, so a read that
               // fills nothing in cannot show what was given.
               Value read{};
               std::string answer = yes(((*features).*get)(read)) + shown(read);
               // A null pointer to member stands for an attribute without a clearer; the default
               // width of tabs is the one case in the table.
               if (clear) {
                 ((*features).*clear)();
                 // After the clearing just the flag is shown, as a value that is not set means
                 // nothing. It is read into a fresh variable so that the earlier one cannot stand
                 // in for it.
                 Value again{};
                 answer += "|" + yes(((*features).*get)(again));
               }
               return answer;
             },
             {}};
}

// An inspector's attribute of each kind, by its name.
#define QDN_CHAR_INSPECTED(name) \
  inspected("TextCharInspector::" #name, &qdn::core::TextRange::charInspector, &qdn::core::TextCharInspector::name)
// The member's name is used twice, once as text for the table and once as the pointer. A renamed
// member therefore breaks the build here instead of leaving a road under an old name.
#define QDN_PARA_INSPECTED(name) \
  inspected("TextParaInspector::" #name, &qdn::core::TextRange::paraInspector, &qdn::core::TextParaInspector::name)

// A feature set's attribute: its getter, setter and clearer by their names,
// and the value given.
#define QDN_FEATURE(Class, make, name, Name, Clear, value)                                                      \
  featureRoad({#Class "::" #name, #Class "::set" #Name, #Class "::clear" #Clear}, &qdn::core::TextRange::make, \
              &qdn::core::Class::name, &qdn::core::Class::set##Name, &qdn::core::Class::clear##Clear,          \
              [=] { return (value); })
// For an attribute whose clearer ends in the same name as its setter. The base macro takes the
// clearer's ending separately, because the wish, the minimum and the maximum of word spacing share
// clearWordSpacing, and likewise for letter spacing and glyph scaling.
#define QDN_CHAR_FEATURE(name, Name, value) \
  QDN_FEATURE(TextCharFeatures, uniqueCharFeatures, name, Name, Name, value)
// The value stands last and is put into a lambda, so it is not made when the table is built but in
// each run, against the document open then.
#define QDN_PARA_FEATURE(name, Name, value) \
  QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, name, Name, Name, value)

// The roads of the document model, the views, fonts and the text engine. A row names the call,
// gives a document on which the call has something to do, and turns its result into text. To add a
// call, choose a document in which its clean answer differs from a neutral one, and list as
// failures just what the call is meant to answer when it fails.
std::vector<Row> publicRoads() {
  using qdn::core::Angle;
  using qdn::core::Art;
  using qdn::core::ArtboardPoint;
  using qdn::core::TransformMatrix;
  namespace ai = qdn::core::ai;
  // The neutral answers that a call may give as its own failure. Being listed is not enough to
  // pass: the answer must differ from the clean one and the document must be as before. "false"
  // from isLocked on the locked path K is such a case, since the clean answer there is true.
  const std::vector<std::string> kNo = {"false", "0", "", "null", "0,0,0,0", "0,0"};
  // For calls that return nothing the road's text is empty whether the call worked or not. As a
  // failure has to differ from the clean answer, this entry does not excuse anything; a quiet
  // return must have done the work.
  const std::vector<std::string> kDone = {""};
  // Functions, not handles: the art is looked up when the row runs. A handle made here would
  // belong to no open document by then.
  const auto A = [=] { return coreArt("A"); };
  const auto G = [=] { return coreArt("G"); };
  const Angle quarter(90, Angle::Degrees);
  // Gives an art's dictionary to a road. The art handle is a temporary, but the dictionary is an
  // object of its own and is owned by the result. The mark is set once it exists, so fetching the
  // dictionary is tested by the row of Art::dictionary and not again in each row below.
  const auto dictionaryOf = [](const char* name) {
    const Making on;
    std::unique_ptr<ai::Dictionary> dictionary(coreArt(name).dictionary());
    if (!dictionary) throw Unanswered{"no dictionary"};
    ready();
    return dictionary;
  };
  // The rows are built once and run many times, so their lambdas capture by value. A row whose
  // third argument is missing accepts no failure answer at all: its call has to raise, or to
  // answer as in the clean run.
  std::vector<Row> roads = {
      // The document model.
      one("CurrentDocument::layerCount", kDocument,
          [=] { return std::to_string(qdn::core::CurrentDocument().layerCount()); }, kNo),
      one("CurrentDocument::layer", kDocument,
          [=] { return some(qdn::core::CurrentDocument().layer(1)); }, kNo),
      Row{"CurrentDocument::artOfTypes",
          {"CurrentDocument::artOfTypes", "ArtList::size", "ArtList::empty", "ArtList::at"},
          kDocument,
          [=] {
            // The call has two overloads, one that fills a vector and one that fills the
            // framework's list, and one row takes both. Paths are collected by the first and
            // groups by the second, so the two parts of the answer cannot be confused.
            qdn::core::ArtVector arts;
            qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskPath);
            std::string names;
            // owned() deletes what it is given, while the vector keeps its own handles; hence the
            // copy.
            for (const auto& found : arts) names += owned(new Art(*found)) + " ";
            qdn::core::ArtList list;
            qdn::core::CurrentDocument().artOfTypes(list, qdn::core::ArtTypeMaskGroup);
            // The list is shown by its size, its emptiness and its first element. The element is
            // asked for only when there is one, since a refused run may leave the list empty.
            return names + std::to_string(list.size()) + yes(list.empty()) +
                   owned(list.empty() ? nullptr : new Art(list.at(0)));
          },
          {}},
      one("CurrentDocument::deselectAll", kRich,
          [=] { qdn::core::CurrentDocument().deselectAll(); return std::string(); },
          kDone),
      // The art handle: its identity and tree.
      one("Art::dispose", kDocument, [=] { return yes(coreArt("D").dispose()); }, kNo),
      one("Art::artType", kDocument, [=] { return std::to_string(G().artType()); }, kNo),
      one("Art::isValid", kDocument, [=] { return yes(A().isValid()); }, kNo),
      one("Art::uuid", kRich, [=] { return std::to_string(coreArt("S").uuid().size()); }, kNo),
      one("Art::parent", kDocument, [=] { return owned(A().parent()); }, kNo),
      one("Art::firstChild", kDocument, [=] { return owned(G().firstChild()); }, kNo),
      one("Art::lastChild", kDocument, [=] { return owned(G().lastChild()); }, kNo),
      one("Art::nextSibling", kDocument, [=] { return owned(A().nextSibling()); }, kNo),
      one("Art::previousSibling", kDocument, [=] { return owned(coreArt("C").previousSibling()); }, kNo),
      one("Art::layer", kDocument, [=] { return some(A().layer()); }, kNo),
      Row{"Art::begin",
          {"Art::begin", "Art::Iterator::atEnd", "Art::Iterator::art", "Art::Iterator::next"},
          kDocument,
          [=] {
            std::string names;
            // The walk starts at A, the first art of the group, and the names in the answer show
            // where it stopped. A step that was refused and read as the end would give a shorter
            // text, which is not among the failures.
            for (Art::Iterator it = A().begin(); !it.atEnd(); it.next()) names += owned(it.art()) + " ";
            return names;
          },
          {}},
      one("Art::pathArt", kDocument, [=] { return yes(A().pathArt()) + yes(G().pathArt()); }, kNo),
      one("Art::textArt", kRich, [=] { return yes(coreArt("T").textArt()) + yes(coreArt("S").textArt()); }, kNo),
      one("Art::placedArt", kRich, [=] { return yes(coreArt("P").placedArt()); }, kNo),
      one("Art::pluginGroupArt", kRich, [=] { return yes(coreArt("P").pluginGroupArt()); }, kNo),
      one("Art::maskArt", kRich, [=] { return yes(coreArt("S").maskArt()); }, kNo),
      one("Art::meshArt", kRich, [=] { return yes(coreArt("S").meshArt()); }, kNo),
      one("Art::rasterArt", kRich, [=] { return yes(coreArt("S").rasterArt()); }, kNo),
      one("Art::markDirty", kDocument, [=] { A().markDirty(); return std::string(); }, kDone),
      one("Art::markStyleDirty", kDocument, [=] { A().markStyleDirty(); return std::string(); }, kDone),
      // Attributes.
      one("Art::select", kDocument, [=] { G().select(); return std::string(); }, kDone),
      one("Art::deselect", kRich, [=] { coreArt("G").deselect(); return std::string(); }, kDone),
      one("Art::isSelected", kDocument, [=] { return yes(coreArt("R").isSelected()); }, kNo),
      one("Art::isFullySelected", kDocument, [=] { return yes(G().isFullySelected()); }, kNo),
      one("Art::setSelected", kDocument, [=] { A().setSelected(true); return std::string(); }, kDone),
      one("Art::isEditable", kDocument, [=] { return yes(A().isEditable()); }, kNo),
      one("Art::setEditable", kDocument, [=] { A().setEditable(false); return std::string(); }, kDone),
      one("Art::isLocked", kDocument, [=] { return yes(coreArt("K").isLocked()); }, kNo),
      one("Art::setLocked", kDocument, [=] { A().setLocked(true); return std::string(); }, kDone),
      one("Art::isHidden", kDocument, [=] { return yes(coreArt("K").isHidden()); }, kNo),
      one("Art::setHidden", kDocument, [=] { coreArt("K").setHidden(false); return std::string(); }, kDone),
      one("Art::hasSelectedAncestor", kDocument, [=] { return yes(A().hasSelectedAncestor()); }, kNo),
      one("Art::hasLockedAncestor", kDocument, [=] { return yes(A().hasLockedAncestor()); }, kNo),
      one("Art::hasHiddenAncestor", kDocument, [=] { return yes(A().hasHiddenAncestor()); }, kNo),
      one("Art::hasAttribute", kDocument,
          [=] { return yes(coreArt("K").hasAttribute(qdn::core::ArtAttributeLocked)); },
          kNo),
      one("Art::setAttribute", kDocument,
          [=] { coreArt("K").setAttribute(qdn::core::ArtAttributeSelected, true); return std::string(); }, kDone),
      // Geometry at scale 10.
      one("Art::strokelessBounds", kScaled, [=] { return coreRect(coreArt("Box").strokelessBounds()); }, kNo),
      one("Art::boundsWithOptions", kScaled, [=] { return coreRect(coreArt("Box").boundsWithOptions(0)); }, kNo),
      one("Art::transformedBounds", kScaled,
          [=] { return coreRect(coreArt("Box").transformedBounds(TransformMatrix(), 0)); }, kNo),
      one("Art::updateBounds", kScaled, [=] { coreArt("Box").updateBounds(); return std::string(); }, kDone),
      one("Art::x", kScaled, [=] { return number(coreArt("Box").x()); }, kNo),
      one("Art::y", kScaled, [=] { return number(coreArt("Box").y()); }, kNo),
      one("Art::width", kScaled, [=] { return number(coreArt("Box").width()); }, kNo),
      one("Art::height", kScaled, [=] { return number(coreArt("Box").height()); }, kNo),
      one("Art::center", kScaled, [=] { return point(coreArt("Box").center()); }, kNo),
      one("Art::artboard", kScaled, [=] { return some(coreArt("Box").artboard()); }, kNo),
      one("Art::artboards", kScaled, [=] { return std::to_string(coreArt("Box").artboards().size()); }, kNo),
      one("Art::updateLink", kRich, [=] { return yes(coreArt("P").updateLink(true)); }, kNo),
      one("Art::isCenterPointVisible", kDocument, [=] { return yes(A().isCenterPointVisible()); }, kNo),
      one("Art::setCenterPointVisible", kDocument,
          [=] { A().setCenterPointVisible(false); return std::string(); },
          kDone),
      // Symbols and looks.
      // The symbol, style and name read: a refusal is raised, never "none".
      one("Art::symbol", kRich, [=] { return some(coreArt("I").symbol()); }),
      one("Art::setSymbol", kRich,
          [=] {
            // The handle of the other symbol is looked for among the document's patterns, where
            // the host double keeps its symbols as well. The instance shows "Star", so setting
            // "Moon" leaves a difference in the document that the sweep can check.
            AIPatternHandle moon = nullptr;
            for (const auto& pattern : vhost::Documents::instance().current()->patterns())
              if (pattern->name == "Moon") moon = pattern->handle();
            qdn::aip::Symbol* wrapper = new qdn::aip::Symbol(moon);
            const qdn::core::Symbol symbol(wrapper);
            return yes(coreArt("I").setSymbol(symbol));
          },
          kNo),
      one("Art::hasFill", kRich, [=] { return yes(coreArt("S").hasFill()); }, kNo),
      one("Art::hasStroke", kRich, [=] { return yes(coreArt("S").hasStroke()); }, kNo),
      one("Art::isLayerGroup", kRich, [=] { return yes(coreArt("G").isLayerGroup()); }, kNo),
      one("Art::isClipGroup", kRich, [=] { return yes(coreArt("G").isClipGroup()); }, kNo),
      one("Art::setClipGroup", kRich, [=] { coreArt("G").setClipGroup(true); return std::string(); }, kDone),
      one("Art::isDimensionObject", kRich, [=] { return yes(coreArt("G").isDimensionObject()); }, kNo),
      one("Art::artStyle", kRich, [=] { return some(coreArt("S").artStyle()); }),
      one("Art::setArtStyle", kRich,
          [=] {
            // Reading the style of "S" is part of the road, so it may be the call that fails.
            // "null" tells that case from a style that was set, for which the text is empty and
            // the document must show the style on "A".
            std::unique_ptr<qdn::core::ArtStyle> style(coreArt("S").artStyle());
            if (!style) return std::string("null");
            coreArt("A").setArtStyle(*style);
            return std::string();
          },
          {"null", ""}),
      one("Art::isStyled", kRich, [=] { return yes(coreArt("S").isStyled()); }, kNo),
      one("Art::styledArt", kRich, [=] { return owned(coreArt("S").styledArt()); }, kNo),
      one("Art::replaceWithStyleResult", kRich,
          [=] { coreArt("S").replaceWithStyleResult(); return std::string(); },
          kDone),
      one("Art::blendMode", kRich, [=] { return std::to_string(coreArt("S").blendMode()); }, kNo),
      one("Art::setBlendMode", kRich, [=] { coreArt("S").setBlendMode(30); return std::string(); }, kDone),
      one("Art::opacity", kRich, [=] { return number(coreArt("S").opacity()); }, {"1"}),
      one("Art::setOpacity", kRich, [=] { coreArt("S").setOpacity(0.25); return std::string(); }, kDone),
      one("Art::knockout", kRich, [=] { return std::to_string(coreArt("S").knockout()); }, kNo),
      one("Art::inheritedKnockout", kRich, [=] { return std::to_string(coreArt("S").inheritedKnockout()); }, kNo),
      one("Art::setKnockout", kRich, [=] { coreArt("S").setKnockout(20); return std::string(); }, kDone),
      one("Art::expand", kRich, [=] { return yes(coreArt("S").expand(0x4, 0)); }, kNo),
      // Transforms.
      one("Art::rotate", kDocument,
          [=] { A().rotate(quarter, ArtboardPoint(0, 0), true); return std::string(); },
          kDone),
      one("Art::rotateAboutPinPoint", kDocument,
          [=] { A().rotateAboutPinPoint(quarter, 1, true); return std::string(); },
          kDone),
      one("Art::rotateAboutCenter", kDocument,
          [=] { G().rotateAboutCenter(quarter, true); return std::string(); },
          kDone),
      one("Art::scale", kDocument, [=] { A().scale(2, 3, ArtboardPoint(0, 0), true); return std::string(); }, kDone),
      one("Art::scaleAboutPinPoint", kDocument,
          [=] { A().scaleAboutPinPoint(2, 3, 9, true); return std::string(); },
          kDone),
      one("Art::scaleAboutCenter", kDocument, [=] { G().scaleAboutCenter(2, 3, true); return std::string(); }, kDone),
      one("Art::scaleUniformly", kDocument,
          [=] { A().scaleUniformly(2, ArtboardPoint(5, 5), true); return std::string(); },
          kDone),
      one("Art::scaleUniformlyAboutPinPoint", kDocument,
          [=] { A().scaleUniformlyAboutPinPoint(2, 3, true); return std::string(); },
          kDone),
      one("Art::scaleUniformlyAboutCenter", kDocument,
          [=] { G().scaleUniformlyAboutCenter(2, true); return std::string(); },
          kDone),
      one("Art::offset", kDocument, [=] { G().offset(5, 7, true); return std::string(); }, kDone),
      one("Art::move", kDocument,
          [=] { A().move(ArtboardPoint(50, 50), ArtboardPoint(0, 0), true); return std::string(); },
          kDone),
      one("Art::transform", kDocument,
          [=] { TransformMatrix m; m.translate(3, 4); A().transform(m, true); return std::string(); }, kDone),
      one("Art::transformWithOptions", kDocument,
          [=] { TransformMatrix m; m.translate(3, 4); A().transformWithOptions(m, 0x1); return std::string(); }, kDone),
      one("Art::scaleStrokes", kDocument, [=] { G().scaleStrokes(2, true); return std::string(); }, kDone),
      one("Art::canIsolate", kDocument, [=] { return yes(A().canIsolate()); }, kNo),
      one("Art::isIsolated", kDocument, [=] { return yes(A().isIsolated()); }, kNo),
      one("Art::enterIsolationMode", kDocument, [=] { return yes(A().enterIsolationMode(false)); }, kNo),
      // Stored values in an art's dictionary.
      one("Dictionary::getEntry", kDocument,
          [=] { ai::Entry e; return yes(dictionaryOf("D")->getEntry("a", e)) + std::to_string(e.type()); },
          {"false0"}),
      one("Dictionary::setEntry", kDocument,
          [=] { auto d = dictionaryOf("D"); ai::Entry e; return yes(d->getEntry("b", e) && d->setEntry("a", e)); },
          kNo),
      one("Dictionary::removeKey", kDocument, [=] { return yes(dictionaryOf("D")->removeKey("a")); }, kNo),
      one("Dictionary::hasKey", kDocument, [=] { return yes(dictionaryOf("D")->hasKey("a")); }, kNo),
      one("Dictionary::clear", kDocument, [=] { return yes(dictionaryOf("D")->clear()); }, kNo),
      one("Dictionary::getBool", kDocument,
          [=] { bool b = false; return yes(dictionaryOf("D")->getBool("a", b)); },
          kNo),
      one("Dictionary::setBool", kDocument, [=] { return yes(dictionaryOf("D")->setBool("a", true)); }, kNo),
      one("Dictionary::getReal", kDocument,
          [=] { double v = -1; bool r = dictionaryOf("D")->getReal("b", v); return yes(r) + number(v); }),
      one("Dictionary::setReal", kDocument, [=] { return yes(dictionaryOf("D")->setReal("b", 4.5)); }, kNo),
      one("Dictionary::getString", kDocument,
          [=] { std::string v = "?"; bool r = dictionaryOf("D")->getString("a", v); return yes(r) + v; }),
      one("Dictionary::getDictionary", kDocument,
          [=] { ai::Dictionary inner; return yes(dictionaryOf("D")->getDictionary("a", inner)); }),
      one("Dictionary::setDictionary", kDocument,
          [=] { auto d = dictionaryOf("D"); return yes(d->setDictionary("inner", ai::Dictionary())); },
          kNo),
      one("Dictionary::getUID", kIds,
          [=] {
            // Flag and handle are shown together. The accepted failure is "falseempty"; a call
            // that answered false but had filled the handle would give "falseuid" and be reported.
            qdn::core::UID uid;
            const bool r = dictionaryOf("S")->getUID("partner", uid);
            return yes(r) + identifier(uid);
          },
          {"falseempty"}),
      one("Dictionary::setUID", kRich,
          [=] {
            // The identifier is taken from the path that has one and stored in the dictionary of
            // another art, so that the write changes something.
            std::unique_ptr<qdn::core::UID> uid(coreArt("S").uid());
            return yes(uid && dictionaryOf("A")->setUID("id", *uid));
          },
          kNo),
      one("Dictionary::getArt", kIds,
          [=] { Art a; const bool r = dictionaryOf("S")->getArt("partner", a); return yes(r) + named(a); },
          {"false(none)"}),
      one("Dictionary::setArt", kDocument, [=] { return yes(dictionaryOf("D")->setArt("art", coreArt("A"))); }, kNo),
      one("Array::getEntry", kDocument,
          [=] { ai::Entry e; return yes(listOf(*dictionaryOf("D")).getEntry(0, e)); },
          kNo),
      one("Array::size", kDocument, [=] { return std::to_string(listOf(*dictionaryOf("D")).size()); }, kNo),
      one("Array::setEntry", kDocument,
          [=] {
            // The first entry is read and written over the second, which makes [4, 5] into [4, 4].
            // The two steps are joined by "&&", so nothing is written when the read has failed.
            ai::Array l = listOf(*dictionaryOf("D"));
            ai::Entry e;
            return yes(l.getEntry(0, e) && l.setEntry(1, e));
          },
          kNo),
      one("Array::appendEntry", kDocument,
          [=] {
            // The same entry is added at the end, so the list grows from two entries to three.
            ai::Array l = listOf(*dictionaryOf("D"));
            ai::Entry e;
            return yes(l.getEntry(0, e) && l.appendEntry(e));
          },
          kNo),
      one("Array::removeEntry", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).removeEntry(0)); }, kNo),
      one("Array::getInteger", kDocument,
          [=] {
            // The variable starts at -1, a value the list [4, 5] does not hold. The clean answer
            // is "true5"; a read that failed quietly would show -1, and one that took a refusal
            // for zero would show 0.
            int64_t v = -1;
            bool r = listOf(*dictionaryOf("D")).getInteger(1, v);
            return yes(r) + std::to_string(v);
          }),
      one("Array::setInteger", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).setInteger(1, 9)); }, kNo),
      one("Array::getReal", kDocument,
          [=] {
            // The start value is again one the list does not hold. Nothing is listed as a failure,
            // so a false answer in a refused run is accepted only if the clean run answers false
            // as well.
            double v = -1;
            bool r = listOf(*dictionaryOf("D")).getReal(1, v);
            return yes(r) + number(v);
          }),
      one("Array::setReal", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).setReal(1, 9.5)); }, kNo),
      one("Array::getBool", kDocument,
          [=] { bool v = false; return yes(listOf(*dictionaryOf("D")).getBool(0, v)); },
          kNo),
      one("Array::setBool", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).setBool(0, true)); }, kNo),
      one("Array::getString", kDocument,
          [=] {
            // "?" marks a text that was not written to. An empty start could not be told from an
            // empty text answered in place of the host's.
            std::string v = "?";
            bool r = listOf(*dictionaryOf("D")).getString(0, v);
            return yes(r) + v;
          }),
      one("Array::setString", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).setString(0, "text")); }, kNo),
      one("Array::getArray", kDocument,
          [=] { ai::Array inner; return yes(listOf(*dictionaryOf("D")).getArray(0, inner)); }),
      one("Array::setArray", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).setArray(0, ai::Array())); }, kNo),
      one("Array::getDictionary", kDocument,
          [=] { ai::Dictionary inner; return yes(listOf(*dictionaryOf("D")).getDictionary(0, inner)); }),
      one("Array::setDictionary", kDocument,
          [=] { return yes(listOf(*dictionaryOf("D")).setDictionary(0, ai::Dictionary())); },
          kNo),
      one("Array::getUID", kIds,
          [=] {
            // The list in this document refers to path "A" by its identifier. The failure has to
            // leave the caller's handle empty, as in the dictionary's road.
            qdn::core::UID uid;
            const bool r = listOf(*dictionaryOf("S")).getUID(0, uid);
            return yes(r) + identifier(uid);
          },
          {"falseempty"}),
      one("Array::setUID", kRich,
          [=] {
            // The array is a new one that belongs to no document. It is stored under "ids" in the
            // dictionary of "A" at the end, so that what was put into it becomes part of the
            // document the sweep compares.
            std::unique_ptr<qdn::core::UID> uid(coreArt("S").uid());
            ai::Array l;
            return yes(uid && l.setUID(0, *uid) && dictionaryOf("A")->setArray("ids", l));
          },
          kNo),
      one("Array::getArt", kIds,
          [=] { Art a; const bool r = listOf(*dictionaryOf("S")).getArt(0, a); return yes(r) + named(a); },
          {"false(none)"}),
      one("Array::setArt", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).setArt(0, coreArt("A"))); }, kNo),
      one("Array::swapEntries", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).swapEntries(0, 1)); }, kNo),
      one("Array::clear", kDocument, [=] { return yes(listOf(*dictionaryOf("D")).clear()); }, kNo),
      one("Entry::type", kDocument,
          [=] { ai::Entry e; dictionaryOf("D")->getEntry("count", e); return std::to_string(e.type()); },
          kNo),
      one("Entry::asInteger", kDocument,
          [=] {
            // The stored value is 7, so the clean answer is "true7". Fetching the entry is part of
            // the road, and a refusal there must not lead to a 0 any more than one in the
            // conversion.
            ai::Entry e;
            int64_t v = -1;
            bool r = dictionaryOf("D")->getEntry("count", e) && e.asInteger(v);
            return yes(r) + std::to_string(v);
          }),
      one("Entry::asReal", kDocument,
          [=] {
            // The stored value is 2.5, and the variable starts at -1 so that an unwritten result
            // is visible.
            ai::Entry e;
            double v = -1;
            bool r = dictionaryOf("D")->getEntry("b", e) && e.asReal(v);
            return yes(r) + number(v);
          }),
      one("Entry::asString", kDocument,
          [=] {
            // The clean answer is "true" followed by the stored text "one". The conversion of a
            // text makes further host calls, and a refusal in one of those may not shorten it.
            ai::Entry e;
            std::string v = "?";
            bool r = dictionaryOf("D")->getEntry("a", e) && e.asString(v);
            return yes(r) + v;
          }),
      one("Entry::asBool", kDocument,
          [=] { ai::Entry e; bool v = false; return yes(dictionaryOf("D")->getEntry("a", e) && e.asBool(v)); },
          kNo),
      one("Entry::asArray", kDocument,
          [=] {
            // The size of the array is part of the answer, so an array that was handed over empty
            // is not taken for the stored one of two entries.
            ai::Entry e;
            ai::Array v;
            return yes(dictionaryOf("D")->getEntry("list", e) && e.asArray(v)) + std::to_string(v.size());
          }),
      one("Entry::asDictionary", kDocument,
          [=] { ai::Entry e; ai::Dictionary v; return yes(dictionaryOf("D")->getEntry("a", e) && e.asDictionary(v)); },
          kNo),
      one("Entry::asUID", kIds,
          [=] {
            // The entry is converted after it has been fetched, and the flag covers both steps.
            ai::Entry e;
            qdn::core::UID v;
            const bool r = dictionaryOf("S")->getEntry("partner", e) && e.asUID(v);
            return yes(r) + identifier(v);
          },
          {"falseempty"}),
      one("Entry::asArt", kIds,
          [=] {
            // The art found through the entry is shown by its name, so a handle to the wrong art
            // would be noticed as well as an empty one.
            ai::Entry e;
            Art v;
            const bool r = dictionaryOf("S")->getEntry("partner", e) && e.asArt(v);
            return yes(r) + named(v);
          },
          {"false(none)"}),
      // Identifiers.
      one("Art::uid", kRich,
          [=] {
            // No failure is listed. The path has an identifier in this document, and "null" would
            // tell the caller that it has none, which is a different statement from a refusal.
            std::unique_ptr<qdn::core::UID> uid(coreArt("S").uid());
            return uid ? identifier(*uid) : std::string("null");
          },
          {}),
      one("UID::art", kRich,
          [=] {
            // Two different failures are possible: the identifier was not given, or it was given
            // and its art was not. They have different texts so that a report says which of them
            // happened.
            std::unique_ptr<qdn::core::UID> uid(coreArt("S").uid());
            return uid ? owned(uid->art()) : std::string("no uid");
          },
          {"null", "no uid"}),
      one("UID::name", kRich,
          [=] {
            // An empty name is the failure answer of the call itself, "no uid" that of the way to
            // it.
            std::unique_ptr<qdn::core::UID> uid(coreArt("S").uid());
            return uid ? uid->name() : std::string("no uid");
          },
          {"", "no uid"}),
      // Views: one at zoom 4.
      one("DocumentView::bounds", kRich, [=] { return coreRect(viewOf()->bounds()); }, kNo),
      one("DocumentView::center", kRich, [=] { return point(viewOf()->center()); }, kNo),
      one("DocumentView::zoom", kRich, [=] { return number(viewOf()->zoom()); }, kNo),
      one("DocumentView::zoomLevel", kRich, [=] { return number(viewOf()->zoomLevel()); }, kNo),
      one("DocumentView::setCenter", kRich,
          [=] { viewOf()->setCenter(ArtboardPoint(10, 20)); return std::string(); },
          kDone),
      one("DocumentView::setZoom", kRich,
          [=] { auto v = viewOf(); v->setZoom(v->zoom() * 2); return std::string(); },
          kDone),
      one("DocumentView::setZoomLevel", kRich, [=] { viewOf()->setZoomLevel(2); return std::string(); }, kDone),
      one("DocumentView::viewMode", kRich, [=] { return std::to_string(viewOf()->viewMode()); }, {}),
      one("DocumentView::setViewMode", kRich,
          [=] { viewOf()->setViewMode(qdn::core::ViewModeOutline); return std::string(); },
          kDone),
      one("DocumentView::rotation", kRich,
          [=] { ArtboardPoint p; Angle a; bool r = viewOf()->rotation(p, a); return yes(r) + point(p); }, {"false0,0"}),
      one("DocumentView::setRotation", kRich,
          [=] { viewOf()->setRotation(ArtboardPoint(5, 5), quarter); return std::string(); },
          kDone),
      one("DocumentView::resetRotation", kRich, [=] { viewOf()->resetRotation(); return std::string(); }, kDone),
      // A hit test scaled by the zoom of a view at 4: a press 2 points beside
      // the square's side misses (it would hit unscaled), one on its side hits
      // the curve.
      Row{"HitData",
          {"HitData::isEmpty", "HitData::request", "HitData::isHit", "HitData::hitKind", "HitData::art",
           "HitData::pointIndex", "HitData::segmentIndex", "HitData::parameter", "HitData::hitPoint",
           "HitData::bezier", "HitData::textRange", "HitData::hitPointIfHit", "HitData::hitPointIfKind"},
          kZoomed,
          [=] {
            // The answers for both presses are joined into one text. The accessors are asked on
            // the miss too, because what they answer then is part of what must not change under a
            // refusal.
            std::string answer;
            // With a tolerance of 2 at zoom 4 the reach is 2 / 4 = 0.5, so the press at x = -2
            // misses the side at x = 0 and the press on the side hits. If the refused zoom were
            // taken for 1 the reach would be 2 and the first press would hit.
            for (const qdn::aip::ArtboardPoint& p : {qdn::aip::ArtboardPoint(-2, 5), qdn::aip::ArtboardPoint(0, 5)}) {
              const qdn::core::HitData hit(qdn::aip::HitData(nullptr, p, qdn::aip::kHitAllButGuides, 2, true));
              ArtboardPoint at;
              // The two conditional reads write to the same point, the second for hits on a curve
              // alone. Their flags and the point as it is left are all in the text.
              const bool atHit = hit.hitPointIfHit(at);
              const bool atCurve = hit.hitPointIfKind(qdn::aip::kHitCurve, at);
              answer += yes(hit.isEmpty()) + std::to_string(hit.request()) + yes(hit.isHit()) +
                        std::to_string(hit.hitKind()) + owned(hit.art()) + std::to_string(hit.pointIndex()) +
                        std::to_string(hit.segmentIndex()) + number(hit.parameter()) + point(hit.hitPoint()) +
                        some(hit.bezier()) + some(hit.textRange()) + yes(atHit) + yes(atCurve) + point(at) + " ";
            }
            return answer;
          },
          {}},
      // Fonts and typefaces.
      one("Font::typefaceAndStyle", kDocument,
          [=] {
            // The style index starts at -1 and has to stay so when the call fails, which the
            // listed "false-1" asks for.
            qdn::core::Typeface t;
            int32_t style = -1;
            bool r = fontOf("Verdana Italic").typefaceAndStyle(t, style);
            return yes(r) + std::to_string(style);
          },
          {"false-1"}),
      // A record of no zero code: a refusal answers the all-zero one.
      one("Font::info", kDocument,
          [=] {
            // The changed record must be in place before the handle is asked and for as long as
            // the call runs. It goes back when the lambda ends, by a return or by an exception, so
            // the next run starts from the font's own record.
            const FontRecord record("Verdana Italic");
            const qdn::core::Font::Info info = fontOf("Verdana Italic").info();
            return std::to_string(info.typeCode) + "," + std::to_string(info.formatCode) + "," +
                   std::to_string(info.scriptCode) + "," + std::to_string(info.kindCode);
          },
          {"0,0,0,0"}),
      one("Font::hostFlag", kDocument, [=] { return yes(fontOf("Verdana Italic").hostFlag()); }, kNo),
      one("Font::name", kDocument, [=] { return fontOf("Verdana Italic").name(); }, kNo),
      one("Font::secondName", kDocument, [=] { return fontOf("Verdana Italic").secondName(); }, kNo),
      one("Font::thirdName", kDocument, [=] { return fontOf("Verdana Italic").thirdName(); }, kNo),
      one("Font::nativeName", kDocument, [=] { return fontOf("Verdana Italic").nativeName(); }, kNo),
      one("Font::platformFont", kDocument,
          [=] {
            // The caller owns the GDI font and has to delete it, or the many runs of the sweep
            // would use up handles. Its value differs from run to run, so the answer says just
            // whether one was made.
            HFONT made = fontOf("Liberation Sans").platformFont(12);
            if (made) DeleteObject(made);
            return yes(made);
          },
          kNo),
      one("Typeface::styleCount", kDocument,
          [=] { return std::to_string(typefaceOf("Verdana Italic").styleCount()); }),
      one("Typeface::font", kDocument, [=] { return some(typefaceOf("Verdana Italic").font(0)); }),
      one("Typeface::name", kDocument, [=] { return typefaceOf("Verdana Italic").name(); }, kNo),
      // The text engine, over frame "T" ("one two", "three") and "U" ("four").
      one("TextArt::ateTextFrame", kText,
          [=] {
            // The art handle is a temporary that lasts to the end of this statement, long enough
            // for its text record to be asked. The frame is owned separately. An object that wraps
            // no frame counts as a failure, like a null pointer.
            std::unique_ptr<ATE::ITextFrame> f(coreArt("T").textArt()->ateTextFrame());
            return yes(f && !f->IsNull());
          },
          kNo),
      one("TextRange::duplicate", kText, [=] { return some(rangeOf("T")->duplicate()); }, kNo),
      one("TextRange::start", kText, [=] { return std::to_string(rangeOf("T")->start()); }, kNo),
      one("TextRange::end", kText, [=] { return std::to_string(rangeOf("T")->end()); }, kNo),
      one("TextRange::size", kText, [=] { return std::to_string(rangeOf("T")->size()); }, kNo),
      one("TextRange::setStart", kText, [=] { auto r = rangeOf("T"); r->setStart(2); return r->contents("\n"); }, kNo),
      one("TextRange::setEnd", kText, [=] { auto r = rangeOf("T"); r->setEnd(3); return r->contents("\n"); }, kNo),
      one("TextRange::setRange", kText,
          [=] { auto r = rangeOf("T"); r->setRange(1, 5); return r->contents("\n"); },
          kNo),
      one("TextRange::collapse", kText,
          [=] {
            // Collapsing is seen in the start, which moves to the end of the range. The row reads
            // it back, since the call itself answers nothing.
            auto r = rangeOf("T");
            r->collapse(qdn::core::TextRange::CollapseToEnd);
            return std::to_string(r->start());
          },
          kNo),
      one("TextRange::move", kText,
          [=] { auto r = rangeOf("T"); r->setRange(0, 2); return std::to_string(r->move(2)); },
          kNo),
      one("TextRange::story", kText, [=] { return some(rangeOf("T")->story()); }, kNo),
      one("TextRange::setStory", kText,
          [=] {
            // The mark fires at the first range, so finding the other story belongs to the road.
            // If it is not given, the text is "null" and the range is left alone.
            auto r = rangeOf("T");
            std::unique_ptr<qdn::core::TextStory> other(rangeOf("U")->story());
            if (!other) return std::string("null");
            r->setStory(*other);
            return r->contents("\n");
          },
          kNo),
      one("TextRange::textSelection", kText, [=] { return some(rangeOf("T")->textSelection()); }, kNo),
      one("TextRange::textFrames", kText, [=] { return std::to_string(rangeOf("T")->textFrames().size()); }, kNo),
      one("TextRange::paragraphs", kText, [=] { return std::to_string(rangeOf("T")->paragraphs().size()); }, kNo),
      one("TextRange::words", kText, [=] { return std::to_string(rangeOf("T")->words().size()); }, kNo),
      one("TextRange::textRuns", kText, [=] { return std::to_string(rangeOf("T")->textRuns().size()); }, kNo),
      one("TextRange::charInspector", kText, [=] { return some(rangeOf("T")->charInspector()); }, kNo),
      one("TextRange::paraInspector", kText, [=] { return some(rangeOf("T")->paraInspector()); }, kNo),
      one("TextRange::namedCharStyles", kText, [=] { return some(rangeOf("T")->namedCharStyles()); }, kNo),
      one("TextRange::namedParaStyles", kText, [=] { return some(rangeOf("T")->namedParaStyles()); }, kNo),
      one("TextRange::setNamedCharStyle", kText,
          [=] { return yes(rangeOf("T")->setNamedCharStyle("Normal Character Style")); },
          kNo),
      one("TextRange::setNamedParaStyle", kText,
          [=] { return yes(rangeOf("T")->setNamedParaStyle("Normal Paragraph Style")); },
          kNo),
      one("TextRange::clearNamedCharStyle", kText,
          [=] { rangeOf("T")->clearNamedCharStyle(); return std::string(); },
          kDone),
      one("TextRange::clearNamedParaStyle", kText,
          [=] { rangeOf("T")->clearNamedParaStyle(); return std::string(); },
          kDone),
      one("TextRange::uniqueCharFeatures", kText, [=] { return some(rangeOf("T")->uniqueCharFeatures()); }, kNo),
      one("TextRange::uniqueParaFeatures", kText, [=] { return some(rangeOf("T")->uniqueParaFeatures()); }, kNo),
      one("TextRange::hasLocalCharFeatures", kText, [=] { return yes(rangeOf("T")->hasLocalCharFeatures()); }, kNo),
      one("TextRange::hasLocalParaFeatures", kText, [=] { return yes(rangeOf("T")->hasLocalParaFeatures()); }, kNo),
      one("TextRange::uniqueLocalCharFeatures", kText,
          [=] { return some(rangeOf("T")->uniqueLocalCharFeatures()); },
          kNo),
      one("TextRange::uniqueLocalParaFeatures", kText,
          [=] { return some(rangeOf("T")->uniqueLocalParaFeatures()); },
          kNo),
      givenFeatures<qdn::core::TextRange>("TextRange::setLocalCharFeatures", wholeTextOfT,
                                          &qdn::core::TextRange::uniqueCharFeatures,
                                          &qdn::core::TextRange::setLocalCharFeatures),
      givenFeatures<qdn::core::TextRange>("TextRange::replaceOrAddLocalCharFeatures", wholeTextOfT,
                                          &qdn::core::TextRange::uniqueCharFeatures,
                                          &qdn::core::TextRange::replaceOrAddLocalCharFeatures),
      one("TextRange::clearLocalCharFeatures", kText,
          [=] { rangeOf("T")->clearLocalCharFeatures(); return std::string(); },
          kDone),
      givenFeatures<qdn::core::TextRange>("TextRange::setLocalParaFeatures", wholeTextOfT,
                                          &qdn::core::TextRange::uniqueParaFeatures,
                                          &qdn::core::TextRange::setLocalParaFeatures),
      givenFeatures<qdn::core::TextRange>("TextRange::replaceOrAddLocalParaFeatures", wholeTextOfT,
                                          &qdn::core::TextRange::uniqueParaFeatures,
                                          &qdn::core::TextRange::replaceOrAddLocalParaFeatures),
      one("TextRange::clearLocalParaFeatures", kText,
          [=] { rangeOf("T")->clearLocalParaFeatures(); return std::string(); },
          kDone),
      one("TextRange::insertRangeBefore", kText,
          [=] { rangeOf("T")->insertRangeBefore(*rangeOf("U")); return std::string(); },
          kDone),
      one("TextRange::insertRangeAfter", kText,
          [=] { rangeOf("T")->insertRangeAfter(*rangeOf("U")); return std::string(); },
          kDone),
      one("TextRange::insertTextBefore", kText,
          [=] { rangeOf("T")->insertTextBefore("zero "); return std::string(); },
          kDone),
      one("TextRange::insertTextAfter", kText,
          [=] { rangeOf("T")->insertTextAfter(" four"); return std::string(); },
          kDone),
      one("TextRange::contents", kText, [=] { return rangeOf("T")->contents("\n"); }, kNo),
      one("TextRange::select", kText, [=] { rangeOf("T")->select(false); return std::string(); }, kDone),
      one("TextRange::selectOnly", kText, [=] { rangeOf("T")->selectOnly(); return std::string(); }, kDone),
      one("TextRange::changeCase", kText,
          [=] { rangeOf("T")->changeCase(qdn::core::TextRange::CaseUpper); return std::string(); },
          kDone),
      one("TextRange::fitHeadlines", kText, [=] { rangeOf("T")->fitHeadlines(); return std::string(); }, kDone),
      one("TextRange::remove", kText,
          [=] { auto r = rangeOf("T"); r->setRange(0, 4); r->remove(); return std::string(); },
          kDone),
      one("TextStory::duplicate", kText, [=] { return some(storyOf("T")->duplicate()); }, kNo),
      one("TextStory::index", kText, [=] { return std::to_string(storyOf("U")->index()); }, kNo),
      one("TextStory::size", kText, [=] { return std::to_string(storyOf("T")->size()); }, kNo),
      one("TextStory::textRange", kText,
          [=] {
            // Both forms are taken, a part of the story and the whole of it. The listed failure is
            // that both are null. A run in which one is given and the other is quietly null
            // matches neither the failure nor the clean answer.
            std::unique_ptr<qdn::core::TextRange> r(storyOf("T")->textRange(0, 3));
            std::unique_ptr<qdn::core::TextRange> all(storyOf("T")->textRange());
            return (r ? r->contents("\n") : "null") + "|" + (all ? all->contents("\n") : "null");
          },
          {"null|null"}),
      one("TextStory::textSelection", kText, [=] { return some(storyOf("T")->textSelection()); }, kNo),
      one("TextStory::stories", kText, [=] { return some(storyOf("T")->stories()); }, kNo),
      one("TextStory::textFrames", kText, [=] { return std::to_string(storyOf("T")->textFrames().size()); }, kNo),
      one("TextStory::paragraphs", kText, [=] { return std::to_string(storyOf("T")->paragraphs().size()); }, kNo),
      one("TextStory::words", kText, [=] { return std::to_string(storyOf("T")->words().size()); }, kNo),
      one("TextStory::textRuns", kText, [=] { return std::to_string(storyOf("T")->textRuns().size()); }, kNo),
      one("TextStory::textFrame", kText, [=] { return some(storyOf("T")->textFrame(0)); }, kNo),
      one("TextStory::kern", kText,
          [=] {
            // The story marks the start, and the range made after it is part of the road. The two
            // results start at -1, and the type is shown next to the flag so that a failure which
            // had written to it is found.
            auto s = storyOf("T");
            auto r = rangeOf("T");
            int32_t type = -1, value = -1;
            bool k = s->kern(*r, &type, &value);
            return yes(k) + std::to_string(type);
          },
          {"false-1"}),
      one("TextStory::setKernType", kText,
          [=] { storyOf("T")->setKernType(*rangeOf("T"), 20); return std::string(); },
          kDone),
      one("TextStory::kernAtChar", kText,
          [=] {
            // Here the value is shown instead of the type. "false-1" is the failure that leaves
            // the caller's variable as it was.
            int32_t type = -1, value = -1;
            bool k = storyOf("T")->kernAtChar(1, &type, &value);
            return yes(k) + std::to_string(value);
          },
          {"false-1"}),
      one("TextStory::setKernAtChar", kText, [=] { storyOf("T")->setKernAtChar(1, 50); return std::string(); }, kDone),
      one("TextStory::suspendReflow", kText,
          [=] { auto s = storyOf("T"); s->suspendReflow(); s->resumeReflow(); return std::string(); },
          kDone),
      one("TextStory::resumeReflow", kText, [=] { storyOf("T")->resumeReflow(); return std::string(); }, kDone),
      one("TextStorySet::size", kText, [=] { return std::to_string(storiesOf()->size()); }, kNo),
      one("TextStorySet::hasFocus", kText, [=] { return yes(storiesOf()->hasFocus()); }, kNo),
      one("TextStorySet::focusedStory", kText, [=] { return some(storiesOf()->focusedStory()); }, kNo),
      one("TextStorySet::setFocus", kText, [=] { storiesOf()->setFocus(*storyOf("U")); return std::string(); }, kDone),
      one("TextStorySet::loseFocus", kText,
          [=] { auto s = storiesOf(); s->setFocus(*storyOf("U")); s->loseFocus(); return yes(s->hasFocus()); },
          kNo),
      one("TextStorySet::textRanges", kText, [=] { return some(storiesOf()->textRanges()); }, kNo),
      one("TextStorySet::textSelection", kText, [=] { return some(storiesOf()->textSelection()); }, kNo),
      one("TextStorySet::paragraphs", kText, [=] { return std::to_string(storiesOf()->paragraphs().size()); }, kNo),
      one("TextStorySet::words", kText, [=] { return std::to_string(storiesOf()->words().size()); }, kNo),
      one("TextStorySet::textRuns", kText, [=] { return std::to_string(storiesOf()->textRuns().size()); }, kNo),
      one("TextStorySet::story", kText, [=] { return some(storiesOf()->story(1)); }, kNo),
      one("TextStorySet::suspendReflow", kText,
          [=] { auto s = storiesOf(); s->suspendReflow(); s->resumeReflow(); return std::string(); },
          kDone),
      one("TextStorySet::resumeReflow", kText, [=] { storiesOf()->resumeReflow(); return std::string(); }, kDone),
      one("TextPara::length", kText, [=] { return std::to_string(paragraphOf("T")->length()); }, kNo),
      one("TextPara::story", kText, [=] { return some(paragraphOf("T")->story()); }, kNo),
      one("TextPara::textRange", kText,
          [=] {
            // The whole of the first paragraph is read back as text, which tells a range of the
            // wrong extent from the right one.
            std::unique_ptr<qdn::core::TextRange> r(paragraphOf("T")->textRange());
            return r ? r->contents("\n") : "null";
          },
          kNo),
      one("TextPara::textRanges", kText, [=] { return some(paragraphOf("T")->textRanges()); }, kNo),
      one("TextPara::textSelection", kText, [=] { return some(paragraphOf("T")->textSelection()); }, kNo),
      one("TextPara::words", kText, [=] { return std::to_string(paragraphOf("T")->words().size()); }, kNo),
      one("TextPara::contents", kText, [=] { return paragraphOf("T")->contents("\n"); }, kNo),
      one("TextRangeSet::size", kText, [=] { return std::to_string(rangesOf()->size()); }, kNo),
      one("TextRangeSet::textSelection", kText, [=] { return some(rangesOf()->textSelection()); }, kNo),
      one("TextRangeSet::paragraphs", kText, [=] { return std::to_string(rangesOf()->paragraphs().size()); }, kNo),
      one("TextRangeSet::words", kText, [=] { return std::to_string(rangesOf()->words().size()); }, kNo),
      one("TextRangeSet::textRuns", kText, [=] { return std::to_string(rangesOf()->textRuns().size()); }, kNo),
      one("TextRangeSet::charInspector", kText, [=] { return some(rangesOf()->charInspector()); }, kNo),
      one("TextRangeSet::paraInspector", kText, [=] { return some(rangesOf()->paraInspector()); }, kNo),
      one("TextRangeSet::clearNamedCharStyle", kText,
          [=] { rangesOf()->clearNamedCharStyle(); return std::string(); },
          kDone),
      one("TextRangeSet::clearNamedParaStyle", kText,
          [=] { rangesOf()->clearNamedParaStyle(); return std::string(); },
          kDone),
      one("TextRangeSet::uniqueCharFeatures", kText, [=] { return some(rangesOf()->uniqueCharFeatures()); }, kNo),
      one("TextRangeSet::uniqueParaFeatures", kText, [=] { return some(rangesOf()->uniqueParaFeatures()); }, kNo),
      one("TextRangeSet::hasLocalCharFeatures", kText, [=] { return yes(rangesOf()->hasLocalCharFeatures()); }, kNo),
      one("TextRangeSet::hasLocalParaFeatures", kText, [=] { return yes(rangesOf()->hasLocalParaFeatures()); }, kNo),
      one("TextRangeSet::uniqueLocalCharFeatures", kText,
          [=] { return some(rangesOf()->uniqueLocalCharFeatures()); },
          kNo),
      one("TextRangeSet::uniqueLocalParaFeatures", kText,
          [=] { return some(rangesOf()->uniqueLocalParaFeatures()); },
          kNo),
      givenFeatures<qdn::core::TextRangeSet>("TextRangeSet::setLocalCharFeatures", rangesOf,
                                             &qdn::core::TextRange::uniqueCharFeatures,
                                             &qdn::core::TextRangeSet::setLocalCharFeatures),
      givenFeatures<qdn::core::TextRangeSet>("TextRangeSet::replaceOrAddLocalCharFeatures", rangesOf,
                                             &qdn::core::TextRange::uniqueCharFeatures,
                                             &qdn::core::TextRangeSet::replaceOrAddLocalCharFeatures),
      one("TextRangeSet::clearLocalCharFeatures", kText,
          [=] { rangesOf()->clearLocalCharFeatures(); return std::string(); },
          kDone),
      givenFeatures<qdn::core::TextRangeSet>("TextRangeSet::setLocalParaFeatures", rangesOf,
                                             &qdn::core::TextRange::uniqueParaFeatures,
                                             &qdn::core::TextRangeSet::setLocalParaFeatures),
      givenFeatures<qdn::core::TextRangeSet>("TextRangeSet::replaceOrAddLocalParaFeatures", rangesOf,
                                             &qdn::core::TextRange::uniqueParaFeatures,
                                             &qdn::core::TextRangeSet::replaceOrAddLocalParaFeatures),
      one("TextRangeSet::clearLocalParaFeatures", kText,
          [=] { rangesOf()->clearLocalParaFeatures(); return std::string(); },
          kDone),
      one("TextRangeSet::select", kText, [=] { rangesOf()->select(false); return std::string(); }, kDone),
      one("TextRangeSet::deselect", kText,
          [=] { auto s = rangesOf(); s->select(false); s->deselect(); return std::string(); },
          kDone),
      one("TextRangeSet::contents", kText, [=] { return rangesOf()->contents("\n"); }, kNo),
      one("TextRangeSet::changeCase", kText,
          [=] { rangesOf()->changeCase(qdn::core::TextRange::CaseUpper); return std::string(); },
          kDone),
      one("TextRangeSet::add", kText,
          [=] { auto s = rangesOf(); s->add(*rangeOf("U")); return std::to_string(s->size()); },
          kNo),
      one("TextRangeSet::item", kText,
          [=] { std::unique_ptr<qdn::core::TextRange> r(rangesOf()->item(0)); return r ? r->contents("\n") : "null"; },
          kNo),
      one("TextRangeSet::remove", kText,
          [=] { auto s = rangesOf(); s->remove(0); return std::to_string(s->size()); },
          kNo),
      one("TextRangeSet::removeAll", kText,
          [=] { auto s = rangesOf(); s->removeAll(); return std::to_string(s->size()); },
          kNo),
      // The feature sets' attributes: each given, read back, cleared and read again.
      QDN_CHAR_FEATURE(font, Font, fontOf("Verdana Italic")),
      QDN_CHAR_FEATURE(fontSize, FontSize, 18.5),
      QDN_CHAR_FEATURE(horizontalScale, HorizontalScale, 120),
      QDN_CHAR_FEATURE(verticalScale, VerticalScale, 150),
      QDN_CHAR_FEATURE(autoLeading, AutoLeading, false),
      QDN_CHAR_FEATURE(leading, Leading, 20),
      QDN_CHAR_FEATURE(tracking, Tracking, 50),
      QDN_CHAR_FEATURE(baselineShift, BaselineShift, 3),
      QDN_CHAR_FEATURE(characterRotation, CharacterRotation, quarter),
      QDN_CHAR_FEATURE(autoKernType, AutoKernType, qdn::core::AutoKernOptical),
      QDN_CHAR_FEATURE(fontCapsOption, FontCapsOption, qdn::core::CapsSmall),
      QDN_CHAR_FEATURE(fontBaselineOption, FontBaselineOption, qdn::core::BaselineSubscript),
      QDN_CHAR_FEATURE(fontOpenTypePositionOption, FontOpenTypePositionOption, qdn::core::OpenTypePositionNumerator),
      QDN_CHAR_FEATURE(strikethroughPosition, StrikethroughPosition, qdn::core::StrikethroughEmBox),
      QDN_CHAR_FEATURE(underlinePosition, UnderlinePosition, qdn::core::UnderlineLeftInVertical),
      QDN_CHAR_FEATURE(underlineOffset, UnderlineOffset, 2),
      QDN_CHAR_FEATURE(ligature, Ligature, true),
      QDN_CHAR_FEATURE(discretionaryLigatures, DiscretionaryLigatures, true),
      QDN_CHAR_FEATURE(contextualLigatures, ContextualLigatures, true),
      QDN_CHAR_FEATURE(alternateLigatures, AlternateLigatures, true),
      QDN_CHAR_FEATURE(oldStyle, OldStyle, true),
      QDN_CHAR_FEATURE(fractions, Fractions, true),
      QDN_CHAR_FEATURE(ordinals, Ordinals, true),
      QDN_CHAR_FEATURE(swash, Swash, true),
      QDN_CHAR_FEATURE(titling, Titling, true),
      QDN_CHAR_FEATURE(connectionForms, ConnectionForms, true),
      QDN_CHAR_FEATURE(stylisticAlternates, StylisticAlternates, true),
      QDN_CHAR_FEATURE(ornaments, Ornaments, true),
      QDN_CHAR_FEATURE(figureStyle, FigureStyle, qdn::core::FigureTabularOldStyle),
      QDN_CHAR_FEATURE(noBreak, NoBreak, true),
      QDN_CHAR_FEATURE(fillColor, FillColor, qdn::core::ArtColor(0.5)),
      QDN_CHAR_FEATURE(fill, Fill, false),
      QDN_CHAR_FEATURE(fillVisible, FillVisible, false),
      QDN_CHAR_FEATURE(strokeColor, StrokeColor, qdn::core::ArtColor(0.25)),
      QDN_CHAR_FEATURE(stroke, Stroke, true),
      QDN_CHAR_FEATURE(strokeVisible, StrokeVisible, true),
      QDN_CHAR_FEATURE(fillFirst, FillFirst, false),
      QDN_CHAR_FEATURE(fillOverPrint, FillOverPrint, true),
      QDN_CHAR_FEATURE(strokeOverPrint, StrokeOverPrint, true),
      QDN_CHAR_FEATURE(fillBackgroundColor, FillBackgroundColor, qdn::core::ArtColor(0.75)),
      QDN_CHAR_FEATURE(fillBackground, FillBackground, true),
      QDN_CHAR_FEATURE(lineCap, LineCap, qdn::core::LineCapRound),
      QDN_CHAR_FEATURE(lineJoin, LineJoin, qdn::core::LineJoinBevel),
      QDN_CHAR_FEATURE(lineWidth, LineWidth, 2.5),
      QDN_CHAR_FEATURE(miterLimit, MiterLimit, 8),
      QDN_CHAR_FEATURE(lineDashOffset, LineDashOffset, 1),
      QDN_CHAR_FEATURE(lineDashArray, LineDashArray, std::vector<double>(2, 3.0)),
      QDN_CHAR_FEATURE(language, Language, 40),
      QDN_PARA_FEATURE(justification, Justification, 30),
      QDN_PARA_FEATURE(firstLineIndent, FirstLineIndent, 12),
      QDN_PARA_FEATURE(startIndent, StartIndent, 6),
      QDN_PARA_FEATURE(endIndent, EndIndent, 4),
      QDN_PARA_FEATURE(spaceBefore, SpaceBefore, 3),
      QDN_PARA_FEATURE(spaceAfter, SpaceAfter, 5),
      QDN_PARA_FEATURE(autoHyphenate, AutoHyphenate, true),
      QDN_PARA_FEATURE(hyphenatedWordSize, HyphenatedWordSize, 7),
      QDN_PARA_FEATURE(preHyphenSize, PreHyphenSize, 3),
      QDN_PARA_FEATURE(postHyphenSize, PostHyphenSize, 4),
      QDN_PARA_FEATURE(consecutiveHyphenLimit, ConsecutiveHyphenLimit, 2),
      QDN_PARA_FEATURE(hyphenationZone, HyphenationZone, 30),
      QDN_PARA_FEATURE(hyphenateCapitalized, HyphenateCapitalized, true),
      QDN_PARA_FEATURE(hyphenationPreference, HyphenationPreference, 0.25),
      QDN_PARA_FEATURE(singleWordJustification, SingleWordJustification, 20),
      QDN_PARA_FEATURE(autoLeadingPercentage, AutoLeadingPercentage, 1.5),
      QDN_PARA_FEATURE(leadingType, LeadingType, 20),
      QDN_PARA_FEATURE(everyLineComposer, EveryLineComposer, true),
      QDN_PARA_FEATURE(composerEngine, ComposerEngine, 20),
      QDN_PARA_FEATURE(tabStops, TabStops, *ruler()),
      QDN_PARA_FEATURE(defaultCharFeatures, DefaultCharFeatures, *charFeaturesOfU()),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, desiredWordSpacing, DesiredWordSpacing, WordSpacing, 90),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, minWordSpacing, MinWordSpacing, WordSpacing, 70),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, maxWordSpacing, MaxWordSpacing, WordSpacing, 140),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, desiredLetterSpacing, DesiredLetterSpacing, LetterSpacing, 10),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, minLetterSpacing, MinLetterSpacing, LetterSpacing, -5),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, maxLetterSpacing, MaxLetterSpacing, LetterSpacing, 20),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, desiredGlyphScaling, DesiredGlyphScaling, GlyphScaling, 105),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, minGlyphScaling, MinGlyphScaling, GlyphScaling, 95),
      QDN_FEATURE(TextParaFeatures, uniqueParaFeatures, maxGlyphScaling, MaxGlyphScaling, GlyphScaling, 110),
      featureRoad({"TextParaFeatures::defaultTabWidth", "TextParaFeatures::setDefaultTabWidth"},
                  &qdn::core::TextRange::uniqueParaFeatures, &qdn::core::TextParaFeatures::defaultTabWidth,
                  &qdn::core::TextParaFeatures::setDefaultTabWidth,
                  static_cast<void (qdn::core::TextParaFeatures::*)()>(nullptr), [] { return 24.0; }),
      one("TextCharFeatures::duplicate", kText,
          [=] { return some(featuresOfT(&qdn::core::TextRange::uniqueCharFeatures)->duplicate()); }, kNo),
      one("TextParaFeatures::duplicate", kText,
          [=] { return some(featuresOfT(&qdn::core::TextRange::uniqueParaFeatures)->duplicate()); }, kNo),
      // Tab stops: a stop's own attributes, and a ruler of two stops.
      Row{"TextTabStop",
          {"TextTabStop::tabType", "TextTabStop::setTabType", "TextTabStop::position", "TextTabStop::setPosition",
           "TextTabStop::hasLeader", "TextTabStop::leader", "TextTabStop::setLeader", "TextTabStop::decimalCharacter",
           "TextTabStop::setDecimalCharacter"},
          kText,
          [=] {
            // A stop of its own, bound to no text. The document stays as it is in this road, so
            // the result lies in the answer alone: each attribute is set and then read back.
            std::unique_ptr<qdn::core::TextTabStop> stop;
            {
              // Making the stop sets its position once, and that call is kept out by the guard.
              // The setPosition below is the one under test.
              const Making on;
              stop = newStop(0);
              ready();
            }
            stop->setTabType(qdn::core::TabStopTypeDecimal);
            stop->setPosition(40);
            stop->setLeader(".");
            stop->setDecimalCharacter(",");
            return std::to_string(stop->tabType()) + " " + number(stop->position()) + " " + yes(stop->hasLeader()) +
                   stop->leader() + " " + stop->decimalCharacter();
          },
          {}},
      Row{"TextTabStopSet",
          {"TextTabStopSet::size", "TextTabStopSet::ateTabStopsIterator", "TextTabStopSet::replaceOrAdd",
           "TextTabStopSet::item", "TextTabStopSet::remove", "TextTabStopSet::removeAll"},
          kText,
          [=] {
            // Three objects are made before the mark: the ruler and two stops at 40 and 80. The
            // adding, reading, counting and removing that follow are the road.
            std::unique_ptr<qdn::core::TextTabStopSet> ruler;
            std::unique_ptr<qdn::core::TextTabStop> first, second;
            {
              const Making on;
              ruler = newRuler();
              first = newStop(40);
              second = newStop(80);
              ready();
            }
            // The clean answer can be followed by hand: size 2, last stop at 80, 2 stops counted
            // by the iterator, size 1 after one removal, 0 after the last: "2 80 2 1 0". A refusal
            // read as an empty ruler or an early end would change one of these numbers.
            ruler->replaceOrAdd(*first);
            ruler->replaceOrAdd(*second);
            std::string answer = std::to_string(ruler->size());
            std::unique_ptr<qdn::core::TextTabStop> last(ruler->item(1));
            answer += " " + (last ? number(last->position()) : std::string("null"));
            int stops = 0;
            // The iterator counts the stops a second way, independent of size(). It is owned by
            // the caller, and a null one would give the count 0.
            std::unique_ptr<ATE::ITabStopsIterator> each(ruler->ateTabStopsIterator());
            for (; each && each->IsNotDone(); each->Next()) ++stops;
            ruler->remove(0);
            answer += " " + std::to_string(stops) + " " + std::to_string(ruler->size());
            ruler->removeAll();
            return answer + " " + std::to_string(ruler->size());
          },
          {}},
      // The inspectors of frame "T"'s text: a refusal is raised, never a short list.
      QDN_CHAR_INSPECTED(fontSize), QDN_CHAR_INSPECTED(horizontalScale), QDN_CHAR_INSPECTED(verticalScale),
      QDN_CHAR_INSPECTED(syntheticBold), QDN_CHAR_INSPECTED(syntheticItalic), QDN_CHAR_INSPECTED(autoLeading),
      QDN_CHAR_INSPECTED(leading), QDN_CHAR_INSPECTED(tracking), QDN_CHAR_INSPECTED(baselineShift),
      QDN_CHAR_INSPECTED(characterRotation), QDN_CHAR_INSPECTED(fontCapsOption),
      QDN_CHAR_INSPECTED(fontBaselineOption), QDN_CHAR_INSPECTED(fontOpenTypePositionOption),
      QDN_CHAR_INSPECTED(strikethroughPosition), QDN_CHAR_INSPECTED(underlinePosition),
      QDN_CHAR_INSPECTED(underlineOffset), QDN_CHAR_INSPECTED(ligature), QDN_CHAR_INSPECTED(discretionaryLigatures),
      QDN_CHAR_INSPECTED(contextualLigatures), QDN_CHAR_INSPECTED(alternateLigatures), QDN_CHAR_INSPECTED(oldStyle),
      QDN_CHAR_INSPECTED(fractions), QDN_CHAR_INSPECTED(ordinals), QDN_CHAR_INSPECTED(swash),
      QDN_CHAR_INSPECTED(titling), QDN_CHAR_INSPECTED(connectionForms), QDN_CHAR_INSPECTED(stylisticAlternates),
      QDN_CHAR_INSPECTED(ornaments), QDN_CHAR_INSPECTED(figureStyle), QDN_CHAR_INSPECTED(noBreak),
      QDN_CHAR_INSPECTED(fill), QDN_CHAR_INSPECTED(fillVisible), QDN_CHAR_INSPECTED(fillFirst),
      QDN_CHAR_INSPECTED(fillOverPrint), QDN_CHAR_INSPECTED(fillBackground), QDN_CHAR_INSPECTED(stroke),
      QDN_CHAR_INSPECTED(strokeVisible), QDN_CHAR_INSPECTED(strokeOverPrint), QDN_CHAR_INSPECTED(lineCap),
      QDN_CHAR_INSPECTED(lineJoin), QDN_CHAR_INSPECTED(lineWidth), QDN_CHAR_INSPECTED(miterLimit),
      QDN_CHAR_INSPECTED(lineDashOffset), QDN_CHAR_INSPECTED(lineDashArray), QDN_CHAR_INSPECTED(font),
      QDN_CHAR_INSPECTED(fillColor), QDN_CHAR_INSPECTED(fillBackgroundColor), QDN_CHAR_INSPECTED(strokeColor),
      QDN_PARA_INSPECTED(justification), QDN_PARA_INSPECTED(firstLineIndent), QDN_PARA_INSPECTED(startIndent),
      QDN_PARA_INSPECTED(endIndent), QDN_PARA_INSPECTED(spaceBefore), QDN_PARA_INSPECTED(spaceAfter),
      QDN_PARA_INSPECTED(autoHyphenate), QDN_PARA_INSPECTED(hyphenatedWordSize), QDN_PARA_INSPECTED(preHyphenSize),
      QDN_PARA_INSPECTED(postHyphenSize), QDN_PARA_INSPECTED(consecutiveHyphenLimit),
      QDN_PARA_INSPECTED(hyphenationZone), QDN_PARA_INSPECTED(hyphenateCapitalized),
      QDN_PARA_INSPECTED(hyphenationPreference), QDN_PARA_INSPECTED(desiredWordSpacing),
      QDN_PARA_INSPECTED(minWordSpacing), QDN_PARA_INSPECTED(maxWordSpacing),
      QDN_PARA_INSPECTED(desiredLetterSpacing), QDN_PARA_INSPECTED(minLetterSpacing),
      QDN_PARA_INSPECTED(maxLetterSpacing), QDN_PARA_INSPECTED(desiredGlyphScaling),
      QDN_PARA_INSPECTED(minGlyphScaling), QDN_PARA_INSPECTED(maxGlyphScaling),
      QDN_PARA_INSPECTED(singleWordJustification), QDN_PARA_INSPECTED(autoLeadingPercentage),
      QDN_PARA_INSPECTED(leadingType), QDN_PARA_INSPECTED(defaultTabWidth), QDN_PARA_INSPECTED(everyLineComposer),
      QDN_PARA_INSPECTED(composerEngine),
  };
  using qdn::core::DocumentView;
  // These rows come from functions and so cannot stand in the list above. The returned vector
  // lives as long as the loop, which is why its rows may be moved out of it.
  for (auto& road : conversionRoads("", &DocumentView::artboardToViewPoint, &DocumentView::viewToArtboardPoint,
                                    &DocumentView::artboardToViewRect, &DocumentView::viewToArtboardRect))
    roads.push_back(std::move(road));
  for (auto& road : conversionRoads("Unscaled", &DocumentView::artboardToViewPointUnscaled,
                                    &DocumentView::viewToArtboardPointUnscaled,
                                    &DocumentView::artboardToViewRectUnscaled,
                                    &DocumentView::viewToArtboardRectUnscaled))
    roads.push_back(std::move(road));
  // The named styles' lists, over a document with styles of its own.
  for (auto& road : styleRoads("TextCharStyleSet", "ateCharStylesIterator", &qdn::core::TextRange::namedCharStyles,
                               &qdn::core::TextCharStyleSet::ateCharStylesIterator))
    roads.push_back(std::move(road));
  // The paragraph styles take the same rows as the character styles. The names differ in the set's
  // class and in the name of its iterator, and the pointers choose the calls.
  for (auto& road : styleRoads("TextParaStyleSet", "ateParaStylesIterator", &qdn::core::TextRange::namedParaStyles,
                               &qdn::core::TextParaStyleSet::ateParaStylesIterator))
    roads.push_back(std::move(road));
  return roads;
}

#undef QDN_CHAR_INSPECTED
#undef QDN_FEATURE
#undef QDN_CHAR_FEATURE
#undef QDN_PARA_FEATURE
#undef QDN_PARA_INSPECTED

// --- The paints' roads: art styles, gradients, patterns and symbols, colours -----------------

// Custom colours of each kind, a radial gradient "Ramp" of three stops (one
// of a custom colour) and an unused "Spare", a pattern "Dots" and an unused
// "Loose", a symbol "Star" placed as "I" and an unused "Moon", a parsed art
// style "Plain" of two paint fields, an effect of each list and a blend
// field; path "S" filled with the gradient, "W" with the pattern.
const char* const kPaints = R"({"name": "Paints",
  "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1], "flags": 3},
                   {"name": "Ink", "cmyk": [0.1, 0.2, 0.3, 0.4], "flags": 2},
                   {"name": "Clay", "lab": [64, 32, -64]}],
  "gradients": [{"name": "Ramp", "type": "radial", "stops": [
                  {"position": 0, "color": {"rgb": [1, 0, 0]}},
                  {"position": 50, "midpoint": 40, "color": {"custom": "Sea", "tint": 0.5}, "opacity": 0.5},
                  {"position": 100, "color": {"gray": 1}}]},
                {"name": "Spare", "stops": [{"position": 0, "color": {"gray": 0}},
                                            {"position": 100, "color": {"gray": 1}}]}],
  "patterns": [{"name": "Dots", "kind": 20, "art": [{"type": "path", "name": "Dot", "bounds": [0, 0, 4, 4]}]},
               {"name": "Loose", "art": [{"type": "path", "name": "LooseArt", "bounds": [0, 0, 3, 3]}]}],
  "symbols": [{"name": "Star", "art": [{"type": "path", "name": "StarArt", "bounds": [0, 0, 5, 5]}]},
              {"name": "Moon", "art": [{"type": "path", "name": "MoonArt", "bounds": [0, 0, 6, 6]}]}],
  "artStyles": [{"name": "Plain", "kind": 1, "flags": 65793, "paintFields": 2, "effectsA": 1, "effectsB": 1,
                 "blendField": true, "parserTests": [true, false, true, false]}],
  "layers": [{"name": "L", "art": [
    {"type": "path", "name": "S", "bounds": [0, 0, 10, 10], "style": "Plain",
     "fill": {"gradient": "Ramp", "origin": [5, 5], "angle": 30, "length": 10}},
    {"type": "path", "name": "W", "bounds": [20, 0, 10, 10],
     "fill": {"pattern": "Dots", "scale": [50, 50], "rotation": 15}},
    {"type": "symbol", "name": "I", "symbol": "Star", "bounds": [200, 0, 5, 5]}]}]})";

// The host's definition of kPaints of that name among `list` (none: the
// test fails).
template <class List>
auto hostNamed(const List& list, const std::string& name) -> decltype(list.front()->handle()) {
  // A missing definition is reported by name and null is returned. The return type is taken from
  // the element's handle() without evaluating it, so it holds for an empty list as well.
  for (const auto& each : list)
    if (each->name == name) return each->handle();
  ADD_FAILURE() << "no definition " << name;
  return nullptr;
}
// Requires an open document: the pointer is followed without a test. The helpers below are called
// from operations, which run after the opening.
vhost::Document& paints() { return *vhost::Documents::instance().current(); }
AIGradientHandle hostGradient(const std::string& name) { return hostNamed(paints().gradients(), name); }
// Symbols are found by this too, as the host double keeps them in the same list as patterns.
// symbolOf() relies on it.
AIPatternHandle hostPattern(const std::string& name) { return hostNamed(paints().patterns(), name); }
AICustomColorHandle hostCustom(const std::string& name) { return hostNamed(paints().customColors(), name); }

// A new public handle made over a new wrapper of `host`; a handle the
// framework would not make is unanswered.
template <class Handle, class Wrapper, class Host>
std::unique_ptr<Handle> handleOver(Host host) {
  // The framework takes the new wrapper and is told how to recognise a handle that came to
  // nothing. There is no mark here, unlike in the text helpers, so the roads of the paints are
  // refused from the opening on and the making of the handle is swept along with the call.
  std::unique_ptr<Handle> handle(qdn::core::__handleOfWrapper<Handle>(
      new Wrapper(host), [](const Handle& made) { return made.isEmpty(); }));
  if (handle->isEmpty()) throw Unanswered{"no handle"};
  return handle;
}
// The style handle has no isEmpty: an empty one has no host handle.
struct StyleHandle : qdn::core::ArtStyle {
  using ArtStyle::ArtStyle;
  // The framework's helper above needs one name for the question whether a handle is empty. This
  // derived type gives the style handle that name and changes nothing else; it inherits the
  // constructors, so it can be built over the same wrappers.
  bool isEmpty() const { return !styleHandle(); }
};

// The handles of kPaints' art style "Plain", of a gradient, of a pattern and
// of a symbol.
std::unique_ptr<StyleHandle> plainStyle() {
  // The paints' document has one art style, so the first is the one meant.
  return handleOver<StyleHandle, qdn::aip::ArtStyle>(paints().artStyles().front()->handle());
}
std::unique_ptr<qdn::core::Gradient> gradientOf(const std::string& name) {
  return handleOver<qdn::core::Gradient, qdn::aip::Gradient>(hostGradient(name));
}
std::unique_ptr<qdn::core::Pattern> patternOf(const std::string& name) {
  return handleOver<qdn::core::Pattern, qdn::aip::Pattern>(hostPattern(name));
}
std::unique_ptr<qdn::core::Symbol> symbolOf(const std::string& name) {
  return handleOver<qdn::core::Symbol, qdn::aip::Symbol>(hostPattern(name));
}

// The paint colours of kPaints: a custom colour (tint 0.5), and the
// gradient and pattern paints of "S" and "W".
qdn::core::ArtColor customColor(const std::string& name) {
  // The record is cleared before its kind and its custom part are filled in, so no field holds a
  // stray value. The tint of 0.5 differs from both ends, which makes a tint that was dropped or
  // taken for full visible in the converted values.
  AIColor record{};
  record.kind = kAICustomColorKind;
  record.c.custom = {hostCustom(name), 0.5};
  return qdn::core::ArtColor(qdn::aip::ArtColor(record));
}
qdn::core::ArtColor paintOf(const std::string& art) {
  // The paint is taken from the host double's art and turned into the host's record, so that the
  // road starts from a colour the document really uses and not from one the code under test has
  // read.
  const vhost::Art* found = paints().findArt(art);
  if (!found || !found->fill()) throw Unanswered{"no fill of " + art};
  return qdn::core::ArtColor(qdn::aip::ArtColor(vhost::toHostColor(*found->fill())));
}

// A colour by its type and values in every model.
std::string colorText(const qdn::core::ArtColor& color) {
  // The channels are asked once and the text is built from the copy, so the answer is consistent
  // in itself and the host is asked the fewest times.
  const qdn::core::ArtColor::Channels c = color.channels();
  return std::to_string(c.type) + " " +
         shown(std::vector<double>{c.gray, c.rgb.red, c.rgb.green, c.rgb.blue, c.cmyk.cyan, c.cmyk.magenta,
                                   c.cmyk.yellow, c.cmyk.black, c.lab.l, c.lab.a, c.lab.b, c.hsb.hue.radians(),
                                   c.hsb.saturation, c.hsb.brightness});
}

// A gradient stop as its positions, opacity and colour type.
std::string stopText(const qdn::core::Gradient::Stop& stop) {
  // The four parts a stop has, with the colour reduced to its type. Used for stops read, made and
  // removed, so that their texts can be compared in the same form.
  return number(stop.first) + "," + number(stop.second) + "," + number(stop.opacity) + "," +
         std::to_string(stop.color.colorType());
}

std::vector<Row> artStyleRoads() {
  // The name, tests, kind, flags, counts and entries have no failure
  // answer: each is the host's or raised.
  const std::vector<std::string> kDone = {""};
  using Style = qdn::core::ArtStyle;
  // Short forms for calls of one shape. They give no failure answer to the row, so a "false"
  // caused by a refusal is reported even for a test like isValid. The inner lambda copies the
  // pointer to member, since the row outlives this function.
  const auto test = [&](const std::string& name, bool (Style::*read)() const) {
    return one("ArtStyle::" + name, kPaints, [=] { return yes(((*plainStyle()).*read)()); });
  };
  // The same for the calls that answer a number. A 0 in a refused run is reported unless the clean
  // run gives 0 as well.
  const auto count = [&](const std::string& name, int32_t (Style::*read)() const) {
    return one("ArtStyle::" + name, kPaints, [=] { return std::to_string(((*plainStyle()).*read)()); });
  };
  // The style of the paints' document has two paint fields, an effect in both lists and a blend
  // field, so each entry asked for by index exists. The index 1 for the paint field is the second
  // and last one.
  return {
      test("isValid", &Style::isValid),
      one("ArtStyle::name", kPaints, [] { return plainStyle()->name(); }),
      one("ArtStyle::setName", kPaints, [] { plainStyle()->setName("Bold"); return std::string(); }, kDone),
      test("styleTest", &Style::styleTest),
      count("styleKind", &Style::styleKind),
      one("ArtStyle::styleFlags", kPaints, [] { return std::to_string(plainStyle()->styleFlags()); }),
      test("parserTestA", &Style::parserTestA),
      test("parserTestB", &Style::parserTestB),
      test("parserTestC", &Style::parserTestC),
      test("parserTestD", &Style::parserTestD),
      count("paintFieldCount", &Style::paintFieldCount),
      count("effectCountA", &Style::effectCountA),
      count("effectCountB", &Style::effectCountB),
      one("ArtStyle::paintField", kPaints, [] { return some(plainStyle()->paintField(1)); }),
      one("ArtStyle::paintFieldA", kPaints, [] { return some(plainStyle()->paintFieldA()); }),
      one("ArtStyle::paintFieldB", kPaints, [] { return some(plainStyle()->paintFieldB()); }),
      one("ArtStyle::effectA", kPaints, [] { return some(plainStyle()->effectA(0)); }),
      one("ArtStyle::effectB", kPaints, [] { return some(plainStyle()->effectB(0)); }),
      // The host answers a style without one as it refuses one it has.
      one("ArtStyle::blendField", kPaints, [] { return some(plainStyle()->blendField()); }, {"null"}),
  };
}

std::vector<Row> gradientRoads() {
  // The stop writes and deletion fail as false; the type, the name, the
  // count, a stop read and the colour at a position have no failure answer.
  const std::vector<std::string> kDone = {""};
  using qdn::core::Gradient;
  // The values differ from those of the stop that is replaced, in position, midpoint, opacity and
  // colour, so that a write which was left out or done in part shows in the document.
  const Gradient::Stop given(0.3, 0.6, qdn::core::ArtColor(0.25), 0.75);
  // "Spare" is used by no art and can be deleted; "Ramp" fills a path and serves the reads and
  // changes. The rows that write copy the stop above into their lambdas.
  return {
      one("Gradient::dispose", kPaints, [] { return yes(gradientOf("Spare")->dispose()); }, {"false"}),
      one("Gradient::isValid", kPaints, [] { return yes(gradientOf("Ramp")->isValid()); }, {"false"}),
      one("Gradient::type", kPaints, [] { return std::to_string(gradientOf("Ramp")->type()); }),
      one("Gradient::setType", kPaints,
          [] { gradientOf("Ramp")->setType(Gradient::TypeLinear); return std::string(); }, kDone),
      one("Gradient::name", kPaints, [] { return gradientOf("Ramp")->name(); }),
      one("Gradient::setName", kPaints, [] { gradientOf("Ramp")->setName("Slope"); return std::string(); }, kDone),
      one("Gradient::stopCount", kPaints, [] { return std::to_string(gradientOf("Ramp")->stopCount()); }),
      one("Gradient::stop", kPaints,
          [] {
            // The stop is an object the caller owns. "null" is not listed as a failure, so a
            // refusal may not be passed off as a stop that does not exist.
            std::unique_ptr<Gradient::Stop> stop(gradientOf("Ramp")->stop(1));
            return stop ? stopText(*stop) : std::string("null");
          }),
      one("Gradient::setStop", kPaints, [=] { return yes(gradientOf("Ramp")->setStop(1, given)); }, {"false"}),
      one("Gradient::insertStop", kPaints,
          [] {
            // The call hands back the stop it made. Showing it tests the values read after the
            // insertion and not just the flag.
            Gradient::Stop made;
            return gradientOf("Ramp")->insertStop(2, made) ? stopText(made) : std::string("false");
          },
          {"false"}),
      one("Gradient::removeStop", kPaints,
          [] {
            // The removed stop is handed back through the parameter. If it cannot be read, the
            // call must fail before it removes anything, since "false" is accepted over an
            // unchanged gradient only.
            Gradient::Stop removed;
            return gradientOf("Ramp")->removeStop(1, removed) ? stopText(removed) : std::string("false");
          },
          {"false"}),
      one("Gradient::colorAt", kPaints,
          [] {
            // The false answer has a text but is not listed, so it is no way out for a refused
            // call: the colour at a position has to be the host's or the refusal raised.
            qdn::core::ArtColor color;
            return gradientOf("Ramp")->colorAt(0.25, color) ? std::to_string(color.colorType()) : std::string("false");
          }),
  };
}

std::vector<Row> patternRoads() {
  // Deletion, the host's query and action fail as false, the definition's
  // art and a placed instance as null, the bounds as a failed bounds call's
  // (the empty rectangle); the name and the kind have no failure answer.
  const std::vector<std::string> kDone = {""};
  // "Loose" and "Moon" are used by no art and are the ones deleted, while "Dots" and "Star" are in
  // use. Pattern and symbol calls of the same name get rows of their own, as they are different
  // entries of the headers.
  return {
      one("Pattern::dispose", kPaints, [] { return yes(patternOf("Loose")->dispose()); }, {"false"}),
      one("Pattern::isValid", kPaints, [] { return yes(patternOf("Dots")->isValid()); }, {"false"}),
      one("Pattern::kind", kPaints, [] { return std::to_string(patternOf("Dots")->kind()); }),
      one("Pattern::art", kPaints, [] { return owned(patternOf("Dots")->art()); }),
      one("Pattern::setArt", kPaints, [] { patternOf("Dots")->setArt(coreArt("S")); return std::string(); }, kDone),
      one("Pattern::name", kPaints, [] { return patternOf("Dots")->name(); }),
      one("Pattern::setName", kPaints, [] { patternOf("Dots")->setName("Spots"); return std::string(); }, kDone),
      one("Pattern::bounds", kPaints, [] { return coreRect(patternOf("Dots")->bounds()); }, {"0,0,0,0"}),
      one("Pattern::patternQuery", kPaints, [] { return yes(patternOf("Dots")->patternQuery()); }, {"false"}),
      one("Pattern::patternAction", kPaints, [] { return yes(patternOf("Dots")->patternAction()); }, {"false"}),
      one("Symbol::dispose", kPaints, [] { return yes(symbolOf("Moon")->dispose()); }, {"false"}),
      one("Symbol::isValid", kPaints, [] { return yes(symbolOf("Star")->isValid()); }, {"false"}),
      one("Symbol::art", kPaints, [] { return owned(symbolOf("Star")->art()); }),
      one("Symbol::setArt", kPaints, [] { symbolOf("Star")->setArt(coreArt("W")); return std::string(); }, kDone),
      one("Symbol::patternQuery", kPaints, [] { return yes(symbolOf("Star")->patternQuery()); }, {"false"}),
      one("Symbol::patternAction", kPaints,
          [] {
            // The art is a named local because the call takes a pointer to it, which must stay
            // valid until the call returns.
            const qdn::core::Art instance = coreArt("I");
            return yes(symbolOf("Star")->patternAction(&instance));
          },
          {"false"}),
      one("Symbol::placeInstance", kPaints,
          [] {
            // A new instance is placed above everything else. The failure is null, and then
            // neither an instance nor a piece of one may be left in the document.
            return some(symbolOf("Moon")->placeInstance(qdn::core::ArtboardPoint(50, 50),
                                                        qdn::core::PaintOrderAboveAll));
          },
          {"null"}),
  };
}

std::vector<Row> artColorRoads() {
  // Only the making of a custom colour has a failure answer (false): a
  // colour's type, name, flags, conversions and paints are the host's or
  // raised.
  return {
      one("ArtColor::colorType", kPaints, [] { return std::to_string(customColor("Ink").colorType()); }),
      one("ArtColor::customName", kPaints, [] { return customColor("Sea").customName(); }),
      one("ArtColor::asGray", kPaints, [] { return colorText(customColor("Sea").asGray()); }),
      one("ArtColor::asRGB", kPaints, [] { return colorText(customColor("Ink").asRGB()); }),
      one("ArtColor::asLab", kPaints, [] { return colorText(customColor("Sea").asLab()); }),
      one("ArtColor::asHSB", kPaints, [] { return colorText(customColor("Clay").asHSB()); }),
      one("ArtColor::asCMYK", kPaints, [] { return colorText(customColor("Clay").asCMYK()); }),
      one("ArtColor::channels", kPaints, [] { return colorText(customColor("Clay")); }),
      one("ArtColor::gradientStyle", kPaints,
          [] {
            // The gradient is identified by comparing its handle with the host's, and the geometry
            // is shown beside it. A missing gradient gets the text "null", which is not an
            // accepted failure here.
            const qdn::core::ArtColor::GradientStyle style = paintOf("S").gradientStyle();
            if (!style.gradient) return std::string("null");
            return yes(style.gradient->gradientHandle() == hostGradient("Ramp")) + " " + point(style.origin) + " " +
                   number(style.angle.degrees()) + " " + number(style.length);
          },
          {}),
      one("ArtColor::patternStyle", kPaints,
          [] {
            // The same for a pattern, with its horizontal scale and its rotation. The fill of "W"
            // is scaled to 50 and turned by 15, both unlike the neutral values.
            const qdn::core::ArtColor::PatternStyle style = paintOf("W").patternStyle();
            if (!style.pattern) return std::string("null");
            return yes(style.pattern->patternHandle() == hostPattern("Dots")) + " " + number(style.scaleX) + " " +
                   number(style.rotation.degrees());
          },
          {}),
      one("ArtColor::makeCustom", kPaints,
          [] {
            // The colour starts as a plain RGB one and is to become a custom colour of the
            // document. The call thus changes both the value and the document, and "false" is
            // accepted only if no definition has been left behind.
            qdn::core::ArtColor color(qdn::aip::ArtColor::fromRGB(0.2, 0.4, 0.6));
            return yes(color.makeCustom("Bay", 0.5, 1));
          },
          {"false"}),
      one("ArtColor::customFlags", kPaints, [] { return std::to_string(customColor("Sea").customFlags()); }),
  };
}

// --- The preferences' roads: art colours, styles and fonts kept in preferences --------------

// A stored art colour of the custom colour "Sea" of kPaints (its RGB values,
// tint 0.5, flags 3), as the host bridge writes it.
std::string storedSea() {
  // The text is put together from the host's constants for the kinds, so it follows the SDK's
  // numbers. Its values are those of "Sea" in the paints' document: 0, 0.5 and 1, tint 0.5, flags
  // 3. A change of the definition there has to be repeated here.
  return R"({"__c1":0,"__c2":0.5,"__c3":1,"__c4":0,"__customFlags":3,"__customName":"Sea","__customTint":0.5,)"
         R"("__customType":)" +
         std::to_string(kAICustomThreeColor) + R"(,"__type":)" + std::to_string(kAICustomColorKind) + "}";
}

// A dictionary preference made from the JSON text, owned by the caller.
std::unique_ptr<qdn::core::DictionaryPref> prefsOf(const std::string& json) {
  // The JSON reader gives a general preference value that this function owns. The dictionary is
  // built from it before it is deleted at the end. Text that cannot be read ends the road as a
  // missing handle.
  std::unique_ptr<qdn::core::PrefData> made(qdn::core::prefDataFromJSON(json));
  if (!made) throw Unanswered{"no preferences"};
  return std::make_unique<qdn::core::DictionaryPref>(*made);
}

// A colour as its type, its custom name and its RGB values.
std::string namedColorText(const qdn::core::ArtColor& color) {
  // The name is shown in quotes so that an empty one is visible. Name and values are asked by
  // separate calls, and a refusal of either must come out.
  return std::to_string(color.colorType()) + " '" + color.customName() + "' " + colorText(color);
}

// A stroke of width 3 in the colour, dashed.
qdn::core::StrokeStyle strokeIn(const qdn::core::ArtColor& color) {
  // Width, cap, miter limit and dash are given values of their own, so a preference that kept the
  // old stroke or a half-written one can be told from the finished one by its text.
  qdn::core::StrokeStyle stroke;
  stroke.color = color;
  stroke.width = 3;
  stroke.cap = qdn::core::StrokeCapRound;
  stroke.miterLimit = 8;
  stroke.dash.count = 2;
  stroke.dash.lengths[0] = 4;
  stroke.dash.lengths[1] = 2;
  return stroke;
}

// These roads change no document: what they write lies in preference objects. The sweep's
// comparison of documents would not see a half-made preference, so the rows put the preference's
// whole text into the answer and list the untouched text as the failure.
std::vector<Row> prefRoads() {
  using qdn::core::ArtColorPref;
  using qdn::core::DictionaryPref;
  // A gray colour and a plain stroke stored before each write.
  const std::string kOldColor =
      R"({"c":{"__c1":0.25,"__c2":0,"__c3":0,"__c4":0,"__customFlags":1,"__customName":"","__customTint":1,)"
      R"("__customType":0,"__type":0}})";
  // The old stroke's text is produced by the preference class itself and not written by hand,
  // because the failure answer has to agree with jsonText() to the letter. It is static, so it is
  // made once and the lambdas can use it without a copy.
  static const std::string kOldStroke = [] {
    qdn::core::StrokeStylePref made(qdn::core::StrokeStyle(), "s");
    return "{\"s\":" + made.jsonText() + "}";
  }();
  // The preference is passed by reference and turned into text inside, which is after the call
  // under test has been evaluated as the other argument. The text therefore shows the state the
  // call left behind.
  const auto written = [](bool answer, const qdn::core::PrefData& prefs) { return yes(answer) + " " + prefs.jsonText(); };
  // What a font preference holds before its font or size is replaced. It is written out by hand
  // and has to agree with the form in which the preference writes itself.
  const std::string kItalic12 = R"({"f":{"__face":"Verdana Italic","__size":12}})";
  std::vector<Row> roads = {
      {"a custom colour preference made in a dictionary", {}, kPaints,
       [=] {
         // The dictionary starts empty. On failure it has to be empty again, "false {}": an entry
         // that was added before the colour's name or values were refused would stand there as a
         // stored colour nobody set.
         DictionaryPref prefs;
         ArtColorPref made;
         return written(prefs.getOrAddArtColorPref("c", customColor("Sea"), made), prefs);
       },
       {"false {}"}},
      {"a custom colour preference made in an array", {}, kPaints,
       [=] {
         // The same for an array, where the failure is "false []" and a leftover would shift the
         // index of what is added next.
         qdn::core::ArrayPref prefs;
         ArtColorPref made;
         return written(prefs.getOrAddArtColorPref(0, customColor("Sea"), made), prefs);
       },
       {"false []"}},
      {"a stored custom colour read", {"__HostValuePref::value"}, kPaints,
       [] {
         // The stored text is read back into a host colour, and the way there asks the host about
         // the custom colour. No failure is listed, since value() has no answer that would say it
         // failed.
         const std::unique_ptr<DictionaryPref> prefs = prefsOf(R"({"c":)" + storedSea() + "}");
         ArtColorPref stored;
         if (!prefs->getArtColorPref("c", stored)) throw Unanswered{"no colour"};
         return namedColorText(stored.value());
       }},
      {"a stored colour replaced by a custom colour", {"__HostValuePref::setValue"}, kPaints,
       [=] {
         // The gray colour is stored first. A failed replacement must leave its text exactly as it
         // was, so a write that goes field by field and stops half-way is reported.
         const std::unique_ptr<DictionaryPref> prefs = prefsOf(kOldColor);
         ArtColorPref stored;
         if (!prefs->getArtColorPref("c", stored)) throw Unanswered{"no colour"};
         return written(stored.setValue(customColor("Sea")), *prefs);
       },
       {"false " + kOldColor}},
      {"a stored stroke replaced by one in a custom colour", {"__StylePref::setValue"}, kPaints,
       [=] {
         // The stroke holds its colour as a part. The road checks that a refusal met in the colour
         // also keeps the width, the cap and the dash from being written.
         const std::unique_ptr<DictionaryPref> prefs = prefsOf(kOldStroke);
         qdn::core::StrokeStylePref stored;
         if (!prefs->getStrokeStylePref("s", stored)) throw Unanswered{"no stroke"};
         return written(stored.setValue(strokeIn(customColor("Sea"))), *prefs);
       },
       {"false " + kOldStroke}},
      {"a stroke in a custom colour made in a dictionary", {}, kPaints,
       [=] {
         // As for the colour: when the stroke's colour is refused, no stroke may be left under the
         // key.
         DictionaryPref prefs;
         qdn::core::StrokeStylePref made;
         return written(prefs.getOrAddStrokeStylePref("s", strokeIn(customColor("Sea")), made), prefs);
       },
       {"false {}"}},
      {"a stored stroke in a custom colour read", {"__StylePref::value"}, kPaints,
       [] {
         // The stroke is written out around the stored custom colour. Its width of 3 is shown
         // after the colour, so the answer covers a part that needs the host and one that does
         // not.
         const std::unique_ptr<DictionaryPref> prefs =
             prefsOf(R"({"s":{"__dash":{"__ct":0,"__off":0,"__lens":[]},"__w":3,"__cap":"round","__jn":"miter",)"
                     R"("__ml":8,"__oprnt":false,"__col":)" +
                     storedSea() + "}}");
         qdn::core::StrokeStylePref stored;
         if (!prefs->getStrokeStylePref("s", stored)) throw Unanswered{"no stroke"};
         const qdn::core::StrokeStyle stroke = stored.value();
         return namedColorText(stroke.color) + " " + number(stroke.width);
       }},
      {"a font preference made and read", {"FontPref::font", "FontPref::fontSize"}, kDocument,
       [] {
         // Making the preference and reading it back are one road, because the font is stored by
         // name and found again through the host. The keys are compared, not the handles, which
         // are different objects.
         DictionaryPref prefs;
         qdn::core::FontPref font;
         if (!prefs.getOrAddFontPref("f", fontOf("Verdana Italic"), 12, font)) return std::string("unmade");
         const std::unique_ptr<qdn::core::Font> read = font.font();
         return yes(read && read->fontKey() == fontOf("Verdana Italic").fontKey()) + " " + number(font.fontSize());
       },
       {"unmade"}},
      {"a font preference's font replaced", {"FontPref::setFont"}, kDocument,
       [=] {
         // Two calls can fail here, with different texts: "unmade" when the first preference was
         // not created, and "false" with the old font and size when the replacement was refused.
         DictionaryPref prefs;
         qdn::core::FontPref font;
         if (!prefs.getOrAddFontPref("f", fontOf("Verdana Italic"), 12, font)) return std::string("unmade");
         return written(font.setFont(fontOf("Verdana")), prefs);
       },
       {"unmade", "false " + kItalic12}},
      {"a font preference's size replaced", {"FontPref::setFontSize"}, kDocument,
       [=] {
         // The size is changed from 12 to 9 and the font stays. The failure answer again shows the
         // preference as it was first made.
         DictionaryPref prefs;
         qdn::core::FontPref font;
         if (!prefs.getOrAddFontPref("f", fontOf("Verdana Italic"), 12, font)) return std::string("unmade");
         return written(font.setFontSize(9), prefs);
       },
       {"unmade", "false " + kItalic12}},
  };
  return roads;
}

// --- The artboard and layer handles' roads ----------------------------------------------------

// Two artboards at scale 2: "One" (active), "Two" (flag A set, red). Layer
// "Top" (coloured) holds a group G (A on "One", B on "Two"), a selected path
// C on "Two" and a sublayer "Sub" with a path S on "Two"; the hidden layer
// "Bottom" a path D on "Two".
const char* const kBoards = R"({"name": "Boards", "scale": 2,
  "artboards": [{"name": "One", "bounds": [0, 0, 100, 100], "rulerOrigin": [5, 5]},
                {"name": "Two", "bounds": [200, 0, 100, 100], "flagA": true, "color": {"rgb": [1, 0, 0]}}],
  "layers": [
    {"name": "Top", "color": [0, 32768, 65535], "art": [
      {"type": "group", "name": "G", "art": [
        {"type": "path", "name": "A", "bounds": [10, 10, 10, 10]},
        {"type": "path", "name": "B", "bounds": [210, 10, 10, 10]}]},
      {"type": "path", "name": "C", "bounds": [220, 50, 10, 10], "selected": true},
      {"type": "layer", "name": "Sub", "art": [{"type": "path", "name": "S", "bounds": [230, 20, 5, 5]}]}]},
    {"name": "Bottom", "visible": false, "art": [{"type": "path", "name": "D", "bounds": [250, 50, 10, 10]}]}]})";

// The handle of the current document's artboard at `index`, made from the
// bridge's wrapper as client code makes it.
qdn::core::Artboard artboardOf(int32_t index) {
  // Follows the text helpers: guard, handle, mark. The roads of an artboard thus start with the
  // artboard's own call.
  const Making on;
  // The wrapper is owned here until it is clear what the handle has done with it. If building the
  // handle raises, the unique_ptr deletes the wrapper.
  std::unique_ptr<qdn::aip::Artboard> wrapper(new qdn::aip::Artboard(index));
  // A second pointer is passed because the handle's constructor takes it by reference and may
  // clear it. After the call its value, together with whether the handle is empty, tells who owns
  // the wrapper.
  qdn::aip::Artboard* passed = wrapper.get();
  const qdn::core::Artboard handle(passed);
  // The handle took the wrapper over, or deleted it for the record it shares.
  if (!passed || !handle.isEmpty()) static_cast<void>(wrapper.release());
  if (handle.isEmpty()) throw Unanswered{"no artboard"};
  ready();
  return handle;
}

// The top-level layer at `index` (0 "Top", 1 "Bottom") and "Top"'s
// sublayer "Sub", as handles.
std::unique_ptr<qdn::core::Layer> layerOf(int32_t index) {
  // Layers are asked from a document object made on the spot. Null and an empty handle are treated
  // alike, as the roads below could do nothing with either.
  const Making on;
  std::unique_ptr<qdn::core::Layer> layer(qdn::core::CurrentDocument().layer(index));
  if (!layer || layer->isEmpty()) throw Unanswered{"no layer"};
  ready();
  return layer;
}
// The sublayer is the first child layer of "Top". The inner helper's mark is silent under this
// guard, and the step to the child is kept out of the sweep; the road of Layer::firstChild covers
// it.
std::unique_ptr<qdn::core::Layer> sublayer() {
  const Making on;
  std::unique_ptr<qdn::core::Layer> layer(layerOf(0)->firstChild());
  if (!layer) throw Unanswered{"no sublayer"};
  ready();
  return layer;
}

// The host's layer of that title.
AILayerHandle hostLayerTitled(const std::string& title) {
  // The expected layer is looked up in the host double alone, so that Layer::layerHandle is
  // compared with something the code under test had no part in.
  const vhost::Document* document = vhost::Documents::instance().current();
  const std::vector<vhost::Layer*> top = document ? document->layers() : std::vector<vhost::Layer*>();
  // The walk starts at the first top-level layer and follows the order in which a layer comes
  // before its sublayers, so nested layers are reached as well. Without a document or a layer it
  // ends at once and the failure is recorded.
  for (const vhost::Layer* layer = top.empty() ? nullptr : top.front(); layer; layer = layer->nextInPreorder())
    if (layer->title() == title) return layer->handle();
  ADD_FAILURE() << "no layer " << title;
  return nullptr;
}

// A setter's road on kBoards: it answers nothing, so a refusal is raised
// or changes nothing (it has no failure answer of its own to tell it by).
Row boardsSetting(const std::string& call, std::function<void()> operation) {
  // The operation answers nothing, so the text is empty in both runs and the document decides. No
  // failure list is passed on, which states this rule in the row itself.
  return one(call, kBoards, [=] {
    operation();
    return std::string();
  });
}

std::vector<Row> artboardRoads() {
  using qdn::core::ArtColor;
  using qdn::core::ArtboardPoint;
  const std::vector<std::string> kNo = {"false", "0", "", "null", "0,0,0,0", "0,0"};
  // The second artboard has its flag, its colour and a position away from the origin, so that its
  // clean answers differ from neutral ones. Rows without a failure list are the calls that must
  // raise: for these a "false" could not be told from a true answer.
  return {
      one("Artboard::hasProperties", kBoards, [] { return yes(artboardOf(1).hasProperties()); }, kNo),
      one("Artboard::dispose", kBoards, [] { return yes(artboardOf(0).dispose()); }, kNo),
      one("Artboard::bounds", kBoards, [] { return coreRect(artboardOf(1).bounds()); }, kNo),
      boardsSetting("Artboard::setBounds", [] { artboardOf(1).setBounds(tenByTen()); }),
      one("Artboard::rulerOrigin", kBoards, [] { return point(artboardOf(0).rulerOrigin()); }, kNo),
      boardsSetting("Artboard::setRulerOrigin", [] { artboardOf(1).setRulerOrigin(ArtboardPoint(6, 8)); }),
      one("Artboard::name", kBoards, [] { return artboardOf(1).name(); }, kNo),
      boardsSetting("Artboard::setName", [] { artboardOf(1).setName("Renamed"); }),
      // The none colour is the read's failure answer.
      one("Artboard::color", kBoards, [] { return shown(artboardOf(1).color()); },
          {std::to_string(qdn::core::ArtColorTypeNone)}),
      boardsSetting("Artboard::setColor",
              [] { artboardOf(0).setColor(ArtColor(qdn::aip::ArtColor(0, 0.25, 0.5, 0))); }),
      one("Artboard::isFlagAClear", kBoards, [] { return yes(artboardOf(1).isFlagAClear()); }),
      boardsSetting("Artboard::setFlagAClear", [] { artboardOf(1).setFlagAClear(true); }),
      one("Artboard::flagA", kBoards, [] { return yes(artboardOf(1).flagA()); }),
      boardsSetting("Artboard::setFlagA", [] { artboardOf(0).setFlagA(true); }),
      one("Artboard::flagB", kBoards, [] { return yes(artboardOf(1).flagB()); }, kNo),
      boardsSetting("Artboard::setFlagB", [] { artboardOf(0).setFlagB(true); }),
      one("Artboard::isActive", kBoards, [] { return yes(artboardOf(0).isActive()); }),
      one("Artboard::artOnArtboard", kBoards,
          [] {
            // The art is listed by name in the order it is given. The call reads many bounds, and
            // a refusal at one of them could drop an art from the list; as no failure is listed, a
            // shorter text is reported.
            std::string names;
            for (const auto& found : artboardOf(1).artOnArtboard()) names += owned(new qdn::core::Art(*found)) + " ";
            return names;
          }),
  };
}

std::vector<Row> layerRoads() {
  using qdn::core::Layer;
  const std::vector<std::string> kNo = {"false", "0", "", "null", "0,0,0,0", "0,0"};
  // The roads start from "Top", from its sublayer or from the hidden "Bottom", whichever gives the
  // call something to change. Setters go through boardsSetting(), so they are held to the document
  // and have no failure answer.
  return {
      one("Layer::layerHandle", kBoards, [] { return yes(layerOf(1)->layerHandle() == hostLayerTitled("Bottom")); },
          kNo),
      // A layer the host kept answers as the layer it still is.
      one("Layer::dispose", kBoards,
          [] {
            // The title is asked after the deletion. On failure the handle must still stand for
            // the living layer, which "false Bottom" shows; a handle emptied too early would give
            // another text.
            std::unique_ptr<Layer> bottom = layerOf(1);
            const bool disposed = bottom->dispose();
            return yes(disposed) + " " + bottom->title();
          },
          {"false Bottom"}),
      one("Layer::isEditable", kBoards, [] { return yes(layerOf(0)->isEditable()); }),
      boardsSetting("Layer::setEditable", [] { layerOf(0)->setEditable(false); }),
      one("Layer::isLocked", kBoards, [] { return yes(layerOf(0)->isLocked()); }),
      boardsSetting("Layer::setLocked", [] { layerOf(0)->setLocked(true); }),
      one("Layer::hasArt", kBoards, [] { return yes(layerOf(1)->hasArt()); }, kNo),
      one("Layer::hasSelectedArt", kBoards, [] { return yes(layerOf(0)->hasSelectedArt()); }, kNo),
      boardsSetting("Layer::deselectAll", [] { layerOf(0)->deselectAll(); }),
      // A step of the tree is raised, never read as the tree's end.
      one("Layer::parent", kBoards, [] { return some(sublayer()->parent()); }),
      one("Layer::firstChild", kBoards, [] { return some(layerOf(0)->firstChild()); }),
      one("Layer::nextSibling", kBoards, [] { return some(layerOf(0)->nextSibling()); }),
      one("Layer::previousSibling", kBoards, [] { return some(layerOf(1)->previousSibling()); }),
      one("Layer::nextInPreorder", kBoards, [] { return some(layerOf(0)->nextInPreorder()); }),
      one("Layer::isPreview", kBoards, [] { return yes(layerOf(0)->isPreview()); }, kNo),
      boardsSetting("Layer::setPreview", [] { layerOf(0)->setPreview(false); }),
      one("Layer::isPrinted", kBoards, [] { return yes(layerOf(0)->isPrinted()); }, kNo),
      boardsSetting("Layer::setPrinted", [] { layerOf(0)->setPrinted(false); }),
      one("Layer::isDimPlacedImages", kBoards, [] { return yes(layerOf(0)->isDimPlacedImages()); }, kNo),
      boardsSetting("Layer::setDimPlacedImages", [] { layerOf(0)->setDimPlacedImages(true); }),
      one("Layer::changeToGroup", kBoards, [] { return yes(sublayer()->changeToGroup()); }, kNo),
      one("Layer::title", kBoards, [] { return layerOf(1)->title(); }, kNo),
      boardsSetting("Layer::setTitle", [] { layerOf(1)->setTitle("Renamed"); }),
      boardsSetting("Layer::show", [] { layerOf(1)->show(); }),
      boardsSetting("Layer::hide", [] { layerOf(0)->hide(); }),
      one("Layer::isVisible", kBoards, [] { return yes(layerOf(0)->isVisible()); }, kNo),
      boardsSetting("Layer::setVisible", [] { layerOf(1)->setVisible(true); }),
      one("Layer::isCurrent", kBoards, [] { return yes(layerOf(0)->isCurrent()); }, kNo),
      one("Layer::color", kBoards,
          [] {
            // The neutral answer is black with full alpha, "0,0,0,1". The layer's colour in this
            // document has green and blue parts, so the two cannot be confused.
            const qdn::core::Color c = layerOf(0)->color();
            return number(c.red) + "," + number(c.green) + "," + number(c.blue) + "," + number(c.alpha);
          },
          {"0,0,0,1"}),
      boardsSetting("Layer::setColor", [] { layerOf(0)->setColor(qdn::core::Color(1, 0.5, 0, 1)); }),
      one("Layer::isValid", kBoards, [] { return yes(layerOf(0)->isValid()); }, kNo),
  };
}

// --- What the user would have met ------------------------------------------------------------

TEST_F(DocumentRefusalsTest, ACopyWhoseLayerCountIsRefusedIsMadeNowhere) {
  // The path D lies in the lower layer, "Bottom". A copy above everything belongs in "Top", so a
  // copy put on the wrong layer can be recognised.
  open(kDocument);
  vhost::Document* document = vhost::Documents::instance().current();
  const qdn::aip::Art d(handle("D"));
  // The layer count, a layer's editable flag and its visible flag refused:
  // no new layer, no copy on the lower layer.
  struct Row {
    // A local type that hides the table's Row within this test.
    const char* what;
    const char* suite;
    int function;
  };
  for (const Row& row : {Row{"the layer count", kAILayerSuite, 0}, Row{"a layer", kAILayerSuite, 1},
                         Row{"an art's type", kAIArtSuite, 6}}) {
    SCOPED_TRACE(row.what);
    // Taken in each round, so the comparison is with the state just before the refused call.
    const std::vector<std::string> before = documentLines();
    // The suite is a C string; one side is turned into a std::string so that the text is compared
    // and not the address.
    const bool art = row.suite == std::string(kAIArtSuite);
    // The refusal needs the version of the suite the code acquires, which differs between the two
    // suites.
    host().failFunction(row.suite, art ? kAIArtSuiteVersion : kAILayerSuiteVersion, row.function, kRefused, 1);
    const qdn::aip::Art group(handle("G"));
    // The third case copies into the group G, where the type of the target has to be asked; the
    // other two copy above everything and have no target art.
    std::unique_ptr<qdn::aip::Art> copy(
        d.duplicate(row.function == 6 ? kPlaceInsideOnTop : kPlaceAboveAll, row.function == 6 ? &group : nullptr));
    host().clearFailures();
    EXPECT_EQ(copy, nullptr);
    // A new layer made for the copy and then left empty would show in this number, even if the
    // copy itself was not made.
    EXPECT_EQ(document->layers().size(), 2u);
    EXPECT_EQ(documentLines(), before);
  }
  // Without a refusal the same call works, so the failures above came from the refusal and not
  // from the document. The copy's parent is the group of the first layer.
  std::unique_ptr<qdn::aip::Art> copy(d.duplicate(kPlaceAboveAll, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(vhost::Art::find(copy->artHandle())->parent(), document->layers()[0]->group());
}

TEST_F(DocumentRefusalsTest, BoundsAtARefusedScaleAreThoseOfAFailedBoundsCall) {
  open(kScaled);
  const qdn::aip::Art box(handle("Box"));
  // The box lies at [0, -20, 30, 20] in the host's units and the scale is 10, which gives 0, -200,
  // 300 and 200. If a refused scale were read as 1 the answer would be "0,-20,30,20", a plausible
  // but wrong rectangle.
  EXPECT_EQ(rect(box.bounds()), "0,-200,300,200");
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_EQ(rect(box.bounds()), "0,0,0,0") << "never ten times too small";
  // A refusal is used up by the call it meets, so it is set again for each check. The same
  // question asked through the raising variant must throw instead of answering an empty rectangle.
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_THROW(box.strokelessBoundsOrRaise(), ai::Error);
  // An artboard's and a view's bounds too.
  const qdn::aip::Artboard board(0);
  // The artboard is given as [0, -200, 300, 200], and ten times that is 0, -2000, 3000 and 2000.
  EXPECT_EQ(rect(board.bounds()), "0,-2000,3000,2000");
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_EQ(rect(board.bounds()), "0,0,0,0");
  qdn::aip::DocumentView* view = qdn::aip::Illustrator::instance()->currentDocument()->currentView(qdntest::NoRefusal());
  ASSERT_NE(view, nullptr);
  const std::string shown = rect(view->bounds());
  // Makes sure that the view has real bounds, or the comparison after the raise would say nothing.
  EXPECT_NE(shown, "0,0,0,0");
  // A view's bounds at a refused scale are raised, as its other reads are.
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 78, kRefused, 1);
  EXPECT_THROW(view->bounds(), ai::Error);
  // The single refusal was used up by the read that threw. The view answers as before, so the
  // failed read has left nothing behind in the object.
  EXPECT_EQ(rect(view->bounds()), shown);
}

TEST_F(DocumentRefusalsTest, AHitTestOnAPathWhoseAnchorsAreRefusedIsRaised) {
  open(kDocument);
  // Gives the kind of the hit, or 0 for a miss. The last argument is false, so the tolerance of 2
  // is not scaled by a view's zoom here.
  const auto hitAt = [](double x, double y) {
    const qdn::aip::HitData hit(nullptr, ArtboardPoint(x, y), qdn::aip::kHitAllButGuides, 2, false);
    return hit.isHit() ? hit.hitKind() : 0;
  };
  // The two clean presses fix what the refused ones are measured against: nothing in the middle of
  // the unfilled ring, an anchor at its corner (100, 100).
  EXPECT_EQ(hitAt(150, 150), 0) << "the ring's open centre";
  EXPECT_EQ(hitAt(100, 100), qdn::aip::kHitAnchor);
  for (int function : {0, 2}) {  // the anchor count, the anchors
    SCOPED_TRACE(function);
    host().failFunction(kAIPathSuite, kAIPathSuiteVersion, function, kRefused, 1);
    // The press at the corner is used because it is known to hit. With the anchors refused, a
    // quiet "no hit" would tell the user that there is nothing under the pointer.
    EXPECT_THROW(hitAt(100, 100), ai::Error);
    host().clearFailures();
  }
}

TEST_F(DocumentRefusalsTest, ACurveComputationTheHostRefusesIsRaised) {
  open(kDocument);
  const qdn::aip::Bezier b(ArtboardPoint(0, 0), ArtboardPoint(0, 100), ArtboardPoint(200, 100), ArtboardPoint(200, 0));
  // The length over half of the parameter range is kept as the reference. It must be less than the
  // whole length, which would also fail if the two parameters were ignored.
  const double between = b.lengthBetween(0.25, 0.75);
  EXPECT_LT(between, b.length());
  for (int function : {3, 6, 8}) {  // Evaluate, Divide, Length
    SCOPED_TRACE(function);
    host().failFunction(kAIRealBezierSuite, kAIRealBezierSuiteVersion, function, kRefused, 1);
    // Two computations stand in one block because the three functions are not all needed by one of
    // them. It is enough that one of the two raises, and for each function one must.
    EXPECT_THROW(
        {
          double radius = 0;
          b.lengthBetween(0.25, 0.75);
          b.radiusOfCurvature(0.5, radius);
        },
        ai::Error);
    host().clearFailures();
  }
  // The exact same number is expected, with no tolerance: the curve is unchanged and the
  // computation is repeated with the same input.
  EXPECT_EQ(b.lengthBetween(0.25, 0.75), between);
}

TEST_F(DocumentRefusalsTest, AGradientStopWhoseColourTheHostWillNotConvertIsNotSet) {
  open(kDocument);
  vhost::Document* document = vhost::Documents::instance().current();
  // The gradient is the document's first and only one, addressed through the wrapper class below
  // the client's handle.
  qdn::aip::Gradient ramp(document->gradients()[0]->handle());
  const std::vector<std::string> before = documentLines();
  // The colour conversion is refused, and the stop's Lab colour needs it. The failure has to come
  // before the stop is written; a black or half-written stop would show in the comparison of the
  // documents.
  host().failFunction(kAIColorConversionSuite, kAIColorConversionSuiteVersion, 2, kRefused, 1);
  const qdn::aip::Gradient::Stop lab(0.5, 0.5, qdn::aip::ArtColor::fromLab(60, 40, 20), 1);
  EXPECT_FALSE(ramp.setStop(1, lab)) << "no black stop";
  host().clearFailures();
  EXPECT_EQ(documentLines(), before);
  // Positions and opacities that are no number reach no host.
  for (double nan : {std::nan(""), -std::nan("")}) {
    // NaN is tried with both signs, because a range check written with comparisons lets NaN
    // through either way: a comparison with it is false.
    qdn::aip::Gradient::Stop stop(0.5, 0.5, qdn::aip::ArtColor::fromRGB(1, 0, 0), 1);
    for (double* field : {&stop.first, &stop.second, &stop.opacity}) {
      // The field's value is kept and put back, so in each round one field is NaN and the other
      // two are proper. That shows that the three are checked separately.
      const double kept = *field;
      *field = nan;
      EXPECT_FALSE(ramp.setStop(1, stop));
      *field = kept;
    }
    qdn::aip::ArtColor colour;
    // The position of a colour asked for is checked in the same way as that of a stop.
    EXPECT_FALSE(ramp.colorAt(nan, colour));
  }
  EXPECT_EQ(documentLines(), before);
  // The stop refused above is accepted now that the conversion works, so it was the refusal and
  // not the stop that made the first attempt fail.
  EXPECT_TRUE(ramp.setStop(1, lab));
}

TEST_F(DocumentRefusalsTest, AnAttributeRoundTripKeepsTheLockAndChildrenGoAllOrNone) {
  open(kDocument);
  qdn::core::Art locked = art("K");
  // The attribute read is refused at twelve positions in turn. The round trip has to make at least
  // twelve such reads for this, as a position beyond the last one would meet no call and nothing
  // would be thrown. If the number of attributes read changes, the bound has to follow.
  for (int nth = 0; nth < 12; ++nth) {
    host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 7, kRefused, 1, nth);
    EXPECT_THROW(locked.setAttributes(locked.attributes() | qdn::core::ArtAttributeSelected), ai::Error);
    host().clearFailures();
    // The path starts locked and hidden. A refused read taken for "not set" would be written back
    // as a cleared lock; both flags must survive each round.
    EXPECT_TRUE(hostArt("K")->has(kArtLocked));
    EXPECT_TRUE(hostArt("K")->has(kArtHidden));
  }
  // Without a refusal the same round trip adds the selection and keeps the lock.
  locked.setAttributes(locked.attributes() | qdn::core::ArtAttributeSelected);
  EXPECT_TRUE(hostArt("K")->has(kArtLocked));
  EXPECT_TRUE(hostArt("K")->has(kArtSelected));

  qdn::core::Art group = art("G");
  // The group has three children, and the step from one to the next is refused at each of the
  // three positions. The children must be gathered before the first is deleted, or a refusal at
  // the second step would leave a group with one child gone.
  for (int nth = 0; nth < 3; ++nth) {  // each step to the next child
    host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 11, kRefused, 1, nth);
    EXPECT_THROW(group.disposeChildren(), ai::Error);
    host().clearFailures();
    // Counted after the refusals are lifted, so the number is the host's.
    EXPECT_EQ(group.childCount(), 3);
  }
  // The first step is let through and the second refused, so a count that stopped there would have
  // answered too few instead of raising.
  host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 11, kRefused, 1, 1);
  EXPECT_THROW(group.childCount(), ai::Error) << "never a count cut short";
  host().clearFailures();
  EXPECT_TRUE(group.disposeChildren());
  EXPECT_EQ(group.childCount(), 0);
}

// A group selected is written art by art (the group, then A, B and C); a
// write refused gives the art written before it their bits back. A
// roll-back refused once as well is asked again: no art of the group stays
// selected.
TEST_F(DocumentRefusalsTest, AGroupsSelectionRefusedHalfWayIsRolledBackThroughARefusedRollBack) {
  // The loop starts at 1 because a refusal of the first write leaves nothing to take back. For 1,
  // 2 and 3 the write to A, B and C is refused, with one, two and three arts already written.
  open(kDocument);
  qdn::core::Art group = art("G");
  for (int nth = 1; nth < 4; ++nth) {
    SCOPED_TRACE(nth);
    // Two calls in a row are refused: the write itself, and the first write of the roll-back that
    // follows it. The roll-back has to repeat that write to succeed.
    host().failFunction(kAIArtSuite, kAIArtSuiteVersion, 8, kRefused, 2, nth);
    EXPECT_THROW(group.select(), ai::Error);
    host().clearFailures();
    for (const char* name : {"G", "A", "B", "C"}) EXPECT_FALSE(hostArt(name)->has(kArtSelected)) << name;
  }
  // The same selection without refusals reaches the group and its three paths, which shows that
  // the loop above looked at the right flags.
  group.select();
  for (const char* name : {"G", "A", "B", "C"}) EXPECT_TRUE(hostArt(name)->has(kArtSelected)) << name;
}

// The document made over the current one: the host's refusal to tell which
// is current is raised, never an object over no document.
TEST_F(DocumentRefusalsTest, TheCurrentDocumentRefusedIsRaisedNotNone) {
  open(kDocument);
  // The question which document is current is refused once. The object has to be refused as a
  // whole: a document object with a null handle would pass for "no document open".
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 20, kRefused, 1);
  EXPECT_THROW(qdn::aip::Document(), ai::Error);
  host().clearFailures();
  EXPECT_NE(qdn::aip::Document().documentHandle(), nullptr);
}

TEST_F(DocumentRefusalsTest, AStoredValueIsNeverReadAsZeroNorLostToARefusedStore) {
  open(kDocument);
  std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
  ASSERT_NE(dictionary, nullptr);
  // A value the dictionary does not hold, so that a call which writes to the caller's variable
  // before it raises is noticed. It is put back after the read that succeeds.
  int64_t count = -1;
  host().failFunction(kAIEntrySuite, kAIEntrySuiteVersion, 5, kRefused, 1);
  // A refused read is no 0, nor "nothing stored" (a get-or-create would
  // write over it): raised.
  EXPECT_THROW(dictionary->getInteger("count", count), ai::Error);
  EXPECT_EQ(count, -1);
  // An entry held across reads: a read whose added reference the host
  // refused reads nothing (the conversion would take the entry's own), and
  // the entry reads afterwards.
  {
    qdn::core::ai::Entry held;
    // The entry is fetched before the refusal is set, so the refusal meets the read of an entry
    // that is already held.
    ASSERT_TRUE(dictionary->getEntry("count", held));
    host().failFunction(kAIEntrySuite, kAIEntrySuiteVersion, 0, kRefused, 1);
    EXPECT_THROW(held.asInteger(count), ai::Error);
    host().clearFailures();
    EXPECT_EQ(count, -1);
    // The entry must still be usable after the failed read. Had the conversion used up the
    // reference the handle itself holds, this second read would go to an entry already given back.
    EXPECT_TRUE(held.asInteger(count));
    EXPECT_EQ(count, 7);
    count = -1;
  }
  struct Row {
    const char* what;
    int function;
    std::function<bool()> store;
  };
  // Four ways to store something under "count", most of them with a type other than the integer
  // that is there. A store that removed the old value first would lose it when the write is
  // refused, which the loop below checks by reading 7 again.
  const Row rows[] = {
      {"an integer", 29, [&] { return dictionary->setInteger("count", 1); }},
      {"a text", 43, [&] { return dictionary->setString("count", "one"); }},
      {"a real", 33, [&] { return dictionary->setReal("count", 0.5); }},
      {"an entry", 25, [&] {
         qdn::core::ai::Entry entry;
         return dictionary->getEntry("a", entry) && dictionary->setEntry("count", entry);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, row.function, kRefused, 1);
    EXPECT_FALSE(row.store());
    host().clearFailures();
    // Read back as an integer: this checks the type as well as the value, since a stored text or
    // real in its place would not be the old 7.
    EXPECT_TRUE(dictionary->getInteger("count", count)) << "the old value kept";
    EXPECT_EQ(count, 7);
  }
  // A text the host will not make raises, with the old value kept.
  host().failFunction(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, 0, kRefused, 1);
  EXPECT_THROW(dictionary->setString("count", "one"), ai::Error);
  host().clearFailures();
  EXPECT_TRUE(dictionary->getInteger("count", count)) << "the old value kept";
  EXPECT_EQ(count, 7);
  std::vector<std::string> keys;
  host().failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, 7, kRefused, 1);
  // The assignment stands inside the check, so the list is left as it was when the call throws.
  EXPECT_THROW(keys = dictionary->keys(), ai::Error) << "never a short list";
  host().failFunction(kAIDictionarySuite, kAIDictionarySuiteVersion, 7, kRefused, 1);
  // Clearing has to know the keys first. When the walk over them is refused, it answers false, and
  // the four keys below must all still be there.
  EXPECT_FALSE(dictionary->clear());
  host().clearFailures();
  EXPECT_EQ(dictionary->keys(), (std::vector<std::string>{"a", "b", "count", "list"}));
}

// --- The table ------------------------------------------------------------------------------

TEST_F(DocumentRefusalsTest, EveryRefusalOnARoadIsRaisedOrFailsTheCallWhole) {
  using qdn::core::Art;
  // The first rows are the calls whose effect on the document needs more care than one line:
  // copies and moves between layers, bounds under a scale, and reads followed by writes. A row
  // with an empty list of calls is a further case of a call that another row already names.
  const std::vector<Row> rows = {
      {"a copy above everything", {"Art::duplicate"}, kDocument,
       [] {
         // The copy's handle is deleted at the end of the run, while the copied art stays in the
         // document and is compared there.
         std::unique_ptr<Art> copy(art("D").duplicate(qdn::core::PaintOrderAboveAll, nullptr));
         return std::string(copy ? "copied" : "null");
       },
       {"null"}},
      // No layer can take art: the copy, or the art moved, goes into a new
      // layer, which goes again when the art does not go into it.
      {"a copy above everything, every layer locked", {}, kLocked,
       [] {
         // In this document both layers are locked and the lower one is hidden as well. The roads
         // over it reach the host calls that make a new layer, so a refusal after that point shows
         // whether the layer is taken away again.
         std::unique_ptr<Art> copy(art("D").duplicate(qdn::core::PaintOrderAboveAll, nullptr));
         return std::string(copy ? "copied" : "null");
       },
       {"null"}},
      {"moved above everything, every layer locked", {}, kLocked,
       [] {
         // A move answers nothing. The art has to be found either in its new place or, after a
         // raise, reported as not moved; a quiet return with the art where it was is caught by the
         // document.
         art("D").reorder(qdn::core::PaintOrderAboveAll, nullptr);
         return std::string();
       },
       {""}},
      {"a copy inside a group", {}, kDocument,
       [] {
         // The group is a named local because its address is passed to the call.
         const Art group = art("G");
         std::unique_ptr<Art> copy(art("D").duplicate(qdn::core::PaintOrderInsideOnTop, &group));
         return std::string(copy ? "copied" : "null");
       },
       {"null"}},
      {"moved to the bottom of everything", {"Art::reorder"}, kDocument,
       [] {
         art("A").reorder(qdn::core::PaintOrderBelowAll, nullptr);
         return std::string();
       },
       {""}},
      {"moved into a group", {}, kDocument,
       [] {
         const Art group = art("G");
         art("D").reorder(qdn::core::PaintOrderInsideOnTop, &group);
         return std::string();
       },
       {""}},
      {"bounds at scale 10", {"Art::bounds"}, kScaled, [] { return rect(art("Box").bounds().syncedImpl()); },
       {"0,0,0,0"}},
      {"the art on an artboard at scale 10", {}, kScaled,
       [] {
         // The wrapper is the maker's until the handle is made, which a
         // refusal may raise from.
         const std::unique_ptr<qdn::core::Artboard> board(
             qdn::core::__handleOfWrapper<qdn::core::Artboard>(new qdn::aip::Artboard(0)));
         // The names of the art found are the answer. "Box" lies on the first artboard and "Far"
         // on the second, so a scale that was refused and taken for 1 could change which of them
         // is listed.
         std::string names;
         for (const auto& found : board->artOnArtboard()) names += nameOf(*found) + " ";
         return names;
       },
       {}},
      {"moved to a pin point of its box", {"Art::moveToPinPoint"}, kDocument,
       [] {
         // The move needs the bounds of the art to find its pin point, and then writes. If refused
         // bounds were taken for an empty rectangle at the origin, the art would land in a wrong
         // place.
         art("D").moveToPinPoint(qdn::core::ArtboardPoint(90, 90), 1, true);
         return std::string();
       },
       {""}},
      {"a group's length and area", {"Art::length", "Art::area"}, kDocument,
       [] { return number(art("G").length()) + " " + number(art("G").area()); }, {}},
      {"a hit test over the document", {}, kDocument,
       [] {
         // Four presses cover the middle of the unfilled ring, its left side, the inside of the
         // filled box and a corner of path A. They pass through different branches of the hit
         // test, so more host calls are met than one press would reach.
         std::string answer;
         for (const ArtboardPoint& p : {ArtboardPoint(150, 150), ArtboardPoint(100, 150), ArtboardPoint(350, 150),
                                        ArtboardPoint(0, 0)}) {
           const qdn::aip::HitData hit(nullptr, p, qdn::aip::kHitAllButGuides, 2, false);
           const qdn::aip::Art* found = hit.art();
           vhost::Art* host = found ? vhost::Art::find(found->artHandle()) : nullptr;
           answer += (host ? host->name() : "-") + ":" + std::to_string(hit.hitKind()) + " ";
         }
         return answer;
       },
       {}},
      {"a curve's length between two parameters, a part of it, its curvature", {}, kDocument,
       [] {
         // Four results of one curve stand in one answer: the length between two parameters, the
         // start of a part of the curve, the radius of curvature at the middle and the parameter
         // at a length of 50. Each of them relies on the host's curve functions.
         const qdn::aip::Bezier b(ArtboardPoint(0, 0), ArtboardPoint(0, 100), ArtboardPoint(200, 100),
                                  ArtboardPoint(200, 0));
         std::unique_ptr<qdn::aip::Bezier> part(b.subCurve(0.25, 0.75));
         double radius = 0;
         b.radiusOfCurvature(0.5, radius);
         return number(b.lengthBetween(0.25, 0.75)) + " " + number(part->startPoint().x) + " " + number(radius) +
                " " + number(b.parameterAtLength(50));
       },
       {}},
      {"a gradient stop of a Lab colour", {}, kDocument,
       [] {
         // The same stop as in the single test above, here with each host call on its way refused
         // in turn and not the conversion alone.
         vhost::Document* document = vhost::Documents::instance().current();
         qdn::aip::Gradient ramp(document->gradients()[0]->handle());
         const qdn::aip::Gradient::Stop stop(0.5, 0.5, qdn::aip::ArtColor::fromLab(60, 40, 20), 1);
         return std::string(ramp.setStop(1, stop) ? "true" : "false");
       },
       {"false"}},
      {"an artboard's colour set to a Lab colour", {}, kDocument,
       [] {
         qdn::aip::Artboard(0).setColor(qdn::aip::ArtColor::fromLab(90, 0, 0));
         return std::string();
       },
       {""}},
      {"the attributes written back with the selection", {"Art::attributes", "Art::setAttributes"}, kDocument,
       [] {
         // Reading the attributes and writing them back with one added is what client code does,
         // so both calls stand in one road. A flag lost in the read would be written back as
         // cleared.
         Art locked = art("K");
         locked.setAttributes(locked.attributes() | qdn::core::ArtAttributeSelected);
         return std::string();
       },
       {""}},
      {"a group's children disposed", {"Art::disposeChildren"}, kDocument,
       [] { return std::string(art("G").disposeChildren() ? "true" : "false"); }, {}},
      {"a group's children counted", {"Art::childCount"}, kDocument,
       [] { return std::to_string(art("G").childCount()); }, {}},
      {"matching inside a group", {"Art::matchingArt"}, kDocument,
       [] {
         // The matches are the paths inside the group. A step refused during the walk may not end
         // it early, so nothing is listed as a failure and a shorter list of names is reported.
         std::string names;
         for (const auto& found : art("G").matchingArt({{qdn::core::ArtTypeMaskPath, 0, 0}})) names += nameOf(*found);
         return names;
       },
       {}},
      {"a stored integer incremented",
       {"Art::dictionary", "Dictionary::getInteger", "Dictionary::setInteger"},
       kDocument,
       [] {
         // The stored count is 7 and becomes 8. If a refused read were taken for 0, the road would
         // go on to store 1 over it; the sweep would then find a document that is neither the one
         // before nor the clean one.
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         int64_t count = 0;
         if (!dictionary || !dictionary->getInteger("count", count)) return std::string("unread");
         return std::string(dictionary->setInteger("count", count + 1) ? "true" : "false");
       },
       {"unread", "false"}},
      {"a value stored over another", {"Dictionary::setString"}, kDocument,
       [] {
         // A text replaces a text. If the store fails the old value "one" has to be there still,
         // since the failure demands the document as it was.
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         return std::string(dictionary && dictionary->setString("a", "two") ? "true" : "false");
       },
       {"false"}},
      {"the keys of a dictionary", {"Dictionary::keys"}, kDocument,
       [] {
         // The keys are joined in their order. "none" means the dictionary itself was not given; a
         // list of keys that is too short has no excuse.
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         if (!dictionary) return std::string("none");
         std::string keys;
         for (const std::string& key : dictionary->keys()) keys += key + " ";
         return keys;
       },
       {"none"}},
      {"an array copied into another key", {"Dictionary::getArray", "Dictionary::setArray", "Array::clone"}, kDocument,
       [] {
         // The list is read, copied and stored under a new key. On failure neither the new key nor
         // a partly copied list may be left in the dictionary.
         std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art("D").dictionary());
         qdn::core::ai::Array stored;
         if (!dictionary || !dictionary->getArray("list", stored)) return std::string("unread");
         return std::string(dictionary->setArray("copy", stored.clone()) ? "true" : "false");
       },
       {"unread", "false"}},
  };
  // The rows written above and those of the functions are put into one list, so that the check for
  // completeness and the sweep work on the same roads.
  std::vector<Row> roads = rows;
  for (Row& road : publicRoads()) roads.push_back(std::move(road));
  // These functions have the same type and can be called through a pointer in turn. The other
  // three are appended in the same way below.
  for (auto* paintRoads : {artStyleRoads, gradientRoads, patternRoads, artColorRoads})
    for (Row& road : paintRoads()) roads.push_back(std::move(road));
  for (Row& road : artboardRoads()) roads.push_back(std::move(road));
  for (Row& road : layerRoads()) roads.push_back(std::move(road));
  for (Row& road : prefRoads()) roads.push_back(std::move(road));
  // Every public call has a road or its reason.
  std::set<std::string> taken;
  // A set, as a call may be taken by more than one road.
  for (const Row& row : roads) taken.insert(row.calls.begin(), row.calls.end());
  const std::vector<std::string> calls = everyPublicCall();
  // Guards the check below against passing for nothing: if the headers could not be read the list
  // would be empty, and no call would be missing a road. This ends the test before any row is
  // swept.
  ASSERT_GT(calls.size(), 100u) << "the headers were not read";
  for (const std::string& call : calls)
    EXPECT_TRUE(taken.count(call) || excused(call)) << call << ": a public call with no road and no reason";
  // The other direction: a road that names a call the headers do not declare is reported too.
  // Without it a misspelt name would cover nothing, and the roads of calls since removed would
  // linger.
  for (const std::string& call : taken)
    EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call << ": a road of no public call";
  // The sweep comes after the completeness checks. Those use expectations and not assertions, so a
  // call without a road is reported and the rows are still run.
  for (const Row& row : roads) sweep(row);
}

}  // namespace qdnDocumentRefusalsTest
}  // namespace
