// Document handles that client code keeps while their object changes under
// them: the document is closed, the host deletes the object (the record
// still takes it for live), another handle disposes of it, or another
// document becomes current. Each kind answers what it then answers, and its
// handles compare as they then compare.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "qdnDocumentFixture.h"
#include "qdnaipArtboard.h"
#include "qdnaipDocumentView.h"
#include "qdnaipLayer.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreArtboard.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreDocumentView.h"
#include "qdncoreLayer.h"
#include "qdncoreLayerData.h"
#include "qdncoreTextArt.h"
#include "vhArt.h"
#include "vhArtboards.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLayer.h"

namespace {
namespace qdncoreHeldHandlesTest {

using qdn::core::Art;
using qdn::core::Artboard;
using qdn::core::DocumentView;
using qdn::core::Layer;

// Two artboards; "Top" holds a path P and a text frame T, "Bottom" a path Q.
const char* const kHeld = R"({ "name": "Held",
  "artboards": [ {"name": "A", "bounds": [0, 0, 100, 100]}, {"name": "B", "bounds": [200, 0, 100, 100]} ],
  "layers": [
    { "name": "Top", "art": [
      { "type": "path", "name": "P", "bounds": [10, 10, 20, 20] },
      { "type": "text", "kind": "point", "name": "T", "bounds": [10, 50, 50, 12], "text": "one two" } ] },
    { "name": "Bottom", "art": [ { "type": "path", "name": "Q", "bounds": [50, 50, 10, 10] } ] } ] })";

// The document that becomes current instead.
const char* const kOther = R"({ "name": "Other",
  "artboards": [ {"name": "X", "bounds": [0, 0, 10, 10]}, {"name": "Y", "bounds": [20, 0, 10, 10]} ],
  "layers": [ { "name": "Only", "art": [ { "type": "path", "name": "R", "bounds": [0, 0, 5, 5] } ] } ] })";

enum class Change { Closed, DeletedByHost, DisposedThroughAnother, Switched };

std::string changeName(Change change) {
  switch (change) {
    case Change::Closed: return "document closed";
    case Change::DeletedByHost: return "deleted by the host";
    case Change::DisposedThroughAnother: return "disposed through another handle";
    case Change::Switched: return "another document current";
  }
  return "?";
}

// Two handles of one object of some kind, kept across a change.
class Held {
 public:
  virtual ~Held() = default;
  // Whether the two handles compare equal, each to the other and to itself
  // (and != says the opposite).
  virtual std::string equality() const = 0;
  // What the handle answers, as text.
  virtual std::string answers() const = 0;
  // Deletes the object in the host, behind the handles' back.
  virtual void deleteInHost() {}
  // Disposes of the object through a third handle.
  virtual void disposeThroughAnother() {}

 protected:
  template <class H>
  static std::string equalityOf(const H& a, const H& b) {
    std::ostringstream out;
    out << "a==b " << (a == b) << " b==a " << (b == a) << " a==a " << (a == a) << " a!=b " << (a != b);
    return out.str();
  }
};

vhost::Art* hostArtNamed(const std::string& name) {
  vhost::Document* document = vhost::Documents::instance().current();
  return document ? document->findArt(name) : nullptr;
}

class HeldArt : public Held {
 public:
  explicit HeldArt(const std::string& name) : host_(hostArtNamed(name)), a_(host_->handle()), b_(a_) {}
  std::string equality() const override { return equalityOf(a_, b_); }
  std::string answers() const override {
    // Whether the handle still takes its art for live and asks the host.
    vhost::Host::instance().clearLog();
    const qdn::core::ArtType type = a_.artType();
    const bool asks = !vhost::Host::instance().calls().empty();
    std::unique_ptr<Layer> layer(a_.layer());
    std::unique_ptr<Art> parent(a_.parent());
    std::ostringstream out;
    out << "asks the host " << asks << " type " << type << " layer " << (layer ? "some" : "null") << " parent "
        << (parent ? "some" : "null") << " locked " << a_.isLocked() << " empty " << a_.isEmpty() << " valid "
        << Art(a_).isValid();
    return out.str();
  }
  void deleteInHost() override { host_->detach(); }
  void disposeThroughAnother() override { EXPECT_TRUE(Art(a_).dispose()); }

