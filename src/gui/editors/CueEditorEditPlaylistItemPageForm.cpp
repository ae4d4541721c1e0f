/*
 * Embeds a cue editor in a page of the properties dialog and passes the page's calls on to it.
 * DoLoad gives the editor the item and DoRelease takes it away again. The preview control is
 * fetched the other way round: the editor calls PFLSourceControl, which has the dialog's handler
 * deliver one when the page holds none.
 */
#include "gui/editors/CueEditorEditPlaylistItemPageForm.h"

#include "gui/framework/CueEditorIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"

#include <QKeyEvent>
#include <QVBoxLayout>

const TFormClass& TCueEditorEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TCueEditorEditPlaylistItemPageForm>("Cue Editor");
    return sClass;
}

TCueEditorEditPlaylistItemPageForm::TCueEditorEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(QStringLiteral("Cue Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fCueEditor = CreateCueEditor(this, iInstance);
    // Without an editor the constructor stops here, which is why the other methods test fCueEditor
    // before using it.
    if (!fCueEditor)
        return;
    TBaseInstanceForm* form = fCueEditor->Form();
    // Qt::Widget makes the form an ordinary child instead of a window of its own. Changing the
    // flags hides a widget in Qt, hence the show() at the end.
    form->setWindowFlags(Qt::Widget);
    form->setAutoFillBackground(false);
    layout->addWidget(form);
    fCueEditor->SetOnGetPFLSourceControl([this] { return PFLSourceControl(); });
    form->show();
}

bool TCueEditorEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return iItem && iItem->IsCueable();
}

Ref<ISourceControl> TCueEditorEditPlaylistItemPageForm::PFLSourceControl()
{
    if (!fSourceControl) {
        if (!OnWantSourceControl)
            throw Exception(QStringLiteral("WantSourceControl not set"));
        OnWantSourceControl();
    }
    // Null when the handler ran but set no control.
    return fSourceControl;
}

void TCueEditorEditPlaylistItemPageForm::DoLoad()
{
    if (fCueEditor)
        fCueEditor->SetItem(fItem);
}

void TCueEditorEditPlaylistItemPageForm::DoRelease()
{
    if (fCueEditor)
        fCueEditor->SetItem(nullptr);
}

void TCueEditorEditPlaylistItemPageForm::SetSourceControl(const Ref<ISourceControl>& iValue)
{
    TBaseEditPlaylistItemPageForm::SetSourceControl(iValue);
    if (fCueEditor)
        fCueEditor->SetSourceControl(iValue);
}

void TCueEditorEditPlaylistItemPageForm::ReleaseFile()
{
    TBaseEditPlaylistItemPageForm::ReleaseFile();
    if (fCueEditor)
        fCueEditor->ReleaseFile();
}

void TCueEditorEditPlaylistItemPageForm::keyPressEvent(QKeyEvent* iEvent)
{
    // Only unmodified keys are offered to the editor; those it declines go to the base class.
    if (fCueEditor && iEvent->modifiers() == Qt::NoModifier
        && fCueEditor->KeyPressReceived(iEvent->key()))
        return;
    TBaseEditPlaylistItemPageForm::keyPressEvent(iEvent);
}
