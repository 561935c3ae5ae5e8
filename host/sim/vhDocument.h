// One simulated document: its layers and the art tree they hold, its
// artboards and view, and the host state kept per document (current layer,
// scale factor, isolated art).
#pragma once

#include <AIArt.h>
#include <AILayer.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vhArt.h"
#include "vhArtboards.h"
#include "vhDictionary.h"
#include "vhHandles.h"
#include "vhLayer.h"
#include "vhPaint.h"
#include "vhStory.h"
#include "vhViews.h"

namespace vhost {

class Document {
 public:
  explicit Document(std::string name);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The document of a handle or of its view's handle; null for null or
  // closed documents.
  static Document* find(AIDocumentHandle handle);
  static Document* findByView(AIDocumentViewHandle view);
  AIDocumentHandle handle() const { return handle_; }
  AIDocumentViewHandle view() const { return view_; }
  // Every view of the document, the first one first; addView opens another.
  std::vector<AIDocumentViewHandle> views() const;
  size_t viewCount() const { return 1 + moreViews_.size(); }
  // The view at `index` of views() (index < viewCount()).
  AIDocumentViewHandle viewAt(size_t index) const { return index == 0 ? view_ : moreViews_[index - 1]; }
  AIDocumentViewHandle addView();
  // What one of the document's views shows (the default part until set).
  ViewState& viewState(AIDocumentViewHandle view) { return viewStates_[view]; }
  ViewState viewState(AIDocumentViewHandle view) const {
    auto it = viewStates_.find(view);
    return it == viewStates_.end() ? ViewState{} : it->second;
  }

  // --- Definitions that paint and art refer to, in the order made ------------------
  std::vector<std::unique_ptr<CustomColor>>& customColors() { return customColors_; }
  const std::vector<std::unique_ptr<CustomColor>>& customColors() const { return customColors_; }
  std::vector<std::unique_ptr<Gradient>>& gradients() { return gradients_; }
  const std::vector<std::unique_ptr<Gradient>>& gradients() const { return gradients_; }
  // Patterns and symbols.
  std::vector<std::unique_ptr<Pattern>>& patterns() { return patterns_; }
  const std::vector<std::unique_ptr<Pattern>>& patterns() const { return patterns_; }
  std::vector<std::unique_ptr<ArtStyle>>& artStyles() { return artStyles_; }
  const std::vector<std::unique_ptr<ArtStyle>>& artStyles() const { return artStyles_; }

  // The document's own dictionary.
  Dictionary& dictionary() { return dictionary_; }
  const Dictionary& dictionary() const { return dictionary_; }

  const std::string& name() const { return name_; }
  // The factor from host values to the user's units (1 unless set).
  double scale() const { return scale_; }
  void setScale(double scale) { scale_ = scale; }

  std::vector<Artboard>& artboards() { return artboards_; }
  const std::vector<Artboard>& artboards() const { return artboards_; }
  int activeArtboard() const { return activeArtboard_; }
  void setActiveArtboard(int index) { activeArtboard_ = index; }

  // --- Layers ---------------------------------------------------------------------
  // The top-level layers, topmost first.
  std::vector<Layer*> layers() const;
  // A new layer titled `title` (empty: "Layer N"), placed by a paint order
  // relative to `relative` (null: at the top level, orders 1, 3 and 5 on top,
  // 2, 4 and 6 at the bottom); null for an order outside 1..6 or a relative
  // layer of another document.
  Layer* insertLayer(Layer* relative, ASInt16 paintOrder, std::string title = std::string());
  // Deletes a layer with its art and sublayers; false for the only top-level
  // layer or a layer of another document.
  bool deleteLayer(Layer* layer);
  // Turns a sublayer into a plain group in its parent layer; null for a
  // top-level layer.
  Art* changeLayerToGroup(Layer* layer);
  // Where new art goes: the layer made current, while it exists, else the
  // topmost layer.
  Layer* currentLayer() const;
  void setCurrentLayer(Layer* layer);

  // --- Art --------------------------------------------------------------------------
  // Every art object, layers' group arts left out, in document order: layers
  // from the top down, each layer's art tree depth first (an art before what
  // it holds, the topmost first).
  std::vector<Art*> art() const;
  // The first art of that name in document order, or null.
  Art* findArt(const std::string& name) const;
  // Clears the selection bits of every art, layers' group arts included.
  void deselectAll();

  // The place (parent, index) where `art` goes by a paint order relative to
  // `prep` (null: the current layer), or none when the order cannot hold it
  // there: an order outside 1..6, a prepositional art of another document,
  // inside art that holds no art, beside a top-level layer's group art, or
  // into a compound path for art that is not a path.
  struct Place {
    Art* parent;
    size_t index;
  };
  std::optional<Place> placement(const Art& art, ASInt16 paintOrder, const Art* prep) const;

  // The art isolated for editing, or null.
  Art* isolatedArt() const;
  void setIsolatedArt(Art* art);

  // Whether the document changed since it was opened.
  bool changed() const { return changed_; }
  void markChanged() { changed_ = true; }

  // --- Text -------------------------------------------------------------------------
  // The named character and paragraph styles of the document's stories.
  const std::shared_ptr<StyleSheet>& textStyles() const { return textStyles_; }
  // The stories, in the order of their first frames in document order.
  std::vector<std::shared_ptr<Story>> stories() const;
  // The text selection: ranges of stories, in the order they were selected.
  std::vector<std::unique_ptr<StoryRange>>& textSelection() { return textSelection_; }
  // The story that has the text focus, or null. A story whose frames are
  // all deleted has lost it, as its ranges have left the text selection.
  std::shared_ptr<Story> textFocus() const;
  void setTextFocus(std::shared_ptr<Story> story) { textFocus_ = std::move(story); }

  // --- Artboard lists handed to plug-ins ----------------------------------------------
  AIArtboardListRef newArtboardList();
  // The document of a list; null for lists not given or given back.
  static Document* findByArtboardList(AIArtboardListRef list);
  bool releaseArtboardList(AIArtboardListRef list);
  size_t artboardListsOutstanding() const { return artboardLists_.size(); }

 private:
  Art* root() const { return root_.get(); }

  AIDocumentHandle handle_;
  AIDocumentViewHandle view_;
  std::vector<AIDocumentViewHandle> moreViews_;
  std::map<AIDocumentViewHandle, ViewState> viewStates_;
  std::vector<std::unique_ptr<CustomColor>> customColors_;
  std::vector<std::unique_ptr<Gradient>> gradients_;
  std::vector<std::unique_ptr<Pattern>> patterns_;
  std::vector<std::unique_ptr<ArtStyle>> artStyles_;
  Dictionary dictionary_;
  std::string name_;
  double scale_ = 1.0;
  std::vector<Artboard> artboards_;
  int activeArtboard_ = 0;
  // The art tree's root: its children are the top-level layers' group arts.
  // Its handle is never given out.
  std::unique_ptr<Art> root_;
  AILayerHandle currentLayer_ = nullptr;
  AIArtHandle isolatedArt_ = nullptr;
  int layersMade_ = 0;
  bool changed_ = false;
  std::vector<AIArtboardListRef> artboardLists_;
  std::shared_ptr<StyleSheet> textStyles_;
  std::vector<std::unique_ptr<StoryRange>> textSelection_;
  std::shared_ptr<Story> textFocus_;
};

}  // namespace vhost
