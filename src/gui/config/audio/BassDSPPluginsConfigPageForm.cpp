/*
 * Extends the general object list page with two level meters, for the signal before and after a
 * processing chain. The constructor adds the meters below the list, and SetList connects the list
 * and both meters to the same chain, so they change together. The owner calls SetList again to
 * show another chain.
 */
#include "gui/config/audio/BassDSPPluginsConfigPageForm.h"

#include "gui/config/audio/LevelStrip.h"

#include "gui/widgets/Peakmeter.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassDSPPluginIntf.h"

#include "core/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

const TConfigPageClass& TBassDSPPluginsConfigPageForm::Class()
{
    // Built once by the lambda and kept, since other code holds pointers to it, such as the base
    // class constructor call below.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TBassDSPPluginsConfigPageForm");
        c.Form.Description = QStringLiteral("Sound Processing");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TBassDSPPluginsConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TBassDSPPluginsConfigPageForm::TBassDSPPluginsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TConfigObjectListConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    setWindowTitle(_("Sound Processing"));
    fAddBeforeConfigure = true;
    // The cast relies on the base class having given pnlMain a vertical layout.
    auto* layout = static_cast<QVBoxLayout*>(pnlMain->layout());
    // The caption and the meter come back through the last two arguments.
    pnlLevelIn = NewLevelStrip(
        pnlMain, iInstance, QStringLiteral("pnlLevelIn"), _("In"), pnlLevelInCaption, fPeakmeterIn);
    layout->addWidget(pnlLevelIn);
    pnlLevelOut = NewLevelStrip(pnlMain, iInstance, QStringLiteral("pnlLevelOut"), _("Out"),
        pnlLevelOutCaption, fPeakmeterOut);
    layout->addWidget(pnlLevelOut);
}

void TBassDSPPluginsConfigPageForm::SetList(const Ref<IBaseList>& iList)
{
    TConfigObjectListConfigPageForm::SetList(iList);
    const Ref<IBassDSPPluginList> list = Supports<IBassDSPPluginList>(iList);
    // An empty list, or one that is not a plugin chain, sets an empty level source, so the meter
    // lets go of the previous chain. The meters themselves may be null.
    if (fPeakmeterIn)
        fPeakmeterIn->SetLevelInfo(list ? list->GetLevelBefore() : Ref<ILevelInfo>());
    if (fPeakmeterOut)
        fPeakmeterOut->SetLevelInfo(list ? list->GetLevelAfter() : Ref<ILevelInfo>());
}
