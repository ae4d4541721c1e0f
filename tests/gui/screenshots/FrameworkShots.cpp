/*
 * Builds framework windows and menus with sample content and hands each back as a bare QWidget
 * pointer, hidden and ready to be shown by the caller. Content goes in as "Name=Value" lines
 * turned into configuration objects, or through setters, before the form that displays it is made.
 * Menus that belong to a widget are returned in place of it, and the widget is then freed after
 * the menu. The log output pages share one static factory, which is lent to the instance just
 * while a page is being built.
 */
#include "FrameworkShots.h"

#include "../GuiFixture.h"
#include "core/InstanceDataIntf.h"
#include "support/FactoryStub.h"

#include "gui/framework/BaseActionConfigForm.h"
#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/GUIEnumSet.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/ScreenObjectLayout.h"
#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/WindowPlacement.h"

#include "encoder/LogInterfaceClasses.h"
#include "playout/actions/URLActions.h"

#include "app/LogInterfaceList.h"

#include "core/ConfigStringListList.h"
#include "core/FactoryIntf.h"
#include "core/ConfigurationIntf.h"

#include <QHash>
#include <QListWidget>
#include <QMenu>

#include <memory>

namespace {

// Each line is a whole "Name=Value" entry, such as "BorderWidth=6", added in the order given.
// Every call returns a new object, so sections made from the same lines do not share changes.
Ref<IConfigValues> Values(const QStringList& iLines)
{
    Ref<IConfigValues> values = CreateConfigValues();
    for (const QString& line : iLines)
        values->Add(line);
    return values;
}

// A menu shot owns the widget its menu belongs to: freed when the menu goes.
QMenu* OwningMenu(QMenu* iMenu, QObject* iOwner)
{
    // deleteLater puts the deletion off to the event loop, so the owner is not torn down from
    // inside the menu's own destructor. If the owner goes first, Qt drops the connection and
    // nothing is deleted twice.
    QObject::connect(iMenu, &QObject::destroyed, iOwner, &QObject::deleteLater);
    return iMenu;
}

// The class of the base form as the factory knows a window class, with a preferences
// section of its own so that its placement is remembered.
const TFormClass& BaseFormClass()
{
    // Static because each form made from it is given its address and may use it for as long as the
    // form lives.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("TBaseInstanceForm");
        c.Description = QStringLiteral("Base form");
        c.PreferencesSection = QStringLiteral("BaseFormShot");
        // Needs no capture, as sClass is static. It must use sClass and not call BaseFormClass()
        // here: only the address is taken, and Create runs after the initialisation has finished.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TBaseInstanceForm(iOwner, iInstance, &sClass);
        };
        return c;
    }();
    return sClass;
}

// Screen objects of the base class in their configuration sections, placed by a layout as
// a main window places them: a strip along the top, one to the left and one filling the
// rest. The host frees the screen objects (and so their windows) before its children go.
class TScreenObjectHost : public TBaseInstanceForm {
public:
    explicit TScreenObjectHost(const Ref<IInstanceData>& iInstance)
        : TBaseInstanceForm(nullptr, iInstance)
    {
        setWindowTitle(QStringLiteral("Screen objects"));
        const Ref<IInstanceFormAdapter> adapter
            = CreateToolWindowAdapter(TBaseToolWindowForm::BaseClass());
        // A list of pairs and not a hash, so the objects are always created in this order. The
        // names serve as keys for the layout below, and the lines are the configuration of each
        // object.
        const QList<QPair<QString, QStringList>> sections {
            { QStringLiteral("OnAir"),
                { "Enabled=on", "Position=BrowserTop", "BorderWidth=6", "BorderColor=#C02020",
                    "RemoteID=ONAIR" } },
            { QStringLiteral("Clock"),
                { "Enabled=on", "Position=ToolsWindowTop", "BorderWidth=2",
                    "BorderColor=#2060C0" } },
            { QStringLiteral("Countdown"),
                { "Enabled=on", "Position=BrowserBottom", "BorderWidth=10",
                    "BorderColor=#20A040" } },
        };
        QHash<QString, QWidget*> controls;
        for (const auto& [name, lines] : sections) {
            Ref<IToolWindow> object = Supports<IToolWindow>(adapter->CreateInstance(iInstance));
            // The configuration is applied before the object's window is asked for and laid out.
            Supports<IConfigObject>(object)->SetConfig(Values(lines));
            controls.insert(name, object->GetForm());
            // This list holds the lasting references. The controls hash has bare widget pointers
            // only, so without this line an object could go at the end of its loop pass and leave
            // the layout with a dead pointer.
            fObjects.append(object);
        }
        // The Name attributes must match the keys used above. Order counts too: the top strip
        // takes its 70 pixels first, then Clock its 180 from what remains, and Countdown fills the
        // rest. In the 520 by 260 window that leaves Countdown at most 340 by 190, less the
        // margins.
        LayoutScreenObjects(this, controls,
            ParseLayoutElements(QStringLiteral(
                "<Layout><Object Name=\"OnAir\" Align=\"Top\" Height=\"70\" Margin=\"4\"/>"
                "<Object Name=\"Clock\" Align=\"Left\" Width=\"180\" Margin=\"4\"/>"
                "<Object Name=\"Countdown\" Align=\"Client\" Margin=\"4\"/></Layout>")));
        resize(520, 260);
    }
    ~TScreenObjectHost() override { fObjects.clear(); }

private:
    QList<Ref<IToolWindow>> fObjects;
};

