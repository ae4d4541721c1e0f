/*
 * Makes the media editors, item pages and cue entry forms known to the factory. The functions pass
 * on the forms' static class descriptions, wrapped in an adapter or through
 * RegisterEditPlaylistItemPage. They share no state and do not depend on each other's order.
 */
#include "gui/editors/MediaEditorClasses.h"

#include "gui/editors/ActionsCueDataItemConfigForm.h"
#include "gui/editors/CueEditorEditPlaylistItemPageForm.h"
#include "gui/framework/EditPlaylistItemPageAdapter.h"
#include "gui/editors/FileEditPlaylistItemPageForm.h"
#include "gui/editors/GraphicalCueEditorForm.h"
#include "gui/editors/LiveFeedEditPlaylistItemPageForm.h"
#include "gui/editors/StreamEditPlaylistItemPageForm.h"
#include "gui/editors/TextCueEditorForm.h"
#include "gui/editors/TrackCueDataItemConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "gui/framework/CueEditorIntf.h"

#include "core/FactoryIntf.h"

void RegisterCueEditors(IFactory& iFactory)
{
    // Both editors are filed under one interface ID, so the priority, which each form class
    // supplies itself, is what ranks them.
    iFactory.RegisterClass(ICueEditor::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TGraphicalCueEditorForm::Class()).get()),
        TGraphicalCueEditorForm::kPriority);
    iFactory.RegisterClass(ICueEditor::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TTextCueEditorForm::Class()).get()),
        TTextCueEditorForm::kPriority);
}

void RegisterMediaEditPlaylistItemPages(IFactory& iFactory)
{
    RegisterEditPlaylistItemPage(iFactory, TFileEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TStreamEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TLiveFeedEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TCueEditorEditPlaylistItemPageForm::Class());
}

void RegisterCueDataItemForms(IFactory& iFactory)
{
    // Pointers, since an initializer list cannot hold references and the static descriptions
    // should not be copied. All three share one ID and priority 0, so priority does not rank them.
    for (const TConfigFormClass* form : { &TBaseCueDataItemConfigForm::Class(),
             &TTrackCueDataItemConfigForm::Class(), &TActionsCueDataItemConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
}
