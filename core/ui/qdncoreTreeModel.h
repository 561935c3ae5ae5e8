// Not public API: the one model behind the two tree handles, the tree view
// (entries with one value) and the hierarchical column view (entries with
// cells). A handle keeps the client's roots, each entry its own children,
// and hands the toolkit view the very records that its entries own; the
// records' child lists are made from the entries' children whenever the
// entries are sent. The client's tree is the one that is edited: each of
// the view's edits (setting, inserting, removing, moving entries) changes
// it, or refuses and changes nothing, and then sends it, as update does
// after the entries' own edits; so both trees take an edit or neither
// does, and the selection stays on the user's row through every edit, the
// view's own and its entries' own (made visible by update). `Traits` gives
// the entry class, its record class, the toolkit view and the few things
// that differ between the two kinds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "qdncoreSettledRows.h"
#include "qdncoreViewSelection.h"
#include "qdncoreWidget.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiTreePaths.h"

namespace qdn {
namespace core {
namespace __treemodel {

using Path = std::vector<std::string>;
using IndexPath = std::vector<int32_t>;

template <class Traits>
class Model {
 public:
  using Entry = typename Traits::Entry;
  using Record = typename Traits::Record;
  using Toolkit = typename Traits::Toolkit;
  using EntryPtr = std::shared_ptr<Entry>;
  using Entries = std::vector<EntryPtr>;
  using Records = utils::Vector<Record*>;

  // What a handle keeps beside its toolkit view: the client's roots, and a
  // handle of every entry whose record the toolkit tree (and the native
  // items made from it) holds, so that no record it uses goes before the
  // entries are sent again.
  struct Kept {
    Entries roots;
    Entries shown;
  };

  static Toolkit* toolkit(const Widget& handle) { return dynamic_cast<Toolkit*>(__toolkitObject(handle)); }

  // Runs a change of the rows once the user's open edit of a row has
  // ended: every change starts so, before it looks anything up or edits
  // the records' child lists, so that the edit's text goes into the row it
  // was opened on and its callback sees the rows as they were (and may
  // change them itself, before this change finds its place, or let the
  // view go: the change then answers `stopped`). `change` is given the
  // handle to go on with; what it takes of the caller's arguments is taken
  // before.
  template <class R, class Change>
  static R settled(const Widget& handle, R stopped, Change change) {
    return __inSettledRows<Toolkit>(handle, stopped, change);
  }

  // The handle's own part; with `make`, made for a wrapped toolkit view of
  // a kind whose handles make it on first need.
  static Kept* kept(const Widget& handle, bool make = false) {
    __IntWidgetContainer* container = handle.__container;
    if (!container || !container->data) return nullptr;
    if (!container->data->extra && make && Traits::kMadeOnFirstNeed && toolkit(handle))
      container->data->extra = new Kept;
    return static_cast<Kept*>(container->data->extra);
  }

  static void start(Widget& handle) {
    if (handle.__container && handle.__container->data) handle.__container->data->extra = new Kept;
  }

  // The last handle's release: the toolkit view and its native items forget
  // the records before their entries go.
  static void release(Widget& handle) {
    if (!handle.__container || handle.__container->count > 1 || !handle.__container->data) return;
    Kept* own = kept(handle);
    if (!own) return;
    if (Toolkit* view = toolkit(handle)) view->setEntriesAndUpdate(Records(), false);
    handle.__container->data->extra = nullptr;
    forgetParents(own->shown);
    delete own;
  }

  // A copy of the toolkit view without its rows, for a duplicate.
  static Toolkit* copyOfToolkit(const Widget& handle) {
    Toolkit* view = toolkit(handle);
    if (!view) return nullptr;
    auto* copy = new Toolkit(*view);
    copy->clearEntries(true);
    return copy;
  }

  // Gives the duplicate `copy` new entries like the source's, at every
  // level, without user data.
  static void copyEntries(const Widget& source, Widget& copy) {
    start(copy);
    Kept* own = kept(source);
    if (!own || !kept(copy)) return;
    std::vector<Entry> roots;
    for (const auto& root : own->roots)
      if (root) roots.push_back(copyTree(*root));
    if (!roots.empty()) setEntries(copy, roots);
  }

