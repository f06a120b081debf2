#pragma once
// The sound device as the desktop host handles it: opened quietly (without one the game plays silently
// after a single notice line, instead of the audio libraries' own logging of every device they tried),
// and muted at the output, after the game's own mixing, so that the game's sound settings and what it
// has stored stay as they are.
namespace desktop {

// Silences the error output of the sound system's library (when the machine has it) and SDL's own
// audio log, before the mixer opens a device. Safe to call more than once.
void quietAudioLibraries();

// Silences (or restores) everything the mixer plays from now on; sounds go on playing unheard, so
// unmuting comes back in time with the game.
void setHostMuted(bool muted);
bool hostMuted();

} // namespace desktop
