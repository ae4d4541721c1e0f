/*
 * Creates the configured screen objects, spreads them between the browser area and a separate
 * tools window, and passes events to the enabled ones. Create has to run before ShowToolsWindow,
 * and Release undoes it. The item list owns the object windows, while this class owns the tools
 * window that holds some of them.
 */
#include "gui/playout/mainform/MainFormScreenObjects.h"

#include "gui/playout/mainform/MainToolsForm.h"

#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/ToolWindowList.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

TMainFormScreenObjects::TMainFormScreenObjects(
    QWidget* iWindow, const Ref<IInstanceData>& iInstance)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fInstance(iInstance)
{
}

TMainFormScreenObjects::~TMainFormScreenObjects()
{
    Release();
}

bool TMainFormScreenObjects::Create(const TPlace& iPlace, const TRunControlPanel& iRunControlPanel)
{
    // Made before the configuration is looked at, so the tools window exists even when Create
    // returns false.
    fToolsForm = new TMainToolsForm(fWindow, fInstance);
    const Ref<IConfiguration> config = fInstance->GetConfig();
    if (!config)
        return false;
    int toolsHeight = 0;
    fToolWindows = Ref<TToolWindowList>(NewObject<TToolWindowList>(fInstance));
    fToolWindows->SetConfig(config->ReadMultiSectionValues(
        TToolWindowList::kConfigCategory, QStringLiteral("ScreenObject")));
    for (std::int32_t j = 0; j < fToolWindows->GetCount(); ++j) {
        const Ref<IToolWindow> item = fToolWindows->GetItem(j);
        if (!item->GetEnabled())
            continue;
        TBaseToolWindowForm* window = item->GetForm();
        // The position in the whole list, disabled items included: with item 1 of three disabled,
        // the tags are 0 and 2, the same indexes Enabled() gives.
        window->setProperty("Tag", j);
        // Captures a copy of the callback, because the parameter is a reference and the requests
        // come after Create has returned.
        window->SetOnRunControlPanel([iRunControlPanel](TBaseToolWindowForm*, const TGUID& iPage) {
            iRunControlPanel(iPage);
        });
        window->setWindowTitle(item->GetCaption());
        const TToolWindowPosition position = window->Position();
        if (position == twcBrowserTop || position == twcBrowserBottom) {
            // Drops the top-level window flags so that the form can be embedded. Qt hides a widget
            // when its flags change; the show() below makes it visible again.
            window->setWindowFlags(Qt::Widget);
            iPlace(window, position, window->GetPreferredHeight());
        } else {
            const QMargins margins = window->contentsMargins();
            // The place must also hold the margins: a preferred height of 100 with margins of 4
            // above and below asks for 108. The returned heights add up to the client height set
            // after the loop.
            toolsHeight += fToolsForm->AddScreenObject(
                window, position, window->GetPreferredHeight() + margins.top() + margins.bottom());
        }
        window->SetActive(true);
        window->show();
    }
    if (fToolsForm->Count() > 0)
        fToolsForm->FitClientHeight(toolsHeight);
    // False also when all enabled objects went to the browser area.
    return fToolsForm->Count() > 0;
}

void TMainFormScreenObjects::ShowToolsWindow()
{
    fToolsForm->show();
    fToolsForm->raise();
}

std::vector<std::pair<int, TBaseToolWindowForm*>> TMainFormScreenObjects::Enabled() const
{
    std::vector<std::pair<int, TBaseToolWindowForm*>> windows;
    // Before Create and after Release there is no list, and the result is empty.
    if (fToolWindows)
        for (std::int32_t j = 0; j < fToolWindows->GetCount(); ++j)
            if (const Ref<IToolWindow> item = fToolWindows->GetItem(j); item->GetEnabled())
                windows.emplace_back(j, item->GetForm());
    return windows;
}

void TMainFormScreenObjects::PlaylistItemsSelected(
    const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection)
{
    for (const auto& [index, window] : Enabled())
        window->PlaylistItemsSelected(iParent, iSelection);
}

void TMainFormScreenObjects::Release()
{
    // Each item frees its window with itself.
    if (fToolWindows)
        for (std::int32_t j = 0; j < fToolWindows->GetCount(); ++j)
            fToolWindows->GetItem(j)->GetForm()->SetActive(false);
    // The list goes before the tools window, because a Qt parent deletes its child widgets and the
    // items own theirs. Both pointers end up null, so the destructor can call this again after an
    // explicit Release.
    fToolWindows = nullptr;
    delete fToolsForm;
    fToolsForm = nullptr;
}
