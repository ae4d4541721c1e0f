#pragma once

// The cue editor as other window families see it: a window that edits the cue positions
// and cue data of one playlist item at once, on the item itself, and pre-listens it on a
// PFL source control that its host supplies. Cue editor classes are window classes filed
// in the factory under the kind ICueEditor::IID (the editors family files them); hosts
// (the item dialog's cue page, the player panels) use the one of highest priority.
// Main thread only.

#include "core/Interface.h"

#include <QString>

#include <functional>

class IInstanceData;
class IPlaylistItem;
class ISourceControl;
class QWidget;
class TBaseInstanceForm;

class ICueEditor {
public:
    // The factory kind of the cue editor window classes.
    static constexpr TGUID IID = TGUID::FromString("{3D7A52E1-8C4B-4F06-B1A9-5E2C7D90F3B4}");

    virtual ~ICueEditor() = default;

    // Shows another item (none allowed); drops the source control it had.
    virtual void SetItem(const Ref<IPlaylistItem>& iItem) = 0;
    // The PFL source control to use from now on (none allowed).
    virtual void SetSourceControl(const Ref<ISourceControl>& iValue) = 0;
    // Asked when playback needs a control and the editor has none; may throw.
    virtual void SetOnGetPFLSourceControl(std::function<Ref<ISourceControl>()> iHandler) = 0;
    // Shows or hides the export buttons (file tag, QMD file, database).
    virtual void SetExportButtons(bool iValue) = 0;
    // The window caption without the item ("PFL Cue Editor", ...).
    virtual void SetBaseCaption(const QString& iValue) = 0;
    // Lets go of everything that refers to the item's file.
    virtual void ReleaseFile() = 0;
    // A key the host received while the editor is not focused (the space bar plays and
    // pauses); true when the editor used it.
    virtual bool KeyPressReceived(int iKey) = 0;
    // The editor's window.
    virtual TBaseInstanceForm* Form() = 0;
};

// The window of the highest-priority cue editor class, made with iOwner; null when no
// class is filed. Raises when the class makes no cue editor.
ICueEditor* CreateCueEditor(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
