// Window toolbars, their custom item views, the customisation dialog, and help tags.
//
// A toolbar is built from a delegate: it asks which item identifiers it shows by default and
// which the user may add, and asks for each item when it needs one. Identifiers the delegate does
// not make are the platform's own: space, flexible space and separator. An item is a button with
// picture and label that sends its four-character command to the window's command handler, or a
// custom view (search field, segmented stepper, bevel button with menu, pop-up button) with a
// minimum and maximum size. The user rearranges a toolbar in a customisation dialog of our own.
//
// A toolbar lies across the top of its window's content, over the port's top rows; its height is
// window_toolbar_height (0 while hidden). Help tags are the pointer's tooltips over controls,
// placed beside the control on the side asked for. Texts are the system's 8-bit texts. Nothing
// here throws.
#pragma once

#include "platform/geometry.h"
#include "platform/search_field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A toolbar; 0 is none.
using ToolbarRef = int32_t;
// A custom item's view; 0 is none.
using ToolbarViewRef = int32_t;
// A picture loaded for a toolbar item; 0 is none.
using ToolbarImage = int32_t;

// Identifiers of the items the platform makes itself.
inline const std::string kToolbarSpaceIdentifier = "lorvik.toolbar.space";
inline const std::string kToolbarFlexibleSpaceIdentifier = "lorvik.toolbar.flexiblespace";
inline const std::string kToolbarSeparatorIdentifier = "lorvik.toolbar.separator";

// Toolbar attributes.
constexpr uint32_t kToolbarAutoSavesConfig = 1 << 0; // kept between runs (not used here)
constexpr uint32_t kToolbarIsConfigurable = 1 << 1;  // the user may customise it
// Item attributes.
constexpr uint32_t kToolbarItemAllowDuplicates = 1 << 0;
constexpr uint32_t kToolbarItemCantBeRemoved = 1 << 1; // stays in the customisation dialog
constexpr uint32_t kToolbarItemDisabled = 1 << 4;
// Display modes.
constexpr int kToolbarDisplayDefault = 0;
constexpr int kToolbarDisplayIconAndLabel = 1;
constexpr int kToolbarDisplayIconOnly = 2;
constexpr int kToolbarDisplayLabelOnly = 3;

// What the delegate answers for one identifier.
struct ToolbarItemSpec {
    uint32_t attributes = 0;
    uint32_t command = 0; // four-character command; 0 none
    bool has_enabled = false;
    bool enabled = true;
    ToolbarImage image = 0;
    std::string label;
    std::string help;
    int16_t menu = 0; // a menu shown from the item (platform/menus.h); 0 none
    // A custom item: the operation that makes its view, and its size limits.
    ToolbarViewRef (*make_view)() = nullptr;
    float min_width = 0, min_height = 0, max_width = 0, max_height = 0;
};

// The toolbar's questions; `context` is what toolbar_create was given.
struct ToolbarDelegate {
    void (*default_identifiers)(int context, std::vector<std::string>& out) = nullptr;
    void (*allowed_identifiers)(int context, std::vector<std::string>& out) = nullptr;
    // False when not answered (items are then not marked as selectable).
    bool (*selectable_identifiers)(int context, std::vector<std::string>& out) = nullptr;
    // False leaves the identifier to the platform (its standard items, or nothing).
    bool (*create_item)(int context, const std::string& identifier,
                        ToolbarItemSpec& spec) = nullptr;
};

ToolbarRef toolbar_create(const std::string& identifier, uint32_t attributes,
                          const ToolbarDelegate& delegate, int context);
bool toolbar_exists(ToolbarRef toolbar);
// Gives a window the toolbar (shown or hidden); a toolbar belongs to one window at a time.
int toolbar_attach(ToolbarRef toolbar, int window, bool visible);
int toolbar_window(ToolbarRef toolbar);
void toolbar_set_visible(ToolbarRef toolbar, bool visible);
bool toolbar_visible(ToolbarRef toolbar);
// The height the toolbar takes at the top of a window (0 without a shown toolbar).
int window_toolbar_height(int window);
int toolbar_set_display_mode(ToolbarRef toolbar, int mode);
int toolbar_display_mode(ToolbarRef toolbar);
// Rebuilds the items from the delegate's default identifiers.
int toolbar_use_default_items(ToolbarRef toolbar);
// Shows exactly these items, in this order (what the customisation dialog does).
int toolbar_set_items(ToolbarRef toolbar, const std::vector<std::string>& identifiers);

// The items shown, in order, by identifier; item numbers below are 0-based positions in it.
std::vector<std::string> toolbar_item_identifiers(ToolbarRef toolbar);
int toolbar_item_set_enabled(ToolbarRef toolbar, int item, bool enabled);
bool toolbar_item_enabled(ToolbarRef toolbar, int item);
std::string toolbar_item_label(ToolbarRef toolbar, int item);
std::string toolbar_item_help(ToolbarRef toolbar, int item);
uint32_t toolbar_item_command(ToolbarRef toolbar, int item);
bool toolbar_item_has_image(ToolbarRef toolbar, int item);
// A custom item's view and its current width and height; 0 for other items.
ToolbarViewRef toolbar_item_view(ToolbarRef toolbar, int item);
void toolbar_item_size(ToolbarRef toolbar, int item, int& width, int& height);

