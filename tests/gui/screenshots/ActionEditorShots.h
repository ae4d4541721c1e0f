#pragma once

// The action list editor, one form of each kind of action, the forms of the track and
// actions cue data entries and the item dialog's Playback page, for the screenshot program.

#include "core/Interface.h"

class IActionList;
class IInstanceData;
class QWidget;

// Four actions of different kinds, as the shots of action lists show them.
Ref<IActionList> SampleActionList(const Ref<IInstanceData>& iInstance);

QWidget* MakeActionListEditorShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeActionListActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFileActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlaylistActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDatabasePlaylistActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBGeneratePlaylistsActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeURLActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStreamActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDatabaseActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCommandActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeComPortActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEmailActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDownloadActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMixerActionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTrackCueDataShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeActionsCueDataShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlaybackPageShot(const Ref<IInstanceData>& iInstance);
