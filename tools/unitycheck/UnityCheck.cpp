// unitycheck: a Clang plug-in that keeps a unity batch (several .cpp files
// included one after another into one translation unit) from merging what
// its files keep to themselves. Compiled alone, each file sees only its own
// declarations and those of the headers it includes; in a batch it also sees
// everything the files before it declared, defined as a macro or opened with
// a using-directive, and the compiler says nothing where a name of one file
// binds to another's (an overload of another parameter type is simply the
// better match). The plug-in reports, as errors:
//
// - a name used in one file of the batch (a call, a variable, a type, a
//   template, the explicit or partial specialization a template's arguments
//   choose, a namespace alias, a name a using-declaration brings in; also
//   in the code of a header the file is the first to include, and in the
//   instantiations the file causes of a generic lambda or of a template, so
//   that a call that depends on a template's arguments is checked as bound)
//   that binds to a declaration, or to a using-declaration, which only
//   another file of the batch makes;
// - the same where the declaration is in a header, the project's or the
//   system's or a library's, that only another file of the batch includes;
// - a default argument that only another file of the batch (or a header only
//   it includes) gives, used by a call in a file that leaves it out;
// - a macro defined in one file of the batch and used or tested (#ifdef,
//   #ifndef, defined()) in another, or in a header another one includes;
// - a header of the project that a later file includes but that was read
//   where another file's macro configured it (or before the later file's own
//   macro that would configure it), and an #undef in one file of a macro of
//   a header that a later file includes;
// - a using-directive at the file's top level or in its anonymous namespace,
//   which reaches every file after it in any batch, and one in a named
//   namespace that a later file of the batch enters.
//
// It does not walk an instantiation caused by another instantiation (a
// template of a header called by one of a header): a call there that
// depends on the template's arguments is not checked (docs/testing.md).
//
// A batch is what the build's unity file includes: the main file's direct
// inclusions of sources (.cpp, .cc, .cxx). A compile of one source alone has
// no batch and is left alone. Each error names the file where the name is
// used and the file that declares it; the compiler's include stack names the
// unity file.
//
// Loaded into every unity compile with -fplugin=libunitycheck.so
// (cmake/UnityCheck.cmake), which also passes the revision of the sources the
// build expects (-fplugin-arg-unitycheck-revision=...): a plug-in built from
// other sources (QDN_PLUGIN_REVISION, set when it is built) fails every
// compile that loads it.

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/MacroInfo.h>
#include <clang/Lex/PPCallbacks.h>
#include <clang/Lex/Preprocessor.h>

#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/DenseSet.h>
#include <llvm/ADT/StringRef.h>
#include <llvm/Support/Path.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The kinds of finding, each a diagnostic of its own; what each says.
enum Finding {
  kName,
  kMacro,
  kUsing,
  kUsingReaches,
  kUnincluded,
  kDefault,
  kConfigured,
  kUndefined,
  kRevision,
  kDeclaredHere,
  kFindings
};
constexpr llvm::StringLiteral kFindingTexts[kFindings] = {
    "'%0' in %1 binds to a declaration that only %2 makes, another file of its unity batch (compiled alone, "
    "%1 would not see it): give one of them a name unique in the target, keep it in a namespace named after "
    "its file inside the anonymous namespace, or declare it in a header both include",
    "macro '%0' %1 in %2 is defined by %3, another file of its unity batch (compiled alone, %2 would not see "
    "it): #undef it at the end of %3, or define it where %2 can see it",
    "'using namespace %0' in %1 reaches the files after it in its unity batch%2: put it in a namespace named "
    "after the file inside the anonymous namespace, or in the functions that need it",
    "'using namespace %0' in %1 reaches %2, a later file of its unity batch that enters the same namespace: "
    "put it in a namespace named after the file inside the anonymous namespace, or in the functions that "
    "need it",
    "%0 '%1' in %2 comes from %3, which %2 does not include: %4, another file of its unity batch, does "
    "(compiled alone, %2 would not see it): include %3 in %2",
    "the default argument of '%0' that %1 leaves out is given %select{by %2, another file of its unity batch|in "
    "%3, which %1 does not include: %2, another file of its unity batch, does}4 (compiled alone, %1 would not "
    "see it): give the default where '%0' is declared for every caller, or pass the argument",
    "%0, which %1 includes, was read first in %2's place, where macro '%3' %select{was defined by %2|was not yet "
    "defined}4 (compiled alone, %1 would read %0 %select{without|with}4 it): configure %0 in the headers it "
    "includes, not in the files that include it",
    "#undef of macro '%0' in %1 takes away what %2 defines, and %3, a later file of its unity batch, includes %2 "
    "(compiled alone, %3 would see '%0'): #undef only the macros the file itself defines",
    "this unitycheck plug-in was built from the sources of revision %0, and the build that loads it expects "
    "revision %1: load the plug-in built from this tree (VORLANE_UNITY_CHECK_PLUGIN names another)",
    "declared here",
};

constexpr int kNone = -1;

// The files of the batch and, for any place in the translation unit, the
// file of the batch whose inclusion holds it.
class Batch {
 public:
  explicit Batch(clang::SourceManager& sources) : sources_(sources) {}

