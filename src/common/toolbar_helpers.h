// Toolbar helpers: the store that describes every window toolbar, item by item, before the
// platform builds it, and the delegate that answers the platform's questions from that store.
//
// One program-wide store per toolbar number (1 items, 2 contacts, 3 order, 5 document layout,
// 9 report browser ...), made on first use and kept for the life of the process: the default
// and allowed identifiers in order (never twice), and the data of each item. A toolbar can be
// rebuilt under the same number; its identifiers are then appended only where missing. Also here:
// attaching a toolbar to a window, its display mode, enabling items by identifier, and help tags
// over buttons with the placement given in the tag's text.
#pragma once

#include "platform/toolbar.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The view number of a window toolbar's search field (how a window finds it).
constexpr int kToolbarSearchViewId = 100;

// The operation that makes a custom item's view.
using ToolbarViewMaker = platform::ToolbarViewRef (*)();

// The data of one toolbar item (each field only as far as it was given).
struct ToolbarItemData {
    platform::ToolbarImage image = 0; // "Image": a picture from the application's resources
    bool has_label = false;           // "Label"
    std::string label;
    uint32_t command = 0;             // "CommandID": four-character command, 0 none
    bool has_attributes = false;      // "Attributes"
    uint32_t attributes = 0;
    bool has_help = false;            // "ShortHelp"
    std::string help;
    bool has_enabled = false;         // "Enabled", applied when the item is made
    bool enabled = true;
    int32_t icon_ref = 0;             // "IconRef"
    int16_t menu = 0;                 // "Menu": a menu number shown from the item
    std::string class_id;             // "ClassID": the view class of a custom item
    ToolbarViewMaker user_fn = nullptr; // "UserFn": makes the custom item's view
    bool has_min_max = false;         // "MinMaxSize": minimum and maximum width and height
    float min_width = 0, min_height = 0, max_width = 0, max_height = 0;
    bool registered = false;          // "Registered": the custom view class is known
};

// The store of one toolbar.
struct ToolbarStore {
    platform::ToolbarRef ref = 0;             // "ToolbarRef": the platform toolbar
    std::vector<std::string> default_ids;     // "DefaultIdentifiers"
    std::vector<std::string> allowed_ids;     // "AllowedIdentifiers"
    std::map<std::string, ToolbarItemData> items; // "Items"
    bool selection_highlight = false;         // "SelectionHighlight"
};

// The store of a toolbar number, made when missing.
ToolbarStore* ToolbarGetDataDict(int toolbar);
platform::ToolbarRef ToolbarGetRef(int toolbar);
// The data of an item, made when missing.
ToolbarItemData* ToolbarGetItemDataDict(int toolbar, const std::string& identifier);
int ToolbarItemExists(int toolbar, const std::string& identifier);
int ToolbarItemSetAllowed(int toolbar, const std::string& identifier);
// Adds to the default list (and always to the allowed list).
int ToolbarItemSetDefault(int toolbar, const std::string& identifier);
// Describes a button item: picture file of the resources and label (empty: none), command
// (0: none), attributes; the default flag puts it in the default set, it is always allowed.
int ToolbarItem(int toolbar, const std::string& identifier, const std::string& image_file,
                const std::string& label, uint32_t command, uint32_t attributes,
                uint8_t is_default);
int ToolbarItemSetHelp(int toolbar, const std::string& identifier, const std::string& text);
// Describes a custom item: its view class, the operation that makes its view, and its sizes.
int ToolbarCustomItem(int toolbar, const std::string& identifier, const std::string& class_id,
                      ToolbarViewMaker user_fn, float min_width, float min_height,
                      float max_width, float max_height);
// Makes the platform toolbar with the store's delegate.
int ToolbarCreate(int toolbar, const std::string& toolbar_identifier, uint32_t attributes);
int ToolbarAttachToWindow(int toolbar, int window, uint8_t visible);
int ToolbarSetDisplayMode(int toolbar, int mode);
// Enables or disables every item of the toolbar whose identifier is `identifier`.
int ToolbarItemSet(int toolbar, const std::string& identifier, bool enabled);
// A JPEG or PNG file of the application's resources as a picture; 0 for another kind or a
// missing file.
platform::ToolbarImage ToolbarCreateCGImageFromBundleResource(const std::string& file);

// Gives a button a help tag. A "\@" ends the shown text and is followed by the placement code
// (T, B, L, R, LT, RT, TL, BL, LB, RB, TR, BR, any case); a backslash and the section sign
// split a short tag from an extended one ("\\\xA4+" makes the extended tag the short one, a
// return and the rest).
int ButtonHelpSetText(int16_t button, const std::string& text);

// How a help-tag text is read (also for tests): the short and extended tags and the side.
void parse_help_text(const std::string& text, std::string& short_tag, std::string& extended_tag,
                     platform::HelpSide& side);