// A toolbar command reaches its window's event handlers as a command event ('cmds', this kind)
// whose part is the four-character command, and the application's when no window handler
// takes it. A command handler, when set, takes every toolbar command instead (tests).
constexpr uint32_t kToolbarCommandEventKind = 1; // process command
using ToolbarCommandHandler = void (*)(int window, uint32_t command);
void set_toolbar_command_handler(ToolbarCommandHandler handler);

// A JPEG (".jpg") or PNG (".png") file as a toolbar picture; 0 for another name or a file that
// cannot be read.
ToolbarImage toolbar_image_load(const std::string& path);

// --- custom views --------------------------------------------------------------------------
// A search field (its events: platform/search_field.h).
using SearchFieldHandler = void (*)(ToolbarViewRef view, int event, const std::string& text);

ToolbarViewRef toolbar_view_search_field(const std::string& placeholder, int view_id,
                                         SearchFieldHandler handler);
// Segments of `width` pixels showing a picture each and sending their own commands.
ToolbarViewRef toolbar_view_segments(const std::vector<ToolbarImage>& images,
                                     const std::vector<uint32_t>& commands, int width);
// A small push button that shows a menu.
ToolbarViewRef toolbar_view_menu_button(const std::string& title, int16_t menu);
// A pop-up button without title on a menu, in the small system font.
ToolbarViewRef toolbar_view_popup(int16_t menu);
// The view of a window's toolbar with that view ID (the search field's 100), 0 when none.
ToolbarViewRef toolbar_find_view(int window, int view_id);
std::string toolbar_view_text(ToolbarViewRef view);
void toolbar_view_set_text(ToolbarViewRef view, const std::string& text);
// Gives the view the keyboard focus, or takes it from its window.
void toolbar_view_set_focus(ToolbarViewRef view, bool focus);
bool toolbar_view_has_focus(ToolbarViewRef view);
// The chosen item of a pop-up view (1-based), 0 when none.
int toolbar_view_value(ToolbarViewRef view);
// The chosen item of the window's pop-up view that sends `command` (1-based), 0 when none.
int toolbar_command_value(int window, uint32_t command);

// --- customisation ---------------------------------------------------------------------------
// Opens the customisation dialog: the items the user may add, the toolbar's items in order,
// the display mode, the default set; Done applies.
void toolbar_customize(ToolbarRef toolbar);
bool toolbar_customizing(ToolbarRef toolbar);

// --- help tags -------------------------------------------------------------------------------
enum class HelpSide {
    Default,     // where the desktop puts tooltips
    TopCenter, BottomCenter, LeftCenter, RightCenter,
    TopLeft, TopRight,       // above, aligned with the control's left / right edge
    LeftTop, LeftBottom,     // to the left, aligned with the control's top / bottom edge
    BottomLeft, BottomRight, // below, aligned left / right
    RightTop, RightBottom,   // to the right, aligned top / bottom
};
// Gives a control a help tag: the short text, the extended text shown while Ctrl (Command) is
// held, and the side.
void set_help_tag(int window, int control, const std::string& short_text,
                  const std::string& extended_text, HelpSide side);
void remove_help_tag(int window, int control);
// The tag of a control; false when it has none.
bool help_tag(int window, int control, std::string& short_text, std::string& extended_text,
              HelpSide& side);

// Shows a help tag at once over a rectangle of a window's port (port pixels, as drawn): the
// short text, or the extended text while Ctrl (Command) is held. The tag goes when the pointer
// leaves the rectangle, at a key other than a modifier, at a click, or when shown anew.
void show_port_help_tag(int window, const Rect& r, const std::string& short_text,
                        const std::string& extended_text, HelpSide side);
void hide_help_tag();
// The tag shown now (empty when none) and its top-left in screen pixels.
std::string shown_help_tag(int& x, int& y);

// Width filters of toolbars alive in the process: one per bar, freed with it (tests check for
// leaks).
int toolbar_live_width_keepers();

// --- input as a person gives it (tests) --------------------------------------------------------
void toolbar_click_item(ToolbarRef toolbar, int item);
// Types into a search field and presses Return (or the cancel button).
void toolbar_type_search(ToolbarViewRef view, const std::string& text, bool accept);
void toolbar_cancel_search(ToolbarViewRef view);
// Chooses item `item` (1-based, separators counted) of a pop-up view's or a menu button's menu.
void toolbar_choose_menu_item(ToolbarViewRef view, int item);
// In the open customisation dialog: moves an allowed item onto the toolbar (after the item
// chosen there, or at the end), removes a chosen item, returns to the default set, and Done.
bool toolbar_dialog_add(ToolbarRef toolbar, const std::string& identifier);
bool toolbar_dialog_remove(ToolbarRef toolbar, const std::string& identifier);
bool toolbar_dialog_use_defaults(ToolbarRef toolbar);
bool toolbar_dialog_done(ToolbarRef toolbar, bool apply = true);
// Moves the pointer over a control and lets its help tag show; the text shown (empty when
// none) and where, in screen pixels (the tag's top-left).
std::string help_tag_hover(int window, int control, bool extended, int& x, int& y);

} // namespace platform
