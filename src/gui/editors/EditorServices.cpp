/*
 * Links the editors to the other window families through global hooks: the dialog service, the
 * waveform strip and the mix editor runner. RegisterClasses is static and independent of the other
 * two; Install sets the hooks and Uninstall clears them, with fWindows telling whether there is
 * anything to undo.
 */
#include "gui/editors/EditorServices.h"

#include "gui/editors/EditEventListForm.h"
#include "gui/editors/EditPlaylistItemPages.h"
#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/MediaEditorClasses.h"
#include "gui/editors/MixEditorForm.h"
#include "gui/editors/ContainerEditPlaylistItemPageForm.h"
#include "gui/editors/WaveformStripAdapter.h"

#include "gui/framework/EventSchedulerWindow.h"
#include "gui/framework/MixEditorWindow.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

TEditorServices::TEditorServices() = default;

TEditorServices::~TEditorServices()
{
    // Keeps the global hooks from outliving this object. After an explicit Uninstall the call
    // returns at once, as fWindows is empty.
    Uninstall();
}

void TEditorServices::RegisterClasses(IFactory& iFactory)
{
    RegisterEditPlaylistItemPages(iFactory);
    RegisterMediaEditPlaylistItemPages(iFactory);
    RegisterCueEditors(iFactory);
    RegisterCueDataItemForms(iFactory);
    iFactory.RegisterClass(IEventSchedulerWindow::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TEditEventListForm::Class()).get()), 0);
    iFactory.RegisterClass(IMixEditorWindow::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TMixEditorForm::Class()).get()), 0);
}

void TEditorServices::Install(const Ref<IInstanceData>& iInstance)
{
    fWindows = std::make_unique<TEditPlaylistItemWindows>();
    // The hook gets a plain pointer; fWindows stays the owner and has to live as long as the hook
    // is set.
    SetEditPlaylistItemWindows(fWindows.get());
    // The other families' waveform strips are waveform displays from now on.
    InstallWaveformStrip();
    // The container pages edit their content's transitions in the mix editor.
    TContainerEditPlaylistItemPageForm::SetMixEditorRunner(
        [iInstance](QWidget* iOwner, const Ref<IPlaylist>& iItems, bool iSetCustomized) {
            ShowMixEditorModal(iOwner, iInstance, iItems, false, iSetCustomized);
        });
}

void TEditorServices::Uninstall()
{
    if (!fWindows)
        return;
    // Withdraws the service only if it is still this one, so a later replacement stays in place.
    // This has to come before the reset, which destroys the object the hook points to.
    if (&EditPlaylistItemWindows() == fWindows.get())
        SetEditPlaylistItemWindows(nullptr);
    fWindows.reset();
    UninstallWaveformStrip();
    TContainerEditPlaylistItemPageForm::SetMixEditorRunner({});
}
