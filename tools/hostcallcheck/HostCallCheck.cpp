// hostcallcheck: a Clang plug-in that holds the framework to one rule at
// every host call. A host suite function that answers an error code (its
// declared return type is AIErr, ASErr, SPErr or ATEErr) hands that answer,
// as the call itself and directly, to one of the steps of
// core/document/qdnaipHostAnswer.h:
//
//   qdn::aip::raiseRefused(answer)            raised as ai::Error
//   qdn::aip::keptAnswer(answer, &result)     the call's own failure answer
//   qdn::aip::neutralAnswer(answer, place)    the neutral answer kept, at a
//                                             place listed in NeutralPlace
//
// An answer dropped, stored, compared by hand or passed anywhere else is an
// error, and so is a suite function taken as a value (its calls would escape
// the check), and a neutral answer whose place is not one NeutralPlace names.
// keptAnswer keeps the refusal somewhere that is read: a null place (the
// refusal dropped, or read as a neutral answer outside the list), and a
// variable (local, static or global) that keeps a refusal and is read
// nowhere else in its translation unit, or read only as a cast to void, are
// errors; so are a member that keeps a refusal and is read nowhere in its
// translation unit, and a kept refusal overwritten before it is read (an
// assignment to the variable is no read of it). A place is never null by
// construction: every `AIErr*` a function
// takes is a keep place (a helper keeps its answer into its caller's place),
// which has no null default and is handed no null, and a place is written
// as the address of what keeps the refusal or as the keep place the
// function itself was handed, never through a pointer variable or as the
// answer of a call, either of which could hold a null. The keep places of
// a callable called through std::function, std::invoke or std::bind are
// those its signature names as written (the parameter types of those
// templates lose the name AIErr). Function templates are checked in each of their
// instantiations too, where a call through a suite type that is a template
// parameter is a plain member call.
// A host suite is a struct declared under platform/host-sdk/; calls written
// in the SDK's own headers and in system headers are not the framework's
// and are not checked. Functions that answer a value or nothing are outside
// the rule.
//
// Loaded into every compile of the checked libraries with
//   -fplugin=libhostcallcheck.so
// it runs after the compiler's own work on the same parse, so a violation
// fails the normal build.

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ParentMapContext.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/StmtCXX.h>
#include <clang/AST/Decl.h>
#include <clang/AST/Expr.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>

#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/DenseSet.h>
#include <llvm/ADT/StringRef.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kErrorTypes[] = {"AIErr", "ASErr", "SPErr", "ATEErr"};
constexpr llvm::StringLiteral kSdkFolder("platform/host-sdk/");
constexpr llvm::StringLiteral kNeutralStep("qdn::aip::neutralAnswer");
constexpr llvm::StringLiteral kKeptStep("qdn::aip::keptAnswer");
constexpr llvm::StringLiteral kPlaceEnum("qdn::aip::NeutralPlace");

// The kinds of violation, each a diagnostic of its own; what each says.
enum Violation {
  kDropped,
  kMentioned,
  kUnlisted,
  kNowhere,
  kUnread,
  kNullDefault,
  kThroughVariable,
  kOverwritten,
  kAnsweredPlace,
  kViolationKinds
};
constexpr llvm::StringLiteral kViolationTexts[kViolationKinds] = {
    "the answer of host call '%0' is not handed directly to raiseRefused, keptAnswer or neutralAnswer "
    "(core/document/qdnaipHostAnswer.h)",
    "host function '%0' answers an error and is used other than called: its calls would escape the rule of "
    "core/document/qdnaipHostAnswer.h",
    "neutralAnswer keeps a neutral answer only at a place that NeutralPlace names "
    "(core/document/qdnaipNeutralPlaces.h)",
    "a null keep place keeps the refusal nowhere: raise it, keep it where it is read, or keep a neutral answer "
    "at a listed place (neutralAnswer)",
    "the refusal kept in '%0' is never read: raise it, answer the call's own failure from it, or keep a neutral "
    "answer at a listed place (neutralAnswer)",
    "the keep place '%0' defaults to null: a refusal kept there would be kept nowhere; let every caller hand "
    "its own place",
    "a keep place through the pointer variable '%0', which can hold a null: hand the address of what keeps the "
    "refusal, or the keep place this function was handed",
    "the refusal kept in '%0' is overwritten before it is read: raise it, answer the call's own failure from it, "
    "or keep a neutral answer at a listed place (neutralAnswer)",
    "a keep place answered by a call of '%0', which can answer a null or a place nothing reads: hand the address "
    "of what keeps the refusal, or the keep place this function was handed",
};

