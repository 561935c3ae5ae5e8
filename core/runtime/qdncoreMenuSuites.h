// Not public API: the host suites of the menu-item and menu-group handles,
// and the operations on a host item that both handles make (a group's on its
// header item).
#pragma once

#include <AIMenu.h>
#include <AIUnicodeString.h>

#include <string>
#include <vector>

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace core {

// "AI Menu Suite" 11, acquired on first use; null when the host does not
// give it.
inline const AIMenuSuite* __menuSuite() {
  return aip::suite(aip::sAIMenu, kAIMenuSuite, kAIMenuSuiteVersion);
}

// Acquires "AI Menu Suite" 11 and "AI Unicode String Suite" 10 (for item
// texts) when they are not held yet.
inline void __acquireMenuSuites() {
  __menuSuite();
  aip::suite(aip::sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

// Whether the host item can be chosen; false without an item or without the
// suite. A host that cannot say raises its refusal (ai::Error).
bool __isMenuItemEnabled(AIMenuItemHandle item);
// Enables or disables the host item; nothing without an item or the suite.
void __setMenuItemEnabled(AIMenuItemHandle item, bool enabled);
// The text the host item shows (UTF-8); empty without an item, without the
// suite or when the host cannot give it.
std::string __menuItemText(AIMenuItemHandle item);
// Sets the text the host item shows; nothing without an item or the suite.
void __setMenuItemText(AIMenuItemHandle item, const std::string& text);
// The host's name (the key it was added under) of an item, and the host
// item at `index` among all the host's items: null when the host answers
// none; a refusal is kept in `refused` (never null) and answers null.
const char* __menuItemName(const AIMenuSuite* menus, AIMenuItemHandle item, AIErr* refused);
AIMenuItemHandle __nthMenuItem(const AIMenuSuite* menus, ai_int32 index, AIErr* refused);

// For a plug-in whose start-up failed (its shutdown leaves items in the
// host's menus until the host closes): every item the plug-in added and
// still holds leaves the host's menus, as remove takes it out; then every
// submenu group the plug-in made itself leaves them with its header item.
// Items and groups only wrapped, the host's or another plug-in's, stay.
void __removeAddedMenuItems();
void __removeMadeMenuGroups();

// Runs `remove` on every record of the registry map `map` that `picked`
// answers true for. A removal takes its record out of the map: the records
// are collected first.
template <class Key, class Record, class Picked, class Remove>
void __removeRecordsWhere(const utils::Map<Key, Record*>& map, Picked picked, Remove remove) {
  std::vector<Record*> found;
  for (const auto& entry : map)
    if (entry.second && picked(*entry.second)) found.push_back(entry.second);
  for (Record* record : found) remove(record);
}

}  // namespace core
}  // namespace qdn
