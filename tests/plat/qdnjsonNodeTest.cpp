// The JSON value model: counting, attaching, reading and changing nodes.

#include "qdnjsonNode.h"
#include "qdnjsonText.h"
#include "qdnTestRefusedAllocation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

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

// Each way to make a node, with each of its requests for memory refused in
// turn: the failure reaches the caller as std::bad_alloc and leaves nothing
// behind (the leak checker of the sanitized build sees a node let go of by
// nobody); with none refused, the node holds its key and value. A key or a
// text refused to a node that exists leaves it as it was.
TEST(JsonNode, ANodeRefusedMemoryForItsKeyOrTextLeavesNothingBehind) {
  const std::string key = "a key longer than any short text";
  const std::string text = "a text longer than any short text";
  struct Maker {
    std::string name;
    std::function<Node*()> make;
    std::string written;  // the node alone in an array
  };
  std::vector<Maker> makers = {
      {"a Boolean", [&] { return newBoolNode(key, true); }, "[true]"},
      {"an integer", [&] { return newIntNode(key, 7); }, "[7]"},
      {"a double", [&] { return newDoubleNode(key, 1.5); }, "[1.5]"},
      {"a string", [&] { return newStringNode(key, text); }, "[\"" + text + "\"]"},
  };
  for (int32_t type = kNullType; type <= kObjectType; type <<= 1)
    makers.push_back({"type " + std::to_string(type), [&key, type] { return newNode(type, key); }, ""});
  for (const Maker& maker : makers) {
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE(maker.name + ", request " + std::to_string(nth) + " refused");
      Node* made = nullptr;
      bool reached = false;
      {
        qdntest::RefusedAllocation refusal(nth, qdntest::RefusedAllocation::Threads::kThisOne);
        try {
          made = maker.make();
        } catch (const std::bad_alloc&) {
        }
        reached = refusal.reached();
      }
      if (reached) {
        EXPECT_EQ(made, nullptr);
        continue;
      }
      ASSERT_NE(made, nullptr);
      Held node(made);
      EXPECT_EQ(node->key(), key);
      if (!maker.written.empty()) {
        Held array(newNode(kArrayType, ""));
        array->append(node.node);
        EXPECT_EQ(write(array.node, false, 0), maker.written);
      }
      break;
    }
  }
  // A key or a text refused memory on a node that is a member.
  Held object(newNode(kObjectType, ""));
  Held member(newStringNode("old", text));
  ASSERT_TRUE(object->addMember(member.node));
  {
    qdntest::RefusedAllocation refusal(1, qdntest::RefusedAllocation::Threads::kThisOne);
    EXPECT_THROW(member->setKey(key), std::bad_alloc);
  }
  {
    qdntest::RefusedAllocation refusal(1, qdntest::RefusedAllocation::Threads::kThisOne);
    EXPECT_THROW(member->setString(key), std::bad_alloc);
  }
  EXPECT_EQ(member->key(), "old");
  EXPECT_EQ(member->stringValue(), text);
  EXPECT_EQ(write(object.node, false, 0), "{\"old\":\"" + text + "\"}");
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

// A member renamed is filed under its new key: found, replaced and removed
// under it, and the object is never written with one key twice. A key that
// another member holds is refused; a node no object holds just takes it.
TEST(JsonNode, ANewKeyFilesTheMemberUnderIt) {
  Held object(parse(R"({"old": 1, "other": 2})"));
  Node* child = object->member("old");
  child->setKey("new");
  EXPECT_EQ(child->key(), "new");
  EXPECT_EQ(object->member("old"), nullptr);
  Held found(object->member("new"));
  EXPECT_EQ(found.node, child);
  EXPECT_EQ(write(object.node, false, 0), R"({"new":1,"other":2})");
  Held second(newIntNode("new", 7));
  EXPECT_FALSE(object->addMember(second.node)) << "the key is the renamed member's";
  child->setKey("other");
  EXPECT_EQ(child->key(), "new") << "the key of another member is refused";
  EXPECT_EQ(write(object.node, false, 0), R"({"new":1,"other":2})");
  EXPECT_TRUE(object->removeMember(child));
  EXPECT_EQ(write(object.node, false, 0), R"({"other":2})");
  child->setKey("other");
  EXPECT_EQ(child->key(), "other") << "held by no object";
  releaseNode(child);
}