 protected:
  vhost::Art* host_;
  Art a_;
  Art b_;
};

// A text frame's facet, reached from two handles of its art: one record,
// one facet.
class HeldTextFrame : public HeldArt {
 public:
  HeldTextFrame() : HeldArt("T") {}
  std::string equality() const override {
    return HeldArt::equality() + " one facet " + std::to_string(a_.textArt() == b_.textArt());
  }
  std::string answers() const override {
    std::unique_ptr<ATE::ITextFrame> frame(a_.textArt()->ateTextFrame());
    return std::string("frame ") + (!frame ? "null" : frame->IsNull() ? "IsNull" : "live");
  }
};

class HeldLayer : public Held {
 public:
  explicit HeldLayer(vhost::Layer* layer)
      : document_(vhost::Documents::instance().current()),
        host_(layer),
        a_(qdn::core::layerFromWrapper(new qdn::aip::Layer(layer->handle(), qdntest::NoRefusal()))),
        b_(*a_) {}
  std::string equality() const override { return equalityOf(*a_, b_); }
  std::string answers() const override {
    std::unique_ptr<qdn::core::Art> group(a_->art());
    std::unique_ptr<Layer> previous(a_->previousSibling());
    std::ostringstream out;
    out << "title \"" << a_->title() << "\" visible " << a_->isVisible() << " handle "
        << (a_->layerHandle() ? "some" : "null") << " group art " << (group ? "some" : "null") << " previous "
        << (previous ? "some" : "null") << " empty " << a_->isEmpty() << " valid " << Layer(*a_).isValid();
    return out.str();
  }
  void deleteInHost() override { EXPECT_TRUE(document_->deleteLayer(host_)); }
  void disposeThroughAnother() override { EXPECT_TRUE(Layer(*a_).dispose()); }

 private:
  vhost::Document* document_;
  vhost::Layer* host_;
  std::unique_ptr<Layer> a_;
  Layer b_;
};

class HeldArtboard : public Held {
 public:
  explicit HeldArtboard(int32_t index)
      : document_(vhost::Documents::instance().current()), index_(index), a_(handleOf(index)), b_(a_) {}
  std::string equality() const override { return equalityOf(a_, b_); }
  std::string answers() const override {
    const qdn::core::ArtboardRect bounds = a_.bounds();
    std::ostringstream out;
    out << "name \"" << a_.name() << "\" left " << bounds.left() << " right " << bounds.right() << " active "
        << a_.isActive() << " empty " << a_.isEmpty();
    return out.str();
  }
  void deleteInHost() override { EXPECT_TRUE(vhost::deleteArtboard(*document_, index_)); }
  void disposeThroughAnother() override { EXPECT_TRUE(Artboard(a_).dispose()); }

 private:
  static Artboard handleOf(int32_t index) {
    qdn::aip::Artboard* wrapper = new qdn::aip::Artboard(index);
    Artboard handle(wrapper);
    if (handle.isEmpty()) delete wrapper;
    return handle;
  }
  vhost::Document* document_;
  int32_t index_;
  Artboard a_;
  Artboard b_;
};

class HeldView : public Held {
 public:
  HeldView() : a_(viewOf(vhost::Documents::instance().current()->view())), b_(*a_) {}
  std::string equality() const override { return equalityOf(*a_, b_); }
  std::string answers() const override {
    const qdn::core::ArtboardRect bounds = a_->bounds();
    std::ostringstream out;
    out << "right " << bounds.right() << " zoom " << a_->zoom() << " empty " << a_->isEmpty();
    return out.str();
  }

 private:
  static std::unique_ptr<DocumentView> viewOf(AIDocumentViewHandle handle) {
    qdn::aip::DocumentView wrapper(handle);
    return std::unique_ptr<DocumentView>(qdn::core::documentViewOf(&wrapper));
  }
  std::unique_ptr<DocumentView> a_;
  DocumentView b_;
};

struct Row {
  const char* kind;
  Change change;
  std::function<std::unique_ptr<Held>(vhost::Document&)> hold;
  std::string equalAfterChange;  // equality right after the change
  std::string answers;
  std::string equalAfterAnswers;  // equality once the answers asked the host
};

