// The JSON value model: counting, attaching, reading and changing nodes.

#include "qdnjsonNode.h"
#include "qdnjsonText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {
namespace qdnjsonNodeTest {

using namespace qdn::json;

// Holds one reference for the test's scope.
struct Held {
  explicit Held(Node* n) : node(n) {}
  ~Held() { releaseAndClear(node); }
  Node* operator->() const { return node; }
  Node* node;
};

TEST(JsonNode, NewNodesHaveOneReferenceAndEmptyValues) {
  Held node(newNode(kNumberType, "k"));
  EXPECT_EQ(node->referenceCount(), 1);
  EXPECT_EQ(node->type(), kNumberType);
  EXPECT_EQ(node->key(), "k");
  EXPECT_EQ(node->intValue(), 0);
  EXPECT_EQ(node->doubleValue(), 0.0);
  EXPECT_EQ(node->parent(), nullptr);
}

// A type code is a whole 32-bit integer: a code whose low byte is a JSON
// type's stays itself and behaves as no container or scalar of that type.
TEST(JsonNode, NewNodeKeepsEveryTypeCode) {
  for (const int32_t code : std::initializer_list<int32_t>{0x120, 0x104, -32, 0x7FFFFFFF, int32_t(0x80000000), 0, 3,
                                                          kObjectType, 200}) {
    SCOPED_TRACE(code);
    Held node(newNode(code, "key"));
    EXPECT_EQ(node->type(), code);
    EXPECT_EQ(node->key(), "key");
    if (code == kObjectType) continue;
    Node* child = newIntNode("c", 1);
    EXPECT_FALSE(node->addMember(child));
    EXPECT_FALSE(node->append(child));
    EXPECT_FALSE(node->setInt(2));
    EXPECT_EQ(node->members(), nullptr);
    EXPECT_EQ(node->elementCount(), 0u);
    EXPECT_EQ(write(node.node, false, 0), "");
    releaseNode(child);
  }
}

TEST(JsonNode, AddMemberWithATakenKeyIsRefusedAndTheFirstValueStays) {
  Held object(newNode(kObjectType, ""));
  Node* first = newIntNode("a", 1);
  Node* second = newIntNode("a", 2);
  EXPECT_TRUE(object->addMember(first));
  EXPECT_FALSE(object->addMember(second));
  EXPECT_EQ(second->referenceCount(), 1);
  EXPECT_EQ(second->parent(), nullptr);
  Held found(object->member("a"));
  EXPECT_EQ(found->intValue(), 1);
  releaseNode(first);
  releaseNode(second);
}

TEST(JsonNode, AttachingANodeToItselfOrAnAncestorIsRefused) {
  Held root(newNode(kArrayType, ""));
  Node* middle = newNode(kObjectType, "middle");
  Node* leaf = newNode(kArrayType, "leaf");
  ASSERT_TRUE(root->append(middle));
  ASSERT_TRUE(middle->addMember(leaf));
  EXPECT_FALSE(leaf->append(leaf));
  EXPECT_FALSE(leaf->append(middle));
  EXPECT_FALSE(leaf->append(root.node));
  EXPECT_FALSE(middle->addMember(middle));
  EXPECT_FALSE(leaf->append(nullptr));
  EXPECT_EQ(leaf->elementCount(), 0u);
  releaseNode(middle);
  releaseNode(leaf);
}

TEST(JsonNode, WrongContainerTypesRefuseChildren) {
  Held number(newIntNode("", 1));
  Node* child = newIntNode("x", 2);
  EXPECT_FALSE(number->append(child));
  EXPECT_FALSE(number->addMember(child));
  EXPECT_EQ(child->referenceCount(), 1);
  releaseNode(child);
}

TEST(JsonNode, ANodeInTwoArraysBelongsToBothAndOutlivesTheFirst) {
  Node* first = newNode(kArrayType, "");
  Held second(newNode(kArrayType, ""));
  Held shared(newStringNode("", "x"));
  ASSERT_TRUE(first->append(shared.node));
  ASSERT_TRUE(second->append(shared.node));
  EXPECT_EQ(shared->referenceCount(), 3);
  Held parent(shared->parent());
  EXPECT_EQ(parent.node, second.node);
  releaseNode(first);
  EXPECT_EQ(shared->referenceCount(), 2);
  Held element(second->elementAt(0));
  EXPECT_EQ(element.node, shared.node);
}

TEST(JsonNode, ASurvivingChildLosesItsLinkToADestroyedParent) {
  Node* object = newNode(kObjectType, "");
  Held child(newIntNode("a", 1));
  ASSERT_TRUE(object->addMember(child.node));
  releaseNode(object);
  EXPECT_EQ(child->referenceCount(), 1);
  EXPECT_EQ(child->parent(), nullptr);
}

// Releasing a deep tree must not recurse once per level (the stack would
// run out long before the heap).
TEST(JsonNode, ReleasingAVeryDeepTreeDoesNotExhaustTheStack) {
  // Built from the inside out, as the reader builds documents.
  Node* root = newNode(kArrayType, "");
  for (int i = 0; i < 1000000; ++i) {
    Node* outer = newNode(i % 2 ? kArrayType : kObjectType, "k");
    if (outer->type() == kArrayType) outer->append(root);
    else outer->addMember(root);
    releaseNode(root);
    root = outer;
  }
  releaseNode(root);
}

TEST(JsonNode, SetDoubleReplacesNanAndInfinitiesButNewDoubleNodeKeepsThem) {
  struct Row {
    double in;
    double stored;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Row& row : {Row{std::nan(""), 0.0}, Row{inf, DBL_MAX}, Row{-inf, -DBL_MAX}, Row{2.5, 2.5}}) {
    SCOPED_TRACE(row.in);
    Held node(newIntNode("", 7));
    EXPECT_TRUE(node->setDouble(row.in));
    EXPECT_EQ(node->doubleValue(), row.stored);
  }
  Held raw(newDoubleNode("", std::nan("")));
  EXPECT_TRUE(std::isnan(raw->doubleValue()));
}

TEST(JsonNode, IntValueByType) {
  struct Row {
    const char* name;
    Node* node;
    int64_t expected;
  };
  const Row rows[] = {
      {"2.5", newDoubleNode("", 2.5), 3},
      {"-2.5", newDoubleNode("", -2.5), -3},
      {"-0.4", newDoubleNode("", -0.4), 0},
      {"true", newBoolNode("", true), 1},
      {"false", newBoolNode("", false), 0},
      {"integer", newIntNode("", -42), -42},
      {"string", newStringNode("", "12"), 0},
      {"array", newNode(kArrayType, ""), 0},
      {"NaN", newDoubleNode("", std::nan("")), 0},
      {"largest double", newDoubleNode("", DBL_MAX), INT64_MAX},
      {"smallest double", newDoubleNode("", -DBL_MAX), INT64_MIN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.node->intValue(), row.expected);
    releaseNode(row.node);
  }
}

TEST(JsonNode, DoubleAndStringValueByType) {
  struct Row {
    const char* name;
    Node* node;
    double number;
    const char* text;
  };
  const Row rows[] = {
      {"integer", newIntNode("", -42), -42.0, "-42"},
      {"0.1", newDoubleNode("", 0.1), 0.1, "0.1"},
      {"1234567.0", newDoubleNode("", 1234567.0), 1234567.0, "1.23457e+06"},
      {"true", newBoolNode("", true), 1.0, "true"},
      {"false", newBoolNode("", false), 0.0, "false"},
      {"string", newStringNode("", "x y"), 0.0, "x y"},
      {"array", newNode(kArrayType, ""), 0.0, ""},
      {"object", newNode(kObjectType, ""), 0.0, ""},
      {"null", newNode(kNullType, ""), 0.0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.node->doubleValue(), row.number);
    EXPECT_EQ(row.node->stringValue(), row.text);
    releaseNode(row.node);
  }
}

TEST(JsonNode, SettersChangeOnlyTheirOwnType) {
  Held number(newIntNode("", 1));
  Held flag(newBoolNode("", false));
  Held text(newStringNode("", "a"));
  EXPECT_FALSE(number->setBool(true));
  EXPECT_FALSE(number->setString("x"));
  EXPECT_FALSE(flag->setString("x"));
  EXPECT_FALSE(flag->setInt(3));
  EXPECT_FALSE(text->setDouble(1.5));
  EXPECT_FALSE(flag->boolValue());
  EXPECT_EQ(text->stringValue(), "a");
  EXPECT_TRUE(number->setDouble(1.5));
  EXPECT_EQ(number->doubleValue(), 1.5);
  EXPECT_TRUE(number->setInt(4));
  EXPECT_EQ(number->stringValue(), "4");
  EXPECT_TRUE(flag->setBool(true));
  EXPECT_TRUE(flag->boolValue());
}

TEST(JsonNode, ANewKeyLeavesTheMemberFiledUnderTheOldOne) {
  Held object(newNode(kObjectType, ""));
  Node* child = newIntNode("old", 1);
  ASSERT_TRUE(object->addMember(child));
  child->setKey("new");
  EXPECT_FALSE(object->removeMember(child));
  Held found(object->member("old"));
  EXPECT_EQ(found.node, child);
  EXPECT_EQ(object->member("new"), nullptr);
  releaseNode(child);
}

TEST(JsonNode, RemoveMemberOnlyRemovesTheNodeFiledUnderItsKey) {
  Held object(newNode(kObjectType, ""));
  Node* stored = newIntNode("a", 1);
  Held stranger(newIntNode("a", 2));
  ASSERT_TRUE(object->addMember(stored));
  EXPECT_FALSE(object->removeMember(stranger.node));
  EXPECT_FALSE(object->removeMember(nullptr));
  EXPECT_TRUE(object->removeMember(stored));
  EXPECT_EQ(stored->referenceCount(), 1);
  EXPECT_EQ(stored->parent(), nullptr);
  EXPECT_EQ(object->members()->size(), 0u);
  releaseNode(stored);
}

TEST(JsonNode, ElementsAreCountedAndRemovedInOrder) {
  Held array(newNode(kArrayType, ""));
  for (int i = 0; i < 3; ++i) {
    Node* element = newIntNode("", i);
    array->append(element);
    releaseNode(element);
  }
  EXPECT_EQ(array->elementCount(), 3u);
  EXPECT_EQ(array->elementAt(3), nullptr);
  EXPECT_FALSE(array->removeElementAt(3));
  EXPECT_TRUE(array->removeElementAt(0));
  ASSERT_EQ(array->elementCount(), 2u);
  Held first(array->elementAt(0));
  EXPECT_EQ(first->intValue(), 1);
  EXPECT_EQ(first->referenceCount(), 2);
}

TEST(JsonNode, ContainerViewsAnswerOnlyForTheirType) {
  Held object(newNode(kObjectType, ""));
  Held array(newNode(kArrayType, ""));
  EXPECT_EQ(object->elements(), nullptr);
  EXPECT_EQ(object->elementCount(), 0u);
  EXPECT_EQ(object->elementAt(0), nullptr);
  EXPECT_EQ(array->members(), nullptr);
  EXPECT_EQ(array->member(""), nullptr);
  EXPECT_NE(array->elements(), nullptr);
  EXPECT_NE(object->members(), nullptr);
  EXPECT_FALSE(object->removeElementAt(0));
  EXPECT_FALSE(array->removeMember(object.node));
}

TEST(JsonNode, MembersAreVisitedInByteOrderOfKeys) {
  Held object(newNode(kObjectType, ""));
  for (const char* key : {"b", "a", "B", "\xc3\xa9", "_"}) {
    Node* member = newNode(kNullType, key);
    object->addMember(member);
    releaseNode(member);
  }
  std::string order;
  for (const auto& member : *object->members()) order += member.first + " ";
  EXPECT_EQ(order, "B _ a b \xc3\xa9 ");
}

TEST(JsonNode, RetainAndReleaseHelpersAcceptNull) {
  EXPECT_EQ(retainNode(nullptr), nullptr);
  releaseNode(nullptr);
  Node* held = newNode(kNullType, "");
  Node* copy = retainNode(held);
  EXPECT_EQ(held->referenceCount(), 2);
  releaseAndClear(copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(held->referenceCount(), 1);
  releaseAndClear(held);
  EXPECT_EQ(held, nullptr);
}

}  // namespace qdnjsonNodeTest
}  // namespace
