// "AI Layer Suite" of the simulated host.

#include <AIArt.h>
#include <AIDocument.h>
#include <AILayer.h>

#include "vhDocumentFixture.h"

namespace {

using vhtest::DocumentTest;

// Checks the layer suite by calling its functions and comparing the results with the host's layer
// and art tree. Most tests open the fixture's default document, whose top-level layers are Top,
// then Bottom; tests that need sublayers add them through the document model. A layer's lock,
// visibility and contents live in its group art, so many checks look at the art rather than the
// layer. The helpers turn handles and the tree into titles, which makes expected results plain
// lists of strings.
class LayerSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    layers = acquire<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
    ASSERT_NE(layers, nullptr);
  }

  // Looks the handle up instead of dereferencing it, so a handle to a deleted layer can be passed
  // and gives "(deleted)". Null gives "(null)", which the tests use to check for the end of a
  // list.
  static std::string titleOf(AILayerHandle h) {
    if (!h) return "(null)";
    vhost::Layer* l = vhost::Layer::find(h);
    return l ? l->title() : "(deleted)";
  }
  // The titles of the whole layer tree, sublayers after their layer ("Top>Sub").
  std::vector<std::string> tree() const {
    std::vector<std::string> out;
    for (vhost::Layer* top : documents.current()->layers()) addTree(top, "", out);
    return out;
  }
  // Adds the layer before its sublayers and passes its own path on as their prefix, so a layer A1
  // in A in Top comes out as "Top>A>A1".
  static void addTree(vhost::Layer* layer, const std::string& prefix, std::vector<std::string>& out) {
    out.push_back(prefix + layer->title());
    for (vhost::Layer* sub : layer->sublayers()) addTree(sub, prefix + layer->title() + ">", out);
  }
  // Takes the handle from the current document at each call. A document must be open and the index
  // in range, and after a deletion the same index may name another layer.
  AILayerHandle layer(size_t index) const { return documents.current()->layers()[index]->handle(); }

  const AILayerSuite* layers = nullptr;
};

TEST_F(LayerSuiteTest, CountsAndWalksTheTopLevelLayers) {
  ASSERT_NE(open(), nullptr);
  ASInt32 count = 0;
  EXPECT_EQ(layers->CountLayers(&count), kSPNoError);
  EXPECT_EQ(count, 2);
  AILayerHandle h = nullptr;
  EXPECT_EQ(layers->GetNthLayer(1, &h), kSPNoError);
  EXPECT_EQ(titleOf(h), "Bottom");
  // Valid indexes run from 0 to count - 1, so with two layers both -1 and 2 are refused.
  for (ASInt32 bad : {-1, 2}) EXPECT_EQ(layers->GetNthLayer(bad, &h), kSPBadParameterError);
  EXPECT_EQ(layers->GetFirstLayer(&h), kSPNoError);
  EXPECT_EQ(titleOf(h), "Top");
  // The handle is passed by value and the result written through the pointer, so one variable can
  // serve as both.
  EXPECT_EQ(layers->GetNextLayer(h, &h), kSPNoError);
  EXPECT_EQ(titleOf(h), "Bottom");
  EXPECT_EQ(layers->GetPrevLayer(h, &h), kSPNoError);
  EXPECT_EQ(titleOf(h), "Top");
  EXPECT_EQ(layers->GetPrevLayer(h, &h), kSPNoError);
  // Walking off the end is no error: the call succeeds and the handle becomes null.
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(layers->GetCurrentLayer(&h), kSPNoError);
  EXPECT_EQ(titleOf(h), "Top");
}

TEST_F(LayerSuiteTest, NeedsADocumentForTheCurrentDocumentsLayers) {
  ASInt32 count = 7;
  AILayerHandle h = nullptr;
  EXPECT_EQ(layers->CountLayers(&count), kNoDocumentErr);
  EXPECT_EQ(layers->GetNthLayer(0, &h), kNoDocumentErr);
  EXPECT_EQ(layers->GetCurrentLayer(&h), kNoDocumentErr);
  EXPECT_EQ(layers->GetFirstLayer(&h), kNoDocumentErr);
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &h), kNoDocumentErr);
  // The 7 set at the start is still there, so a refused call leaves the output untouched.
  EXPECT_EQ(count, 7);
}

