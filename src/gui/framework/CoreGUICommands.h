#pragma once

// The command words of the GUI that remotes, actions and the remote control console offer:
// the editors' and the skin's fixed words, the words of every playlist view and player
// panel of the playout configuration, and the browser host's navigation words. The
// option keys are written here as the windows' enumerations spell them, since those live
// in the families above the framework.

#include "core/InstanceTypes.h"

#include <QStringList>

// The words in their building order, each once.
QStringList CoreGUICommandWords(const TPlayoutConfig& iConfig);

// The keys the words name, in enumeration order: the playlist view's options, the first
// four progress-bar options (the fifth, AutoHide, is no command) and the player panel's
// options.
extern const char* const kPlaylistGUIOptionKeys[22];
extern const char* const kProgressBarCommandKeys[4];
extern const char* const kPlayerOptionKeys[13];
