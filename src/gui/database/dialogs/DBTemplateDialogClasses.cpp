/*
 * Links each template kind to the window that edits it. Template management arrives through the
 * editor table filled here, other callers through the two Edit functions, and for music and
 * transitions both routes end in the same function. The window lives on the stack for one modal
 * run, and its result goes back to the caller unchanged.
 */
#include "gui/database/dialogs/DBTemplateDialogClasses.h"

#include "gui/database/dialogs/DBAdminMusicTemplateEditForm.h"
#include "gui/database/dialogs/DBAdminTemplateEditForm.h"
#include "gui/database/dialogs/DBAdminTransitionTemplateEditForm.h"
#include "gui/database/dialogs/DBMusicBlockConfigItemConfigForm.h"
#include "gui/database/dialogs/DBTemplateEditors.h"
#include "gui/database/dialogs/DBTransitionRuleConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "core/FactoryIntf.h"

#include "scheduler/model/DBMusicTemplateIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

void RegisterDBTemplateDialogClasses(IFactory& ioFactory)
{
    // Both form classes are filed under the same interface ID, each wrapped in an adapter of its
    // own.
    for (const TConfigFormClass* form :
        { &TDBTransitionRuleConfigForm::Class(), &TDBMusicBlockConfigItemConfigForm::Class() })
        ioFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
    // Template management opens them for their kinds.
    RegisterDBTemplateEditor(tkHour, [](const TDBTemplateEditContext& iContext) {
        // The context holds the template as a plain ISerializable, so the interface of the kind is
        // queried first. An object without it gives false before any window is built, which the
        // caller cannot tell from Cancel.
        const Ref<IDBTemplate> hour = Supports<IDBTemplate>(iContext.Template);
        if (!hour)
            return false;
        // Only the hour editor is given the station; the other two kinds leave that field of the
        // context unread.
        TDBAdminTemplateEditForm form(iContext.Owner, iContext.IsNew, hour, iContext.Station,
            iContext.DBAccess, iContext.Instance);
        return form.ShowModal();
    });
    RegisterDBTemplateEditor(tkMusic, [](const TDBTemplateEditContext& iContext) {
        const Ref<IDBMusicTemplate> music = Supports<IDBMusicTemplate>(iContext.Template);
        // The && keeps a null template from reaching the editor window.
        return music
            && EditDBMusicTemplate(
                iContext.Owner, iContext.IsNew, music, iContext.DBAccess, iContext.Instance);
    });
    RegisterDBTemplateEditor(tkTransitions, [](const TDBTemplateEditContext& iContext) {
        const Ref<IDBTransitionTemplate> transitions
            = Supports<IDBTransitionTemplate>(iContext.Template);
        return transitions
            && EditDBTransitionTemplate(
                iContext.Owner, iContext.IsNew, transitions, iContext.DBAccess, iContext.Instance);
    });
}

bool EditDBTransitionTemplate(QWidget* iOwner, bool iIsNew,
    const Ref<IDBTransitionTemplate>& iTemplate, const Ref<IDBAccess>& iDatabase,
    const Ref<IInstanceData>& iInstance)
{
    TDBAdminTransitionTemplateEditForm form(iOwner, iIsNew, iTemplate, iDatabase, iInstance);
    return form.ShowModal();
}

bool EditDBMusicTemplate(QWidget* iOwner, bool iIsNew, const Ref<IDBMusicTemplate>& iTemplate,
    const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance)
{
    TDBAdminMusicTemplateEditForm form(iOwner, iIsNew, iTemplate, iDatabase, iInstance);
    return form.ShowModal();
}