// A node held by more than one container: each object that holds it, the
// one it joined last or not, files it under its new key after a rename, in
// trees built and read; an object that let it go (removed, or released)
// does not. A rename to a key another member of any of them is filed under
// is refused with false, and every holder keeps it under its old key.
TEST(JsonNode, ARenamedMemberIsFiledAnewInEveryObjectThatHoldsIt) {
  struct Holders {
    const char* name;
    // Makes the holders of "old" (a member of the first object at least);
    // the objects that hold it at the end come first in `objects`.
    std::function<void(Node* old, std::vector<Node*>& objects, std::vector<Node*>& others)> make;
  };
  auto object = [](const char* text) { return text ? parse(text) : newNode(kObjectType, ""); };
  const Holders holders[] = {
      {"an object, then an array",
       [&](Node* old, std::vector<Node*>& objects, std::vector<Node*>& others) {
         objects.push_back(object(nullptr));
         others.push_back(newNode(kArrayType, ""));
         ASSERT_TRUE(objects[0]->addMember(old));
         ASSERT_TRUE(others[0]->append(old));
       }},
      {"an array, then an object",
       [&](Node* old, std::vector<Node*>& objects, std::vector<Node*>& others) {
         others.push_back(newNode(kArrayType, ""));
         objects.push_back(object(nullptr));
         ASSERT_TRUE(others[0]->append(old));
         ASSERT_TRUE(objects[0]->addMember(old));
       }},
      {"two objects and an array, the array let go of it",
       [&](Node* old, std::vector<Node*>& objects, std::vector<Node*>& others) {
         objects.push_back(object(R"({"a": 1, "z": 2})"));
         objects.push_back(object(nullptr));
         others.push_back(newNode(kArrayType, ""));
         ASSERT_TRUE(objects[0]->addMember(old));
         ASSERT_TRUE(others[0]->append(old));
         ASSERT_TRUE(objects[1]->addMember(old));
         ASSERT_TRUE(others[0]->removeElementAt(0));
       }},
      {"two objects, the second removed it",
       [&](Node* old, std::vector<Node*>& objects, std::vector<Node*>& others) {
         objects.push_back(object(nullptr));
         others.push_back(object(nullptr));
         ASSERT_TRUE(objects[0]->addMember(old));
         ASSERT_TRUE(others[0]->addMember(old));
         ASSERT_TRUE(others[0]->removeMember(old));
       }},
      {"two objects, the first released",
       [&](Node* old, std::vector<Node*>& objects, std::vector<Node*>&) {
         Node* first = object(nullptr);
         objects.push_back(object(nullptr));
         ASSERT_TRUE(first->addMember(old));
         ASSERT_TRUE(objects[0]->addMember(old));
         releaseNode(first);
       }},
  };
  for (const Holders& h : holders) {
    for (const char* to : {"new", "taken"}) {
      SCOPED_TRACE(std::string(h.name) + ", renamed to " + to);
      Held read(parse(R"({"old": 42, "taken": 0})"));
      Held old(read->member("old"));
      ASSERT_TRUE(read->removeMember(old.node));
      std::vector<Node*> objects, others;
      h.make(old.node, objects, others);
      Held taken(newIntNode("taken", 5));
      if (std::string(to) == "taken") ASSERT_TRUE(objects.back()->addMember(taken.node));
      const bool renamed = old->setKey(to);
      EXPECT_EQ(renamed, std::string(to) == "new");
      const std::string key = renamed ? to : "old";
      EXPECT_EQ(old->key(), key);
      for (Node* holder : objects) {
        Held found(holder->member(key));
        EXPECT_EQ(found.node, old.node);
        if (renamed) EXPECT_EQ(holder->member("old"), nullptr);
        const std::string text = write(holder, false, 0);
        EXPECT_NE(text.find("\"" + key + "\":42"), std::string::npos) << text;
        EXPECT_EQ(text.find("\"" + key + "\":", text.find("\"" + key + "\":") + 1), std::string::npos) << text;
      }
      for (Node* holder : others)
        if (holder->type() == kObjectType) EXPECT_EQ(write(holder, false, 0), "{}");
      // Each object lets it go under its key.
      for (Node* holder : objects) EXPECT_TRUE(holder->removeMember(old.node));
      EXPECT_TRUE(old->setKey("free"));
      for (Node* holder : objects) releaseNode(holder);
      for (Node* holder : others) releaseNode(holder);
      EXPECT_EQ(old->referenceCount(), 1);
    }
  }
}

