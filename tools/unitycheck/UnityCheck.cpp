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
//   choose, a namespace alias, a using-declaration's name; also
//   in the code of a header the file is the first to include) that binds to
//   a declaration which only another file of the batch makes;
// - a macro defined in one file of the batch and used or tested (#ifdef,
//   #ifndef, defined()) in another, or in a header another one includes;
// - a using-directive at the file's top level or in its anonymous namespace,
//   which reaches every file after it in any batch, and one in a named
//   namespace that a later file of the batch enters.
//
// A batch is what the build's unity file includes: the main file's direct
// inclusions of sources (.cpp, .cc, .cxx). A compile of one source alone has
// no batch and is left alone. Each error names the file where the name is
// used and the file that declares it; the compiler's include stack names the
// unity file.
//
// Loaded into every unity compile with -fplugin=libunitycheck.so
// (cmake/UnityCheck.cmake).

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
enum Finding { kName, kMacro, kUsing, kUsingReaches, kUnincluded, kDeclaredHere, kFindings };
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
    const clang::FileEntry* start = sources_.getFileEntryForID(files_[member]);
    llvm::DenseSet<const clang::FileEntry*> seen{start};
    std::vector<const clang::FileEntry*> next{start};
    while (!next.empty()) {
      const clang::FileEntry* file = next.back();
      next.pop_back();
      if (file == header) return true;
      const auto found = includes_.find(file);
      if (found == includes_.end()) continue;
      for (const clang::FileEntry* included : found->second)
        if (seen.insert(included).second) next.push_back(included);
    }
    return false;
  }

  // For a name or macro that `location` declares in a header: the file of
  // the batch that first included the header, when that is another than
  // `user` and `user` does not include the header itself; kNone where
  // `user` would see it compiled alone (or it is no header of the batch's:
  // the system's, the precompiled header's, the command line's).
  int includedOnlyBy(clang::SourceLocation location, int user) {
    if (location.isInvalid() || sources_.isInSystemHeader(sources_.getExpansionLoc(location))) return kNone;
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

// The preprocessor's side: the batch's files as they are entered, and every
// macro used or tested in a file other than the one of the batch that
// defines it.
class Macros : public clang::PPCallbacks {
 public:
  Macros(clang::SourceManager& sources, std::shared_ptr<Compile> compile)
      : sources_(sources), compile_(std::move(compile)), batch_(compile_->batch), reporter_(compile_->reporter) {}

  void FileChanged(clang::SourceLocation location, FileChangeReason reason, clang::SrcMgr::CharacteristicKind,
                   clang::FileID) override {
    if (reason == EnterFile && location.isValid()) batch_.entered(sources_.getFileID(location));
  }

  // Each file that defines a macro, or tests it (a header defining it only
  // where it is not yet defined tests it first), is one where it may come
  // from.
  void MacroDefined(const clang::Token& name, const clang::MacroDirective*) override { home(name); }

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
    if (!macro || batch_.empty()) return;
    if (sources_.isInSystemHeader(sources_.getExpansionLoc(name.getLocation()))) return;
    const int user = batch_.heldBy(name.getLocation());
    if (user == kNone) return;
    const int definer = batch_.writtenIn(macro->getDefinitionLoc());
    if (definer == kNone) {
      const int includer = batch_.includedOnlyBy(macro->getDefinitionLoc(), user);
      if (includer == kNone || seesAHome(name, user) || !reported_.insert({macro, user}).second) return;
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

  clang::SourceManager& sources_;
  std::shared_ptr<Compile> compile_;
  Batch& batch_;
  Reporter& reporter_;
  llvm::DenseSet<std::pair<const clang::MacroInfo*, int>> reported_;
  llvm::DenseMap<const clang::IdentifierInfo*, llvm::DenseSet<const clang::FileEntry*>> homes_;
};

// The AST's side: every name a file of the batch uses, and its
// using-directives.
class Checker : public clang::RecursiveASTVisitor<Checker> {
 public:
  Checker(clang::ASTContext& context, Batch& batch, Reporter& reporter)
      : sources_(context.getSourceManager()), batch_(batch), reporter_(reporter) {}

  // The code as written, not the templates' instantiations: an
  // instantiation's names are those of its template (checked where it is
  // written) and of its arguments (checked where they are named).
  // The system's headers are not the project's: skipped whole, which also
  // keeps the check cheap.
  bool TraverseDecl(clang::Decl* decl) {
    if (decl && !llvm::isa<clang::TranslationUnitDecl>(decl)) {
      const clang::SourceLocation location = decl->getLocation();
      if (location.isInvalid() || sources_.isInSystemHeader(sources_.getExpansionLoc(location))) return true;
    }
    return clang::RecursiveASTVisitor<Checker>::TraverseDecl(decl);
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

  // The declaration as its author wrote it: an instantiation's template (the
  // place of an explicit instantiation is not where its names come from);
  // the declaration a using-declaration names (two files may each bring the
  // same name into one scope: the compiler keeps the first file's); null for
  // what the compiler declares itself (builtins, implicit members).
  static const clang::NamedDecl* written(const clang::NamedDecl* decl) {
    if (const auto* shadow = llvm::dyn_cast_or_null<clang::UsingShadowDecl>(decl)) decl = shadow->getTargetDecl();
    if (!decl || decl->isImplicit()) return nullptr;
    if (const auto* function = llvm::dyn_cast<clang::FunctionDecl>(decl)) {
      if (function->getBuiltinID() != 0) return nullptr;
      if (function->isTemplateInstantiation()) return function->getTemplateInstantiationPattern();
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
    decl = written(decl);
    if (!decl) return;
    const int declarer = batch_.writtenIn(decl->getLocation());
    if (declarer == kNone) {
      unincluded(decl, at);
      return;
    }
    const int user = batch_.heldBy(at);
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
    const int user = batch_.heldBy(at);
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
  std::vector<std::pair<const clang::NamespaceDecl*, int>> entered_;
  llvm::DenseSet<std::pair<const clang::Decl*, int>> reported_;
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
    compiler.getPreprocessor().addPPCallbacks(std::make_unique<Macros>(compiler.getSourceManager(), compile));
    return std::make_unique<Consumer>(std::move(compile));
  }
  // Arguments (-fplugin-arg-unitycheck-...) are accepted and ignored: the
  // build passes the plug-in's revision so that a compiler cache keys on it.
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override { return true; }
  ActionType getActionType() override { return AddAfterMainAction; }
};

}  // namespace

static clang::FrontendPluginRegistry::Add<Action> registration("unitycheck",
                                                               "no file of a unity batch binds to another's names");
