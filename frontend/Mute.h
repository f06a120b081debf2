#pragma once
// The front end's own mute (M, and the panel's button): at the output, after the game's own mixing, so
// that the game's sound settings and what it has stored stay as they are.
namespace frontend {

// Silences (or restores) everything the mixer plays from now on; sounds go on playing unheard, so
// unmuting comes back in time with the game.
void setHostMuted(bool muted);
bool hostMuted();

} // namespace frontend
