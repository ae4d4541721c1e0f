/*
 * Ties the editors to the life of a module. InitializeClasses makes their pages and windows known
 * to the instance's factory; Initialize then sets the global hooks for the dialog service, the
 * waveform strip and the mix editor, and Finalize clears them. The module owns the dialog service,
 * while the global hook merely points to it, so the hook has to be withdrawn before the service is
 * destroyed.
 */
#include "gui/editors/EditorsModule.h"

#include "gui/editors/EditEventListForm.h"
#include "gui/editors/EditPlaylistItemPageAdapter.h"
#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/MediaEditorClasses.h"
#include "gui/editors/MixEditorForm.h"
#include "gui/editors/ContainerEditPlaylistItemPageForm.h"
#include "gui/editors/WaveformStripAdapter.h"

#include "gui/framework/EventSchedulerWindow.h"
#include "gui/framework/MixEditorWindow.h"

#include "core/ClassAttributes.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

const TClassInfo& TEditorsModule::ClassInfo()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const TClassInfo sInfo = TClassInfo::Of<TEditorsModule, TModule>("TEditorsModule",
        Attributes(ClassIDAttribute("Editors"), ClassDescriptionAttribute("Editors")));
    return sInfo;
}

TEditorsModule::TEditorsModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TEditorsModule::~TEditorsModule()
{
    // Covers a module destroyed without Finalize: the member is freed right after this body, and
    // the hook would then point to a dead object. After Finalize fWindows is null and nothing
    // happens.
    if (fWindows && &EditPlaylistItemWindows() == fWindows.get())
        SetEditPlaylistItemWindows(nullptr);
}

void TEditorsModule::InitializeClasses()
{
    TModule::InitializeClasses();
    Ref<IInstanceData> instance = fInstance;
    // Without an instance or a factory the registration is skipped, though the base class has done
    // its part.
    if (Ref<IFactory> factory = instance ? instance->GetFactory() : Ref<IFactory>()) {
        RegisterEditPlaylistItemPages(*factory);
        RegisterMediaEditPlaylistItemPages(*factory);
        RegisterCueEditors(*factory);
        RegisterCueDataItemForms(*factory);
        factory->RegisterClass(IEventSchedulerWindow::IID,
            Ref<IFactoryClass>(CreateFormAdapter(TEditEventListForm::Class()).get()), 0);
        factory->RegisterClass(IMixEditorWindow::IID,
            Ref<IFactoryClass>(CreateFormAdapter(TMixEditorForm::Class()).get()), 0);
    }
}

void TEditorsModule::Initialize()
{
    TModule::Initialize();
    fWindows = std::make_unique<TEditPlaylistItemWindows>();
    SetEditPlaylistItemWindows(fWindows.get());
    // The other families' waveform strips are waveform displays from now on.
    InstallWaveformStrip();
    // The container pages edit their content's transitions in the mix editor.
    const Ref<IInstanceData> instance = fInstance;
    // The runner captures a local Ref instead of the module, so it does not reach back into this
    // object when it is called.
    TContainerEditPlaylistItemPageForm::SetMixEditorRunner(
        [instance](QWidget* iOwner, const Ref<IPlaylist>& iItems, bool iSetCustomized) {
            ShowMixEditorModal(iOwner, instance, iItems, false, iSetCustomized);
        });
}

void TEditorsModule::Finalize()
{
    // The comparison needs the service alive, so it stands before the reset. A service that
    // someone else has set meanwhile is left alone.
    if (fWindows && &EditPlaylistItemWindows() == fWindows.get())
        SetEditPlaylistItemWindows(nullptr);
    fWindows.reset();
    UninstallWaveformStrip();
    TContainerEditPlaylistItemPageForm::SetMixEditorRunner({});
    // The base class goes last, mirroring Initialize, where it goes first.
    TModule::Finalize();
}