TEST_F(LayerSuiteTest, FlagsAreReadAndWritten) {
  ASSERT_NE(open(), nullptr);
  using Get = SPErr (*)(AILayerHandle, ASBoolean*);
  using Set = SPErr (*)(AILayerHandle, ASBoolean);
  // One row per flag, with its getter and setter taken from the suite as plain function pointers,
  // so the same checks run on each pair.
  struct Row {
    const char* flag;
    Get get;
    Set set;
    bool initially;
  };
  const Row rows[] = {
      {"visible", layers->GetLayerVisible, layers->SetLayerVisible, true},
      {"preview", layers->GetLayerPreview, layers->SetLayerPreview, true},
      {"editable", layers->GetLayerEditable, layers->SetLayerEditable, true},
      {"printed", layers->GetLayerPrinted, layers->SetLayerPrinted, true},
      {"dim placed images", layers->GetLayerDimPlacedImages, layers->SetLayerDimPlacedImages, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flag);
    // Starts as the opposite of the expected value, so a getter that succeeds without writing is
    // caught.
    ASBoolean flag = !row.initially;
    EXPECT_EQ(row.get(layer(0), &flag), kSPNoError);
    EXPECT_EQ(bool(flag), row.initially);
    EXPECT_EQ(row.set(layer(0), !row.initially), kSPNoError);
    EXPECT_EQ(row.get(layer(0), &flag), kSPNoError);
    EXPECT_EQ(bool(flag), !row.initially);
    // A null layer is refused for both reading and writing.
    EXPECT_EQ(row.get(nullptr, &flag), kSPBadParameterError);
    EXPECT_EQ(row.set(nullptr, true), kSPBadParameterError);
  }
}

TEST_F(LayerSuiteTest, LockAndVisibilityAreThoseOfTheLayersGroupArt) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  vhost::Art* bottom = document->layers()[1]->group();
  ASBoolean editable = true;
  // Editable is the inverse of kArtLocked on the layer's group art, and visible the inverse of
  // kArtHidden. Bottom starts out locked, so it reads as not editable, and making it editable
  // clears the bit.
  EXPECT_EQ(layers->GetLayerEditable(layer(1), &editable), kSPNoError);
  EXPECT_FALSE(editable);
  EXPECT_TRUE(bottom->has(kArtLocked));
  EXPECT_EQ(layers->SetLayerEditable(layer(1), true), kSPNoError);
  EXPECT_FALSE(bottom->has(kArtLocked));
  EXPECT_EQ(layers->SetLayerVisible(layer(1), false), kSPNoError);
  EXPECT_TRUE(bottom->has(kArtHidden));
  // Art inside keeps its own attributes.
  EXPECT_FALSE(art("C")->has(kArtHidden));
}

TEST_F(LayerSuiteTest, TitlesAreReadAndWrittenAsHostStrings) {
  ASSERT_NE(open(), nullptr);
  ai::UnicodeString title("old", kAIUTF8CharacterEncoding);
  EXPECT_EQ(layers->GetLayerTitle(layer(1), title), kSPNoError);
  EXPECT_EQ(title.getBytes(kAIUTF8CharacterEncoding), "Bottom");
  // The accented letters check that a title outside ASCII reaches the model's string as UTF-8.
  EXPECT_EQ(layers->SetLayerTitle(layer(1), ai::UnicodeString("Fond \u00e9t\u00e9", kAIUTF8CharacterEncoding)),
            kSPNoError);
  EXPECT_EQ(documents.current()->layers()[1]->title(), "Fond \u00e9t\u00e9");
  EXPECT_EQ(layers->GetLayerTitle(nullptr, title), kSPBadParameterError);
  // The refused call leaves the string as the last successful read set it.
  EXPECT_EQ(title.getBytes(kAIUTF8CharacterEncoding), "Bottom");
}

TEST_F(LayerSuiteTest, ColourIsKept) {
  ASSERT_NE(open(), nullptr);
  // Components are 16 bits wide, so 65535 is full red. A value cut to 8 bits on the way would not
  // compare equal.
  const AIRGBColor red{65535, 0, 0};
  EXPECT_EQ(layers->SetLayerColor(layer(1), red), kSPNoError);
  AIRGBColor color{};
  EXPECT_EQ(layers->GetLayerColor(layer(1), &color), kSPNoError);
  EXPECT_EQ((std::vector<int>{color.red, color.green, color.blue}), (std::vector<int>{65535, 0, 0}));
}