// The members are walked as an ordered map is: a member's position stays
// valid while others are added and removed, so that the usual idiom (step
// on, then remove the member just passed) removes what it means to.
TEST(JsonNode, RemovingTheMembersPassedWhileWalkingKeepsTheRest) {
  for (const bool read : {true, false}) {
    SCOPED_TRACE(read ? "read" : "built");
    Held object(read ? parse(R"({"a": 1, "b": 3, "c": 5, "d": 2})") : newNode(kObjectType, ""));
    if (!read)
      for (const auto& [key, value] : {std::pair<const char*, int>{"c", 5}, {"a", 1}, {"d", 2}, {"b", 3}}) {
        Node* member = newIntNode(key, value);
        object->addMember(member);
        releaseNode(member);
      }
    const Node::Members& members = *object->members();
    for (auto at = members.begin(); at != members.end();) {
      Node* passed = (at++)->second;
      if (passed->intValue() % 2 != 0) EXPECT_TRUE(object->removeMember(passed));
    }
    EXPECT_EQ(write(object.node, false, 0), R"({"d":2})");
  }
}

// Every way to change the members while a walk stands on one (its position
// already stepped on to the next): what it adds before, after or at its
// place and what it removes (the member just passed, one ahead or one
// behind): each member that was there before the walk and is not removed
// ahead of it is visited once, in order.
TEST(JsonNode, AWalkVisitsEachMemberOnceWhileTheMembersChange) {
  struct Change {
    const char* name;
    // Done while the walk stands on `at` (passed, when `passed`).
    std::function<void(Node* object, Node* at)> change;
    const char* visited;  // the keys visited, in order
    const char* after;    // the object written after the walk
  };
  auto add = [](Node* object, const std::string& key, int value) {
    Node* member = newIntNode(key, value);
    object->addMember(member);
    releaseNode(member);
  };
  // Gives the member under `which` the key `to` while the walk stands on
  // (has just passed) the member under `when`.
  auto renameWhenAt = [](const char* when, const char* which, const char* to) {
    return [=](Node* object, Node* at) {
      Held renamed(object->member(which));
      if (at->key() == when) EXPECT_TRUE(renamed->setKey(to));
    };
  };
  const Change changes[] = {
      {"add before the walk's place",
       [&](Node* object, Node* at) { add(object, "0" + at->key(), 0); }, "b d f ",
       R"({"0b":0,"0d":0,"0f":0,"b":1,"d":2,"f":3})"},
      {"add right behind the walk's place",
       [&](Node* object, Node* at) {
         if (at->key().size() == 1) add(object, at->key() + "+", 0);
       },
       "b d f ", R"({"b":1,"b+":0,"d":2,"d+":0,"f":3,"f+":0})"},
      {"add ahead of the walk's place (visited once)",
       [&](Node* object, Node* at) {
         if (at->key() == "b") add(object, "e", 0);
       },
       "b d e f ", R"({"b":1,"d":2,"e":0,"f":3})"},
      {"add far after the walk's place, many (the map grows)",
       [&](Node* object, Node* at) {
         if (at->key().size() == 1)
           for (int i = 0; i < 64; ++i) add(object, "z" + at->key() + std::to_string(100 + i), i);
       },
       nullptr, nullptr},
      {"add at the walk's place (refused)", [&](Node* object, Node* at) { add(object, at->key(), 9); }, "b d f ",
       R"({"b":1,"d":2,"f":3})"},
      {"remove the member just passed",
       [&](Node* object, Node* at) { EXPECT_TRUE(object->removeMember(at)); }, "b d f ", R"({})"},
      {"remove a member ahead of the walk",
       [&](Node* object, Node* at) {
         Held last(object->member("f"));
         if (at->key() == "b") EXPECT_TRUE(object->removeMember(last.node));
       },
       "b d ", R"({"b":1,"d":2})"},
      {"remove a member behind the walk",
       [&](Node* object, Node* at) {
         Held first(object->member("b"));
         if (first.node && first.node != at) object->removeMember(first.node);
       },
       "b d f ", R"({"d":2,"f":3})"},
      {"rename the member just passed to an earlier key",
       [&](Node*, Node* at) { EXPECT_TRUE(at->setKey("0" + at->key())); }, "b d f ",
       R"({"0b":1,"0d":2,"0f":3})"},
      {"rename the member just passed to a later key",
       [&](Node*, Node* at) { EXPECT_TRUE(at->setKey("z" + at->key())); }, "b d f ",
       R"({"zb":1,"zd":2,"zf":3})"},
      {"rename the member just passed in its place",
       [&](Node*, Node* at) { EXPECT_TRUE(at->setKey(at->key() + "_v2")); }, "b d f ",
       R"({"b_v2":1,"d_v2":2,"f_v2":3})"},
      {"rename the member just passed to the key of the next (refused)",
       [&](Node*, Node* at) {
         if (at->key() == "b") EXPECT_FALSE(at->setKey("d"));
       },
       "b d f ", R"({"b":1,"d":2,"f":3})"},
      {"rename a member ahead of the walk to an earlier key (visited at its place)", renameWhenAt("b", "f", "a"),
       "b d a ", R"({"a":3,"b":1,"d":2})"},
      {"rename a member ahead of the walk to a later key", renameWhenAt("b", "d", "x"), "b x f ",
       R"({"b":1,"f":3,"x":2})"},
      {"rename a member behind the walk to a later key", renameWhenAt("d", "b", "z"),
       "b d f ", R"({"d":2,"f":3,"z":1})"},
  };
  for (const Change& change : changes) {
    for (const bool read : {true, false}) {
      SCOPED_TRACE(std::string(change.name) + (read ? ", read" : ", built"));
      Held object(read ? parse(R"({"d": 2, "b": 1, "f": 3})") : newNode(kObjectType, ""));
      if (!read) {
        add(object.node, "f", 3);
        add(object.node, "b", 1);
        add(object.node, "d", 2);
      }
      const Node::Members& members = *object->members();
      std::string visited;
      std::map<std::string, int> seen;
      // Bounded, so that a walk that never ends fails instead of hanging.
      int steps = 0;
      for (auto at = members.begin(); at != members.end() && ++steps < 1000;) {
        Node* member = at->second;
        visited += at->first + " ";
        ++seen[at->first];
        ++at;
        change.change(object.node, member);
      }
      for (const char* old : {"b", "d", "f"})
        if (!change.visited || std::string(change.visited).find(std::string(old) + " ") != std::string::npos)
          EXPECT_EQ(seen[old], 1) << old;
      for (const auto& [key, times] : seen) EXPECT_EQ(times, 1) << key;
      if (change.visited) EXPECT_EQ(visited, change.visited);
      if (change.after) EXPECT_EQ(write(object.node, false, 0), change.after);
      else EXPECT_EQ(members.size(), 3u + 3u * 64u);
    }
  }
}