  // A file entered: a source the main file includes is the next file of the
  // batch.
  void entered(clang::FileID file) {
    const clang::SourceLocation includedAt = sources_.getIncludeLoc(file);
    if (includedAt.isInvalid() || sources_.getFileID(includedAt) != sources_.getMainFileID()) return;
    const llvm::StringRef extension = llvm::sys::path::extension(sources_.getFilename(sources_.getLocForStartOfFile(file)));
    if (extension != ".cpp" && extension != ".cc" && extension != ".cxx") return;
    members_.insert({file, static_cast<int>(files_.size())});
    files_.push_back(file);
  }

  bool empty() const { return files_.empty(); }
  int size() const { return static_cast<int>(files_.size()); }

  // The file of the batch that `location` is written in itself (not in a
  // header it includes); kNone elsewhere.
  int writtenIn(clang::SourceLocation location) const {
    if (location.isInvalid()) return kNone;
    const auto found = members_.find(sources_.getFileID(sources_.getExpansionLoc(location)));
    return found == members_.end() ? kNone : found->second;
  }

  // The file of the batch whose inclusion holds `location` (itself or a
  // header it was the first to include); kNone outside the batch's files.
  int heldBy(clang::SourceLocation location) {
    if (location.isInvalid()) return kNone;
    const clang::FileID file = sources_.getFileID(sources_.getExpansionLoc(location));
    const auto cached = holders_.find(file);
    if (cached != holders_.end()) return cached->second;
    int holder = kNone;
    const auto member = members_.find(file);
    if (member != members_.end()) {
      holder = member->second;
    } else {
      const clang::SourceLocation includedAt = sources_.getIncludeLoc(file);
      if (includedAt.isValid()) holder = heldBy(includedAt);
    }
    holders_.insert({file, holder});
    return holder;
  }

  std::string name(int member) const {
    return llvm::sys::path::filename(sources_.getFilename(sources_.getLocForStartOfFile(files_[member]))).str();
  }

  // An #include written at `hash`, of `file` (a header included before is
  // skipped by its guard, but its directive is still seen here).
  void included(clang::SourceLocation hash, const clang::FileEntry* file) {
    if (!file || hash.isInvalid()) return;
    if (const clang::FileEntry* from = sources_.getFileEntryForID(sources_.getFileID(sources_.getExpansionLoc(hash))))
      includes_[from].push_back(file);
  }

  // The file of the batch, or the header, that holds `location`; null for
  // the predefines and the command line.
  const clang::FileEntry* fileOf(clang::SourceLocation location) const {
    return sources_.getFileEntryForID(sources_.getFileID(sources_.getExpansionLoc(location)));
  }

  // True when `member` includes `header`, itself or through the headers it
  // includes, as far as the compile has read.
  bool includes(int member, const clang::FileEntry* header) {
    // Inclusions are only ever added: a header once reached stays reached.
    if (reached_.count({member, header})) return true;
    const clang::FileEntry* start = sources_.getFileEntryForID(files_[member]);
    llvm::DenseSet<const clang::FileEntry*> seen{start};
    std::vector<const clang::FileEntry*> next{start};
    while (!next.empty()) {
      const clang::FileEntry* file = next.back();
      next.pop_back();
      if (file == header) {
        reached_.insert({member, header});
        return true;
      }
      const auto found = includes_.find(file);
      if (found == includes_.end()) continue;
      for (const clang::FileEntry* included : found->second)
        if (seen.insert(included).second) next.push_back(included);
    }
    return false;
  }

  // For a name or macro that `location` declares in a header (the
  // project's, the system's or a library's): the file of the batch that
  // first included the header, when that is another than `user` and `user`
  // does not include the header itself; kNone where `user` would see it
  // compiled alone (or it is in no header the batch's files include: the
  // precompiled header's, the command line's).
  int includedOnlyBy(clang::SourceLocation location, int user) {
    if (location.isInvalid()) return kNone;
    const int holder = heldBy(location);
    if (holder == kNone || holder == user) return kNone;
    const clang::FileEntry* header = fileOf(location);
    return header && !includes(user, header) ? holder : kNone;
  }

 private:
  clang::SourceManager& sources_;
  std::vector<clang::FileID> files_;
  llvm::DenseMap<clang::FileID, int> members_;
  llvm::DenseMap<clang::FileID, int> holders_;
  llvm::DenseMap<const clang::FileEntry*, std::vector<const clang::FileEntry*>> includes_;
  llvm::DenseSet<std::pair<int, const clang::FileEntry*>> reached_;
};

// The diagnostics of the findings, registered once per compile.
class Reporter {
 public:
  explicit Reporter(clang::DiagnosticsEngine& diagnostics) : diagnostics_(diagnostics) {
    clang::DiagnosticIDs& ids = *diagnostics.getDiagnosticIDs();
    for (int kind = 0; kind < kFindings; ++kind)
      ids_[kind] = ids.getCustomDiagID(kind == kDeclaredHere ? clang::DiagnosticIDs::Note : clang::DiagnosticIDs::Error,
                                       kFindingTexts[kind]);
  }
  clang::DiagnosticBuilder report(Finding kind, clang::SourceLocation location) {
    return diagnostics_.Report(location, ids_[kind]);
  }
  bool failed() const { return diagnostics_.hasErrorOccurred(); }

 private:
  clang::DiagnosticsEngine& diagnostics_;
  unsigned ids_[kFindings] = {};
};

// What one compile keeps: the batch and the reporter, shared by the
// preprocessor's callbacks and the walk of the AST.
struct Compile {
  explicit Compile(clang::CompilerInstance& compiler)
      : batch(compiler.getSourceManager()), reporter(compiler.getDiagnostics()) {}
  Batch batch;
  Reporter reporter;
};