class HeldHandlesTest : public qdntest::DocumentFixture {
 protected:
  void TearDown() override {
    EXPECT_TRUE(qdn::core::coreGlobals()->artboards.empty()) << "artboard records left behind";
    EXPECT_TRUE(qdn::core::coreGlobals()->documentViews.empty()) << "view records left behind";
    DocumentFixture::TearDown();
  }
  void apply(Change change, Held& held, vhost::Document* document) {
    switch (change) {
      case Change::Closed: EXPECT_TRUE(vhost::Documents::instance().close(document)); break;
      case Change::DeletedByHost: held.deleteInHost(); break;
      case Change::DisposedThroughAnother: held.disposeThroughAnother(); break;
      case Change::Switched: open(kOther); break;
    }
  }
};

const std::string kSame = "a==b 1 b==a 1 a==a 1 a!=b 0";
const std::string kNone = "a==b 0 b==a 0 a==a 0 a!=b 1";

std::unique_ptr<Held> art(vhost::Document&) { return std::make_unique<HeldArt>("P"); }
std::unique_ptr<Held> textFrame(vhost::Document&) { return std::make_unique<HeldTextFrame>(); }
std::unique_ptr<Held> layer(vhost::Document& document) {
  return std::make_unique<HeldLayer>(document.layers()[1]);
}
std::unique_ptr<Held> artboard(vhost::Document&) { return std::make_unique<HeldArtboard>(1); }
std::unique_ptr<Held> view(vhost::Document&) { return std::make_unique<HeldView>(); }

// Art of a document that is no longer current still answers, but the host
// no longer counts it valid: from then on its handles compare unequal.
const std::string kArtElsewhere = "asks the host 1 type 110 layer some parent some locked 0 empty 0 valid 0";
// Art the host deleted behind the record's back: every operation reaches
// the host with the dead handle and gets its neutral answer.
const std::string kDeletedArt = "asks the host 1 type 0 layer null parent null locked 0 empty 0 valid 0";
const std::string kDisposedArt = "asks the host 0 type 0 layer null parent null locked 0 empty 0 valid 0";
// A layer the host deleted keeps its group-art wrapper until asked whether
// it is valid: `art` still gives a handle, of art that answers as deleted.
const std::string kDeletedLayer = "title \"\" visible 0 handle null group art some previous null empty 0 valid 0";
const std::string kDisposedLayer = "title \"\" visible 0 handle null group art null previous null empty 0 valid 0";

TEST_F(HeldHandlesTest, AHandleKeptAcrossAChangeAnswersAsItsObjectNowIs) {
  const Row rows[] = {
      // Art that is gone answers neutrally. A record the host's deletion
      // did not reach still takes its art for live, and compares equal,
      // until an answer asks the host.
      {"art", Change::Closed, art, kSame, kDeletedArt, kNone},
      {"art", Change::DeletedByHost, art, kSame, kDeletedArt, kNone},
      {"art", Change::DisposedThroughAnother, art, kNone, kDisposedArt, kNone},
      {"art", Change::Switched, art, kSame, kArtElsewhere, kNone},
      {"text frame", Change::Closed, textFrame, kSame + " one facet 1", "frame IsNull", kSame + " one facet 1"},
      {"text frame", Change::DeletedByHost, textFrame, kSame + " one facet 1", "frame IsNull",
       kSame + " one facet 1"},
      {"text frame", Change::DisposedThroughAnother, textFrame, kNone + " one facet 1", "frame null",
       kNone + " one facet 1"},
      {"text frame", Change::Switched, textFrame, kSame + " one facet 1", "frame live", kSame + " one facet 1"},
      {"layer", Change::Closed, layer, kSame, kDeletedLayer, kNone},
      {"layer", Change::DeletedByHost, layer, kSame, kDeletedLayer, kNone},
      {"layer", Change::DisposedThroughAnother, layer, kNone, kDisposedLayer, kNone},
      {"layer", Change::Switched, layer, kSame,
       "title \"Bottom\" visible 1 handle some group art some previous some empty 0 valid 0", kNone},
      // An artboard is its index in whatever document is current.
      {"artboard", Change::Closed, artboard, kSame, "name \"\" left 0 right 0 active 0 empty 0", kSame},
      {"artboard", Change::DeletedByHost, artboard, kSame, "name \"\" left 0 right 0 active 0 empty 0", kSame},
      {"artboard", Change::DisposedThroughAnother, artboard, kNone, "name \"\" left 0 right 0 active 0 empty 0",
       kNone},
      {"artboard", Change::Switched, artboard, kSame, "name \"Y\" left 20 right 30 active 0 empty 0", kSame},
      // A view is neither deleted nor disposed of apart from its document.
      {"document view", Change::Closed, view, kSame, "right 0 zoom 0 empty 0", kSame},
      {"document view", Change::Switched, view, kSame, "right 100 zoom 1 empty 0", kSame},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.kind) + ", " + changeName(row.change));
    vhost::Document* document = open(kHeld);
    {
      std::unique_ptr<Held> held = row.hold(*document);
      EXPECT_EQ(held->equality(), row.kind == std::string("text frame") ? kSame + " one facet 1" : kSame);
      apply(row.change, *held, document);
      EXPECT_EQ(held->equality(), row.equalAfterChange);
      EXPECT_EQ(held->answers(), row.answers);
      EXPECT_EQ(held->equality(), row.equalAfterAnswers);
    }
    vhost::Documents::instance().closeAll();
  }
}