// True when `type`, as declared, names one of the SDK's error codes through
// its chain of typedefs.
bool answersAnError(clang::QualType type) {
  while (const auto* typedefType = type->getAs<clang::TypedefType>()) {
    const llvm::StringRef name = typedefType->getDecl()->getName();
    for (const char* error : kErrorTypes)
      if (name == error) return true;
    type = typedefType->getDecl()->getUnderlyingType();
  }
  return false;
}

// True when `type` is a place a refusal is kept in: a pointer to one of the
// SDK's error codes, not to a constant.
bool isKeepPlace(clang::QualType type) {
  const auto* pointer = type->getAs<clang::PointerType>();
  if (!pointer) return false;
  const clang::QualType target = pointer->getPointeeType();
  return !target.isConstQualified() && answersAnError(target);
}

// A refusal kept in a variable (the `&variable` handed to a keep place),
// and an assignment to a variable of an error code.
struct Keep {
  const clang::VarDecl* variable;
  const clang::Expr* place;
  clang::SourceLocation location;
};
struct Write {
  const clang::VarDecl* variable;
  const clang::BinaryOperator* assignment;
};

class Checker : public clang::RecursiveASTVisitor<Checker> {
 public:
  explicit Checker(clang::ASTContext& context) : context_(context), sources_(context.getSourceManager()) {
    clang::DiagnosticIDs& ids = *context.getDiagnostics().getDiagnosticIDs();
    for (int kind = 0; kind < kViolationKinds; ++kind)
      ids_[kind] = ids.getCustomDiagID(clang::DiagnosticIDs::Error, kViolationTexts[kind]);
  }

  // Instantiations are walked as well as the patterns: a host call through
  // a suite type that is a template parameter is a member call only there.
  bool shouldVisitTemplateInstantiations() const { return true; }

  // Each variable that keeps a refusal and is read nowhere else.
  void reportUnread() {
    for (const auto& kept : kept_)
      if (!read_.count(kept.first))
        diagnose(kUnread, kept.second) << kept.first->getName();
    for (const auto& kept : keptFields_)
      if (!readFields_.count(kept.first)) diagnose(kUnread, kept.second) << kept.first->getName();
    for (const Write& write : writes_)
      for (const Keep& keep : keeps_)
        if (keep.variable == write.variable && overwrites(keep, write)) {
          diagnose(kOverwritten, write.assignment->getBeginLoc()) << write.variable->getName();
          break;
        }
  }

  // The SDK's and the system's headers are not the framework's: skipped
  // whole, which also keeps the check cheap.
  bool TraverseDecl(clang::Decl* decl) {
    if (decl && !llvm::isa<clang::TranslationUnitDecl>(decl) && !checked(decl->getLocation())) return true;
    return clang::RecursiveASTVisitor<Checker>::TraverseDecl(decl);
  }

  // Calls are visited before their arguments: a step marks the host calls
  // it is handed, the host calls not marked are reported.
  bool VisitCallExpr(clang::CallExpr* call) {
    if (const clang::FunctionDecl* callee = call->getDirectCallee()) {
      if (isStep(callee)) handOver(call, callee);
      handedPlaces(call, callee);
      handedThroughStd(call, callee);
      return true;
    }
    handedPlaces(call, nullptr);
    if (const clang::RecordDecl* suite = hostFunctionByPointer(call->getCallee())) {
      // A call whose member pointer's type waits on a template's arguments
      // is checked in each instantiation, where the step it is handed to is
      // known.
      if (call->isTypeDependent()) return true;
      if (!handed_.count(call) && checked(call->getBeginLoc()))
        diagnose(kDropped, call->getBeginLoc()) << (suite->getName() + "::* (a member pointer)").str();
      return true;
    }
    const clang::MemberExpr* member = hostFunction(call->getCallee());
    if (!member) return true;
    allowedUses_.insert(member);
    if (handed_.count(call) || !checked(call->getBeginLoc())) return true;
    report(kDropped, call->getBeginLoc(), member);
    return true;
  }