// The preprocessor's side: the batch's files as they are entered, every
// macro used or tested in a file other than the one of the batch that
// defines it, and the project's headers that a later file includes as
// another file's macros left them.
class Macros : public clang::PPCallbacks {
 public:
  Macros(clang::Preprocessor& preprocessor, std::shared_ptr<Compile> compile)
      : preprocessor_(preprocessor),
        sources_(preprocessor.getSourceManager()),
        compile_(std::move(compile)),
        batch_(compile_->batch),
        reporter_(compile_->reporter) {}

  void FileChanged(clang::SourceLocation location, FileChangeReason reason, clang::SrcMgr::CharacteristicKind kind,
                   clang::FileID) override {
    if (reason != EnterFile || location.isInvalid()) return;
    const clang::FileID file = sources_.getFileID(location);
    batch_.entered(file);
    // A project header's first reading, by the file of the batch that holds it.
    if (batch_.empty() || batch_.writtenIn(location) != kNone || clang::SrcMgr::isSystem(kind)) return;
    const clang::FileEntry* header = sources_.getFileEntryForID(file);
    const int holder = batch_.heldBy(location);
    if (header && holder != kNone) readings_.insert({header, Reading{holder, {}, {}, {}}});
  }

  // Each file that defines a macro, or tests it (a header defining it only
  // where it is not yet defined tests it first), is one where it may come
  // from.
  void MacroDefined(const clang::Token& name, const clang::MacroDirective* directive) override {
    home(name);
    if (Reading* reading = firstReading(name.getLocation()))
      reading->defined.push_back({name.getIdentifierInfo(), directive->getMacroInfo()});
  }

  void MacroUndefined(const clang::Token& name, const clang::MacroDefinition&, const clang::MacroDirective*) override {
    if (batch_.writtenIn(name.getLocation()) != kNone) undefined_[name.getIdentifierInfo()] = name.getLocation();
  }

  // A header already read, included again by a later file of the batch: it
  // is as the first reading left it, which the later file, compiled alone,
  // would read otherwise where another file's macro configured it, where its
  // own macro would, or where another file took away a macro it defines.
  void FileSkipped(const clang::FileEntryRef& skipped, const clang::Token& includedAs,
                   clang::SrcMgr::CharacteristicKind) override {
    const auto found = readings_.find(&skipped.getFileEntry());
    if (found == readings_.end()) return;
    const Reading& reading = found->second;
    const int user = batch_.heldBy(includedAs.getLocation());
    if (user == kNone || user == reading.holder) return;
    const std::string header = llvm::sys::path::filename(skipped.getName()).str();
    const clang::SourceLocation at = sources_.getExpansionLoc(includedAs.getLocation());
    for (const auto& tested : reading.tested) {
      const clang::MacroInfo* now = preprocessor_.getMacroInfo(tested.first);
      const clang::MacroInfo* then = tested.second;
      int configurer = kNone;
      // Only a macro a file of the batch defines itself: a header's macro that
      // another header tests before defining it alike is no configuration.
      if (then) {
        const int definer = batch_.writtenIn(then->getDefinitionLoc());
        const bool sameHere = now && now != then && batch_.writtenIn(now->getDefinitionLoc()) == user &&
                              now->isIdenticalTo(*then, preprocessor_, false);
        if (definer != kNone && definer != user && !sameHere) configurer = definer;
      } else if (now && batch_.writtenIn(now->getDefinitionLoc()) == user) {
        configurer = reading.holder;
      }
      if (configurer == kNone || !reported_.insert({tested.second ? tested.second : now, user}).second) continue;
      reporter_.report(kConfigured, at) << header << batch_.name(user) << batch_.name(configurer)
                                        << tested.first->getName() << (then ? 0 : 1);
      reporter_.report(kDeclaredHere, then ? then->getDefinitionLoc() : now->getDefinitionLoc());
    }
    for (const auto& defined : reading.defined) {
      if (preprocessor_.getMacroInfo(defined.first)) continue;
      const auto undefined = undefined_.find(defined.first);
      if (undefined == undefined_.end()) continue;
      const int undefiner = batch_.writtenIn(undefined->second);
      if (undefiner == kNone || undefiner == user || !reported_.insert({defined.second, user}).second) continue;
      reporter_.report(kUndefined, sources_.getExpansionLoc(undefined->second))
          << defined.first->getName() << batch_.name(undefiner) << header << batch_.name(user);
      reporter_.report(kDeclaredHere, at);
    }
  }

  void InclusionDirective(clang::SourceLocation hash, const clang::Token&, llvm::StringRef, bool,
                          clang::CharSourceRange, const clang::FileEntry* file, llvm::StringRef, llvm::StringRef,
                          const clang::Module*, clang::SrcMgr::CharacteristicKind) override {
    batch_.included(hash, file);
  }

  void MacroExpands(const clang::Token& name, const clang::MacroDefinition& definition, clang::SourceRange,
                    const clang::MacroArgs*) override {
    used(name, definition, "used");
  }
  void Ifdef(clang::SourceLocation, const clang::Token& name, const clang::MacroDefinition& definition) override {
    used(name, definition, "tested");
  }
  void Ifndef(clang::SourceLocation, const clang::Token& name, const clang::MacroDefinition& definition) override {
    used(name, definition, "tested");
  }
  void Elifdef(clang::SourceLocation, const clang::Token& name, const clang::MacroDefinition& definition) override {
    used(name, definition, "tested");
  }
  void Elifndef(clang::SourceLocation, const clang::Token& name, const clang::MacroDefinition& definition) override {
    used(name, definition, "tested");
  }
  void Defined(const clang::Token& name, const clang::MacroDefinition& definition, clang::SourceRange) override {
    used(name, definition, "tested");
  }