  // --- Selection ---

  static IndexPath selectedIndexPath(const Widget& handle) {
    Toolkit* view = toolkit(handle);
    return view ? view->currentIndexPath() : IndexPath();
  }
  // The selection moves once an open edit has ended, as a click on
  // another row ends it.
  static bool setSelectedIndexPath(const Widget& handle, const IndexPath& path) {
    const IndexPath to = path;
    return settled(handle, false, [&](Widget& h) { return toolkit(h)->setCurrentIndexPath(to); });
  }
  static Path selectedIDPath(const Widget& handle) {
    Toolkit* view = toolkit(handle);
    return view ? view->currentIDPath() : Path();
  }
  static bool setSelectedIDPath(const Widget& handle, const Path& path) {
    const Path to = path;
    return settled(handle, false, [&](Widget& h) { return toolkit(h)->setCurrentIDPath(to); });
  }
  static void clearSelection(const Widget& handle) {
    settled(handle, true, [](Widget& h) {
      toolkit(h)->clearSelection();
      return true;
    });
  }

  // A new handle of the entry whose row is selected; null for none.
  static Entry* selectedEntry(const Widget& handle) {
    Toolkit* view = toolkit(handle);
    return view ? entryOfRecord(handle, pui::treepaths::atIndexes(*view->entries(), view->currentIndexPath()))
                : nullptr;
  }

  // A new handle of the entry that owns a record the view shows; null for
  // none.
  static Entry* entryOfRecord(const Widget& handle, const Record* record) {
    Kept* own = kept(handle);
    if (!own || !record) return nullptr;
    for (const auto& e : own->shown)
      if (e && Traits::record(*e) == record) return new Entry(*e);
    return nullptr;
  }

  // --- Entries ---

  static const Entries* entries(const Widget& handle) {
    Kept* own = kept(handle);
    return own ? &own->roots : nullptr;
  }

  static bool hasEntry(const Widget& handle, const Path& path) {
    Toolkit* view = toolkit(handle);
    return view && view->hasEntry(path);
  }

  // A new handle of the client's entry at the path (the first with the id
  // at each level); null for none.
  static EntryPtr entryWithIDPath(const Widget& handle, const Path& path) {
    Kept* own = kept(handle);
    const EntryPtr* found = own ? find(own->roots, path) : nullptr;
    return found ? std::make_shared<Entry>(**found) : nullptr;
  }

  // Empty entries are left out of both trees.
  static void setEntries(Widget& handle, const std::vector<Entry>& entries) {
    Entries fresh;
    for (const Entry& entry : entries)
      if (!entry.isEmpty()) fresh.push_back(std::make_shared<Entry>(entry));
    settled(handle, true, [&](Widget& h) {
      Toolkit* view = toolkit(h);
      Kept* own = kept(h, true);
      if (!own) return true;
      keeping(view, own, true, [&] {
        send(view, own, fresh);
        return true;
      });
      own->roots.swap(fresh);
      return true;
    });
  }

  // After the entry the path names (an empty last id: first among the
  // children of the path before it). Refused, both trees as they were, for
  // no such place, an id held at that level, or an entry that the client's
  // tree holds already. The entry's children go with it.
  static bool insertEntry(Widget& handle, const Entry& entry, const Path& after) {
    const EntryPtr inserted = std::make_shared<Entry>(entry);
    const Path place = after;
    return settled(handle, false, [&](Widget& h) {
      Toolkit* view = toolkit(h);
      Kept* own = kept(h, true);
      const Record* record = Traits::record(*inserted);
      Entries* list = nullptr;
      size_t at = 0;
      if (!own || !record || !placeFor(*own, inserted->id(), place, list, at) || holds(own->roots, record))
        return false;
      return keeping(view, own, false, [&] {
        list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), inserted);
        send(view, own, own->roots);
        return true;
      });
    });
  }