TEST_F(LayerSuiteTest, InsertPlacesANewLayerByThePaintOrder) {
  // Each row gives the layer to insert next to, the paint order and the whole tree expected
  // afterwards. Without a relative layer, above and above all both mean the top of the list, and
  // inside on bottom means the same as below all.
  struct Row {
    const char* relative;  // title, or "" for the top level
    ASInt16 order;
    std::vector<std::string> tree;
  };
  const Row rows[] = {
      {"", kPlaceAboveAll, {"Layer 3", "Top", "Bottom"}},
      {"", kPlaceAbove, {"Layer 3", "Top", "Bottom"}},
      {"", kPlaceBelowAll, {"Top", "Bottom", "Layer 3"}},
      {"", kPlaceInsideOnBottom, {"Top", "Bottom", "Layer 3"}},
      {"Bottom", kPlaceAbove, {"Top", "Layer 3", "Bottom"}},
      {"Top", kPlaceBelow, {"Top", "Layer 3", "Bottom"}},
      {"Top", kPlaceInsideOnTop, {"Top", "Top>Layer 3", "Bottom"}},
      {"Bottom", kPlaceBelowAll, {"Top", "Bottom", "Layer 3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.relative) + " order " + std::to_string(row.order));
    // Each row starts from a fresh two-layer document. Otherwise earlier insertions would change
    // both the tree and the number in the new layer's title.
    documents.closeAll();
    vhost::Document* document = open();
    ASSERT_NE(document, nullptr);
    const std::string relative = row.relative;
    AILayerHandle rel = nullptr;
    // Must come after open(), since handles belong to the document just opened. A title other than
    // "Top" stands for Bottom here.
    if (!relative.empty()) rel = relative == "Top" ? layer(0) : layer(1);
    AILayerHandle made = nullptr;
    EXPECT_EQ(layers->InsertLayer(rel, row.order, &made), kSPNoError);
    EXPECT_EQ(titleOf(made), "Layer 3");
    EXPECT_EQ(tree(), row.tree);
  }
  AILayerHandle made = nullptr;
  // The last row's document is still open, so the layer is valid and only the unknown order 9 can
  // be the cause of the refusal. The output stays null.
  EXPECT_EQ(layers->InsertLayer(layer(0), 9, &made), kSPBadParameterError);
  EXPECT_EQ(made, nullptr);
}

TEST_F(LayerSuiteTest, SublayersFormATreeWalkedInPreorder) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  vhost::Layer* top = document->layers()[0];
  vhost::Layer* a = document->insertLayer(top, kPlaceInsideOnTop, "A");
  document->insertLayer(a, kPlaceInsideOnTop, "A1");
  document->insertLayer(top, kPlaceInsideOnBottom, "B");
  EXPECT_EQ(tree(), (std::vector<std::string>{"Top", "Top>A", "Top>A>A1", "Top>B", "Bottom"}));

  std::vector<std::string> walk;
  AILayerHandle h = layer(0);
  while (h) {
    walk.push_back(titleOf(h));
    // ASSERT rather than EXPECT: after an error h might not advance, and the loop would not end.
    // After B the walk climbs out of Top and goes on to Bottom; after Bottom it gives null.
    ASSERT_EQ(layers->GetNextPreorderLayer(h, &h), kSPNoError);
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"Top", "A", "A1", "B", "Bottom"}));

  AILayerHandle out = nullptr;
  EXPECT_EQ(layers->GetLayerFirstChild(layer(0), &out), kSPNoError);
  EXPECT_EQ(titleOf(out), "A");
  // Unlike the preorder walk, GetNextLayer stays among siblings, so from A it goes to B and passes
  // over A1.
  EXPECT_EQ(layers->GetNextLayer(out, &out), kSPNoError);
  EXPECT_EQ(titleOf(out), "B");
  EXPECT_EQ(layers->GetLayerParent(out, &out), kSPNoError);
  EXPECT_EQ(titleOf(out), "Top");
  // A top-level layer has no parent and a layer without sublayers no first child; both are
  // successful answers of null.
  EXPECT_EQ(layers->GetLayerParent(layer(0), &out), kSPNoError);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(layers->GetLayerFirstChild(layer(1), &out), kSPNoError);
  EXPECT_EQ(out, nullptr);
}

