#pragma once

// The functions the web page provides (web/kestrune-library.js), through
// which the web build's screen, input and audio reach the browser. Only the
// web build has them.

extern "C" {

/// Opens the canvas for a grid of columns x rows cells in a picture of the
/// given pixels, with the font file's bold glyphs at the character size on
/// the background colour; writes the glyph fit (box width and height, scale
/// x and y, offset x and y) into fit. 0 or -1.
int ks_web_screen_open(int columns, int rows, int pictureWidth, int pictureHeight, int characterSize, int red,
                       int green, int blue, const char* fontFile, float* fit);
/// Saves the frame of these records as a PNG file at the picture's own size;
/// 0 or -1.
int ks_web_screen_capture(const float* records, int count, const char* fileName);
/// Lets the canvas go.
void ks_web_screen_close();
/// Paints count records of ten numbers each (see WebScreen).
void ks_web_screen_present(const float* records, int count);

/// Starts listening to the page's keys, mouse and focus; keyNames holds the
/// browser's name for each of the engine's keys, in the engine's order.
void ks_web_input_listen(const char* const* keyNames, int keyCount);
/// Takes the oldest event into out (kind and three values); 0 when none.
int ks_web_input_next(float* out);

/// Reads the browser's gamepads into out, pads records one after the other,
/// each: connected (1 or 0), laid out in the standard layout (1 or 0), the
/// number of buttons, the number of axes, then for buttons buttons whether
/// each is pressed (1 or 0), then their travel (0 to 1), then axes axes'
/// positions (-1 to 1); all 0 for a pad that is not there.
void ks_web_gamepads_read(float* out, int pads, int buttons, int axes);
/// The pad's name as the browser gives it, cut to size bytes with its end.
void ks_web_gamepad_name(int pad, char* out, int size);

/// Opens the page's audio; 1 when it has some, else 0.
int ks_web_audio_open();
/// A new voice, streamed (music) or decoded whole (a sound effect).
int ks_web_audio_voice(int streamed);
/// Reads the voice's file; 0 or -1.
int ks_web_audio_load(int voice, const char* fileName);
/// Plays the voice, looping or not.
void ks_web_audio_play(int voice, int loop);
/// Stops the voice; it starts from the beginning next time.
void ks_web_audio_stop(int voice);
/// Holds the voice at its place.
void ks_web_audio_pause(int voice);
/// How loud the voice plays, from 0 (silent) to 1 (as recorded).
void ks_web_audio_volume(int voice, float volume);
}
