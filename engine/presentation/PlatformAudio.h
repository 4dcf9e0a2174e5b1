#pragma once

namespace ks::platform {

/// Whether the user has chosen OpenAL's output drivers (ALSOFT_DRIVERS).
bool audioDriverChosen();

/// Whether OpenAL can open the default playback device. The attempt runs in a
/// short-lived child process: OpenAL settles its choice of drivers once per
/// process, at its first use, so this process must not touch it before that
/// choice is final.
bool defaultAudioDeviceOpens();

/// Makes every later audio object of this process use OpenAL's silent null
/// driver. Must be called before the first SFML audio object exists.
void chooseSilentAudioDriver();

} // namespace ks::platform