  bool VisitCXXConstructExpr(clang::CXXConstructExpr* construction) {
    const clang::CXXConstructorDecl* constructor = construction->getConstructor();
    if (!constructor || !checked(construction->getBeginLoc())) return true;
    const unsigned count = std::min(construction->getNumArgs(), constructor->getNumParams());
    for (unsigned index = 0; index < count; ++index)
      if (isKeepPlace(constructor->getParamDecl(index)->getType())) handedPlace(construction->getArg(index));
    return true;
  }

  // A keep place defaults to no null.
  bool VisitParmVarDecl(clang::ParmVarDecl* parameter) {
    if (!isKeepPlace(parameter->getType()) || !parameter->hasDefaultArg() || parameter->hasUninstantiatedDefaultArg() ||
        parameter->hasUnparsedDefaultArg() || !checked(parameter->getLocation()))
      return true;
    const clang::Expr* value = parameter->getDefaultArg();
    if (value && isNull(value)) diagnose(kNullDefault, parameter->getLocation()) << parameter->getName();
    return true;
  }

  // A variable read only to be cast to void is not read.
  bool VisitExplicitCastExpr(clang::ExplicitCastExpr* cast) {
    if (cast->getCastKind() != clang::CK_ToVoid) return true;
    const clang::Expr* cast_away = cast->getSubExpr()->IgnoreParenImpCasts();
    if (const auto* reference = llvm::dyn_cast<clang::DeclRefExpr>(cast_away)) voidCasts_.insert(reference);
    if (const auto* member = llvm::dyn_cast<clang::MemberExpr>(cast_away)) notReadMembers_.insert(member);
    return true;
  }

  // A suite function tested for presence (`!suite->F`, `suite->F != nullptr`)
  // is not called there: allowed.
  bool VisitImplicitCastExpr(clang::ImplicitCastExpr* cast) {
    if (cast->getCastKind() == clang::CK_PointerToBoolean) present(cast->getSubExpr());
    return true;
  }

  bool VisitBinaryOperator(clang::BinaryOperator* comparison) {
    if (comparison->getOpcode() == clang::BO_Assign) {
      assigned(comparison);
      return true;
    }
    if (!comparison->isEqualityOp()) return true;
    const clang::Expr* sides[] = {comparison->getLHS(), comparison->getRHS()};
    for (int side = 0; side < 2; ++side)
      if (sides[1 - side]->IgnoreParenImpCasts()->isNullPointerConstant(context_,
                                                                        clang::Expr::NPC_ValueDependentIsNotNull))
        present(sides[side]);
    return true;
  }

  // A local variable named anywhere but as the place of a keptAnswer is
  // read there.
  bool VisitDeclRefExpr(clang::DeclRefExpr* reference) {
    if (keptPlaces_.count(reference) || voidCasts_.count(reference) || writtenRefs_.count(reference)) return true;
    if (const auto* variable = llvm::dyn_cast<clang::VarDecl>(reference->getDecl()))
      if (!llvm::isa<clang::ParmVarDecl>(variable)) {
        read_.insert(variable->getCanonicalDecl());
        if (keptAnywhere_.count(variable->getCanonicalDecl()) || answersAnError(variable->getType()))
          readsAt_[variable->getCanonicalDecl()].push_back(reference->getBeginLoc());
      }
    return true;
  }