// The log outputs' classes, lent to the instance while a list page takes its item classes.
class TLogOutputFactory {
public:
    TLogOutputFactory() { RegisterLogInterfaceClasses(fFactory); }
    // Swaps the instance's factory for this one, runs iMake, puts the earlier factory back and
    // returns what iMake made. The classes are on loan for the length of the call only, so iMake
    // has to do every lookup before it returns. If the instance is not a TGuiInstance behind a
    // stub, the cast gives null and iMake runs with the factory already there.
    template <class F> auto With(const Ref<IInstanceData>& iInstance, F&& iMake)
    {
        auto* instance = dynamic_cast<TGuiInstance*>(TInstanceStubBase::StubOf(iInstance.get()));
        IFactory* before = instance ? iInstance->GetFactory().get() : nullptr;
        if (instance)
            instance->UseFactory(&fFactory);
        auto result = iMake();
        if (instance)
            instance->UseFactory(before);
        return result;
    }

private:
    TFactoryStub fFactory;
};

// Built at first use and kept to the end of the program, so the log classes are registered once
// and the factory outlasts the pages made with it.
TLogOutputFactory& LogOutputFactory()
{
    static TLogOutputFactory sFactory;
    return sFactory;
}

// The item logger's outputs: a log file, an XML file and an e-mail, the XML one disabled.
Ref<IConfigObjectList> LogOutputs(const Ref<IInstanceData>& iInstance)
{
    Ref<IConfigObjectList> list(NewObject<TLogInterfaceList>(iInstance, true));
    // The order of the sections is the order of the rows: 0 is the file, 1 the disabled XML
    // output, 2 the e-mail. The shots below select rows by these numbers, so a section put in
    // front would shift them.
    Ref<IConfigValuesList> sections = TConfigStringListList::Create();
    for (const QStringList& lines :
        { QStringList { "Type=File", "Enabled=on", "Filename=/var/log/quorvane/items.log",
              "Format=%T{hh:nn:ss} %a - %b" },
            QStringList { "Type=XML", "Enabled=off", "Filename=/var/log/quorvane/items.xml" },
            QStringList {
                "Type=Email", "Enabled=on", "Recipient=log@radio.example", "Subject=Played: %b" } })
        sections->Add(Values(lines));
    // The objects are made here from the Type of each section, so this has to run while the log
    // classes are lent to the instance.
    list->SetConfig(sections);
    return list;
}

TConfigObjectListConfigPageForm* NewLogOutputPage(const Ref<IInstanceData>& iInstance)
{
    // LogOutputs is called inside the lambda, not before it: both the list's objects and the
    // page's item classes need the lent factory.
    return LogOutputFactory().With(iInstance, [&] {
        auto* page = TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(
            nullptr, false, iInstance, nullptr, LogOutputs(iInstance));
        page->setWindowTitle(QStringLiteral("Item Logging"));
        page->resize(520, 280);
        return page;
    });
}

// Prepares a list view's popup as the view does before it shows.
struct TListViewPopup : TBaseListTreeView {
    // PopupMenuPopup is reached by naming it through this derived class, which gives access to a
    // protected member. The resulting pointer has the base class's type and so can be called on
    // any TBaseListTreeView; no TListViewPopup object is ever made.
    static void Prepare(TBaseListTreeView* iView)
    {
        void (TBaseListTreeView::*prepare)() = &TListViewPopup::PopupMenuPopup;
        (iView->*prepare)();
    }
};

