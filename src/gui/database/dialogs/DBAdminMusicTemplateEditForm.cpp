/*
 * Keeps the dialog's controls and its edit model in step. The block tabs, the two combo boxes and
 * the folder tree feed the model through signal handlers, and ShowBlock carries the model's shown
 * block back into the controls. Name and description go a separate way, through fLinks, from the
 * template at construction and back to it in the OK handler. The rule page gets the template's own
 * list and so bypasses the model. The block page refers to the folder tree held here, which fixes
 * the order of both construction and destruction.
 */
#include "gui/database/dialogs/DBAdminMusicTemplateEditForm.h"

#include "gui/database/dialogs/DBFolderDragTree.h"
#include "gui/database/dialogs/DBMusicBlockTreeView.h"
#include "gui/database/dialogs/DBMusicTemplateEditModel.h"
#include "gui/database/dialogs/DBTemplateFormParts.h"
#include "gui/database/dialogs/EditDBMusicBlockConfigForm.h"
#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The folder tree and the model are made before the pages and handlers that use them. QTabBar
// makes the first added tab current at once, when nothing is connected yet, so the ShowBlock call
// near the end is what first fills the block page.
TDBAdminMusicTemplateEditForm::TDBAdminMusicTemplateEditForm(QWidget* iOwner, bool iIsNew,
    const Ref<IDBMusicTemplate>& iTemplate, const Ref<IDBAccess>& iDatabase,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDatabase, iInstance)
    , fTemplate(iTemplate)
    , fIsNew(iIsNew)
{
    setObjectName(QStringLiteral("DBAdminMusicTemplateEditForm"));
    setWindowTitle(_("Edit Music Template"));
    resize(820, 560);
    // Stays null without a database, and the tree is then built from no folders. The request fills
    // this local by reference, so the result may be read only after the call has returned. An
    // exception from the request is not caught here and leaves the constructor.
    Ref<IPersistentArray> folders;
    if (iDatabase)
        RunRequestOffGuiThread(QStringLiteral("MusicTemplateFolders"),
            [&, access = iDatabase] { folders = access->GetFolders(QString()); });
    fFolders = BuildFolderTree(folders, true);
    fModel = std::make_unique<TDBMusicTemplateEditModel>(iInstance, iTemplate);

    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages, 1);

    const TDBTemplateGeneralPage general = NewDBTemplateGeneralPage();
    edName = general.Name;
    memDescription = general.Description;
    pcPages->addTab(general.Page, _("General"));

    auto* blocks = new QWidget;
    blocks->setObjectName(QStringLiteral("tsFolders"));
    auto* blocksLayout = new QHBoxLayout(blocks);
    auto* splitter = new QSplitter(Qt::Horizontal);
    blocksLayout->addWidget(splitter);
    auto* blockSide = new QWidget;
    auto* blockLayout = new QVBoxLayout(blockSide);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    tcBlock = new QTabBar;
    tcBlock->setObjectName(QStringLiteral("tcBlock"));
    tcBlock->setExpanding(false);
    tcBlock->setUsesScrollButtons(true);
    // Captions count from 1 while tab indexes count from 0; ShowBlock adds the 1 back.
    for (int i = 1; i <= kMusicBlockCount; ++i)
        tcBlock->addTab(_("Block %1").arg(i));
    blockLayout->addWidget(tcBlock);
    auto* settings = new QGroupBox(_("Settings"));
    settings->setObjectName(QStringLiteral("gbFolderMode"));
    auto* settingsForm = new QFormLayout(settings);
    cbBlockSource = new QComboBox;
    cbBlockSource->setObjectName(QStringLiteral("cbBlockSource"));
    cbBlockSource->addItems(TDBMusicTemplateEditModel::SourceCaptions());
    btnConfigureImportSettings = new QPushButton(_("Configure..."));
    btnConfigureImportSettings->setObjectName(QStringLiteral("btnConfigureImportSettings"));
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(cbBlockSource, 1);
    sourceRow->addWidget(btnConfigureImportSettings);
    settingsForm->addRow(_("Source:"), sourceRow);
    cbFolderMode = new QComboBox;
    cbFolderMode->setObjectName(QStringLiteral("cbFolderMode"));
    cbFolderMode->addItems(TDBMusicTemplateEditModel::ModeCaptions());
    // The long captions do not hold the window wide: the box shows what fits.
    for (QComboBox* box : { cbBlockSource, cbFolderMode }) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(24);
    }
    settingsForm->addRow(_("Mode:"), cbFolderMode);
    blockLayout->addWidget(settings);
    QWidget* pnlBlockConfig = NewDBTemplatePagePanel(QStringLiteral("pnlBlockConfig"));
    // The page gets a plain pointer to the folder tree; ownership stays with fFolders, so the tree
    // has to outlive the page.
    fMusicBlockConfigForm = TBaseConfigPageForm::New<TEditDBMusicBlockConfigForm>(
        pnlBlockConfig, fFolders.get(), iDatabase, iInstance);
    EmbedDBTemplatePage(pnlBlockConfig, fMusicBlockConfigForm);
    blockLayout->addWidget(pnlBlockConfig, 1);
    splitter->addWidget(blockSide);
    auto* available = new QGroupBox(_("Available Folders"));
    auto* availableLayout = new QVBoxLayout(available);
    vstFolders = new TDBFolderDragTree(available);
    vstFolders->setObjectName(QStringLiteral("vstFolders"));
    vstFolders->setMinimumWidth(180);
    FillFolderTree(vstFolders, *fFolders, QString());
    availableLayout->addWidget(vstFolders);
    splitter->addWidget(available);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    pcPages->addTab(blocks, _("Block Definition"));

    auto* transitions = new QWidget;
    transitions->setObjectName(QStringLiteral("tsTransitions"));
    auto* transitionsLayout = new QVBoxLayout(transitions);
    auto* hint = new QLabel(
        _("The scheduler can automatically insert transition jingles between songs when added "
          "via \"Music block\" or \"Fill with music\". You can add one or more rules based on "
          "the attributes (e.g. speed) of the music items. The first matching rule will "
          "determine the transition."));
    hint->setWordWrap(true);
    transitionsLayout->addWidget(hint);
    QWidget* pnlTransitions = NewDBTemplatePagePanel(QStringLiteral("pnlTransitions"));
    fTransitionsConfigForm = TBaseConfigPageForm::New<TEditDBTransitionRuleListForm>(
        pnlTransitions, iDatabase, iInstance);
    EmbedDBTemplatePage(pnlTransitions, fTransitionsConfigForm);
    transitionsLayout->addWidget(pnlTransitions, 1);
    pcPages->addTab(transitions, _("Transitions"));

    // The handler captures this and reads fLinks at the time of the click, so it may be set up
    // before fLinks is filled below. Until it runs, the template's name, description and blocks
    // are untouched. Without a template only the model's Apply is called.
    const TDBTemplateDialogButtons buttons = AddDBTemplateDialogButtons(this, layout, [this] {
        if (fTemplate)
            BindLinkToControlsSave(fLinks, Ref<ISerializable>(fTemplate.get()));
        fModel->Apply();
    });
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;

    // A drag from the folder tree ends in the same model call as a double click, but with the
    // index the view passes for the drop.
    fMusicBlockConfigForm->BlockView()->SetDragSourceTreeView(
        vstFolders, [this](const QString& iFolder, std::int32_t iIndex) {
            fModel->AddFolderEntry(iFolder, iIndex);
        });
    connect(tcBlock, &QTabBar::currentChanged, this, [this] { ShowBlock(); });
    // While ShowBlock fills the box, the new index comes from the model and must not be written
    // back. After a real choice the button is updated as well, because whether import settings can
    // be configured depends on the source.
    connect(cbBlockSource, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        if (fShowing)
            return;
        fModel->SetSource(iIndex);
        btnConfigureImportSettings->setEnabled(fModel->CanConfigureImportSettings());
    });
    connect(cbFolderMode, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        if (!fShowing)
            fModel->SetMode(iIndex);
    });
    connect(btnConfigureImportSettings, &QPushButton::clicked, this,
        [this] { ConfigureImportSettings(); });
    connect(vstFolders, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* iItem) { FolderDoubleClicked(iItem); });

    // One list serves both loading and saving, so a field added here takes part in both
    // directions.
    fLinks = { { edName, { QStringLiteral("Name"), {}, {} } },
        { memDescription, { QStringLiteral("Description"), {}, {} } } };
    if (fTemplate) {
        // This is the template's own list, not a copy: rule edits are in the template at once and
        // do not wait for OK.
        fTransitionsConfigForm->SetList(Ref<IBaseList>(fTemplate->GetTransitionRules().get()));
        BindLinkToControlsLoad(fLinks, Ref<ISerializable>(fTemplate.get()));
    }
    ShowBlock();
    // Index 0 is the General page, where a new template needs its name; index 1 is the block page.
    pcPages->setCurrentIndex(fIsNew ? 0 : 1);
}