  bool VisitMemberExpr(clang::MemberExpr* member) {
    if (const auto* field = llvm::dyn_cast<clang::FieldDecl>(member->getMemberDecl()))
      if (!notReadMembers_.count(member)) readFields_.insert(field->getCanonicalDecl());
    if (allowedUses_.count(member) || !hostFunction(member) || !checked(member->getBeginLoc())) return true;
    report(kMentioned, member->getBeginLoc(), member);
    return true;
  }

 private:
  void present(const clang::Expr* tested) {
    if (const clang::MemberExpr* member = hostFunction(tested)) allowedUses_.insert(member);
  }

  // The location where the code was written (a macro's use, not its body).
  bool checked(clang::SourceLocation location) const {
    if (location.isInvalid()) return false;
    location = sources_.getExpansionLoc(location);
    if (sources_.isInSystemHeader(location)) return false;
    return !inSdk(location);
  }

  bool inSdk(clang::SourceLocation location) const {
    const llvm::StringRef file = sources_.getFilename(sources_.getExpansionLoc(location));
    return file.contains(kSdkFolder);
  }

  static bool isStep(const clang::FunctionDecl* function) {
    const std::string name = function->getQualifiedNameAsString();
    return name == "qdn::aip::raiseRefused" || name == kKeptStep || name == kNeutralStep;
  }

  void handOver(const clang::CallExpr* step, const clang::FunctionDecl* callee) {
    if (step->getNumArgs() == 0) return;
    // The answer itself, or a choice between it and a fixed code
    // (`suite ? suite->F(...) : kSPSuiteNotFoundError`).
    const clang::Expr* answer = step->getArg(0)->IgnoreParenImpCasts();
    const clang::Expr* branches[] = {answer, nullptr};
    if (const auto* choice = llvm::dyn_cast<clang::ConditionalOperator>(answer)) {
      branches[0] = choice->getTrueExpr()->IgnoreParenImpCasts();
      branches[1] = choice->getFalseExpr()->IgnoreParenImpCasts();
    }
    for (const clang::Expr* branch : branches)
      if (const auto* hostCall = llvm::dyn_cast_or_null<clang::CallExpr>(branch)) handed_.insert(hostCall);
    if (callee->getQualifiedNameAsString() != kNeutralStep || step->getNumArgs() < 2) return;
    // The place is one of the list's own names, never a number cast.
    const auto* place = llvm::dyn_cast<clang::DeclRefExpr>(step->getArg(1)->IgnoreParenImpCasts());
    const auto* listed = place ? llvm::dyn_cast<clang::EnumConstantDecl>(place->getDecl()) : nullptr;
    const auto* list = listed ? llvm::dyn_cast<clang::EnumDecl>(listed->getDeclContext()) : nullptr;
    if ((!list || list->getQualifiedNameAsString() != kPlaceEnum) && checked(step->getBeginLoc()))
      diagnose(kUnlisted, step->getArg(1)->getBeginLoc());
  }

  bool isNull(const clang::Expr* expression) const {
    expression = expression->IgnoreParenCasts();
    if (const auto* defaulted = llvm::dyn_cast<clang::CXXDefaultArgExpr>(expression))
      expression = defaulted->getExpr()->IgnoreParenCasts();
    return expression->isNullPointerConstant(context_, clang::Expr::NPC_ValueDependentIsNotNull) ||
           llvm::isa<clang::CXXNullPtrLiteralExpr>(expression);
  }

  // Each argument a call hands to a keep place (an `AIErr*` parameter).
  void handedPlaces(const clang::CallExpr* call, const clang::FunctionDecl* callee) {
    if (!checked(call->getBeginLoc())) return;
    const clang::FunctionProtoType* prototype = nullptr;
    if (!callee) {
      clang::QualType type = call->getCallee()->IgnoreParenImpCasts()->getType();
      if (const auto* pointer = type->getAs<clang::PointerType>()) type = pointer->getPointeeType();
      prototype = type->getAs<clang::FunctionProtoType>();
      if (!prototype) return;
    }
    // A member operator's object is its first argument, not a parameter.
    unsigned first = 0;
    if (const auto* operatorCall = llvm::dyn_cast<clang::CXXOperatorCallExpr>(call))
      if (llvm::isa_and_nonnull<clang::CXXMethodDecl>(callee) && operatorCall->getNumArgs() > 0) first = 1;
    const unsigned parameters = callee ? callee->getNumParams() : prototype->getNumParams();
    for (unsigned index = first; index < call->getNumArgs() && index - first < parameters; ++index) {
      const clang::QualType type =
          callee ? callee->getParamDecl(index - first)->getType() : prototype->getParamType(index - first);
      if (isKeepPlace(type)) handedPlace(call->getArg(index));
    }
  }

