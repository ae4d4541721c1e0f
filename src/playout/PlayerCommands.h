#pragma once

// The player command vocabulary shared by the players of playlists and of the cartwall:
// compound commands resolved against a player's state, and the VOLUME texts.
//
// VOLUME texts (the command after the player's ID), in the order they are tried:
//   "VOLUME n%", "VOLUME +n%", "VOLUME -n%"   a factor of the current gain, in percent;
//   "VOLUME x" (x in dB, "." as separator);
//   "VOLUME a/b"                               a fader on the meter scale;
//   "VOLUME a/b/dB[/min/max]", "VOLUME a/b/%[/min/max]", "VOLUME a/b/[...]" a fader
//                                              mapped linearly onto min..max (dB or percent).
// Every form is held to what a player can give: a fader position to 0..1, a factor to
// 0..PLAYER_MAX_FACTOR and a gain to silence (-999 dB) .. PLAYER_MAX_GAIN_DB, so a text
// such as "VOLUME 50" (meant as percent) cannot boost a player by +50 dB. A clamped text
// still sets the volume, and the note says what was clamped.

#include "playout/PlayerControlIntf.h"

#include "core/QuorvaneTypes.h"

#include <QString>

// 200 % of the signal, about +6.02 dB: the top of the widest range a fader text may ask
// for ("VOLUME a/b/%/0/200").
inline constexpr float PLAYER_MAX_FACTOR = 2.0f;
inline constexpr float PLAYER_MAX_GAIN_DB = 6.0206f;
inline constexpr float PLAYER_SILENCE_DB = -999.0f;

// The command a compound command stands for in iState (with PFL on or off); pcNone when it
// does nothing there. Plain commands stand for themselves.
TPlayerCommand ResolvePlayerCommand(TPlayerCommand iCommand, TPlayerState iState, bool iPFL);

// The command whose word (PlayerCommandToString) equals iWord exactly, else pcNone.
TPlayerCommand PlayerCommandFromWord(const QString& iWord);

struct TVolumeCommandResult {
    // The text is a VOLUME form that sets a volume (a divisor of 0 sets none).
    bool Matched = false;
    float Volume = 0;
    // Empty, or what was held to the player's range ("VOLUME 50: +50.00 dB clamped to
    // +6.02 dB").
    QString ClampNote;
};

// Reads one VOLUME text against the current volume (dB). Case-sensitive; a text that is no
// VOLUME form gives Matched false.
TVolumeCommandResult ParseVolumeCommand(const QString& iCommand, float iCurrentVolume);

// The option and the switch of an "OPTION <key> ON|OFF|ON/OFF" text (the key compared in
// upper case with the option names less "po"); false for any other text or key. oToggle
// is set for ON/OFF, else oOn tells ON or OFF.
bool ParseOptionCommand(
    const QString& iCommand, TPlayerControlOption& oOption, bool& oOn, bool& oToggle);