TEST_F(LayerSuiteTest, ArtAndSelectionOfALayerAreItsOwn) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  vhost::Layer* sub = document->insertLayer(document->layers()[1], kPlaceInsideOnTop, "Sub");
  // insert takes ownership and returns a plain pointer, which stays usable as long as the art
  // remains in the tree.
  vhost::Art* s = sub->group()->insert(std::make_unique<vhost::Art>(kPathArt, "S"), 0);
  s->set(kArtSelected | kArtFullySelected, true);

  ASBoolean flag = false;
  EXPECT_EQ(layers->LayerHasArt(layer(1), &flag), kSPNoError);
  // True because of Bottom's own art, such as C; the selection check that follows shows sublayer
  // art is not counted for it.
  EXPECT_TRUE(flag);
  EXPECT_EQ(layers->LayerHasSelectedArt(layer(1), &flag), kSPNoError);
  EXPECT_FALSE(flag);  // only the sublayer's art is selected
  EXPECT_EQ(layers->LayerHasSelectedArt(layer(0), &flag), kSPNoError);
  EXPECT_TRUE(flag);
  EXPECT_EQ(layers->LayerHasArt(sub->handle(), &flag), kSPNoError);
  EXPECT_TRUE(flag);

  // T2 is selected from the start, so Top now holds two selected arts and one call must clear
  // both.
  art("G")->set(kArtSelected, true);
  EXPECT_EQ(layers->DeselectArtOnLayer(layer(0)), kSPNoError);
  EXPECT_FALSE(art("G")->has(kArtSelected));
  EXPECT_FALSE(art("T2")->has(kArtSelected) || art("T2")->has(kArtFullySelected));
  // A layer's deselection leaves its sublayers' art alone.
  EXPECT_EQ(layers->DeselectArtOnLayer(layer(1)), kSPNoError);
  EXPECT_TRUE(s->has(kArtSelected));
}

TEST_F(LayerSuiteTest, DeleteTakesTheArtAlongButKeepsOneLayer) {
  ASSERT_NE(open(), nullptr);
  // Both handles are taken before the deletion, so the lookups afterwards show that they no longer
  // resolve.
  const AIArtHandle c1 = handle("C1");
  const AILayerHandle bottom = layer(1);
  EXPECT_EQ(layers->DeleteLayer(bottom), kSPNoError);
  EXPECT_EQ(vhost::Art::find(c1), nullptr);
  ASBoolean flag = false;
  EXPECT_EQ(layers->GetLayerVisible(bottom, &flag), kSPBadParameterError);
  // Top is now the only layer left, and deleting the last one is refused.
  EXPECT_EQ(layers->DeleteLayer(layer(0)), kSPBadParameterError);
  EXPECT_EQ(artNames(), (std::vector<std::string>{"G", "T1", "P1", "T2"}));
}

TEST_F(LayerSuiteTest, TheCurrentLayerFallsBackToTheTopOneWhenDeleted) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  // Top is current when a document opens, so Bottom must be made current first for the fallback to
  // show.
  document->setCurrentLayer(document->layers()[1]);
  AILayerHandle current = nullptr;
  EXPECT_EQ(layers->GetCurrentLayer(&current), kSPNoError);
  EXPECT_EQ(titleOf(current), "Bottom");
  EXPECT_EQ(layers->DeleteLayer(current), kSPNoError);
  EXPECT_EQ(layers->GetCurrentLayer(&current), kSPNoError);
  EXPECT_EQ(titleOf(current), "Top");
}

TEST_F(LayerSuiteTest, OnlyASublayerTurnsIntoAGroup) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  vhost::Layer* sub = document->insertLayer(document->layers()[0], kPlaceInsideOnBottom, "Sub");
  // The group art's name differs from the layer's title on purpose: the resulting group carries
  // the art's name, "Was Sub", and not "Sub".
  sub->group()->setName("Was Sub");
  sub->group()->insert(std::make_unique<vhost::Art>(kPathArt, "S"), 0);
  // Kept now because sub must not be used once the layer has become a group.
  const AILayerHandle subHandle = sub->handle();

  AIArtHandle group = nullptr;
  EXPECT_EQ(layers->ChangeLayerToGroup(layer(0), &group), kSPBadParameterError);
  EXPECT_EQ(layers->ChangeLayerToGroup(subHandle, &group), kSPNoError);
  EXPECT_EQ(nameOf(group), "Was Sub");
  EXPECT_EQ(vhost::Layer::find(subHandle), nullptr);
  // The group stays where the sublayer stood, at the bottom of Top, and keeps its content S.
  EXPECT_EQ(artNames(), (std::vector<std::string>{"G", "T1", "P1", "T2", "Was Sub", "S", "C", "C1", "C2", "T3"}));
  // The layer holds no sublayer any more.
  AILayerHandle child = subHandle;
  EXPECT_EQ(layers->GetLayerFirstChild(layer(0), &child), kSPNoError);
  EXPECT_EQ(child, nullptr);
}