  // A place handed to a keep place: never null, never through a pointer
  // variable (a choice between places is each of its places); a variable
  // whose address is handed (`&refused`) must be read elsewhere in its
  // translation unit.
  void handedPlace(const clang::Expr* place) {
    if (llvm::isa<clang::CXXDefaultArgExpr>(place)) return;  // the default itself is reported
    if (const auto* choice = llvm::dyn_cast<clang::ConditionalOperator>(place->IgnoreParenImpCasts())) {
      handedPlace(choice->getTrueExpr());
      handedPlace(choice->getFalseExpr());
      return;
    }
    if (isNull(place)) {
      diagnose(kNowhere, place->getBeginLoc());
      return;
    }
    const clang::Expr* bare = place->IgnoreParenImpCasts();
    if (const auto* call = llvm::dyn_cast<clang::CallExpr>(place->IgnoreParenCasts())) {
      const clang::FunctionDecl* callee = call->getDirectCallee();
      diagnose(kAnsweredPlace, place->getBeginLoc()) << (callee ? callee->getQualifiedNameAsString() : "a callable");
      return;
    }
    if (const auto* reference = llvm::dyn_cast<clang::DeclRefExpr>(bare)) {
      const auto* variable = llvm::dyn_cast<clang::VarDecl>(reference->getDecl());
      if (variable && !llvm::isa<clang::ParmVarDecl>(variable))
        diagnose(kThroughVariable, place->getBeginLoc()) << variable->getName();
      return;
    }
    if (const auto* member = llvm::dyn_cast<clang::MemberExpr>(bare)) {
      if (llvm::isa<clang::FieldDecl>(member->getMemberDecl()))
        diagnose(kThroughVariable, place->getBeginLoc()) << member->getMemberDecl()->getName();
      return;
    }
    const auto* address = llvm::dyn_cast<clang::UnaryOperator>(bare);
    if (!address || address->getOpcode() != clang::UO_AddrOf) return;
    const clang::Expr* keeper = address->getSubExpr()->IgnoreParenImpCasts();
    if (const auto* member = llvm::dyn_cast<clang::MemberExpr>(keeper)) {
      if (const auto* field = llvm::dyn_cast<clang::FieldDecl>(member->getMemberDecl())) {
        notReadMembers_.insert(member);
        keptFields_.insert({field->getCanonicalDecl(), place->getBeginLoc()});
      }
      return;
    }
    const auto* reference = llvm::dyn_cast<clang::DeclRefExpr>(keeper);
    const auto* variable = reference ? llvm::dyn_cast<clang::VarDecl>(reference->getDecl()) : nullptr;
    if (!variable || llvm::isa<clang::ParmVarDecl>(variable)) return;
    keptPlaces_.insert(reference);
    kept_.insert({variable->getCanonicalDecl(), place->getBeginLoc()});
    keptAnywhere_.insert(variable->getCanonicalDecl());
    keeps_.push_back({variable->getCanonicalDecl(), address, place->getBeginLoc()});
  }

  // An assignment to a variable of an error code: no read of it; a refusal
  // kept there before and not read since is overwritten.
  void assigned(const clang::BinaryOperator* assignment) {
    const auto* reference = llvm::dyn_cast<clang::DeclRefExpr>(assignment->getLHS()->IgnoreParenImpCasts());
    const auto* variable = reference ? llvm::dyn_cast<clang::VarDecl>(reference->getDecl()) : nullptr;
    if (!variable || llvm::isa<clang::ParmVarDecl>(variable) || !answersAnError(variable->getType())) return;
    writtenRefs_.insert(reference);
    if (checked(assignment->getBeginLoc())) writes_.push_back({variable->getCanonicalDecl(), assignment});
  }

