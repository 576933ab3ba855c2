// Controls by number, placed at absolute positions over a window's port.
//
// A control is addressed by its window number and its control number (most windows number
// theirs from window x 100). Bounds are port pixels. Texts are Mac Roman. Operations on a control
// that does not exist do nothing and read as empty, 0 or false. Nothing here throws.
#pragma once

#include "platform/draw.h"
#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class ControlKind {
    PushButton,   // a standard button with a title
    BevelButton,  // a square button with a title and/or a picture (touch keys, tool buttons)
    StaticText,   // a text that cannot be edited
    EditText,     // a one-line text field
    PasswordText, // an edit text that shows bullets
    ProgressBar,  // a bar from the minimum to the maximum
    ImageWell,    // a frame showing a picture or a colour swatch
    ListBox,      // a grid of text cells, one cell selectable (see list_* below)
    Clock,        // a date and time picker (see control_date below)
    // The common controls (platform/controls_common.h):
    CheckBox,      // value 0 or 1
    RadioGroup,    // value: the chosen button 1-n, 0 none
    PopupButton,   // a pop-up on a numbered menu; value: the chosen item number
    GroupBox,      // a frame around other controls, titled when the title is not empty
    ComboBox,      // editable text over a list of choices; the text is the control's text
    TabPanes,      // tabs over panes; the value shows one pane and hides the rest
    MultilineEdit, // text of several lines (carriage returns)
    Disclosure,    // a triangle that opens (1) and closes (0)
    ToggleButton,  // a button that stays in (1) or out (0)
    MenuButton,    // a bevel button with a menu; value: the item chosen last
    RichText,      // a scrolling rich-text view (platform/rich_text.h)
    LinkLabel,     // a static text that acts as a link (platform/controls_common.h)
    Slider,        // a horizontal slider, with tick marks or without (controls_common.h)
    LittleArrows,  // up and down arrows that step a value, each press told (controls_common.h)
    ColorWell,     // an image well showing a colour swatch that a person can click
    SearchField,   // an edit text with search and cancel buttons (platform/search_field.h)
};

constexpr int kControlExists = -30580; // the window already has a control of that number
constexpr int kNoWindowForControl = -30581;

// Creates a control, visible and enabled. Returns 0 or a status above.
int create_control(int window, int control, ControlKind kind, const Rect& bounds,
                   const std::string& title = {});
bool control_exists(int window, int control);
ControlKind control_kind(int window, int control);
void dispose_control(int window, int control);

void show_control(int window, int control);
void hide_control(int window, int control);
bool control_visible(int window, int control);
void set_control_enabled(int window, int control, bool enabled);
bool control_enabled(int window, int control);
// Marks a push button as the window's default button (drawn so; the window's Return key goes to
// the window's key handler, which acts as the button).
void set_default_button(int window, int control);
bool is_default_button(int window, int control);

void set_control_bounds(int window, int control, const Rect& bounds);
Rect control_bounds(int window, int control);
// Binds a control's edges to its window's (geometry.h), from where the control stands now.
void set_control_binding(int window, int control, const EdgeBinding& binding);

// The title of a button, the text of a static, edit or multi-line text, a combo box's text.
void set_control_text(int window, int control, const std::string& text);
std::string control_text(int window, int control);
// True once a person changed an edit text's text (even back to what it was); setting the text
// from the program clears it.
bool control_text_edited(int window, int control);

// Value and range (progress bars: minimum 0 and maximum 100 unless set; sliders and little arrows
// keep their value inside their range; the common controls: see controls_common.h).
void set_control_value(int window, int control, int value);
int control_value(int window, int control);
void set_control_range(int window, int control, int minimum, int maximum);

// The moment a clock control shows, as calendar fields of local time.
struct ControlDate {
    int year = 1904, month = 1, day = 1; // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
};
// The clock's date into `date`; 0, or -1 when the control is no clock.
int control_date(int window, int control, ControlDate& date);
// Shows `date` in a clock control (an impossible date is refused); 0 or -1.
int set_control_date(int window, int control, const ControlDate& date);
// A clock control shows its date ("MM/dd/yy") unless set to its time form: hours and minutes
// ("HH:mm"), stepped by a person without a calendar.
void set_clock_time_form(int window, int control);