  // The entry at the path leaves both trees; null for none.
  static EntryPtr removeEntry(Widget& handle, const Path& path) {
    const Path removed = path;
    return settled(handle, EntryPtr(), [&](Widget& h) -> EntryPtr {
      Toolkit* view = toolkit(h);
      Kept* own = kept(h);
      Entries* list = own ? siblingsOf(*own, removed) : nullptr;
      if (!list) return nullptr;
      auto at = named(*list, removed.back());
      if (at == list->end()) return nullptr;
      return keeping(view, own, false, [&] {
        EntryPtr taken = *at;
        list->erase(at);
        send(view, own, own->roots);
        return taken;
      });
    });
  }

  // Moves the entry at `from` to the place insertEntry gives for `to`. A
  // move that cannot land (onto the moved entry itself or inside it, or to
  // a level holding its id) puts it back where it was: both trees as
  // before, and false. Equal paths: true, nothing done.
  static bool reorderEntry(Widget& handle, const Path& fromPath, const Path& toPath) {
    if (fromPath == toPath) return true;
    const Path from = fromPath, to = toPath;
    return settled(handle, false, [&](Widget& h) { return move(h, from, to); });
  }

  static void clearEntries(Widget& handle) {
    settled(handle, true, [](Widget& h) {
      Toolkit* view = toolkit(h);
      Kept* own = kept(h);
      if (!own) return true;
      keeping(view, own, false, [&] {
        own->roots.clear();
        view->setEntriesAndUpdate(Records(), false);
        return true;
      });
      forgetParents(own->shown);
      own->shown.clear();
      return true;
    });
  }

  // Sends the kept roots again: what the entries hold now (children pushed,
  // inserted, removed or popped through the entries' own operations) is
  // shown, or will be at the view's first showing.
  static void update(Widget& handle) {
    settled(handle, true, [](Widget& h) {
      Toolkit* view = toolkit(h);
      Kept* own = kept(h);
      if (!own) return true;
      keeping(view, own, false, [&] {
        send(view, own, own->roots);
        return true;
      });
      return true;
    });
  }

