// The tables of virtual operations of the preferences file and of the
// dictionary and array preferences: each class's own operations in their
// order, the 45 typed operations after them in the one table.

#include <gtest/gtest.h>

#include <vector>

#include "qdnTestSlots.h"
#include "qdncoreArrayPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncorePreferences.h"

namespace {

using qdn::core::ArrayPref;
using qdn::core::DictionaryPref;
using qdn::core::PrefData;
using qdn::core::Preferences;
using qdntest::expectSlotsInOrder;
using qdntest::slotOf;

// The typed operations of class C, in the order of the preference kinds:
// each kind's get, then its get-or-add (numbers: integer, then double).
template <class C>
std::vector<qdntest::Slot> typedOperations() {
  // There are 22 kinds with two operations each, and numbers have a third, which makes 45. The
  // callers add this count to a starting slot, so a new kind has to be put in its place here and
  // the slots after the block move by its number of operations.
  return {
      QDN_SLOT(C, getArrayPref),           QDN_SLOT(C, getOrAddArrayPref),
      QDN_SLOT(C, getArtboardPointPref),   QDN_SLOT(C, getOrAddArtboardPointPref),
      QDN_SLOT(C, getArtboardRectPref),    QDN_SLOT(C, getOrAddArtboardRectPref),
      QDN_SLOT(C, getArtColorPref),        QDN_SLOT(C, getOrAddArtColorPref),
      QDN_SLOT(C, getBoolPref),            QDN_SLOT(C, getOrAddBoolPref),
      QDN_SLOT(C, getColorPref),           QDN_SLOT(C, getOrAddColorPref),
      QDN_SLOT(C, getDashStylePref),       QDN_SLOT(C, getOrAddDashStylePref),
      QDN_SLOT(C, getDashStyleMapPref),    QDN_SLOT(C, getOrAddDashStyleMapPref),
      QDN_SLOT(C, getDictionaryPref),      QDN_SLOT(C, getOrAddDictionaryPref),
      QDN_SLOT(C, getFillStylePref),       QDN_SLOT(C, getOrAddFillStylePref),
      QDN_SLOT(C, getFillStyleMapPref),    QDN_SLOT(C, getOrAddFillStyleMapPref),
      QDN_SLOT(C, getFontPref),            QDN_SLOT(C, getOrAddFontPref),
      QDN_SLOT(C, getTransformMatrixPref), QDN_SLOT(C, getOrAddTransformMatrixPref),
      QDN_SLOT(C, getNumberPref),          QDN_SLOT(C, getOrAddIntNumberPref),
      QDN_SLOT(C, getOrAddDoubleNumberPref),
      QDN_SLOT(C, getPathStylePref),       QDN_SLOT(C, getOrAddPathStylePref),
      QDN_SLOT(C, getPathStyleMapPref),    QDN_SLOT(C, getOrAddPathStyleMapPref),
      QDN_SLOT(C, getPointPref),           QDN_SLOT(C, getOrAddPointPref),
      QDN_SLOT(C, getRectPref),            QDN_SLOT(C, getOrAddRectPref),
      QDN_SLOT(C, getSizePref),            QDN_SLOT(C, getOrAddSizePref),
      QDN_SLOT(C, getStringPref),          QDN_SLOT(C, getOrAddStringPref),
      QDN_SLOT(C, getStrokeStylePref),     QDN_SLOT(C, getOrAddStrokeStylePref),
      QDN_SLOT(C, getStrokeStyleMapPref),  QDN_SLOT(C, getOrAddStrokeStyleMapPref),
  };
}

// The ten operations of every preference value (the destructor takes two
// slots), then the class's typed assign.
template <class C>
void expectValueOperationsFirst() {
  // Slots 0 and 1 belong to the destructor, so counting starts at 2. These ten entries fill slots
  // 2 to 11, and a class's own operations start at 12. The assignment operator is named through
  // PrefData because a class's own operator= hides it, and the casts pick the comparison overloads
  // that take a PrefData.
  expectSlotsInOrder(2, {
                            {"operator=", slotOf(&PrefData::operator=)},
                            QDN_SLOT(C, clone),
                            QDN_SLOT(C, isEmpty),
                            {"operator==", slotOf(static_cast<bool (PrefData::*)(const PrefData&) const>(&C::operator==))},
                            {"operator!=", slotOf(static_cast<bool (PrefData::*)(const PrefData&) const>(&C::operator!=))},
                            QDN_SLOT(C, dataType),
                            QDN_SLOT(C, key),
                            QDN_SLOT(C, setKey),
                            QDN_SLOT(C, jsonText),
                            QDN_SLOT(C, assign),
                        });
}

TEST(PrefTables, ThePreferencesFileHasItsTypedOperationsAfterItsIterator) {
  // The file is not a preference value, so it does not begin with the shared operations. Its own
  // nine fill slots 2 to 10.
  expectSlotsInOrder(2, {
                            QDN_SLOT(Preferences, operator=),
                            QDN_SLOT(Preferences, isEmpty),
                            QDN_SLOT(Preferences, load),
                            QDN_SLOT(Preferences, save),
                            QDN_SLOT(Preferences, saveCount),
                            QDN_SLOT(Preferences, add),
                            QDN_SLOT(Preferences, item),
                            QDN_SLOT(Preferences, remove),
                            QDN_SLOT(Preferences, iterator),
                        });
  // The typed block starts right after the iterator and takes slots 11 to 55.
  expectSlotsInOrder(11, typedOperations<Preferences>());
  // Written as 11 + 45 to show that these follow the typed block. The four version operations take
  // slots 56 to 59, so they move whenever a typed operation is added.
  expectSlotsInOrder(11 + 45, {
                                  QDN_SLOT(Preferences, versionNumber),
                                  QDN_SLOT(Preferences, setVersionNumber),
                                  QDN_SLOT(Preferences, versionString),
                                  QDN_SLOT(Preferences, setVersionString),
                              });
}

TEST(PrefTables, ADictionaryPreferenceHasItsTypedOperationsAfterItsIterator) {
  expectValueOperationsFirst<DictionaryPref>();
  // Six operations take slots 12 to 17. A virtual operation added among them would shift all those
  // behind it, and code compiled against the old order would then call the wrong one.
  expectSlotsInOrder(12, {
                             QDN_SLOT(DictionaryPref, keys),
                             QDN_SLOT(DictionaryPref, add),
                             QDN_SLOT(DictionaryPref, item),
                             QDN_SLOT(DictionaryPref, remove),
                             QDN_SLOT(DictionaryPref, removeAll),
                             QDN_SLOT(DictionaryPref, iterator),
                         });
  // Starts at 18, which is 12 plus the six above, and runs to slot 62.
  expectSlotsInOrder(18, typedOperations<DictionaryPref>());
}

TEST(PrefTables, AnArrayPreferenceHasItsTypedOperationsAfterRemoveAll) {
  expectValueOperationsFirst<ArrayPref>();
  // The array has seven operations of its own, in slots 12 to 18, one more than the dictionary.
  // Their order differs too: item comes before add here and after it there.
  expectSlotsInOrder(12, {
                             QDN_SLOT(ArrayPref, count),
                             QDN_SLOT(ArrayPref, item),
                             QDN_SLOT(ArrayPref, add),
                             QDN_SLOT(ArrayPref, removeLast),
                             QDN_SLOT(ArrayPref, insertAt),
                             QDN_SLOT(ArrayPref, removeAt),
                             QDN_SLOT(ArrayPref, removeAll),
                         });
  // Because of that extra operation the typed block starts at 19 and ends at 63. A given typed
  // operation therefore has a different slot in an array than in a dictionary, though the order
  // inside the block is the same.
  expectSlotsInOrder(19, typedOperations<ArrayPref>());
}

}  // namespace
