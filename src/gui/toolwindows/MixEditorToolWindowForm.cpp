/*
 * Embeds a mix editor in a screen object and feeds it the playlist items the user selects. The
 * constructor asks for a form that implements IMixEditorWindow and docks it in the main panel.
 * PlaylistItemsSelected then lets ItemsToEdit build a separate playlist and passes it to the
 * editor, zooming afterwards if that is wanted. The options and the item count steer this path,
 * and GetConfig and SetConfig store and restore them.
 */
#include "gui/toolwindows/MixEditorToolWindowForm.h"

#include "gui/framework/MixEditorWindow.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"

#include <QVBoxLayout>

template <> const TEnumTypeInfo& EnumTypeInfo<TMixEditorToolWindowOption>()
{
    // Names and captions stand in the order of the enum in the header; a new option needs the same
    // place in all of them.
    static const TEnumTypeInfo kInfo { "TMixEditorToolWindowOption", "metwo",
        { "metwoFollowSelection", "metwoAutoZoom" },
        { "Follow playlist selection", "Automatically zoom to first mix point" }, {} };
    return kInfo;
}

const TToolWindowFormClass& TMixEditorToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("MixEditor");
        c.Description = QStringLiteral("Mix Editor");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TMixEditorToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TMixEditorToolWindowForm::TMixEditorToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    fEditorForm = CreateFormOfKind(IMixEditorWindow::IID, this, iInstance);
    // The same object seen through its editor interface. A null form gives a null fEditor too, so
    // later calls need to test just this pointer.
    fEditor = dynamic_cast<IMixEditorWindow*>(fEditorForm);
    if (fEditorForm) {
        // The form becomes a plain child widget instead of a window of its own. Changing flags or
        // parent hides a widget, which is why show() comes last.
        fEditorForm->setWindowFlags(Qt::Widget);
        if (fEditor)
            fEditor->SetMixEmbeddedMode(true);
        // The editor fills the main panel.
        QLayout* layout = MainPanel()->layout();
        if (!layout) {
            layout = new QVBoxLayout(MainPanel());
            layout->setContentsMargins(0, 0, 0, 0);
        }
        fEditorForm->setParent(MainPanel());
        layout->addWidget(fEditorForm);
        fEditorForm->show();
    }
    resize(640, 320);
}

TMixEditorToolWindowForm::~TMixEditorToolWindowForm()
{
    // Left to Qt, the child would be destroyed in the QWidget destructor, after the members of
    // this class and of the base window are gone. Deleting null does nothing.
    delete fEditorForm;
}

Ref<IPlaylist> TMixEditorToolWindowForm::ItemsToEdit(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection, int iItemCount)
{
    const Ref<IFactory> factory = InstanceFactory(iInstance);
    Ref<IPlaylist> items = factory ? factory->CreatePlaylist() : Ref<IPlaylist>();
    if (!items || !iSelection || iSelection->GetCount() == 0)
        return items;
    // With ten items in the parent and a count of 3, selecting index 4 gives items 4, 5 and 6, and
    // selecting index 8 gives 8 and 9, as the list ends there.
    if (iSelection->GetCount() == 1 && iParent) {
        // The scope spans the search and the copying, so the index found still fits the list while
        // items are taken from it.
        TReadScope read(iParent.get());
        const std::int32_t first = iParent->IndexOf(Ref<IInterface>(iSelection->GetItem(0)));
        if (first >= 0)
            for (std::int32_t i = first; i < iParent->GetCount() && items->GetCount() < iItemCount;
                 ++i)
                items->Add(Ref<IInterface>(iParent->GetItem(i)));
        return items;
    }
    // A single item without a parent list also ends up here and is copied alone. The item count
    // does not limit this branch: eight selected items give eight.
    TReadScope read(iSelection.get());
    for (std::int32_t i = 0; i < iSelection->GetCount(); ++i)
        items->Add(Ref<IInterface>(iSelection->GetItem(i)));
    return items;
}

void TMixEditorToolWindowForm::PlaylistItemsSelected(
    const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection)
{
    // Without following, the editor keeps the playlist it had.
    if (!fOptions.Contains(metwoFollowSelection) || !fEditor)
        return;
    fEditor->SetMixPlaylist(ItemsToEdit(Instance(), iParent, iSelection, fItemCount));
    if (fOptions.Contains(metwoAutoZoom))
        fEditor->ZoomMixToFirstMixPoint();
}

Ref<IConfigValues> TMixEditorToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    values->WriteOnOff(QStringLiteral("FollowSelection"), fOptions.Contains(metwoFollowSelection));
    values->WriteOnOff(QStringLiteral("AutoZoom"), fOptions.Contains(metwoAutoZoom));
    values->WriteInteger(QStringLiteral("ItemCount"), fItemCount);
    return values;
}

void TMixEditorToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    // Include can just add, so the set is rebuilt from empty; otherwise a stored "off" could not
    // clear an option that is on.
    fOptions = {};
    if (iValues->ReadOnOff(QStringLiteral("FollowSelection"), true))
        fOptions.Include(metwoFollowSelection);
    if (iValues->ReadOnOff(QStringLiteral("AutoZoom"), true))
        fOptions.Include(metwoAutoZoom);
    fItemCount = iValues->ReadInteger(QStringLiteral("ItemCount"), fItemCount);
}
