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
/// Lets the canvas go.
void ks_web_screen_close();
/// Paints count records of ten numbers each (see WebScreen).
void ks_web_screen_present(const float* records, int count);

/// Starts listening to the page's keys, mouse and focus; keyNames holds the
/// browser's name for each of the engine's keys, in the engine's order.
void ks_web_input_listen(const char* const* keyNames, int keyCount);
/// Takes the oldest event into out (kind and three values); 0 when none.
int ks_web_input_next(float* out);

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
