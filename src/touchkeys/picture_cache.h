// Pictures drawn into layout cells: the picture cache, the import of an image file from a
// database folder, and drawing a picture scaled into a cell.
//
// A picture file is decoded once per process and kept in the picture cache under its name
// (case matters); every later draw of that name comes from memory. Image files are data the
// program does not vouch for: only a file inside the named database folder is read (never a path
// that leaves it, also not through a link), it is decoded bounded (bitmaps at most 2048 pixels a
// side, oversized files refused), and a picture that is missing, outside or unreadable draws
// nothing and says nothing.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// The largest side, in pixels, a decoded bitmap is kept at.
constexpr int kMaxPictureSide = 2048;
// Picture names are looked up and read by their first 62 characters.
constexpr size_t kPictureNameChars = 62;

// Layers 1-100 are the layout's own; the entries of a keypad page (layer + page + 20) are kept
// apart from them, at picture_page_layer(entry), so that a page never shares a layer's pictures.
constexpr int kLastRealLayer = 100;
constexpr int kPageLayerBase = 1 << 20;
int picture_page_layer(int entry);

// The picture drawn for each slot and layer (any slot or layer from 0), 0 when none; a fall-back
// source of the cached-picture drawer.
int& picture_slot(int slot, int layer);
// Where the picture of each slot and layer was last drawn (top, left, bottom, right).
platform::Rect& picture_rect(int slot, int layer);

// The cached picture of a name, 0 when none.
int GetTKPicture(const std::string& name);
// Adds (name, slot, picture) to the cache unless the name is there already. Result 0.
int AssignTKPicture(const std::string& name, int slot, int zero, int picture);
// Releases every cached picture and empties the slot table: the next draw of a name reads its
// file again.
void forget_cached_pictures();

// As CustomImageFileToPict, but a file decoded before and unchanged since (same path, size and
// time) gives the same picture again without reading it. The picture stays owned here.
int decode_picture_file(int16_t folder, platform::Rect& bounds, const std::string& name);
// After a cell's picture: the frame of box styles 1 and 4 around `framed`, the cell's font, and in
// layout mode the blue frame and the picture's name over a cell without an entry format. 1.
int16_t finish_picture_cell(int cell, int layer, const std::string& name, const platform::Rect& r,
                            const platform::Rect& framed);

// Decodes the file `name` inside folder number `folder`; `bounds` gets its size at the origin.
// 0, with `bounds` unchanged, for a folder number below 1, a name that is missing, outside the
// folder, too large or not a picture.
int CustomImageFileToPict(int16_t folder, platform::Rect& bounds, const std::string& name);

// Draws the picture file `name` of folder `folder` scaled into cell `cell` of layer `layer`,
// aspect kept and centred; placement h = 0 at the cell's corner, 2 at gRect's, else at (h, v).
// Result 1 drawn from the file (also for an empty name, nothing drawn), 0 drawn from the cache or
// the cell hidden, 10 the file could not be read.
int16_t ShowPicture(int16_t h, int16_t v, const std::string& name, int16_t folder, int16_t cell,
                    int16_t layer);
// Draws the cached picture of `name` (else the slot's picture) scaled into `rect`. Result 0.
int DrawCachedPicture(int16_t slot, const platform::Rect& rect, int16_t layer,
                      const std::string& name);
// The scaled fit of a picture of size pw x ph placed at `at` (top, left) into target `t`.
platform::Rect scaled_picture_rect(const platform::Rect& t, platform::Point at, int pw, int ph,
                                   double shrink);

// The touch-key form of ShowPicture: a cached picture is drawn into the rectangle an earlier draw
// of the slot stored, without scaling again; the frame of box styles 1 and 4 goes around the
// picture. Results as ShowPicture's, but 1 also after drawing from the cache.
int16_t ShowTKPicture(int16_t h, int16_t v, const std::string& name, int16_t folder, int16_t cell,
                      int16_t layer);
// Draws the cached picture of `name` (else the slot's picture) into `rect`, fitted with the
// touch-key margin (gShrink). Result 0.
int ScaleTouchKey(int16_t slot, const platform::Rect& rect, int16_t layer, const std::string& name);
// Forgets the slot table's picture of a slot and layer (nothing for a negative slot or layer);
// the picture cache keeps its own. Result 0.
int ErasePicture(int16_t slot, int16_t layer);
int erase_slot_picture(int slot, int layer);
// The forgetting routines below touch the slot table only, never the picture cache; all give 0.
// Every slot of a layer.
int ErasePictures(int16_t layer);
// Every slot of layers 1-100.
int EraseAllPictures();
// The same (the home window's pictures).
int dispose_home_pictures();
// 0: as EraseAllPictures; a layer: its slots, or while a keypad page is shown those of the page's
// entry (layer + page + 20).
int dispose_pictures(int layer);
// Leaves the keypad layouts: page 0, the active tab's field check and the keypad-layout flags off.
int kill_allpictures();
