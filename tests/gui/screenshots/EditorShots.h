#pragma once

// The editors' windows for the screenshot program.

#include "core/Interface.h"

class IInstanceData;
class QString;
class QWidget;

// A 40 s stereo WAV file of a short song (a soft intro, a beat with a melody, a quieter
// breakdown and a last chorus that dies away) for the shots that play or draw one.
void WriteShotSong(const QString& iPath);

// A waveform display over a music-like file made for the shot (a melody, a beat and a
// breakdown), with cue markers, fades, a volume envelope dip, a track marker and the play
// position.
QWidget* MakeWaveformShot(const Ref<IInstanceData>& iInstance);
// The graphical cue editor on that song with its markers, the stored start position and a
// selected marker; the text cue editor on the same item.
QWidget* MakeCueEditorShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTextCueEditorShot(const Ref<IInstanceData>& iInstance);
// The General and Attributes pages of the item dialog over a file item with a colour, an
// embedded icon and attributes.
QWidget* MakeGeneralPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAttributesPageShot(const Ref<IInstanceData>& iInstance);
// The Cartwall Page page over an item that names a cartwall page file.
QWidget* MakeCartwallPageItemPageShot(const Ref<IInstanceData>& iInstance);
// The media pages of the item dialog: Audio File (levels measured), Stream, Live Feed,
// and the Cue Editor page on the song.
QWidget* MakeFilePageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStreamPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLiveFeedPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCueEditorPageShot(const Ref<IInstanceData>& iInstance);
// The item properties dialog on a file item of a song made for the shot, with its pages.
QWidget* MakeItemDialogShot(const Ref<IInstanceData>& iInstance);