// Two walks of one object open at once, with members given new keys (and
// added) between their steps: each walk visits each member once, at the
// place of the key it had when that walk began, whichever walk was open
// when it was renamed. The steps: "A" or "B" begins the walk, "a" or "b"
// steps it on, "k>n" gives the member under k the key n, "+k" adds one
// under k; both walks then go on to their ends. Each visit is noted by the
// member's key at the time.
TEST(JsonNode, EachOfTwoOpenWalksVisitsARenamedMemberAtItsKeyWhenItBegan) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* visitedA;
    const char* visitedB;
  };
  const Case cases[] = {
      {"renamed before the second walk began", {"A", "d>x", "B"}, "b x f ", "b f x "},
      {"renamed again after the second walk began", {"A", "d>x", "B", "x>c"}, "b c f ", "b f c "},
      {"renamed again after the second walk passed it", {"A", "d>x", "B", "b", "b", "x>a"}, "b a f ", "b f x "},
      {"renamed back before the second walk began", {"A", "d>x", "x>d", "B", "d>0"}, "b 0 f ", "b 0 f "},
      {"its old key taken before the second walk began", {"A", "d>x", "+d", "B"}, "b x d f ", "b d f x "},
      {"renamed while the first walk stands on it", {"A", "a", "d>a", "B"}, "b d f ", "a b f "},
  };
  struct Walk {
    Node::Members::const_iterator at;
    bool open = false;
    std::string visited;
    void note() {
      if (at != Node::Members::const_iterator()) visited += at->first + " ";
    }
  };
  for (const Case& c : cases) {
    for (const bool read : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (read ? ", read" : ", built"));
      Held object(read ? parse(R"({"d": 2, "b": 1, "f": 3})") : newNode(kObjectType, ""));
      if (!read)
        for (const char* key : {"f", "b", "d"}) {
          Held member(newIntNode(key, key[0]));
          object->addMember(member.node);
        }
      const Node::Members& members = *object->members();
      Walk walks[2];
      for (const std::string& step : c.steps) {
        const size_t arrow = step.find('>');
        if (step == "A" || step == "B") {
          Walk& walk = walks[step == "B"];
          walk.at = members.begin();
          walk.open = true;
          walk.note();
        } else if (step == "a" || step == "b") {
          Walk& walk = walks[step == "b"];
          ++walk.at;
          walk.note();
        } else if (step[0] == '+') {
          Held member(newIntNode(step.substr(1), 0));
          EXPECT_TRUE(object->addMember(member.node));
        } else {
          Held member(object->member(step.substr(0, arrow)));
          ASSERT_NE(member.node, nullptr) << step;
          EXPECT_TRUE(member->setKey(step.substr(arrow + 1))) << step;
        }
      }
      for (Walk& walk : walks) {
        ASSERT_TRUE(walk.open);
        for (int steps = 0; walk.at != members.end() && steps < 10; ++steps) {
          ++walk.at;
          walk.note();
        }
        EXPECT_EQ(walk.at, members.end());
      }
      EXPECT_EQ(walks[0].visited, c.visitedA);
      EXPECT_EQ(walks[1].visited, c.visitedB);
    }
  }
}