  // The keep places handed through std::function's call, std::invoke and
  // std::bind: the parameters of the callable's signature as written, one
  // for each argument after the callable.
  void handedThroughStd(const clang::CallExpr* call, const clang::FunctionDecl* callee) {
    const clang::DeclContext* space = callee->getEnclosingNamespaceContext();
    if (!space || !space->isStdNamespace() || call->getNumArgs() == 0 || !checked(call->getBeginLoc())) return;
    if (const auto* method = llvm::dyn_cast<clang::CXXMethodDecl>(callee)) {
      // std::function's call: its object comes first.
      if (method->getParent()->getName() != "function" || method->getOverloadedOperator() != clang::OO_Call ||
          !llvm::isa<clang::CXXOperatorCallExpr>(call))
        return;
    } else if (!callee->getIdentifier() ||
               (callee->getName() != "invoke" && callee->getName() != "bind" && callee->getName() != "bind_front")) {
      return;
    }
    const unsigned first = 1;
    const clang::FunctionProtoType* signature = signatureOf(call->getArg(0));
    if (!signature) return;
    for (unsigned index = first; index < call->getNumArgs() && index - first < signature->getNumParams(); ++index)
      if (isKeepPlace(signature->getParamType(index - first))) handedPlace(call->getArg(index));
  }

  // The signature, as written, of what `callable` calls: a function named
  // (or its address), a pointer to a function, a lambda, or a std::function
  // by the type it was declared with.
  const clang::FunctionProtoType* signatureOf(const clang::Expr* callable) const {
    callable = callable->IgnoreParenImpCasts();
    if (const auto* materialized = llvm::dyn_cast<clang::MaterializeTemporaryExpr>(callable))
      callable = materialized->getSubExpr()->IgnoreParenImpCasts();
    if (const auto* address = llvm::dyn_cast<clang::UnaryOperator>(callable))
      if (address->getOpcode() == clang::UO_AddrOf) callable = address->getSubExpr()->IgnoreParenImpCasts();
    if (const auto* reference = llvm::dyn_cast<clang::DeclRefExpr>(callable)) {
      if (const auto* function = llvm::dyn_cast<clang::FunctionDecl>(reference->getDecl()))
        return function->getType()->getAs<clang::FunctionProtoType>();
      if (const auto* variable = llvm::dyn_cast<clang::VarDecl>(reference->getDecl()))
        return signatureOfType(variable->getType());
    }
    if (const auto* lambda = llvm::dyn_cast<clang::LambdaExpr>(callable))
      return lambda->getCallOperator()->getType()->getAs<clang::FunctionProtoType>();
    return signatureOfType(callable->getType());
  }

  const clang::FunctionProtoType* signatureOfType(clang::QualType type) const {
    type = type.getNonReferenceType();
    if (const auto* pointer = type->getAs<clang::PointerType>())
      if (const auto* function = pointer->getPointeeType()->getAs<clang::FunctionProtoType>()) return function;
    if (const auto* record = type->getAsCXXRecordDecl())
      if (record->isLambda())
        if (const clang::CXXMethodDecl* call = record->getLambdaCallOperator())
          return call->getType()->getAs<clang::FunctionProtoType>();
    // std::function<R(Args...)> as written keeps the names of Args.
    for (clang::QualType sugared = type;;) {
      if (const auto* specialization = sugared->getAs<clang::TemplateSpecializationType>()) {
        const clang::TemplateDecl* pattern = specialization->getTemplateName().getAsTemplateDecl();
        if (!pattern || pattern->getQualifiedNameAsString() != "std::function" ||
            specialization->getNumArgs() != 1 || specialization->getArg(0).getKind() != clang::TemplateArgument::Type)
          return nullptr;
        return specialization->getArg(0).getAsType()->getAs<clang::FunctionProtoType>();
      }
      const clang::QualType inner = sugared.getSingleStepDesugaredType(context_);
      if (inner == sugared) return nullptr;
      sugared = inner;
    }
  }

