#pragma once
// The sound device as the desktop host handles it: opened quietly (without one the game plays silently
// after a single notice line, instead of the audio libraries' own logging of every device they tried).
namespace desktop {

// Silences the error output of the sound system's library (when the machine has it) and SDL's own
// audio log, before the mixer opens a device. Safe to call more than once.
void quietAudioLibraries();

} // namespace desktop