// The usual walk of every member that gives each one a new key as it
// stands on it (before it steps on): each member is visited once and given
// its new key, whether the key sorts before, after or at its place, and the
// walk ends; so does a walk with two copies of the position, as a caller
// keeps the position it stepped from.
TEST(JsonNode, AWalkThatRenamesEachMemberVisitsEachOnce) {
  struct Rename {
    const char* name;
    std::string (*key)(const std::string&);
    const char* after;
  };
  const Rename renames[] = {
      {"lower-cased", [](const std::string& k) { return std::string(1, static_cast<char>(k[0] - 'A' + 'a')); },
       R"({"a":1,"b":2,"c":3})"},
      {"prefixed", [](const std::string& k) { return "v2." + k; }, R"({"v2.A":1,"v2.B":2,"v2.C":3})"},
      {"suffixed", [](const std::string& k) { return k + "_v2"; }, R"({"A_v2":1,"B_v2":2,"C_v2":3})"},
      {"to an earlier key", [](const std::string& k) { return "0" + k; }, R"({"0A":1,"0B":2,"0C":3})"},
      {"reversed", [](const std::string& k) { return std::string(1, static_cast<char>('C' - k[0] + 'X')); },
       R"({"X":3,"Y":2,"Z":1})"},
  };
  for (const Rename& rename : renames) {
    for (const bool read : {true, false}) {
      for (const bool copies : {false, true}) {
        SCOPED_TRACE(std::string(rename.name) + (read ? ", read" : ", built") + (copies ? ", two copies" : ""));
        Held object(read ? parse(R"({"C": 3, "A": 1, "B": 2})") : newNode(kObjectType, ""));
        if (!read)
          for (const auto& [key, value] : {std::pair<const char*, int>{"B", 2}, {"C", 3}, {"A", 1}}) {
            Node* member = newIntNode(key, value);
            object->addMember(member);
            releaseNode(member);
          }
        std::string visited;
        int steps = 0;
        if (copies) {
          const Node::Members& members = *object->members();
          for (auto at = members.begin(); at != members.end() && steps < 10; ++steps) {
            auto stood = at++;
            visited += stood->first + " ";
            EXPECT_TRUE(stood->second->setKey(rename.key(stood->first)));
          }
        } else {
          for (const auto& member : *object->members()) {
            if (++steps > 10) break;
            visited += member.first + " ";
            EXPECT_TRUE(member.second->setKey(rename.key(member.first)));
          }
        }
        EXPECT_EQ(visited, "A B C ");
        EXPECT_EQ(write(object.node, false, 0), rename.after);
      }
    }
  }
}