 private:
  void used(const clang::Token& name, const clang::MacroDefinition& definition, const char* how) {
    if (how[0] == 't') home(name);
    const clang::MacroInfo* macro = definition.getMacroInfo();
    if (Reading* reading = firstReading(name.getLocation())) {
      if (reading->seen.insert(name.getIdentifierInfo()).second)
        reading->tested.push_back({name.getIdentifierInfo(), macro});
    }
    if (!macro || batch_.empty()) return;
    if (sources_.isInSystemHeader(sources_.getExpansionLoc(name.getLocation()))) return;
    const int user = batch_.heldBy(name.getLocation());
    if (user == kNone) return;
    const int definer = batch_.writtenIn(macro->getDefinitionLoc());
    if (definer == kNone) {
      const int includer = batch_.includedOnlyBy(macro->getDefinitionLoc(), user);
      if (includer == kNone || seesAlike(name, *macro, user) || seesAHome(name, user) ||
          !reported_.insert({macro, user}).second)
        return;
      reporter_.report(kUnincluded, sources_.getExpansionLoc(name.getLocation()))
          << "macro" << name.getIdentifierInfo()->getName() << batch_.name(user)
          << headerName(macro->getDefinitionLoc()) << batch_.name(includer);
      reporter_.report(kDeclaredHere, macro->getDefinitionLoc());
      return;
    }
    if (user == definer) return;
    if (!reported_.insert({macro, user}).second) return;
    reporter_.report(kMacro, sources_.getExpansionLoc(name.getLocation()))
        << name.getIdentifierInfo()->getName() << how << batch_.name(user) << batch_.name(definer);
    reporter_.report(kDeclaredHere, macro->getDefinitionLoc());
  }

  void home(const clang::Token& name) {
    if (const clang::FileEntry* file = batch_.fileOf(name.getLocation()))
      homes_[name.getIdentifierInfo()].insert(file);
  }

  // True when `user`, compiled alone, reaches a definition of the macro with
  // the same tokens as `macro`: in itself, in a header it includes, or in
  // the precompiled header or the command line, which every file sees. Two
  // headers may define one macro alike (<fcntl.h> and <sys/stat.h> both
  // define the file modes); whichever the batch read last is the one in
  // force, and the definitions that the precompiled header read raise no
  // callback here, so the history of the macro is read whole.
  bool seesAlike(const clang::Token& name, const clang::MacroInfo& macro, int user) {
    for (const clang::MacroDirective* directive = preprocessor_.getLocalMacroDirectiveHistory(name.getIdentifierInfo());
         directive; directive = directive->getPrevious()) {
      const auto* definition = llvm::dyn_cast<clang::DefMacroDirective>(directive);
      if (!definition) continue;
      const clang::MacroInfo* other = definition->getInfo();
      if (other != &macro && !other->isIdenticalTo(macro, preprocessor_, false)) continue;
      if (batch_.includedOnlyBy(other->getDefinitionLoc(), user) == kNone) return true;
    }
    return false;
  }

  // True when `user` includes a file where the macro may come from.
  bool seesAHome(const clang::Token& name, int user) {
    const auto found = homes_.find(name.getIdentifierInfo());
    if (found == homes_.end()) return false;
    for (const clang::FileEntry* file : found->second)
      if (batch_.includes(user, file)) return true;
    return false;
  }

  std::string headerName(clang::SourceLocation location) const {
    return llvm::sys::path::filename(sources_.getFilename(sources_.getExpansionLoc(location))).str();
  }

  // What the first reading of a project header met: the macros it used or
  // tested, each as it then was (null where it was not defined), and those
  // it defined.
  struct Reading {
    int holder;
    llvm::DenseSet<const clang::IdentifierInfo*> seen;
    std::vector<std::pair<const clang::IdentifierInfo*, const clang::MacroInfo*>> tested;
    std::vector<std::pair<const clang::IdentifierInfo*, const clang::MacroInfo*>> defined;
  };

  // The reading of the header that holds `location`, while it is its first
  // (a header read again, having no guard, is read as its includer has it).
  Reading* firstReading(clang::SourceLocation location) {
    if (location.isInvalid() || batch_.writtenIn(location) != kNone) return nullptr;
    const auto found = readings_.find(batch_.fileOf(location));
    if (found == readings_.end() || batch_.heldBy(location) != found->second.holder) return nullptr;
    return &found->second;
  }

  clang::Preprocessor& preprocessor_;
  clang::SourceManager& sources_;
  std::shared_ptr<Compile> compile_;
  Batch& batch_;
  Reporter& reporter_;
  llvm::DenseSet<std::pair<const clang::MacroInfo*, int>> reported_;
  llvm::DenseMap<const clang::IdentifierInfo*, llvm::DenseSet<const clang::FileEntry*>> homes_;
  llvm::DenseMap<const clang::FileEntry*, Reading> readings_;
  llvm::DenseMap<const clang::IdentifierInfo*, clang::SourceLocation> undefined_;
};

