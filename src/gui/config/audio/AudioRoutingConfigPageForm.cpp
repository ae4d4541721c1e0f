/*
 * Lets the user assign audio devices to the nodes of two routings, playback and recording, each
 * shown as a tree on its own tab. The constructor only builds the frame; FormCreate creates the
 * presenter and then the trees, which need its routings. The toolbar actions change the routings
 * directly, after which the trees reload their results and UpdateActions adjusts buttons and tab
 * icon. Applying, saving and refreshing go through the presenter. Dialogs are called through
 * replaceable function members.
 */
#include "gui/config/audio/AudioRoutingConfigPageForm.h"

#include "gui/config/audio/AudioConfigPageClass.h"
#include "gui/config/audio/AudioRoutingPresenter.h"
#include "gui/config/audio/AudioRoutingTreeView.h"
#include "gui/config/audio/SelectPlaybackDeviceForm.h"
#include "gui/config/audio/SelectRecordDeviceForm.h"

#include "gui/framework/MessageDialogs.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QFileDialog>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString IniFilter()
{
    return _("Configuration files (*.ini)") + QStringLiteral(";;");
}

// An empty name, which means the file dialog was cancelled, must stay empty, or the caller would
// save to ".ini". "studio" becomes "studio.ini", "A.INI" stays, and "a.txt" becomes "a.txt.ini".
QString WithIniExtension(const QString& iFile)
{
    if (iFile.isEmpty() || iFile.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        return iFile;
    return iFile + QStringLiteral(".ini");
}

} // namespace

const TConfigPageClass& TAudioRoutingConfigPageForm::Class()
{
    static const TConfigPageClass sClass = AudioConfigPageClass<TAudioRoutingConfigPageForm>(
        "TAudioRoutingConfigPageForm", "Audio Routing", 400, "Audio Routing");
    return sClass;
}

TAudioRoutingConfigPageForm::TAudioRoutingConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    // The function members capture a QPointer and not the bare page: it turns null when the page
    // is destroyed, so a copy that outlives the page opens its dialog without a parent.
    QPointer<QWidget> owner(this);
    RunSelectDialog = [owner, iInstance](bool iPlayback, const TAudioRoutingNode& iNode,
                          const QString& iPreselected, QString& oDeviceID) {
        std::unique_ptr<TBaseSelectAudioDeviceForm> dialog;
        if (iPlayback)
            dialog = std::make_unique<TSelectPlaybackDeviceForm>(owner, iNode.BlockClasses,
                iPreselected, Ref<IAudioDeviceList>(iInstance->GetPlaybackDevices().get()),
                iInstance);
        else
            dialog
                = std::make_unique<TSelectRecordDeviceForm>(owner, iNode.BlockClasses, iPreselected,
                    Ref<IAudioDeviceList>(iInstance->GetRecordDevices().get()), iInstance);
        // On cancel oDeviceID is left untouched, and the caller must not use it.
        if (dialog->exec() != QDialog::Accepted)
            return false;
        oDeviceID = dialog->GetSelectedID();
        return true;
    };
    ChooseLoadFile
        = [owner] { return QFileDialog::getOpenFileName(owner, _("Load"), {}, IniFilter()); };
    ChooseSaveFile = [owner] {
        return WithIniExtension(QFileDialog::getSaveFileName(owner, _("Save"), {}, IniFilter()));
    };

    auto* layout = new QVBoxLayout(pnlMain);
    auto* toolbar = new QToolBar(pnlMain);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    acLoad = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), _("Load"));
    acSave = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), _("Save"));
    acRepair = toolbar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), _("Repair"));
    acSelect = toolbar->addAction(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView), _("Select..."));
    layout->addWidget(toolbar);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsPlayback = new QWidget(pcMain);
    // The layout installs itself on its parent widget, so it needs no variable; CreateRoutingViews
    // finds it again through layout().
    new QVBoxLayout(tsPlayback);
    tsRecord = new QWidget(pcMain);
    new QVBoxLayout(tsRecord);
    pcMain->addTab(tsPlayback, _("Playback"));
    pcMain->addTab(tsRecord, _("Recording"));
    layout->addWidget(pcMain, 1);

    connect(acLoad, &QAction::triggered, this, [this] { acLoadExecute(); });
    connect(acSave, &QAction::triggered, this, [this] { acSaveExecute(); });
    connect(acRepair, &QAction::triggered, this, [this] { acRepairExecute(); });
    connect(acSelect, &QAction::triggered, this, [this] { acSelectExecute(); });
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
}

// The trees are deleted here, while the presenter still exists. Left to Qt's parent-child cleanup,
// they would go only after the page's own members had been destroyed.
TAudioRoutingConfigPageForm::~TAudioRoutingConfigPageForm()
{
    FreeRoutingViews();
}

void TAudioRoutingConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    fPresenter = std::make_unique<TAudioRoutingPresenter>(Instance());
    CreateRoutingViews();
}

void TAudioRoutingConfigPageForm::CreateRoutingViews()
{
    // Both trees are wired alike: a device request from the tree runs the same code as the Select
    // action, and a change of the current node updates the buttons.
    const auto make = [this](QWidget* iTab, const Ref<IAudioRouting>& iRouting) {
        auto* tree = new TAudioRoutingTreeView(iTab, iRouting);
        iTab->layout()->addWidget(tree);
        tree->OnSelectDevice = [this] { acSelectExecute(); };
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
        return tree;
    };
    fPlaybackTree = make(tsPlayback, fPresenter->PlaybackRouting());
    fPlaybackTree->setObjectName(QStringLiteral("fPlaybackTree"));
    fRecordTree = make(tsRecord, fPresenter->RecordRouting());
    fRecordTree->setObjectName(QStringLiteral("fRecordTree"));
    UpdateActions();
}