// Objects of many members, read or built in random order, changed member by
// member in their middle (where a long list gives way to a tree) and small
// ones (which keep their list): every look-up, walk and write sees the
// members as an ordered map of the same changes does, and a walk that
// renames, adds or removes members as it goes visits each member that was
// there when it began once, at the key it then had.
TEST(JsonNode, ManyMembersChangedOneByOneStayAnOrderedMap) {
  for (const int count : {10, 63, 64, 65, 700}) {
    for (const bool read : {true, false}) {
      SCOPED_TRACE(std::to_string(count) + (read ? " members read" : " members added in random order"));
      std::vector<std::string> keys;
      char text[16];
      for (int k = 0; k < count; ++k) {
        std::snprintf(text, sizeof text, "k%04d", k);
        keys.push_back(text);
      }
      std::shuffle(keys.begin(), keys.end(), std::mt19937(static_cast<unsigned>(count)));
      std::map<std::string, int64_t> model;
      Held object(newNode(kObjectType, ""));
      if (read) {
        std::string json = "{";
        for (size_t k = 0; k < keys.size(); ++k) json += (k ? ",\"" : "\"") + keys[k] + "\":" + std::to_string(k);
        releaseAndClear(object.node);
        object.node = parse(json + "}");
      }
      for (size_t k = 0; k < keys.size(); ++k) {
        model[keys[k]] = static_cast<int64_t>(k);
        if (read) continue;
        Held member(newIntNode(keys[k], static_cast<int64_t>(k)));
        ASSERT_TRUE(object->addMember(member.node));
        Held again(newIntNode(keys[k], -1));
        EXPECT_FALSE(object->addMember(again.node)) << "a taken key";
      }
      const Node::Members& members = *object->members();
      const auto sameAsModel = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(members.size(), model.size());
        auto expected = model.begin();
        size_t index = 0;
        for (const auto& [key, node] : members) {
          ASSERT_NE(expected, model.end());
          EXPECT_EQ(key, expected->first);
          EXPECT_EQ(node->intValue(), expected->second);
          EXPECT_EQ(members.nodeAt(index++), node);
          Held found(object->member(key));
          EXPECT_EQ(found.node, node);
          ++expected;
        }
        EXPECT_EQ(expected, model.end());
        std::string json = "{";
        for (const auto& [key, value] : model)
          json += (json.size() > 1 ? ",\"" : "\"") + key + "\":" + std::to_string(value);
        EXPECT_EQ(write(object.node, false, 0), json + "}");
      };
      sameAsModel("built");
      // Each member given a key after all the others, before them, or
      // beside its own as the walk comes to it; the walk visits the keys
      // it began with.
      const std::pair<const char*, std::string (*)(const std::string&)> renames[] = {
          {"to later keys", [](const std::string& k) { return "v" + k.substr(1); }},
          {"to earlier keys", [](const std::string& k) { return "a" + k.substr(1); }},
          {"beside their own", [](const std::string& k) { return k + "_2"; }}};
      for (const auto& [how, rename] : renames) {
        SCOPED_TRACE(how);
        std::vector<std::string> visited, began;
        for (const auto& [key, value] : model) began.push_back(key);
        std::map<std::string, int64_t> renamed;
        for (const auto& [key, node] : members) {
          visited.push_back(key);
          if (visited.size() > began.size()) break;
          EXPECT_TRUE(node->setKey(rename(key)));
          renamed[rename(key)] = model[key];
        }
        EXPECT_EQ(visited, began);
        model = renamed;
        sameAsModel("renamed");
      }
      // Members added ahead of the walk are visited there, those behind it
      // are not; the members passed are removed as the walk steps on.
      std::vector<std::string> visited;
      const std::string last = model.rbegin()->first;
      for (auto at = members.begin(); at != members.end() && visited.size() < 3 * model.size();) {
        const std::string key = at->first;
        Node* passed = (at++)->second;
        visited.push_back(key);
        if (at != members.end() && at->first.back() != '!') {
          Held ahead(newIntNode(at->first + "!", 1));
          EXPECT_TRUE(object->addMember(ahead.node));
        }
        if (key.back() == '!') continue;
        Held behind(newIntNode("0" + key, 2));
        EXPECT_TRUE(object->addMember(behind.node));
        if (passed->intValue() % 2 == 0) EXPECT_TRUE(object->removeMember(passed));
      }
      std::map<std::string, int64_t> after;
      std::vector<std::string> expected;
      for (const auto& [key, value] : model) {
        expected.push_back(key);
        after["0" + key] = 2;
        if (value % 2 != 0) after[key] = value;
        if (key == model.begin()->first) continue;
        expected.push_back(key + "!");
        after[key + "!"] = 1;
      }
      EXPECT_EQ(visited, expected);
      model = after;
      sameAsModel("added and removed while walking");
      // A member the object shares with a second one of many members is
      // filed anew in both; a rename to a key either holds is refused.
      Held second(newNode(kObjectType, ""));
      for (int k = 0; k < count; ++k) {
        Held filler(newIntNode("s" + std::to_string(k), k));
        ASSERT_TRUE(second->addMember(filler.node));
      }
      Held shared(object->member(last + "!"));
      ASSERT_NE(shared.node, nullptr);
      ASSERT_TRUE(second->addMember(shared.node));
      EXPECT_FALSE(shared->setKey("s1"));
      EXPECT_FALSE(shared->setKey(model.begin()->first));
      EXPECT_TRUE(shared->setKey("m"));
      model.erase(last + "!");
      model["m"] = 1;
      sameAsModel("a shared member renamed");
      Held inSecond(second->member("m"));
      EXPECT_EQ(inSecond.node, shared.node);
      EXPECT_EQ(second->member(last + "!"), nullptr);
      releaseAndClear(inSecond.node);
      EXPECT_EQ(shared->referenceCount(), 3);
      releaseAndClear(second.node);
      releaseAndClear(object.node);
      EXPECT_EQ(shared->referenceCount(), 1) << "both objects let it go as they went";
    }
  }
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