// The AST's side: every name a file of the batch uses, and its
// using-directives.
class Checker : public clang::RecursiveASTVisitor<Checker> {
 public:
  Checker(clang::ASTContext& context, Batch& batch, Reporter& reporter)
      : sources_(context.getSourceManager()), batch_(batch), reporter_(reporter) {}

  // The code as written, and the instantiations of the templates that a file
  // of the batch causes: a call that depends on a template's arguments binds
  // only there, to what the place of instantiation sees, and is checked as
  // a name the instantiating file uses. An instantiation that another one
  // causes (its place is in a header's template) is not walked, but for
  // one of a template written in a file of the batch.
  // The system's headers are not the project's: skipped whole, which also
  // keeps the check cheap.
  bool shouldVisitTemplateInstantiations() const { return true; }

  bool TraverseDecl(clang::Decl* decl) {
    if (!decl || llvm::isa<clang::TranslationUnitDecl>(decl)) return walk(decl);
    const clang::SourceLocation location = decl->getLocation();
    if (location.isInvalid() || sources_.isInSystemHeader(sources_.getExpansionLoc(location))) return true;
    if (!isInstantiation(decl)) return walk(decl);
    // (A function whose return type is deduced may have no place recorded.)
    int user = batch_.writtenIn(pointOfInstantiation(decl));
    if (user == kNone) {
      if (batch_.writtenIn(location) == kNone) return true;
      user = batch_.writtenIn(location);
    }
    const int outer = instantiatedIn_;
    instantiatedIn_ = user;
    const bool walked = walk(decl);
    instantiatedIn_ = outer;
    return walked;
  }

  // The walk of a declaration, in its scope where it is one.
  bool walk(clang::Decl* decl) {
    const auto* scope = llvm::dyn_cast_or_null<clang::DeclContext>(decl);
    if (scope) scopes_.push_back(scope);
    const bool walked = Base::TraverseDecl(decl);
    if (scope) scopes_.pop_back();
    return walked;
  }

  // A generic lambda's call operator is a template, whose instantiations the
  // walk of the code as written does not reach: walked as a template's are.
  bool TraverseLambdaExpr(clang::LambdaExpr* lambda, DataRecursionQueue* queue = nullptr) {
    if (!Base::TraverseLambdaExpr(lambda, queue)) return false;
    if (const clang::FunctionTemplateDecl* generic = lambda->getDependentCallOperator())
      for (clang::FunctionDecl* instance : generic->specializations()) TraverseDecl(instance);
    return true;
  }

  // A call that leaves out an argument whose default only another file of
  // the batch gives (redeclaring a function of a header with a default of
  // its own), or a header only another file includes.
  bool VisitCXXDefaultArgExpr(clang::CXXDefaultArgExpr* argument) {
    const clang::ParmVarDecl* parameter = argument->getParam();
    const auto* function = llvm::dyn_cast_or_null<clang::FunctionDecl>(parameter->getDeclContext());
    if (!function) return true;
    if (const clang::FunctionDecl* pattern = function->getTemplateInstantiationPattern()) function = pattern;
    const unsigned index = parameter->getFunctionScopeIndex();
    const clang::ParmVarDecl* given = nullptr;
    for (const clang::FunctionDecl* other : function->redecls()) {
      if (index >= other->getNumParams()) continue;
      const clang::ParmVarDecl* candidate = other->getParamDecl(index);
      if (candidate->hasDefaultArg() && !candidate->hasInheritedDefaultArg()) given = candidate;
    }
    const int user = userAt(argument->getUsedLocation());
    if (!given || user == kNone) return true;
    // A function the file does not see at all is reported as a name.
    bool seen = false;
    for (const clang::FunctionDecl* other : function->redecls()) seen = seen || seenBy(other->getLocation(), user);
    if (!seen) return true;
    const clang::SourceLocation at = given->getLocation();
    const int giver = batch_.writtenIn(at);
    const int includer = giver == kNone ? batch_.includedOnlyBy(at, user) : kNone;
    if ((giver == kNone || giver == user) && includer == kNone) return true;
    if (!reported_.insert({given, user}).second) return true;
    const clang::SourceLocation declared = sources_.getExpansionLoc(at);
    reporter_.report(kDefault, sources_.getExpansionLoc(argument->getUsedLocation()))
        << function->getNameAsString() << batch_.name(user) << batch_.name(giver != kNone ? giver : includer)
        << llvm::sys::path::filename(sources_.getFilename(declared)).str() << (giver != kNone ? 0 : 1);
    reporter_.report(kDeclaredHere, declared);
    return true;
  }

  bool VisitDeclRefExpr(clang::DeclRefExpr* reference) {
    used(reference->getFoundDecl(), reference->getLocation());
    if (reference->getFoundDecl() != reference->getDecl()) used(reference->getDecl(), reference->getLocation());
    return true;
  }

  bool VisitMemberExpr(clang::MemberExpr* member) {
    used(member->getMemberDecl(), member->getMemberLoc());
    return true;
  }

  bool VisitTagTypeLoc(clang::TagTypeLoc type) {
    used(type.getDecl(), type.getNameLoc());
    return true;
  }

  bool VisitTypedefTypeLoc(clang::TypedefTypeLoc type) {
    used(type.getTypedefNameDecl(), type.getNameLoc());
    return true;
  }