// The host keeps its only top-level layer: the disposal answers false, and
// the handles that asked for it, and one made while they are kept, go on
// answering for the layer, which can still be changed through them.
TEST_F(HeldHandlesTest, ALayerTheHostKeptAnswersAsTheLayerItStillIs) {
  vhost::Document* document = open(kOther);
  vhost::Layer* only = document->layers()[0];
  {
    std::unique_ptr<Layer> first(qdn::core::layerFromWrapper(new qdn::aip::Layer(only->handle(), qdntest::NoRefusal())));
    Layer second(*first);
    EXPECT_FALSE(second.dispose());
    EXPECT_EQ(vhost::Layer::find(only->handle()), only);
    std::unique_ptr<Layer> later(qdn::core::layerFromWrapper(new qdn::aip::Layer(only->handle(), qdntest::NoRefusal())));
    for (const Layer* layer : {first.get(), &second, later.get()}) {
      EXPECT_EQ(layer->title(), "Only");
      EXPECT_TRUE(layer->isVisible());
      EXPECT_TRUE(layer->isValid());
      EXPECT_TRUE(*layer == *layer);
      EXPECT_TRUE(*layer == second);
    }
    second.hide();
    EXPECT_FALSE(only->visible());
  }
  std::unique_ptr<Layer> again(qdn::core::layerFromWrapper(new qdn::aip::Layer(only->handle(), qdntest::NoRefusal())));
  EXPECT_EQ(again->title(), "Only");
  EXPECT_TRUE(*again == *again);
}

// A facet taken from a handle that goes at once is the list's kept record's:
// the next handle the list makes aims it at the next art.
TEST_F(HeldHandlesTest, AFacetFromAListsPassingHandleNamesTheArtTheListNamesNext) {
  open(kHeld);
  qdn::core::CurrentDocument current;
  qdn::core::ArtList paths;
  current.artOfTypes(paths, qdn::core::ArtTypeMaskPath);
  ASSERT_EQ(paths.size(), 2u);
  qdn::core::TextArt* facet = paths.at(0).textArt();
  EXPECT_EQ(facet->data->art, hostArtNamed("P")->handle());
  EXPECT_EQ(nameOf(paths.at(1)), "Q");
  EXPECT_EQ(facet->data->art, hostArtNamed("Q")->handle());
  // A handle kept keeps its facet on its art.
  const Art kept = paths.at(0);
  qdn::core::TextArt* keptFacet = kept.textArt();
  EXPECT_EQ(nameOf(paths.at(1)), "Q");
  EXPECT_EQ(keptFacet->data->art, hostArtNamed("P")->handle());
}

}  // namespace qdncoreHeldHandlesTest
}  // namespace