 private:
  // reorderEntry on a settled view.
  static bool move(Widget& handle, const Path& from, const Path& to) {
    Toolkit* view = toolkit(handle);
    Kept* own = kept(handle);
    if (!own || own->roots.empty() || !find(own->roots, from)) return false;
    if (!to.empty() && !to.back().empty() && !find(own->roots, to)) return false;
    return keeping(view, own, false, [&] {
      Entries* home = siblingsOf(*own, from);
      const auto homeAt = named(*home, from.back()) - home->begin();
      EntryPtr moving = home->at(static_cast<size_t>(homeAt));
      home->erase(home->begin() + homeAt);
      Entries* list = nullptr;
      size_t at = 0;
      const bool landed = placeFor(*own, moving->id(), to, list, at);
      if (landed) {
        list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), moving);
      } else {
        home->insert(home->begin() + homeAt, moving);
      }
      send(view, own, own->roots);
      return landed;
    });
  }

  // The first entry of the list with the id; end() for none.
  static typename Entries::iterator named(Entries& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&id](const EntryPtr& e) { return e && e->id() == id; });
  }

  // Whether the entry of the record sits anywhere in the client's tree (an
  // entry reached twice, as inside itself, is walked once).
  static bool holds(const Entries& list, const Record* record) {
    std::unordered_set<const Record*> seen;
    return holds(list, record, seen);
  }
  static bool holds(const Entries& list, const Record* record, std::unordered_set<const Record*>& seen) {
    for (const auto& e : list) {
      const Record* r = e ? Traits::record(*e) : nullptr;
      if (!r || !seen.insert(r).second) continue;
      if (r == record) return true;
      if (const Entries* children = Traits::children(*e))
        if (holds(*children, record, seen)) return true;
    }
    return false;
  }

  // The client's entry at the path, first match at each level; null for
  // none or an empty path.
  static const EntryPtr* find(Entries& roots, const Path& path) {
    Entries* list = &roots;
    const EntryPtr* found = nullptr;
    for (const std::string& id : path) {
      if (!list) return nullptr;
      auto at = named(*list, id);
      if (at == list->end()) return nullptr;
      found = &*at;
      list = Traits::children(**found);
    }
    return found;
  }

  // The list that holds the entry at the path: the roots, or the children
  // of the entry before its last id; null for none.
  static Entries* siblingsOf(Kept& own, const Path& path) {
    if (path.empty()) return nullptr;
    if (path.size() == 1) return &own.roots;
    const EntryPtr* parent = find(own.roots, Path(path.begin(), path.end() - 1));
    return parent ? Traits::children(**parent) : nullptr;
  }

  // Where an entry of the id goes after the path in the client's tree.
  static bool placeFor(Kept& own, const std::string& id, const Path& after, Entries*& list, size_t& at) {
    list = siblingsOf(own, after);
    if (!list || named(*list, id) != list->end()) return false;
    at = 0;
    if (after.back().empty()) return true;
    auto sibling = named(*list, after.back());
    if (sibling == list->end()) return false;
    at = static_cast<size_t>(sibling - list->begin()) + 1;
    return true;
  }

  // Runs a change with the selection kept on the user's row; every entry
  // shown before stays alive until the row is found again.
  template <class Change>
  static auto keeping(Toolkit* view, Kept* own, bool byIDsToo, Change change) {
    const Entries held = own->shown;
    return __viewselection::keepingTreeRow(view, byIDsToo, change);
  }

  // Makes the record's child list that of the entry's children, at every
  // level, and keeps a handle of each entry it reaches. A record is placed
  // once in the tree: a child whose id is held already at its level, or
  // whose record sits elsewhere in the tree (its own ancestor among them),
  // is left out. One pass over each level: the ids placed at it are looked
  // up, not searched for.
  static void rebuildChildren(const EntryPtr& entry, Entries& shown, std::unordered_set<Record*>& placed) {
    Record* record = Traits::record(*entry);
    placed.insert(record);
    shown.push_back(entry);
    Records* list = record->children();
    list->clear();
    const Entries* children = Traits::children(*entry);
    // A leaf (no child list, or an empty one) has no ids to compare.
    if (!children || children->empty()) return;
    std::unordered_set<std::string> ids;
    ids.reserve(children->size());
    for (const auto& child : *children) {
      Record* childRecord = child ? Traits::record(*child) : nullptr;
      if (!childRecord || placed.count(childRecord)) continue;
      if (!ids.insert(childRecord->id()).second) continue;
      list->push_back(childRecord);
      rebuildChildren(child, shown, placed);
    }
  }

  // Gives the toolkit view the roots' records with their children rebuilt;
  // the records no longer shown forget a parent that may go before them.
  static void send(Toolkit* view, Kept* own, const Entries& roots) {
    Entries shown;
    Records list;
    std::unordered_set<Record*> placed;
    for (const auto& root : roots) {
      Record* record = root ? Traits::record(*root) : nullptr;
      if (!record || placed.count(record)) continue;
      list.push_back(record);
      rebuildChildren(root, shown, placed);
    }
    view->setEntriesAndUpdate(list, false);
    for (const auto& e : own->shown) {
      Record* record = e ? Traits::record(*e) : nullptr;
      if (record && !placed.count(record)) record->setParent(nullptr);
    }
    own->shown.swap(shown);
  }

  static void forgetParents(const Entries& entries) {
    for (const auto& e : entries)
      if (Record* record = e ? Traits::record(*e) : nullptr) record->setParent(nullptr);
  }

  // A new entry like `source` at every level, without user data; an entry
  // inside itself is copied once.
  static Entry copyTree(const Entry& source) {
    std::vector<const Record*> ancestors;
    return copyTree(source, ancestors);
  }
  static Entry copyTree(const Entry& source, std::vector<const Record*>& ancestors) {
    Entry copy = Traits::copy(source);
    ancestors.push_back(Traits::record(source));
    if (const Entries* children = Traits::children(source))
      for (const auto& child : *children)
        if (child && std::find(ancestors.begin(), ancestors.end(), Traits::record(*child)) == ancestors.end())
          copy.pushChild(copyTree(*child, ancestors));
    ancestors.pop_back();
    return copy;
  }
};

}  // namespace __treemodel
}  // namespace core
}  // namespace qdn