// Moves the current cell and replaces the selection in one call, with the Rows flag stretching it
// over all columns. Rows count from zero.
void SelectRow(TBaseListTreeView* iView, int iRow)
{
    const QModelIndex index = iView->Model()->index(iRow, 0);
    iView->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

QWidget* MakeBaseFormShot(const Ref<IInstanceData>& iInstance)
{
    // The placement the base form stored when it was last closed at 420 by 180.
    {
        // The inner block matters: the form is destroyed at its end, so its placement is stored
        // before the next form is created and reads it. This form is never shown.
        std::unique_ptr<TBaseInstanceForm> last(BaseFormClass().Create(nullptr, iInstance));
        last->setGeometry(120, 90, 420, 180);
    }
    // No size is set here, since the 420 by 180 has to come from the stored placement. Both forms
    // use the same class description and so the same preferences section.
    TBaseInstanceForm* form = CreateFormAdapter(BaseFormClass())->CreateForm(nullptr, iInstance);
    form->setWindowTitle(QStringLiteral("Base form"));
    return form;
}

QWidget* MakeCheckListShot(const Ref<IInstanceData>& iInstance)
{
    auto* box = new QListWidget;
    box->setWindowTitle(QStringLiteral("Item options"));
    TGUIEnumSet<TPlaylistItemOption>::ToCheckListBox(
        box, { pioNoLogging, pioFadeOnStop, pioLinked, pioAutoNormalize });
    box->setCurrentRow(3);
    // The width is measured, so the items must already be in the box. With a widest item of 200
    // and a frame of 1 pixel it gives 200 + 2 + 24 = 226, the 24 being spare room beside the text.
    box->resize(box->sizeHintForColumn(0) + 2 * box->frameWidth() + 24, 360);
    (void)iInstance;
    return box;
}

QWidget* MakeCheckListMenuShot(const Ref<IInstanceData>& iInstance)
{
    // The cast holds because MakeCheckListShot returns a QListWidget as a plain QWidget; if it
    // ever wraps the box in another widget, this line must change with it.
    auto* box = static_cast<QListWidget*>(MakeCheckListShot(iInstance));
    return OwningMenu(TCheckListPopupMenu::Of(box), box);
}

QWidget* MakeScreenObjectShot(const Ref<IInstanceData>& iInstance)
{
    return new TScreenObjectHost(iInstance);
}

QWidget* MakeScreenObjectDialogShot(const Ref<IInstanceData>& iInstance)
{
    TBaseToolWindowForm* object = static_cast<TBaseToolWindowForm*>(
        TBaseToolWindowForm::BaseClass().Create(nullptr, iInstance));
    // The object is configured before the dialog is made over it, so the dialog has these values
    // to show.
    object->SetConfig(Values({ "Position=ToolsWindowTop", "BorderWidth=4", "BorderColor=#C02020",
        "AutoHide=on", "RemoteID=ONAIR" }));
    auto* dialog = TBaseConfigForm::New<TBaseToolWindowConfigForm>(nullptr, object, iInstance);
    // The Qt::Window flag keeps the object a window of its own; as a plain child it would appear
    // inside the dialog.
    object->setParent(dialog, Qt::Window); // freed with the dialog, never shown
    return dialog;
}

QWidget* MakeActionFormShot(const Ref<IInstanceData>& iInstance)
{
    Ref<TPlayStreamAction> action(NewObject<TPlayStreamAction>(iInstance));
    action->SetURL(QStringLiteral("http://stream.radio.example/news.mp3"));
    action->SetTitle(QStringLiteral("Hourly news from the network"));
    action->SetTimeOffset(-90);
    action->SetOptions(TActionOptions { aoUseVariables, aoIgnoreErrors });
    // The dialog as configuring the action opens it (the form keeps the action).
    TBaseConfigForm* form = TBaseActionConfigForm::Class().Create(
        nullptr, iInstance, Ref<IInterface>(static_cast<IAction*>(action.get())), nullptr);
    form->resize(480, 430);
    return form;
}

QWidget* MakeListPageShot(const Ref<IInstanceData>& iInstance)
{
    TConfigObjectListConfigPageForm* page = NewLogOutputPage(iInstance);
    // Selected after the page is complete, when the instance already has its usual factory back.
    SelectRow(page->TreeView(), 0);
    return page;
}

QWidget* MakeListViewMenuShot(const Ref<IInstanceData>& iInstance)
{
    TConfigObjectListConfigPageForm* page = NewLogOutputPage(iInstance);
    TBaseListTreeView* view = page->TreeView();
    // The row is selected before the popup is prepared, so the menu is set up for the disabled XML
    // output and not for an empty selection.
    SelectRow(view, 1);
    TListViewPopup::Prepare(view);
    return OwningMenu(view->PopupMenu(), page);
}

QWidget* MakeAddMenuShot(const Ref<IInstanceData>& iInstance)
{
    TConfigObjectListConfigPageForm* page = NewLogOutputPage(iInstance);
    // The menu belongs to the page, which is itself never shown but has to live as long as the
    // menu does.
    return OwningMenu(page->AddMenu(), page);
}

QWidget* MakeSearchFieldMenuShot(const Ref<IInstanceData>&)
{
    // This menu has no parent and no widget behind it, so it is returned without OwningMenu and
    // the caller alone must free it.
    auto* menu = new QMenu;
    BuildSearchFieldMenu(menu, { dbsfArtist, dbsfTitle, dbsfExternalID, dbsfFullText }, true, {});
    return menu;
}
