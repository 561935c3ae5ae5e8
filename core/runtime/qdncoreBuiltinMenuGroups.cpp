/*
 * Turns a built-in menu group constant into the text identifier by which the host knows that
 * group. A constant table pairs each listed constant with its identifier, and one lookup function
 * walks the table and hands back a copy of the text. The table is private to this source file and
 * nothing here changes it, so a lookup needs no earlier setup call and leaves no state behind.
 * Supporting another group takes a new row; the lookup itself stays as it is.
 */
#include "qdncoreBuiltinMenuGroups.h"

namespace qdn {
namespace core {

namespace {

// One table entry. The rows are filled by position, constant first and text second, so the order
// of the two fields must match the order inside the braces of every row.
struct BuiltinMenuGroupRow {
  // The search key. The first row that matches wins, so a second row with the same value would
  // never be reached.
  BuiltinMenuGroup group;
  // Points to a string literal, which lives as long as the library and is never freed. It must not
  // be null, because the lookup builds a std::string from it.
  const char* name;
};

// The host's group identifiers, spacing and capitals as the host has them.
const BuiltinMenuGroupRow kBuiltinMenuGroups[] = {
    {BuiltinMenuGroupAbout, "About"},
    {BuiltinMenuGroupOpenDocument, "Open Document"},
    {BuiltinMenuGroupRecentFiles, "Recent Files"},
    {BuiltinMenuGroupCloseDocument, "Close Document"},
    {BuiltinMenuGroupDeviceCentral, "Device Central"},
    {BuiltinMenuGroupSaveDocument, "Save Document"},
    {BuiltinMenuGroupSaveFor, "Save For"},
    {BuiltinMenuGroupImport, "Import"},
    {BuiltinMenuGroupPlaceDocument, "Place Document"},
    {BuiltinMenuGroupExportDocument, "Export Document"},
    {BuiltinMenuGroupDocumentUtilities, "Document Utilities"},
    {BuiltinMenuGroupDocumentInterchange, "Document Interchange"},
    {BuiltinMenuGroupPrint, "Print"},
    {BuiltinMenuGroupSendDocument, "Send Document"},
    {BuiltinMenuGroupApplicationUtilities, "Application Utilities"},
    {BuiltinMenuGroupQuit, "Quit"},
    {BuiltinMenuGroupEdit, "Edit"},
    {BuiltinMenuGroupUndo, "Undo"},
    {BuiltinMenuGroupPasteUtilities, "Paste Utilities"},
    {BuiltinMenuGroupEditUtilities, "Edit Utilities"},
    {BuiltinMenuGroupEditText, "Edit Text"},
    {BuiltinMenuGroupPresetsGroup, "Presets Group"},
    {BuiltinMenuGroupSelect, "Select"},
    {BuiltinMenuGroupSelectExternal, "SelectExternal"},
    {BuiltinMenuGroupSame, "Same"},
    {BuiltinMenuGroupSelectObject, "SelectObject"},
    {BuiltinMenuGroupPreferences, "Preferences"},
    {BuiltinMenuGroupSync, "Sync"},
    {BuiltinMenuGroupClipboard, "Clipboard"},
    {BuiltinMenuGroupRepeat, "Repeat"},
    {BuiltinMenuGroupArrangeTransform, "Arrange Transform"},
    {BuiltinMenuGroupArrangeMove, "Arrange Move"},
    {BuiltinMenuGroupArrangeGroup, "Arrange Group"},
    {BuiltinMenuGroupArrangeAttributes, "Arrange Attributes"},
    {BuiltinMenuGroupViewMode, "View Mode"},
    {BuiltinMenuGroupViewAdornments, "View Adornments"},
    {BuiltinMenuGroupView, "View"},
    {BuiltinMenuGroupViewUtilities, "View Utilities"},
    {BuiltinMenuGroupViewExtension, "View Extension"},
    {BuiltinMenuGroupViewSnap, "View Snap"},
    {BuiltinMenuGroupObjectAttributes, "Object Attributes"},
    {BuiltinMenuGroupObjectUtilities, "Object Utilities"},
    {BuiltinMenuGroupObjects, "Objects"},
    {BuiltinMenuGroupObjectsPaths, "Objects Paths"},
    {BuiltinMenuGroupObjectsPathsPopup, "Objects Paths Popup"},
    {BuiltinMenuGroupLock, "Lock"},
    {BuiltinMenuGroupHide, "Hide"},
    {BuiltinMenuGroupGuides, "Guides"},
    {BuiltinMenuGroupMasks, "Masks"},
    {BuiltinMenuGroupCompoundPaths, "Compound Paths"},
    {BuiltinMenuGroupArtBoards, "ArtBoards"},
    {BuiltinMenuGroupCropMarks, "Crop Marks"},
    {BuiltinMenuGroupGraphs, "Graphs"},
    {BuiltinMenuGroupBlocks, "Blocks"},
    {BuiltinMenuGroupWrap, "Wrap"},
    {BuiltinMenuGroupTextPathType, "Text Path Type"},
    {BuiltinMenuGroupTypeAttributes, "Type Attributes"},
    {BuiltinMenuGroupTypePalettes, "Type Palettes"},
    {BuiltinMenuGroupTypeLayout, "Type Layout"},
    {BuiltinMenuGroupTypeUtilities, "Type Utilities"},
    {BuiltinMenuGroupTypePlugins1, "Type Plugins1"},
    {BuiltinMenuGroupTypePlugins2, "Type Plugins2"},
    {BuiltinMenuGroupTypeAsianOptions, "Type Asian Options"},
    {BuiltinMenuGroupTypeSizeUtilities, "Type Size Utilities"},
    {BuiltinMenuGroupTypeSize, "Type Size"},
    {BuiltinMenuGroupTypeLeadingUtilities, "Type Leading Utilities"},
    {BuiltinMenuGroupTypeLeading, "Type Leading"},
    {BuiltinMenuGroupTypeAlignment, "Type Alignment"},
    {BuiltinMenuGroupFilterUtilities, "Filter Utilities"},
    {BuiltinMenuGroupEffects, "Effects"},
    {BuiltinMenuGroupHelpMenu, "Help Menu"},
    {BuiltinMenuGroupHiddenOtherSelect, "Hidden Other Select"},
    {BuiltinMenuGroupHiddenOtherText, "Hidden Other Text"},
    {BuiltinMenuGroupHiddenOtherObject, "Hidden Other Object"},
    {BuiltinMenuGroupHiddenOtherPalette, "Hidden Other Palette"},
    {BuiltinMenuGroupHiddenOtherMisc, "Hidden Other Misc"},
    {BuiltinMenuGroupWindowUtilities, "Window Utilities"},
    {BuiltinMenuGroupApplicationContainer, "Application Container"},
    {BuiltinMenuGroupToolPalettes, "Tool Palettes"},
    {BuiltinMenuGroupWindowLibraries, "Window Libraries"},
    {BuiltinMenuGroupAdobeLabsMenuGroup, "Adobe Labs Menu Group"},
    {BuiltinMenuGroupServicesMenuGroup, "Services Menu Group"},
    {BuiltinMenuGroupAIPluginDocumentInfo, "AIPlugin Document Info"},
    {BuiltinMenuGroupAIPluginObjectRaster, "AIPlugin Object Raster"},
    {BuiltinMenuGroupArrangeMultipleTransform, "Arrange Multiple Transform"},
    {BuiltinMenuGroupMoreMenusInTheObjectPathPopout, "More Menus in the Object Path Popout"},
    {BuiltinMenuGroupAIEditColorsSubMenuGroup, "AIEdit Colors SubMenu Group"},
    {BuiltinMenuGroupAdobeColorHarmonyEditorMenuGroup, "Adobe Color Harmony Editor Menu Group"},
    {BuiltinMenuGroupAdobeColorFiltersMenuGroup, "Adobe Color Filters Menu Group"},
    {BuiltinMenuGroupAIPluginDocumentSupport, "AIPlugin Document Support"},
    {BuiltinMenuGroupAdobePluginAssetMgmt, "Adobe Plugin Asset Mgmt"},
    {BuiltinMenuGroupScriptsMenuGroup, "ScriptsMenuGroup"},
    {BuiltinMenuGroupWorkspacesMenuGroup, "WorkspacesMenuGroup"},
    {BuiltinMenuGroupWorkspacesCustomMenuGroup, "WorkspacesCustomMenuGroup"},
    {BuiltinMenuGroupWorkspacesPresetsMenuGroup, "WorkspacesPresetsMenuGroup"},
};

}  // namespace

// The identifiers cannot be worked out from the constants' names, which is why they are looked up:
// BuiltinMenuGroupServicesMenuGroup gives "Services Menu Group" with spaces, while
// BuiltinMenuGroupScriptsMenuGroup gives "ScriptsMenuGroup" without. The caller gets its own
// string and may keep or change it without touching the table.
std::string builtinMenuGroupName(BuiltinMenuGroup group) {
  // Rows are compared by value and not indexed by the constant, so their order is free and the
  // constants' values may have gaps. For BuiltinMenuGroupOpenDocument the first row, "About", does
  // not match and the second ends the search with "Open Document".
  for (const BuiltinMenuGroupRow& row : kBuiltinMenuGroups)
    if (row.group == group) return row.name;
  // Reached when no row has the given value, for instance a constant without a row or a number
  // cast to the type. No row holds an empty text, so an empty answer always means that the group
  // was not found; it is the only sign of it, as nothing is thrown for an unknown group.
  return std::string();
}

}  // namespace core
}  // namespace qdn