  bool VisitUsingTypeLoc(clang::UsingTypeLoc type) {
    used(type.getFoundDecl(), type.getNameLoc());
    return true;
  }

  // The template named, and the specialization the arguments chose: an
  // explicit or partial specialization of another file changes what the
  // same type means.
  bool VisitTemplateSpecializationTypeLoc(clang::TemplateSpecializationTypeLoc type) {
    const clang::SourceLocation at = type.getTemplateNameLoc();
    if (const clang::TemplateDecl* named = type.getTypePtr()->getTemplateName().getAsTemplateDecl())
      used(named, at);
    used(llvm::dyn_cast_or_null<clang::ClassTemplateSpecializationDecl>(type.getTypePtr()->getAsCXXRecordDecl()), at);
    return true;
  }

  bool TraverseNestedNameSpecifierLoc(clang::NestedNameSpecifierLoc qualifier) {
    if (qualifier && qualifier.getNestedNameSpecifier()->getKind() == clang::NestedNameSpecifier::NamespaceAlias)
      used(qualifier.getNestedNameSpecifier()->getAsNamespaceAlias(), qualifier.getLocalBeginLoc());
    return clang::RecursiveASTVisitor<Checker>::TraverseNestedNameSpecifierLoc(qualifier);
  }

  bool VisitUsingDirectiveDecl(clang::UsingDirectiveDecl* directive) {
    if (!directive->getDeclContext()->isLookupContext()) localDirectives_.push_back(directive);
    if (batch_.writtenIn(directive->getLocation()) != kNone) directives_.push_back(directive);
    return true;
  }

  bool VisitNamespaceDecl(clang::NamespaceDecl* space) {
    const int member = batch_.writtenIn(space->getLocation());
    if (member != kNone) entered_.push_back({space, member});
    return true;
  }

  // The using-directives, once every namespace the batch enters is known.
  void reportDirectives() {
    for (const clang::UsingDirectiveDecl* directive : directives_) {
      const int member = batch_.writtenIn(directive->getLocation());
      const clang::DeclContext* scope = directive->getDeclContext();
      const std::string nominated = directive->getNominatedNamespaceAsWritten()->getQualifiedNameAsString();
      const clang::SourceLocation at = sources_.getExpansionLoc(directive->getLocation());
      if (!scope->isNamespace() && !scope->isTranslationUnit()) continue;
      if (scope->isTranslationUnit() || (llvm::cast<clang::NamespaceDecl>(scope)->isAnonymousNamespace() &&
                                         scope->getParent()->isTranslationUnit())) {
        const std::string next = member + 1 < batch_.size() ? " (here " + batch_.name(member + 1) + ")" : "";
        reporter_.report(kUsing, at) << nominated << batch_.name(member) << next;
        continue;
      }
      for (const auto& space : entered_) {
        if (space.second <= member || !within(space.first, scope)) continue;
        reporter_.report(kUsingReaches, at) << nominated << batch_.name(member) << batch_.name(space.second);
        break;
      }
    }
  }

 private:
  // True when `space` is the namespace `scope` or one inside it.
  static bool within(const clang::NamespaceDecl* space, const clang::DeclContext* scope) {
    for (const clang::DeclContext* context = space; context; context = context->getParent())
      if (context->getPrimaryContext() == scope->getPrimaryContext()) return true;
    return false;
  }

  using Base = clang::RecursiveASTVisitor<Checker>;

  // The file of the batch that uses what `at` names: the one whose
  // instantiation is walked, or the one that holds `at`.
  int userAt(clang::SourceLocation at) { return instantiatedIn_ != kNone ? instantiatedIn_ : batch_.heldBy(at); }

  static bool isInstantiation(const clang::Decl* decl) {
    if (const auto* function = llvm::dyn_cast<clang::FunctionDecl>(decl)) return function->isTemplateInstantiation();
    if (const auto* record = llvm::dyn_cast<clang::ClassTemplateSpecializationDecl>(decl))
      return clang::isTemplateInstantiation(record->getSpecializationKind());
    if (const auto* variable = llvm::dyn_cast<clang::VarTemplateSpecializationDecl>(decl))
      return clang::isTemplateInstantiation(variable->getSpecializationKind());
    return false;
  }

  // The place of instantiation of a function, class or variable made from a
  // template; invalid for code as written.
  static clang::SourceLocation pointOfInstantiation(const clang::Decl* decl) {
    if (const auto* function = llvm::dyn_cast<clang::FunctionDecl>(decl))
      return function->isTemplateInstantiation() ? function->getPointOfInstantiation() : clang::SourceLocation();
    if (const auto* record = llvm::dyn_cast<clang::ClassTemplateSpecializationDecl>(decl))
      return clang::isTemplateInstantiation(record->getSpecializationKind()) ? record->getPointOfInstantiation()
                                                                            : clang::SourceLocation();
    if (const auto* variable = llvm::dyn_cast<clang::VarTemplateSpecializationDecl>(decl))
      return clang::isTemplateInstantiation(variable->getSpecializationKind()) ? variable->getPointOfInstantiation()
                                                                              : clang::SourceLocation();
    return clang::SourceLocation();
  }

  // True when `user`, compiled alone, sees what `location` declares: it is
  // in `user` itself or in a header `user` includes.
  bool seenBy(clang::SourceLocation location, int user) {
    const int file = batch_.writtenIn(location);
    return file != kNone ? file == user : batch_.includedOnlyBy(location, user) == kNone;
  }