// Members are destroyed before the base class, so fFolders would be gone by the time QWidget's
// destructor deleted the pages as children. Deleting a child by hand also removes it from its
// parent, so it is not deleted a second time.
TDBAdminMusicTemplateEditForm::~TDBAdminMusicTemplateEditForm()
{
    // The pages' views refer to the folder tree: they go first.
    delete fMusicBlockConfigForm;
    delete fTransitionsConfigForm;
}

// Moves the model to the current tab's block and then loads the controls from it. Runs on each tab
// change and once at construction.
void TDBAdminMusicTemplateEditForm::ShowBlock()
{
    // Tab index 0 is block 1, and index 15 is block 16.
    fModel->ShowBlock(tcBlock->currentIndex() + 1);
    fMusicBlockConfigForm->SetList(Ref<IBaseList>(fModel->Shown().get()));
    // setCurrentIndex emits currentIndexChanged before it returns. The flag keeps the two handlers
    // from sending the values just read back into the model as if the user had chosen them.
    fShowing = true;
    cbBlockSource->setCurrentIndex(fModel->SourceIndex());
    cbFolderMode->setCurrentIndex(fModel->ModeIndex());
    fShowing = false;
    // Has to be repeated here, since the source box's handler returned early while the flag was
    // set.
    btnConfigureImportSettings->setEnabled(fModel->CanConfigureImportSettings());
}

// Looks up the editor by the settings object itself. When no adapter is found for it, the click
// does nothing.
void TDBAdminMusicTemplateEditForm::ConfigureImportSettings()
{
    const Ref<IInterface> settings(fModel->ImportSettings().get());
    if (const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), settings))
        adapter->ConfigureObject(Instance(), settings, nullptr);
}

// An item that yields no folder is ignored. A double click has no drop position, so -1 is passed
// in its place.
void TDBAdminMusicTemplateEditForm::FolderDoubleClicked(QTreeWidgetItem* iItem)
{
    if (const TDBFolderTreeNode* folder = FolderOfItem(iItem))
        fModel->AddFolderEntry(folder->ID(), -1);
}