// An array walked by index through the pointer elements() gives, as a
// walk of a standard vector through a pointer to it: the count and the
// elements read through it are the array's own whatever the walker does to
// the array, for arrays built and read, empty, small, and large (whose
// elements the reader lays apart from the node), however often they grow.
TEST(JsonNode, AnArrayWalkedByIndexSeesEveryChangeOfTheWalker) {
  struct Change {
    const char* name;
    // Done at index i, standing on the element; answers the next index.
    std::function<size_t(Node* array, size_t i, const Node* at)> change;
    // The values visited and the array written after the walk, for the
    // array [1, 2, 3] (an empty one is given a 1 first, by the walk of
    // "append at an empty array").
    const char* visited;
    const char* after;
  };
  auto append = [](Node* array, int64_t value) {
    Node* element = newIntNode("", value);
    EXPECT_TRUE(array->append(element));
    releaseNode(element);
  };
  const Change changes[] = {
      {"append one for each element below 10",
       [&](Node* array, size_t i, const Node* at) {
         if (at->intValue() < 10) append(array, at->intValue() + 10);
         return i + 1;
       },
       "1 2 3 11 12 13 ", "[1,2,3,11,12,13]"},
      {"append many at the first (the elements move several times)",
       [&](Node* array, size_t i, const Node*) {
         if (i == 0)
           for (int k = 0; k < 100; ++k) append(array, 100 + k);
         return i + 1;
       },
       nullptr, nullptr},
      {"remove the element stood on",
       [&](Node* array, size_t i, const Node*) {
         EXPECT_TRUE(array->removeElementAt(static_cast<uint32_t>(i)));
         return i;
       },
       "1 2 3 ", "[]"},
      {"remove the last element",
       [&](Node* array, size_t i, const Node*) {
         array->removeElementAt(array->elementCount() - 1);
         return i + 1;
       },
       "1 2 ", "[1]"},
  };
  std::string large = "[1,2,3";
  for (int k = 0; k < 3000; ++k) large += ",0";
  large += "]";
  struct Start {
    const char* name;
    std::function<Node*()> make;
  };
  const Start starts[] = {
      {"built", [&] {
         Node* array = newNode(kArrayType, "");
         for (int v : {1, 2, 3}) append(array, v);
         return array;
       }},
      {"read", [] { return parse("[1, 2, 3]"); }},
      {"built empty", [] { return newNode(kArrayType, ""); }},
      {"read empty", [] { return parse("[]"); }},
      {"read nested empty", [] { return parse(R"({"a": []})"); }},
      {"read large", [&] { return parse(large); }},
  };
  for (const Start& start : starts) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(start.name) + ": " + change.name);
      Held made(start.make());
      ASSERT_NE(made.node, nullptr);
      Held array(made->type() == kObjectType ? made->member("a") : retainNode(made.node));
      const Node::Elements* elements = array->elements();
      ASSERT_NE(elements, nullptr);
      const bool empty = elements->empty();
      if (empty) append(array.node, 1);
      const bool small = elements->size() <= 3;
      std::string visited;
      size_t steps = 0;
      for (size_t i = 0; i < elements->size() && steps < 10000; ++steps) {
        const Node* at = (*elements)[i];
        if (small) visited += std::to_string(at->intValue()) + " ";
        i = change.change(array.node, i, at);
      }
      EXPECT_EQ(elements->size(), array->elementCount());
      if (!change.visited) {
        EXPECT_EQ(steps, array->elementCount());
        continue;
      }
      if (!small || empty) continue;
      EXPECT_EQ(visited, change.visited);
      EXPECT_EQ(write(array.node, false, 0), change.after);
    }
  }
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