  // True when `user`, compiled alone, finds `shadow`'s declaration by the
  // name at a use in `scope` without `shadow`: the scopes that enclose the
  // use (and `shadow`'s own, which a qualified name names) hold the
  // declaration itself, or a using-declaration of it that `user` sees, or a
  // using-directive that `user` sees of the declaration's namespace or of one
  // reaching it so. Lookup that another name of `user` would stop first is
  // the compiler's to see.
  bool reachesItself(int user, const clang::DeclContext* scope, const clang::UsingShadowDecl* shadow) {
    if (reaches(user, shadow->getDeclContext(), shadow, 0)) return true;
    for (const clang::DeclContext* context = scope; context; context = context->getParent())
      if (reaches(user, context, shadow, 0)) return true;
    for (const clang::DeclContext* context = scope; context; context = context->getLexicalParent())
      if (reaches(user, context, shadow, 0)) return true;
    return false;
  }

  // True when `space` holds `shadow`'s declaration, or another declaration
  // of its name that `user` sees and that brings the declaration in, or a
  // using-directive that `user` sees of a namespace that reaches it so (at
  // most `kDirectives` deep). A function's scope has no table of its names:
  // read whole, and its using-directives as the walk met them.
  bool reaches(int user, const clang::DeclContext* space, const clang::UsingShadowDecl* shadow, int depth) {
    constexpr int kDirectives = 4;
    const clang::Decl* target = shadow->getTargetDecl()->getUnderlyingDecl()->getCanonicalDecl();
    if (namesHome(space) == namesHome(target->getDeclContext())) return true;
    space = space->getRedeclContext()->getPrimaryContext();
    const auto brings = [&](const clang::NamedDecl* found) {
      if (found == shadow || found->getUnderlyingDecl()->getCanonicalDecl() != target) return false;
      const auto* other = llvm::dyn_cast<clang::UsingShadowDecl>(found);
      return seenBy(other ? other->getIntroducer()->getLocation() : found->getLocation(), user);
    };
    const auto nominates = [&](const clang::UsingDirectiveDecl* directive) {
      return depth < kDirectives && seenBy(directive->getLocation(), user) &&
             reaches(user, directive->getNominatedNamespace(), shadow, depth + 1);
    };
    if (space->isLookupContext()) {
      for (const clang::NamedDecl* found : space->lookup(shadow->getDeclName()))
        if (brings(found)) return true;
      for (const clang::UsingDirectiveDecl* directive : space->using_directives())
        if (nominates(directive)) return true;
      return false;
    }
    for (const clang::Decl* member : space->decls()) {
      const auto* found = llvm::dyn_cast<clang::NamedDecl>(member);
      if (found && found->getDeclName() == shadow->getDeclName() && brings(found)) return true;
    }
    for (const clang::UsingDirectiveDecl* directive : localDirectives_)
      if (directive->getDeclContext()->getPrimaryContext() == space && nominates(directive)) return true;
    return false;
  }

  // The scope whose lookup finds what `context` declares: past an enum's
  // (not a scoped one's), an extern "C" (or "C++") block's and an inline
  // namespace's own.
  static const clang::DeclContext* namesHome(const clang::DeclContext* context) {
    context = context->getRedeclContext();
    while (const auto* space = llvm::dyn_cast<clang::NamespaceDecl>(context)) {
      if (!space->isInline()) break;
      context = space->getParent()->getRedeclContext();
    }
    return context->getPrimaryContext();
  }

  // A name found through a using-declaration: an error when the using-
  // declaration is only another file's (or a header's only another file
  // includes), whatever the name it brings in, unless the using file reaches
  // the same declaration by the name where it uses it (two files may each
  // bring the same name into one scope, or one through a using-directive of
  // its own: the compiler keeps the first file's).
  void broughtIn(const clang::UsingShadowDecl* shadow, clang::SourceLocation at) {
    const clang::SourceLocation place = shadow->getIntroducer()->getLocation();
    const int user = userAt(at);
    if (user == kNone || seenBy(place, user)) return;
    if (reachesItself(user, scopes_.empty() ? nullptr : scopes_.back(), shadow)) return;
    if (!reported_.insert({shadow->getIntroducer(), user}).second) return;
    const clang::SourceLocation declared = sources_.getExpansionLoc(place);
    const int maker = batch_.writtenIn(place);
    if (maker != kNone) {
      reporter_.report(kName, sources_.getExpansionLoc(at))
          << shadow->getNameAsString() << batch_.name(user) << batch_.name(maker);
    } else {
      reporter_.report(kUnincluded, sources_.getExpansionLoc(at))
          << "name" << shadow->getNameAsString() << batch_.name(user)
          << llvm::sys::path::filename(sources_.getFilename(declared)).str()
          << batch_.name(batch_.includedOnlyBy(place, user));
    }
    reporter_.report(kDeclaredHere, declared);
  }