// A layer's first sublayer and next sibling follow the sublayers as they
// come and go, wherever they stand among the layer's art.
TEST_F(LayerSuiteTest, SublayersAreFoundAmongTheArtAsTheyComeAndGo) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  vhost::Layer* top = document->layers()[0];
  // Both helpers answer a title, with "(null)" for no layer. EXPECT is used inside since ASSERT
  // can't return from a lambda that gives a value.
  auto firstChild = [&](AILayerHandle of) {
    AILayerHandle out = nullptr;
    EXPECT_EQ(layers->GetLayerFirstChild(of, &out), kSPNoError);
    return titleOf(out);
  };
  auto nextOf = [&](AILayerHandle of) {
    AILayerHandle out = nullptr;
    EXPECT_EQ(layers->GetNextLayer(of, &out), kSPNoError);
    return titleOf(out);
  };
  EXPECT_EQ(firstChild(layer(0)), "(null)");
  // Placed on the bottom, the sublayers stand after Top's ordinary art, so finding the first one
  // means passing over art that is no layer.
  vhost::Layer* a = document->insertLayer(top, kPlaceInsideOnBottom, "A");
  vhost::Layer* b = document->insertLayer(top, kPlaceInsideOnBottom, "B");
  EXPECT_EQ(firstChild(layer(0)), "A");
  EXPECT_EQ(nextOf(a->handle()), "B");
  EXPECT_EQ(nextOf(b->handle()), "(null)");
  // A sublayer deleted, then one changed to a group.
  EXPECT_EQ(layers->DeleteLayer(a->handle()), kSPNoError);
  EXPECT_EQ(firstChild(layer(0)), "B");
  EXPECT_EQ(nextOf(b->handle()), "(null)");
  AIArtHandle group = nullptr;
  EXPECT_EQ(layers->ChangeLayerToGroup(b->handle(), &group), kSPNoError);
  // B's group art is still in Top, but it no longer counts as a sublayer.
  EXPECT_EQ(firstChild(layer(0)), "(null)");
  // The group's art moved into another layer leaves that layer without sublayers.
  vhost::Layer* c = document->insertLayer(top, kPlaceInsideOnTop, "C");
  // detach hands the art's ownership straight to insert. Moving the group art moves the layer with
  // it, so C becomes a sublayer of Bottom with no layer call involved.
  document->layers()[1]->group()->insert(c->group()->detach(), 0);
  EXPECT_EQ(firstChild(layer(0)), "(null)");
  EXPECT_EQ(firstChild(layer(1)), "C");
}

// Deselecting reaches selected art however it came to be selected: set on
// art of a layer, copied with a copy, set before the art was placed; and art
// deleted while selected takes its selection along.
TEST_F(LayerSuiteTest, DeselectionReachesEverySelectedArt) {
  vhost::Document* document = open();
  ASSERT_NE(document, nullptr);
  const auto* docs = acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
  ASSERT_NE(docs, nullptr);
  vhost::Art* g = art("G");
  g->set(kArtSelected, true);
  // The copy brings the selected attribute along without set being called on it.
  vhost::Art* copy = g->parent()->insert(g->copy(), 0);
  auto placed = std::make_unique<vhost::Art>(kPathArt, "Placed");
  // Selected before it belongs to a layer, and with the fully selected bit alone, so deselection
  // has to look at both bits.
  placed->set(kArtFullySelected, true);
  vhost::Art* p = document->layers()[1]->group()->insert(std::move(placed), 0);
  auto gone = std::make_unique<vhost::Art>(kPathArt, "Gone");
  gone->set(kArtSelected, true);
  // Destroyed while selected and never placed. If its selection outlived it, the count checked
  // below would not reach 0.
  gone.reset();
  for (vhost::Art* a : {g, copy, p}) EXPECT_TRUE(a->attributes() & (kArtSelected | kArtFullySelected));

  EXPECT_EQ(layers->DeselectArtOnLayer(layer(1)), kSPNoError);
  EXPECT_FALSE(p->has(kArtFullySelected));
  // Deselecting Bottom clears only the art placed there; the two selected arts in Top wait for
  // DeselectAll.
  EXPECT_TRUE(g->has(kArtSelected) && copy->has(kArtSelected));
  EXPECT_EQ(docs->DeselectAll(), kSPNoError);
  for (vhost::Art* a : {g, copy, p}) EXPECT_FALSE(a->attributes() & (kArtSelected | kArtFullySelected));
  EXPECT_EQ(vhost::Art::selectedCount(), 0u);
  // Selected again after the count came down to nothing.
  g->set(kArtSelected, true);
  // Selection must be found again after the count has been at 0, so the count has to rise anew
  // with set.
  EXPECT_EQ(layers->DeselectArtOnLayer(layer(0)), kSPNoError);
  EXPECT_FALSE(g->has(kArtSelected));
}

}  // namespace
