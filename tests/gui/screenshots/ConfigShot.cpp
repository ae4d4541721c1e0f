// The configuration window for the screenshot program, on its player page: the first
// player of the first playlist selected, with the settings of a station's studio player.
// The pages in the tree are whatever the screenshot instance's factory holds.

#include "gui/config/ConfigForm.h"
#include "gui/config/PlayerSheet.h"
#include "gui/config/scripting/NotificationScriptConfigForm.h"
#include "gui/config/scripting/NotificationScriptsConfigPageForm.h"

#include "scripting/NotificationScript.h"

#include "ShotFactoryScope.h"

#include "../GuiFixture.h"
#include "support/FactoryStub.h"

#include "core/InstanceDataIntf.h"

#include <QTreeWidget>

QWidget* MakeConfigWindowShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TConfigForm(nullptr, iInstance);
    form->SetPasswordCheck([](const QString&) { return true; });
    TPlayerConfig& player = form->Settings().Player(0, 0);
    player.Name = QStringLiteral("Studio");
    player.EOFWarning = 12;
    player.FadeDuration = 1500;
    player.ClickCommand = pcStartPauseStop;
    form->SelectNode(form->PlaylistRootNode()->child(0)->child(0));
    return form;
}

namespace {

// A station's background scripts, switched off so that nothing loads them for the shot.
Ref<IConfigObjectList> BackgroundScripts(const Ref<IInstanceData>& iInstance)
{
    Ref<IConfigObjectList> list(NewObject<TNotificationScriptList>(iInstance));
    const char* const files[] = { "/srv/radio/scripts/now-playing-to-web.qvs",
        "/srv/radio/scripts/studio-lamp.qvs", "/srv/radio/scripts/hourly-news-check.qvs" };
    for (const char* file : files) {
        Ref<INotificationScript> script(NewObject<TNotificationScript>(iInstance));
        script->SetFilename(QString::fromLatin1(file));
        list->Add(script);
    }
    Supports<INotificationScript>(list->GetListItem(2))->SetOptions({});
    return list;
}

} // namespace

QWidget* MakeBackgroundScriptsPageShot(const Ref<IInstanceData>& iInstance)
{
    // The page offers the class the scripting module registers.
    static TFactoryStub sFactory;
    if (sFactory.GetClasses(INotificationScript::IID).isEmpty())
        sFactory.RegisterClass(INotificationScript::IID,
            TInstanceObject::CreateAdapter(TNotificationScript::ClassInfo()), 0);
    TNotificationScriptsConfigPageForm* page = nullptr;
    {
        const TShotFactoryScope scope(iInstance, &sFactory);
        page = TBaseConfigPageForm::New<TNotificationScriptsConfigPageForm>(
            nullptr, false, iInstance, BackgroundScripts(iInstance));
    }
    page->resize(560, 300);
    return page;
}

QWidget* MakeBackgroundScriptDialogShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfigObjectList> scripts = BackgroundScripts(iInstance);
    return TBaseConfigForm::New<TNotificationScriptConfigForm>(
        nullptr, iInstance, scripts->GetListItem(0), nullptr);
}
