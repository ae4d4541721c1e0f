#pragma once

// Fills the playlist items' creators of the sources that keep time by themselves (the
// slave clock and the infinite silence) with this unit's classes.

void InstallItemAudioCreators();