// The pointers are reset because UpdateActions uses a null playback tree as the sign that there
// are no views at the moment.
void TAudioRoutingConfigPageForm::FreeRoutingViews()
{
    delete fPlaybackTree;
    fPlaybackTree = nullptr;
    delete fRecordTree;
    fRecordTree = nullptr;
}

// Everything but the playback tab counts as recording. The presenter has to exist, and oTree is
// null while the views are not built.
void TAudioRoutingConfigPageForm::GetActiveRouting(
    Ref<IAudioRouting>& oRouting, TAudioRoutingTreeView*& oTree) const
{
    const bool playback = pcMain->currentWidget() == tsPlayback;
    oRouting = playback ? fPresenter->PlaybackRouting() : fPresenter->RecordRouting();
    oTree = playback ? fPlaybackTree : fRecordTree;
}

void TAudioRoutingConfigPageForm::UpdateActions()
{
    // Signals can arrive before FormCreate has built the views, for instance when the tab changes;
    // there is nothing to update then.
    if (!fPresenter || !fPlaybackTree)
        return;
    Ref<IAudioRouting> routing;
    TAudioRoutingTreeView* tree = nullptr;
    GetActiveRouting(routing, tree);
    // Without a node ID at the focused line there is nothing to assign a device to, so Select is
    // switched off.
    acSelect->setEnabled(!tree->GetFocusedRoutingNodeID().isEmpty());
    const std::int32_t fuzzy = routing->GetFuzzyNodeCount();
    acRepair->setEnabled(fuzzy > 0);
    // Invalid nodes outrank fuzzy ones: 1 invalid and 3 fuzzy show the critical icon with Repair
    // enabled, 2 invalid and 0 fuzzy show it with Repair disabled. With neither, the empty icon
    // removes an earlier one.
    QIcon icon;
    if (routing->GetInvalidNodeCount() > 0)
        icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    else if (fuzzy > 0)
        icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    pcMain->setTabIcon(pcMain->currentIndex(), icon);
}

// No controls are read back here: selecting, repairing and loading have already changed the
// routings that the presenter holds.
void TAudioRoutingConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    fPresenter->Apply();
}

void TAudioRoutingConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    fPresenter->Save();
}

// The order matters: the trees were built on the routings from before the refresh, so they are
// deleted first and created again from what the presenter returns afterwards. The focused line is
// lost by this.
void TAudioRoutingConfigPageForm::RefreshPage()
{
    TBaseConfigPageForm::RefreshPage();
    FreeRoutingViews();
    fPresenter->Refresh();
    CreateRoutingViews();
}

void TAudioRoutingConfigPageForm::acSelectExecute()
{
    Ref<IAudioRouting> routing;
    TAudioRoutingTreeView* tree = nullptr;
    GetActiveRouting(routing, tree);
    TAudioRoutingNode node;
    // Tested again although the action is disabled without a node, because the tree's
    // OnSelectDevice calls this method directly, past the state of the button.
    if (!tree->GetFocusedRoutingNode(node) || node.NodeID.isEmpty() || !RunSelectDialog)
        return;
    const QString preselected = TAudioRoutingPresenter::PreselectedDevice(routing, node.NodeID);
    QString chosen;
    // Comparing the tree with fPlaybackTree tells the dialog whether to offer playback or
    // recording devices.
    if (!RunSelectDialog(tree == fPlaybackTree, node, preselected, chosen))
        return;
    routing->SetSingleAssignment(node.NodeID, chosen);
    // The assignment changes only the routing; the tree shows the new result after this reload,
    // and the counts behind Repair and the icon may have changed too.
    tree->ReloadResolveResults();
    UpdateActions();
}

void TAudioRoutingConfigPageForm::acRepairExecute()
{
    Ref<IAudioRouting> routing;
    TAudioRoutingTreeView* tree = nullptr;
    GetActiveRouting(routing, tree);
    // Collected before the repair, since the user is asked to confirm exactly these assignments;
    // answering no leaves the routing unchanged.
    const QStringList lines = TAudioRoutingPresenter::RepairLines(routing);
    if (!ConfirmYesNo(_("Repair configuration by setting the following assignments?")
                + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
            true))
        return;
    TAudioRoutingPresenter::Repair(routing);
    tree->ReloadResolveResults();
    UpdateActions();
}

void TAudioRoutingConfigPageForm::acLoadExecute()
{
    const QString file = ChooseLoadFile ? ChooseLoadFile() : QString();
    if (file.isEmpty())
        return;
    fPresenter->LoadFromFile(file);
    // The file is loaded through the presenter and not into the active routing alone, so both
    // trees are reloaded, including the one on the hidden tab. The tree widgets themselves are
    // kept, unlike in RefreshPage.
    fPlaybackTree->ReloadResolveResults();
    fRecordTree->ReloadResolveResults();
    UpdateActions();
}

// Exports through the presenter to a file of the user's choice, separately from SaveSettings. An
// empty name means cancelled, and nothing is written.
void TAudioRoutingConfigPageForm::acSaveExecute()
{
    const QString file = ChooseSaveFile ? ChooseSaveFile() : QString();
    if (!file.isEmpty())
        fPresenter->SaveToFile(file);
}