  // Whether the refusal `keep` keeps is overwritten by `write` before any
  // read: the write comes after the keep on every way from it (the keep in
  // a statement before the write's in a block, or in the condition of the
  // if, while or for the write is governed by), and nothing reads the
  // variable between the two.
  bool overwrites(const Keep& keep, const Write& write) {
    if (!sources_.isBeforeInTranslationUnit(keep.location, write.assignment->getBeginLoc())) return false;
    const std::vector<const clang::Stmt*> keepPath = pathUp(keep.place);
    const std::vector<const clang::Stmt*> writePath = pathUp(write.assignment);
    bool after = false;
    for (size_t up = 1; up < writePath.size() && !after; ++up) {
      const clang::Stmt* parent = writePath[up];
      const clang::Stmt* child = writePath[up - 1];
      const auto found = std::find(keepPath.begin(), keepPath.end(), parent);
      if (found == keepPath.end() || found == keepPath.begin()) continue;
      const clang::Stmt* keepChild = *(found - 1);
      if (const auto* block = llvm::dyn_cast<clang::CompoundStmt>(parent)) {
        for (const clang::Stmt* statement : block->body()) {
          if (statement == child) break;
          if (statement == keepChild) after = true;
        }
      } else if (const auto* choice = llvm::dyn_cast<clang::IfStmt>(parent)) {
        after = keepChild == choice->getCond() && child != choice->getCond();
      } else if (const auto* loop = llvm::dyn_cast<clang::WhileStmt>(parent)) {
        after = keepChild == loop->getCond() && child == loop->getBody();
      } else if (const auto* loop = llvm::dyn_cast<clang::ForStmt>(parent)) {
        after = keepChild == loop->getCond() && child == loop->getBody();
      }
      if (llvm::isa<clang::CompoundStmt>(parent) && found != keepPath.end()) break;
    }
    if (!after) return false;
    const auto reads = readsAt_.find(keep.variable);
    if (reads == readsAt_.end()) return true;
    for (const clang::SourceLocation read : reads->second)
      if (sources_.isBeforeInTranslationUnit(keep.location, read) &&
          sources_.isBeforeInTranslationUnit(read, write.assignment->getBeginLoc()))
        return false;
    return true;
  }

  // `statement` and the statements that hold it, innermost first, up to
  // the body of its function or lambda.
  std::vector<const clang::Stmt*> pathUp(const clang::Stmt* statement) {
    std::vector<const clang::Stmt*> path{statement};
    clang::DynTypedNode node = clang::DynTypedNode::create(*statement);
    for (int steps = 0; steps < 256; ++steps) {
      const auto parents = context_.getParents(node);
      if (parents.empty()) break;
      node = parents[0];
      if (node.get<clang::FunctionDecl>() || node.get<clang::LambdaExpr>() || node.get<clang::BlockExpr>()) break;
      if (const auto* parent = node.get<clang::Stmt>()) path.push_back(parent);
    }
    return path;
  }

  // The member of a host suite that `expression` names, when it answers an
  // error; null otherwise.
  const clang::MemberExpr* hostFunction(const clang::Expr* expression) const {
    expression = expression->IgnoreParenImpCasts();
    if (const auto* dereference = llvm::dyn_cast<clang::UnaryOperator>(expression))
      if (dereference->getOpcode() == clang::UO_Deref) expression = dereference->getSubExpr()->IgnoreParenImpCasts();
    const auto* member = llvm::dyn_cast<clang::MemberExpr>(expression);
    if (!member) return nullptr;
    const auto* field = llvm::dyn_cast<clang::FieldDecl>(member->getMemberDecl());
    if (!field || !inSdk(field->getParent()->getLocation())) return nullptr;
    const clang::QualType type = field->getType();
    const clang::FunctionProtoType* function = nullptr;
    if (const auto* pointer = type->getAs<clang::PointerType>())
      function = pointer->getPointeeType()->getAs<clang::FunctionProtoType>();
    if (!function || !answersAnError(function->getReturnType())) return nullptr;
    return member;
  }

