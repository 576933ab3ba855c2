// Toolbar helpers (see toolbar_helpers.h).
//
// The platform toolbar asks its delegate, here, for the default and allowed identifiers and for
// each item it needs, with the toolbar number as context; everything is answered from the store,
// so a toolbar rearranged by the user is rebuilt from the same description.
#include "common/toolbar_helpers.h"

#include "platform/controls.h"
#include "platform/files.h"
#include "platform/windows.h"

#include <algorithm>
#include <cctype>

namespace {

// Keeps a description of each toolbar and its items under the toolbar's number and serves it to
// the platform on request. The item calls fill the description, ToolbarCreate hands the delegate
// functions to the platform and records the reference it gets back, and attaching, display mode
// and enabling work through that reference, doing nothing while it is 0. Help tags for ordinary
// window buttons take a separate path that parses a marked-up text and leaves the toolbar
// descriptions alone.
constexpr size_t kMaxTagChars = 255; // a help tag is a length-prefixed text

// Every toolbar's store, by toolbar number.
std::map<int, ToolbarStore>& stores() {
    // A std::map does not move its entries when others are added, so the store pointers handed out
    // stay valid as further toolbars are described.
    static std::map<int, ToolbarStore> all;
    return all;
}

// The list keeps the order of first registration, and repeating a registration neither moves nor
// doubles the identifier.
void append_once(std::vector<std::string>& list, const std::string& identifier) {
    if (std::find(list.begin(), list.end(), identifier) == list.end())
        list.push_back(identifier);
}

// --- the delegate ----------------------------------------------------------------------------

void default_identifiers(int toolbar, std::vector<std::string>& out) {
    const ToolbarStore* s = ToolbarGetDataDict(toolbar);
    if (s)
        out.insert(out.end(), s->default_ids.begin(), s->default_ids.end());
}

void allowed_identifiers(int toolbar, std::vector<std::string>& out) {
    const ToolbarStore* s = ToolbarGetDataDict(toolbar);
    if (s)
        out.insert(out.end(), s->allowed_ids.begin(), s->allowed_ids.end());
}

// False means the toolbar does not highlight a selection, and the list is then left untouched.
// Otherwise every allowed item is selectable.
bool selectable_identifiers(int toolbar, std::vector<std::string>& out) {
    const ToolbarStore* s = ToolbarGetDataDict(toolbar);
    if (!s || !s->selection_highlight)
        return false;
    out.insert(out.end(), s->allowed_ids.begin(), s->allowed_ids.end());
    return true;
}

// Copies one stored description into the platform's spec. Label, help and size limits are written
// only when they were set, so the spec's own defaults stand otherwise.
bool create_item(int toolbar, const std::string& identifier, platform::ToolbarItemSpec& spec) {
    ToolbarStore* s = ToolbarGetDataDict(toolbar);
    if (!s)
        return false;
    // A lookup with find, not with [], keeps an unknown identifier from gaining an empty entry and
    // being answered as one of our items.
    auto it = s->items.find(identifier);
    if (it == s->items.end())
        return false; // the platform's own items, or nothing
    ToolbarItemData& d = it->second;
    spec.attributes = d.has_attributes ? d.attributes : 0;
    spec.command = d.command;
    spec.has_enabled = d.has_enabled;
    spec.enabled = d.enabled;
    spec.image = d.image;
    if (d.has_label)
        spec.label = d.label;
    if (d.has_help)
        spec.help = d.help;
    spec.menu = d.menu;
    // A class identifier, set by ToolbarCustomItem, is what marks an item as custom; without it no
    // view maker is passed on.
    if (!d.class_id.empty()) {
        // A custom item: its view comes from the item's own operation, within its sizes.
        d.registered = true;
        spec.make_view = d.user_fn;
        if (d.has_min_max) {
            spec.min_width = d.min_width;
            spec.min_height = d.min_height;
            spec.max_width = d.max_width;
            spec.max_height = d.max_height;
        }
    }
    return true;
}

// Translates the letters after the help text's side marker. In a two-letter code the second letter
// names the side of the button and the first the alignment along it: "LT" is the top side,
// left-aligned, while "TL" is the left side, top-aligned. A centred code may put the C first or
// last for the left and right sides.
platform::HelpSide side_of(std::string code) {
    using platform::HelpSide;
    for (char& c : code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Only the first two characters count, so "rb" with trailing text still matches "RB", but a
    // single letter followed by a blank does not match and gives the default side.
    if (code.size() >= 2)
        code.resize(2);
    static const std::map<std::string, HelpSide> sides = {
        {"T", HelpSide::TopCenter},    {"B", HelpSide::BottomCenter},
        {"L", HelpSide::LeftCenter},   {"LC", HelpSide::LeftCenter},
        {"CL", HelpSide::LeftCenter},  {"R", HelpSide::RightCenter},
        {"RC", HelpSide::RightCenter}, {"CR", HelpSide::RightCenter},
        {"LT", HelpSide::TopLeft},     {"RT", HelpSide::TopRight},
        {"TL", HelpSide::LeftTop},     {"BL", HelpSide::LeftBottom},
        {"LB", HelpSide::BottomLeft},  {"RB", HelpSide::BottomRight},
        {"TR", HelpSide::RightTop},    {"BR", HelpSide::RightBottom},
    };
    auto it = sides.find(code);
    return it == sides.end() ? HelpSide::Default : it->second;
}

} // namespace

// Never returns null: asking for an unknown toolbar number creates an empty store for it.
ToolbarStore* ToolbarGetDataDict(int toolbar) {
    return &stores()[toolbar];
}

// Uses find so that a mere query creates no store; 0 stands for a toolbar not created yet.
platform::ToolbarRef ToolbarGetRef(int toolbar) {
    auto it = stores().find(toolbar);
    return it == stores().end() ? 0 : it->second.ref;
}

// Creates the item on first use, which lets help text or a custom view be set before or after
// ToolbarItem describes the rest.
ToolbarItemData* ToolbarGetItemDataDict(int toolbar, const std::string& identifier) {
    return &ToolbarGetDataDict(toolbar)->items[identifier];
}

int ToolbarItemExists(int toolbar, const std::string& identifier) {
    auto it = stores().find(toolbar);
    return it != stores().end() && it->second.items.count(identifier) ? 1 : 0;
}

int ToolbarItemSetAllowed(int toolbar, const std::string& identifier) {
    append_once(ToolbarGetDataDict(toolbar)->allowed_ids, identifier);
    return 0;
}

// A default item is also entered as allowed, so the default list stays a subset of the allowed
// one.
int ToolbarItemSetDefault(int toolbar, const std::string& identifier) {
    append_once(ToolbarGetDataDict(toolbar)->default_ids, identifier);
    ToolbarItemSetAllowed(toolbar, identifier);
    return 0;
}

// Can be called again for the same item. An empty image name or label, a zero command or an image
// that fails to load leaves the earlier value, whereas the attributes are replaced each time. A
// later call with is_default 0 does not take the item off the default list.
int ToolbarItem(int toolbar, const std::string& identifier, const std::string& image_file,
                const std::string& label, uint32_t command, uint32_t attributes,
                uint8_t is_default) {
    ToolbarItemData* d = ToolbarGetItemDataDict(toolbar, identifier);
    if (!image_file.empty())
        if (platform::ToolbarImage image = ToolbarCreateCGImageFromBundleResource(image_file))
            d->image = image;
    if (!label.empty()) {
        d->has_label = true;
        d->label = label;
    }
    if (command != 0)
        d->command = command;
    d->has_attributes = true;
    d->attributes = attributes;
    if (is_default)
        ToolbarItemSetDefault(toolbar, identifier);
    else
        ToolbarItemSetAllowed(toolbar, identifier);
    return 0;
}

int ToolbarItemSetHelp(int toolbar, const std::string& identifier, const std::string& text) {
    if (text.empty())
        return 0;
    ToolbarItemData* d = ToolbarGetItemDataDict(toolbar, identifier);
    d->has_help = true;
    d->help = text;
    return 0;
}

int ToolbarCustomItem(int toolbar, const std::string& identifier, const std::string& class_id,
                      ToolbarViewMaker user_fn, float min_width, float min_height,
                      float max_width, float max_height) {
    ToolbarItemData* d = ToolbarGetItemDataDict(toolbar, identifier);
    d->class_id = class_id;
    d->user_fn = user_fn;
    d->has_min_max = true;
    d->min_width = min_width;
    d->min_height = min_height;
    d->max_width = max_width;
    d->max_height = max_height;
    return 0;
}

// The toolbar number travels as the delegate's context, so the same four functions serve every
// toolbar. The reference is stored only after toolbar_create returns; until then ToolbarGetRef
// gives 0.
int ToolbarCreate(int toolbar, const std::string& toolbar_identifier, uint32_t attributes) {
    platform::ToolbarDelegate delegate;
    delegate.default_identifiers = default_identifiers;
    delegate.allowed_identifiers = allowed_identifiers;
    delegate.selectable_identifiers = selectable_identifiers;
    delegate.create_item = create_item;
    ToolbarGetDataDict(toolbar)->ref =
        platform::toolbar_create(toolbar_identifier, attributes, delegate, toolbar);
    return 0;
}

// A missing toolbar is skipped and the result is still 0, so callers cannot tell from it whether
// anything was attached.
int ToolbarAttachToWindow(int toolbar, int window, uint8_t visible) {
    platform::ToolbarRef ref = ToolbarGetRef(toolbar);
    if (ref && platform::toolbar_exists(ref))
        platform::toolbar_attach(ref, window, visible != 0);
    return 0;
}

int ToolbarSetDisplayMode(int toolbar, int mode) {
    if (platform::ToolbarRef ref = ToolbarGetRef(toolbar))
        platform::toolbar_set_display_mode(ref, mode);
    return 0;
}

// Updates both the items on display and the stored description. Without an existing toolbar it
// returns early and the store is not changed either.
int ToolbarItemSet(int toolbar, const std::string& identifier, bool enabled) {
    platform::ToolbarRef ref = ToolbarGetRef(toolbar);
    if (!ref || !platform::toolbar_exists(ref))
        return 0;
    std::vector<std::string> shown = platform::toolbar_item_identifiers(ref);
    // The platform addresses items by position, so the identifier is searched in the displayed
    // order; the loop runs on after a match to reach repeated items.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == identifier)
            platform::toolbar_item_set_enabled(ref, int(i), enabled);
    // A toolbar the user rearranges is rebuilt from the store: keep the state there too.
    auto& items = ToolbarGetDataDict(toolbar)->items;
    // An identifier without a description, such as a platform item, gets no entry here; one would
    // make create_item answer for it.
    if (auto it = items.find(identifier); it != items.end()) {
        it->second.has_enabled = true;
        it->second.enabled = enabled;
    }
    return 0;
}

// Gives 0 when the folder, the name or the file is missing, which ToolbarItem takes as keeping the
// image it has.
platform::ToolbarImage ToolbarCreateCGImageFromBundleResource(const std::string& file) {
    std::string resources = platform::special_folder(platform::SpecialFolder::Resources);
    if (resources.empty() || file.empty())
        return 0;
    std::string path = platform::join_path(resources, file);
    if (!platform::is_regular_file(path))
        return 0;
    return platform::toolbar_image_load(path);
}

// Splits a help text into a short tag, an extended tag and a side. For example "Save", the
// separator, "+Stores the order" and "\@b" give the short tag "Save", an extended tag of "Save"
// and "Stores the order" on two lines, and the bottom side.
void parse_help_text(const std::string& text, std::string& short_tag, std::string& extended_tag,
                     platform::HelpSide& side) {
    std::string shown = text;
    side = platform::HelpSide::Default;
    // The side marker is cut off first, since it ends the text and would otherwise show up in the
    // tags.
    size_t at = text.find("\\@");
    if (at != std::string::npos) {
        shown = text.substr(0, at);
        side = side_of(text.substr(at + 2));
    }
    const std::string separator = "\\\xA4"; // backslash, section sign
    size_t split = shown.find(separator);
    if (split == std::string::npos) {
        short_tag = shown;
        extended_tag = shown;
    } else {
        short_tag = shown.substr(0, split);
        std::string rest = shown.substr(split + separator.size());
        // A leading plus makes the extended tag repeat the short one above its own text; without
        // it the extended tag stands alone.
        if (!rest.empty() && rest[0] == '+')
            extended_tag = short_tag + "\r" + rest.substr(1);
        else
            extended_tag = rest;
    }
    // The minimum keeps resize from padding a shorter tag with zero bytes.
    short_tag.resize(std::min(short_tag.size(), kMaxTagChars));
    extended_tag.resize(std::min(extended_tag.size(), kMaxTagChars));
}

int ButtonHelpSetText(int16_t button, const std::string& text) {
    // The button is looked for front to back; a button number with no control does nothing.
    int window = 0;
    for (int w : platform::window_order())
        if (platform::control_exists(w, button)) {
            window = w;
            break;
        }
    // Window 0 means that no open window holds the button, so the text is not even parsed.
    if (!window)
        return 0;
    std::string short_tag, extended_tag;
    platform::HelpSide side;
    parse_help_text(text, short_tag, extended_tag, side);
    platform::set_help_tag(window, button, short_tag, extended_tag, side);
    return 0;
}
