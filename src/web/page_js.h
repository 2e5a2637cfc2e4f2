// The functions of the page's own script (js/library_quarry.js) that the C++
// side calls.
#pragma once

#include <cstdint>

extern "C" {
void quarry_page_init();
void quarry_page_focus(int on);
void quarry_page_first_frame();
double quarry_page_css_width();
// The safe area's insets (0 top, 1 right, 2 bottom, 3 left) in device pixels.
double quarry_page_inset(int side);
// The bonus video shows (1) or has ended (0): the page holds its update
// notice meanwhile.
void quarry_page_video(int showing);
// 1 when the page's address asks for the developer keys (?developer).
int quarry_page_developer();
void quarry_sprite_make(int index, const uint8_t* rgba, int width, int height);
// The width of one line of text in the canvas's font, in pixels.
double quarry_text_width(const char* text, int length, int pixelSize, int bold);
// Draws a label's lines (separated by '\n') into the page's picture at slot,
// and with outline > 0 its outline, that much larger on every side. Returns
// the text's picture size, width * 65536 + height.
int quarry_label_make(int slot, const char* text, int length, int pixelSize, int lineHeight, int bold, int align,
                      int outline);
void quarry_label_drop(int slot);
void quarry_present(const float* commands, int count);
// Draws the commands on a canvas of the page's own, of the page canvas's
// size, and returns how many pixels differ from the page canvas's.
int quarry_compare_whole(const float* commands, int count);
// 1 when the canvas lost its picture (a new size, a lost context) since the
// last call.
int quarry_page_cleared();
void quarry_audio_clip(int id, const int16_t* samples, int count, int rate);
void quarry_audio_play(int id);
// Has the page's sound worker make the clip; 0 when it cannot.
int quarry_audio_worker(int id);
// op: 0 start, 1 pause, 2 resume, 3 stop; flags: 1 loop, 2 the music.
void quarry_audio_track(int op, double source, int id, int flags);
// The player's volumes, in percent.
void quarry_audio_volume(int music, int sound);
// 1 where the browser has navigator.vibrate.
int quarry_vibrate_available();
void quarry_vibrate(int milliseconds);
// While the bonus video plays, the game's sound waits.
void quarry_audio_suspend(int on);
// A string made with malloc, or null when the key is absent or storage is closed.
char* quarry_storage_get(const char* key);
// 1 stored, 2 refused for want of room, 0 refused otherwise (storage closed).
int quarry_storage_set(const char* key, const char* value);
// Copies a stored value to another key as it is, in the page, or only its
// first `limit` characters when limit > 0; answers as quarry_storage_set,
// and 3 when nothing is stored under `from`.
int quarry_storage_copy(const char* from, const char* to, int limit);
// The Saves panel's doors (js/library_saves.js): the save downloaded as a
// file named `name` and put on the clipboard; the file picker and the paste
// box, whose save comes back through quarry_save_incoming. 0 when the page
// cannot.
int quarry_saves_download(const char* name, const char* text);
int quarry_saves_pick();
int quarry_saves_paste();
// Asks the browser to keep this page's storage (navigator.storage.persist);
// then 1 when it does, 0 when it may clear it, -1 while not known yet.
void quarry_storage_persist();
int quarry_storage_persistent();
void quarry_console(int level, const char* text);
void quarry_open_url(const char* url);
}