  // The host suite whose function `expression` reaches through a member
  // pointer (`(suite->*function)`, `(suite.*function)`), when that function
  // answers an error; null otherwise.
  const clang::RecordDecl* hostFunctionByPointer(const clang::Expr* expression) const {
    expression = expression->IgnoreParenImpCasts();
    const auto* access = llvm::dyn_cast<clang::BinaryOperator>(expression);
    if (!access || !access->isPtrMemOp()) return nullptr;
    const auto* memberPointer = access->getRHS()->getType()->getAs<clang::MemberPointerType>();
    if (!memberPointer) return nullptr;
    // The class of a member pointer in a template may be a parameter: no record.
    const clang::CXXRecordDecl* suite = memberPointer->getClass()->getAsCXXRecordDecl();
    if (!suite || !inSdk(suite->getLocation())) return nullptr;
    const clang::FunctionProtoType* function = nullptr;
    if (const auto* pointer = memberPointer->getPointeeType()->getAs<clang::PointerType>())
      function = pointer->getPointeeType()->getAs<clang::FunctionProtoType>();
    if (!function || !answersAnError(function->getReturnType())) return nullptr;
    return suite;
  }

  // The violation reported where the code was written.
  clang::DiagnosticBuilder diagnose(Violation kind, clang::SourceLocation location) {
    return context_.getDiagnostics().Report(sources_.getExpansionLoc(location), ids_[kind]);
  }

  // The violation reported with the suite function it names.
  void report(Violation kind, clang::SourceLocation location, const clang::MemberExpr* member) {
    const auto* field = llvm::cast<clang::FieldDecl>(member->getMemberDecl());
    diagnose(kind, location) << (field->getParent()->getName() + "::" + field->getName()).str();
  }

  clang::ASTContext& context_;
  clang::SourceManager& sources_;
  unsigned ids_[kViolationKinds] = {};
  std::vector<Keep> keeps_;
  std::vector<Write> writes_;
  llvm::DenseSet<const clang::VarDecl*> keptAnywhere_;
  llvm::DenseMap<const clang::VarDecl*, std::vector<clang::SourceLocation>> readsAt_;
  llvm::DenseSet<const clang::DeclRefExpr*> writtenRefs_;
  llvm::DenseSet<const clang::MemberExpr*> notReadMembers_;
  llvm::DenseMap<const clang::FieldDecl*, clang::SourceLocation> keptFields_;
  llvm::DenseSet<const clang::FieldDecl*> readFields_;
  llvm::DenseSet<const clang::DeclRefExpr*> keptPlaces_;
  llvm::DenseSet<const clang::DeclRefExpr*> voidCasts_;
  llvm::DenseMap<const clang::VarDecl*, clang::SourceLocation> kept_;
  llvm::DenseSet<const clang::VarDecl*> read_;
  llvm::DenseSet<const clang::CallExpr*> handed_;
  llvm::DenseSet<const clang::MemberExpr*> allowedUses_;
};

class Consumer : public clang::ASTConsumer {
 public:
  void HandleTranslationUnit(clang::ASTContext& context) override {
    if (context.getDiagnostics().hasErrorOccurred()) return;
    Checker checker(context);
    checker.TraverseDecl(context.getTranslationUnitDecl());
    checker.reportUnread();
  }
};

class Action : public clang::PluginASTAction {
 protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance&, llvm::StringRef) override {
    return std::make_unique<Consumer>();
  }
  // Arguments (-fplugin-arg-hostcallcheck-...) are accepted and ignored: the
  // build passes the plug-in's revision so that a compiler cache keys on it.
  bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override { return true; }
  ActionType getActionType() override { return AddAfterMainAction; }
};

}  // namespace

static clang::FrontendPluginRegistry::Add<Action> registration("hostcallcheck",
                                                               "every host call's answer goes through one rule");