  // The declaration as its author wrote it: an instantiation's template (the
  // place of an explicit instantiation is not where its names come from);
  // the declaration a using-declaration names (checked as well for the
  // using-declaration itself, broughtIn); null for what the compiler
  // declares itself (builtins, implicit members).
  static const clang::NamedDecl* written(const clang::NamedDecl* decl) {
    if (const auto* shadow = llvm::dyn_cast_or_null<clang::UsingShadowDecl>(decl)) decl = shadow->getTargetDecl();
    if (!decl || decl->isImplicit()) return nullptr;
    if (const auto* function = llvm::dyn_cast<clang::FunctionDecl>(decl)) {
      if (function->getBuiltinID() != 0) return nullptr;
      if (function->isTemplateInstantiation()) function = function->getTemplateInstantiationPattern();
      if (!function) return nullptr;
      // A function template is one name, whether its use names the template
      // or the function it describes.
      if (const clang::FunctionTemplateDecl* generic = function->getDescribedFunctionTemplate()) return generic;
      return function;
    }
    if (const auto* record = llvm::dyn_cast<clang::ClassTemplateSpecializationDecl>(decl))
      if (record->getSpecializationKind() != clang::TSK_ExplicitSpecialization) {
        const auto from = record->getSpecializedTemplateOrPartial();
        if (const auto* partial = from.dyn_cast<clang::ClassTemplatePartialSpecializationDecl*>()) return partial;
        return from.get<clang::ClassTemplateDecl*>();
      }
    return decl;
  }

  // A use of `decl` at `at`: an error when only another file of the batch
  // declares it.
  void used(const clang::NamedDecl* decl, clang::SourceLocation at) {
    if (const auto* shadow = llvm::dyn_cast_or_null<clang::UsingShadowDecl>(decl)) broughtIn(shadow, at);
    decl = written(decl);
    if (!decl) return;
    const int declarer = batch_.writtenIn(decl->getLocation());
    if (declarer == kNone) {
      unincluded(decl, at);
      return;
    }
    const int user = userAt(at);
    if (user == kNone || user == declarer) return;
    for (const clang::Decl* other : decl->redecls()) {
      const int made = batch_.writtenIn(other->getLocation());
      if (made == kNone || made == user) return;
    }
    if (!reported_.insert({decl->getCanonicalDecl(), user}).second) return;
    reporter_.report(kName, sources_.getExpansionLoc(at))
        << decl->getNameAsString() << batch_.name(user) << batch_.name(declarer);
    reporter_.report(kDeclaredHere, sources_.getExpansionLoc(decl->getLocation()));
  }

  // A use of `decl`, declared in a header, at `at`: an error when only
  // another file of the batch includes that header (and no header the
  // using file includes declares it again).
  void unincluded(const clang::NamedDecl* decl, clang::SourceLocation at) {
    const int user = userAt(at);
    if (user == kNone) return;
    int includer = kNone;
    for (const clang::Decl* other : decl->redecls()) {
      const int only = batch_.includedOnlyBy(other->getLocation(), user);
      if (only == kNone) return;
      includer = only;
    }
    if (includer == kNone || !reported_.insert({decl->getCanonicalDecl(), user}).second) return;
    const clang::SourceLocation declared = sources_.getExpansionLoc(decl->getLocation());
    reporter_.report(kUnincluded, sources_.getExpansionLoc(at))
        << "name" << decl->getNameAsString() << batch_.name(user)
        << llvm::sys::path::filename(sources_.getFilename(declared)).str() << batch_.name(includer);
    reporter_.report(kDeclaredHere, declared);
  }

  clang::SourceManager& sources_;
  Batch& batch_;
  Reporter& reporter_;
  std::vector<const clang::UsingDirectiveDecl*> directives_;
  // The using-directives in functions, which no table of names holds.
  std::vector<const clang::UsingDirectiveDecl*> localDirectives_;
  std::vector<std::pair<const clang::NamespaceDecl*, int>> entered_;
  llvm::DenseSet<std::pair<const clang::Decl*, int>> reported_;
  // The scope the walk is in (the innermost declaration that is one).
  std::vector<const clang::DeclContext*> scopes_;
  int instantiatedIn_ = kNone;
};

class Consumer : public clang::ASTConsumer {
 public:
  explicit Consumer(std::shared_ptr<Compile> compile) : compile_(std::move(compile)) {}
  void HandleTranslationUnit(clang::ASTContext& context) override {
    if (compile_->batch.empty() || compile_->reporter.failed()) return;
    Checker checker(context, compile_->batch, compile_->reporter);
    checker.TraverseDecl(context.getTranslationUnitDecl());
    checker.reportDirectives();
  }

 private:
  std::shared_ptr<Compile> compile_;
};

class Action : public clang::PluginASTAction {
 protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& compiler, llvm::StringRef) override {
    auto compile = std::make_shared<Compile>(compiler);
    if (expected_ != QDN_PLUGIN_REVISION)
      compile->reporter.report(kRevision, clang::SourceLocation())
          << QDN_PLUGIN_REVISION << (expected_.empty() ? std::string("none") : expected_);
    compiler.getPreprocessor().addPPCallbacks(std::make_unique<Macros>(compiler.getPreprocessor(), compile));
    return std::make_unique<Consumer>(std::move(compile));
  }
  // -fplugin-arg-unitycheck-revision=...: the revision of the plug-in's
  // sources that the build expects (a compiler cache also keys on it). A
  // plug-in of other sources, or loaded without it, fails the compile
  // (returning false here would drop the check without a word).
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>& arguments) override {
    for (const std::string& argument : arguments)
      if (llvm::StringRef(argument).startswith("revision=")) expected_ = argument.substr(9);
    return true;
  }
  ActionType getActionType() override { return AddAfterMainAction; }

 private:
  std::string expected_;
};

}  // namespace

static clang::FrontendPluginRegistry::Add<Action> registration("unitycheck",
                                                               "no file of a unity batch binds to another's names");