// How a control's text looks: font number (platform/fonts.h), size (0 = the control's default),
// style bits, justification, and optional text and background colours.
struct ControlFont {
    int font = -1; // -1: the system font of the control
    int size = 0;
    int style = 0;
    TextJust just = TextJust::Center;
    bool has_color = false;
    RGBColor color = kBlack;
    bool has_back = false;
    RGBColor back = kWhite;
};
void set_control_font(int window, int control, const ControlFont& font);
ControlFont control_font(int window, int control);

// Bevel buttons: a picture (native file path; "" removes it) and where text and picture sit.
enum class BevelTextPlace { Center, Left, Right, Below, Above };
enum class BevelGraphicAlign { Center, Left, Right, Top, Bottom };
int set_control_picture(int window, int control, const std::string& path);
// A bevel button that stays down when pressed and comes up at the next press (value 1 down).
void set_bevel_toggles(int window, int control, bool toggles);
void set_bevel_alignment(int window, int control, BevelTextPlace text, BevelGraphicAlign graphic);
void bevel_alignment(int window, int control, BevelTextPlace& text, BevelGraphicAlign& graphic);

// Image wells: a swatch of a colour, inset from the control's edges.
void set_image_well_color(int window, int control, const RGBColor& color, int inset);
bool image_well_color(int window, int control, RGBColor& color);

// The edit text that receives typing in a window; 0 none.
void set_keyboard_focus(int window, int control);
int keyboard_focus(int window);
// Selects the whole text of an edit text (the next key typed replaces it), and the text selected
// in it now ("" none).
void select_control_text(int window, int control);
std::string control_selected_text(int window, int control);

// The desktop's clipboard and the text field that has the keyboard focus in a window: Cut, Copy
// and Paste act on that field's selection as its own keys would. False, and nothing done, when no
// text field has the focus there. A password field never gives its text away.
enum class FieldClipboard { Cut, Copy, Paste };
bool edit_field_clipboard(int window, FieldClipboard op);
std::string clipboard_text();
void set_clipboard_text(const std::string& text);

// An edit text (or multi-line edit) whose every change a person types reaches the control action
// handler, as a press would (for windows that act on each key typed into a field).
void set_control_reports_typing(int window, int control);

// The program's key filter of an edit text (or of a combo box's text): every key a person types
// into the field reaches it after the window's key handling let the key pass, before the field
// acts on it. It returns true to pass the key to the field, false to block it. Keys typed with
// Command held (menu keys and the field's own editing) never reach it. Installing another filter
// replaces it; an empty one removes it.
using EditKeyFilter =
    std::function<bool(int window, int control, uint8_t char_code, uint16_t modifiers)>;
void set_edit_key_filter(int window, int control, EditKeyFilter filter);

// Called when a button is pressed or a list's selection is changed by the user.
void set_control_action_handler(std::function<void(int window, int control)> handler);

// Pictures of a control as drawn (for tests and printing): renders it into an off-screen port.
int snapshot_control(int window, int control);

// --- list boxes (rows and columns count from 0 here) -------------------------------------------

// Makes a list box of `rows` x `columns` empty cells of the given size.
int create_list_box(int window, int control, const Rect& bounds, int rows, int columns,
                    int cell_width, int cell_height);
bool is_list_box(int window, int control);
int list_rows(int window, int control);
int list_columns(int window, int control);
std::string list_cell(int window, int control, int row, int column); // "" outside
void set_list_cell(int window, int control, int row, int column, const std::string& text);
// Inserts `count` empty rows before `row` (clamped to the list).
void list_insert_rows(int window, int control, int row, int count);
// Deletes `count` rows from `row`.
void list_delete_rows(int window, int control, int row, int count);
// The selected cell; false when none.
bool list_selection(int window, int control, int& row, int& column);
// Selects one cell (row -1 clears the selection).
void list_select(int window, int control, int row, int column);

} // namespace platform
