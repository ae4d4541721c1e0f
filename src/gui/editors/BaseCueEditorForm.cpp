/*
 * Builds the cue editor window and connects its widgets to fPresenter, which holds the item and
 * the playback state. Button clicks and the space bar reach the presenter through RunReporting,
 * which shows failures and refreshes the buttons; the presenter reports back through handlers set
 * in the constructor, and a timer keeps the time displays current. SetItem passes an item to the
 * presenter first and then to the marker lists and the cue data page. The destructor has to undo
 * this in order, as the marker lists work on lists the presenter owns.
 */
#include "gui/editors/BaseCueEditorForm.h"

#include "gui/editors/CueMarkerTreeView.h"
#include "gui/editors/EditCueDataForm.h"

#include "gui/framework/SVGCache.h"
#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButton.h"

#include "playout/SourceControlIntf.h"

#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCueEditorPreferences = QStringLiteral("preferences");
const QString kCueEditorPreferencesSection = QStringLiteral("CueEditor");
const QString kTopPanelHeightKey = QStringLiteral("TopPanelHeight");
constexpr int kDesignedTopHeight = 191;

} // namespace

const TFormClass& TBaseCueEditorForm::Class()
{
    // The lambda fills in the class record once, at the first call. It is the general one; the
    // constructor hands the base whatever class its caller passes.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.TypeDescription = QStringLiteral("Cue editor");
        return c;
    }();
    return sClass;
}

// The presenter is initialised before the body runs, because the marker lists and the button
// painters made there refer to it.
TBaseCueEditorForm::TBaseCueEditorForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
    , fPresenter(iInstance)
{
    setWindowTitle(_("Cue Editor"));
    AnnounceShowAndHide(QStringLiteral("CUEEDITOR_SHOW"), QStringLiteral("CUEEDITOR_HIDE"));
    fBaseCaption = windowTitle();
    setMinimumSize(750, 481);
    // Made before the first tool button, as the paint handler of each one uses the skin.
    fButtonSkin = std::make_unique<TALButtonSkin>(SkinManager());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splMain = new QSplitter(Qt::Vertical, this);
    // Neither pane can be dragged shut; the top one stops at its minimum height.
    splMain->setChildrenCollapsible(false);
    layout->addWidget(splMain, 1);

    pnlTop = new QWidget(splMain);
    pnlTop->setMinimumHeight(141);
    fTopLayout = new QVBoxLayout(pnlTop);
    fTopLayout->setContentsMargins(4, 4, 4, 0);
    fTopLayout->setSpacing(2);
    pnlToolbar = new QWidget(pnlTop);
    fToolbarLayout = new QHBoxLayout(pnlToolbar);
    fToolbarLayout->setContentsMargins(0, 2, 0, 2);
    fToolbarLayout->setSpacing(2);
    // A placeholder at index 0 that SetTopView swaps for the real view. It has to stay the first
    // entry of this layout.
    fTopLayout->addStretch(1);
    fTopLayout->addWidget(pnlToolbar);

    // Captured by value in the painters below, so they still work after the constructor has
    // returned. They ask the presenter at each painting and keep no state of their own.
    const auto state = [this] { return fPresenter.Toolbar(); };
    btnPause = NewToolButton(QStringLiteral("icons8\\pause_2x"), _("Pause playback"), 36,
        [state] { return state().PauseActive; });
    btnPlay = NewToolButton(QStringLiteral("icons8\\play_2x"), _("Start playback"), 36,
        [state] { return state().PlayActive; });
    btnReset
        = NewToolButton(QStringLiteral("icons8\\skip-to-start_2x"), _("Play from beginning"), 36);
    // No image: this button, like the remaining time and the ramp, is a text display that
    // UpdateToolbar fills.
    btnElapsed = NewToolButton(QString(), _("Elapsed Time"), 150);
    btnRemain = NewToolButton(QString(), _("Remaining Time"), 150);
    btnEndMon = NewToolButton(QStringLiteral("icons8\\end_2x"), _("END MON"), 36);
    btnLoopMode = NewToolButton(
        QStringLiteral("icons8\\repeat"), _("Loop"), 30, [this] { return fPresenter.LoopMode(); });
    btnRamp = NewToolButton(QString(), _("Ramp"), 60);
    // The displays stay out of the tab order and do not take the focus when clicked.
    for (TALGraphicButton* display : { btnElapsed, btnRemain, btnRamp })
        display->setFocusPolicy(Qt::NoFocus);
    // A tool button added after this lands to the right of the stretch.
    fToolbarLayout->addStretch(1);

    pcMain = new QTabWidget(splMain);
    tsFavoriteMarkers = new QWidget;
    tsAllMarkers = new QWidget;
    tsOther = new QWidget;
    pcMain->addTab(tsFavoriteMarkers, _("Favorites"));
    pcMain->addTab(tsAllMarkers, _("All"));
    pcMain->addTab(tsOther, _("Other"));
    splMain->addWidget(pnlTop);
    splMain->addWidget(pcMain);
    // When the window grows, the tabs take the extra height and the top panel keeps its own.
    splMain->setStretchFactor(1, 1);

    pnlExport = new QWidget(this);
    auto* exportLayout = new QHBoxLayout(pnlExport);
    exportLayout->setContentsMargins(6, 4, 6, 4);
    exportLayout->addWidget(new QLabel(_("Export:"), pnlExport));
    exportLayout->addStretch(1);
    btnExportTag = new QPushButton(_("File Tag"), pnlExport);
    btnExportQMD = new QPushButton(_("QMD"), pnlExport);
    btnExportDatabase = new QPushButton(_("Database"), pnlExport);
    for (QPushButton* button : { btnExportTag, btnExportQMD, btnExportDatabase }) {
        button->setMinimumSize(100, 25);
        exportLayout->addWidget(button);
    }
    layout->addWidget(pnlExport);
    // Hidden until SetExportButtons turns it on.
    pnlExport->setVisible(false);

    // The marker lists and the cue data page.
    const auto fill = [](QWidget* iPage, QWidget* iContent, int iMargin) {
        auto* pageLayout = new QVBoxLayout(iPage);
        pageLayout->setContentsMargins(iMargin, iMargin, iMargin, iMargin);
        pageLayout->addWidget(iContent);
    };
    fFavoritesCueMarkerTreeView = new TCueMarkerTreeView(
        tsFavoriteMarkers, fPresenter.Favorites(), iInstance, SkinManager());
    fAllCueMarkerTreeView
        = new TCueMarkerTreeView(tsAllMarkers, fPresenter.All(), iInstance, SkinManager());
    fill(tsFavoriteMarkers, fFavoritesCueMarkerTreeView, 0);
    fill(tsAllMarkers, fAllCueMarkerTreeView, 0);
    fEditCueDataForm = TBaseConfigPageForm::New<TEditCueDataForm>(tsOther, iInstance);
    fill(tsOther, fEditCueDataForm, 6);

    // Without favourites the first tab is only hidden, not removed, so the full list keeps index
    // 1. It is renamed because "All" says little with nothing to set it against.
    if (fPresenter.FavoriteMarkers().IsEmpty()) {
        pcMain->setTabVisible(0, false);
        pcMain->setTabText(1, _("Markers"));
        pcMain->setCurrentIndex(1);
    } else {
        pcMain->setCurrentIndex(0);
    }

    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr;
    const int height = config ? config->ReadInteger(kCueEditorPreferences,
                           kCueEditorPreferencesSection, kTopPanelHeightKey, kDesignedTopHeight)
                              : kDesignedTopHeight;
    // A stored height below the panel's minimum is raised to it: 100 becomes 141. With nothing
    // stored the panel starts at 191.
    splMain->setSizes({ std::max(height, pnlTop->minimumHeight()), 290 });

    const TQuorvaneFeatures features = iInstance ? iInstance->GetFeatures() : TQuorvaneFeatures();
    // These decide which export buttons exist for the user; UpdateExports later only enables or
    // disables them for the item.
    btnExportTag->setVisible(features.Contains(mfSaveToTag));
    btnExportQMD->setVisible(features.Contains(mfSaveToQMD));
    btnExportDatabase->setVisible(features.Contains(mfSaveToDatabase));

    connect(btnPlay, &QAbstractButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.Play(); }); });
    connect(btnPause, &QAbstractButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.Pause(); }); });
    connect(btnReset, &QAbstractButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.PlayFromBeginning(); }); });
    connect(btnEndMon, &QAbstractButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.EndMon(); }); });
    connect(btnLoopMode, &QAbstractButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.SetLoopMode(!fPresenter.LoopMode()); }); });
    connect(btnExportTag, &QPushButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.ExportTag(); }); });
    connect(btnExportQMD, &QPushButton::clicked, this,
        [this] { RunReporting([this] { fPresenter.ExportQMD(); }); });

    fPresenter.OnPlayButtonsChanged = [this] { UpdatePlayButtons(); };
    fPresenter.OnTimesChanged = [this] { UpdateToolbar(); };
    // The text is thrown again inside RunReporting, so an error the presenter reports takes the
    // same path as a failed click.
    fPresenter.OnError
        = [this](const QString& iText) { RunReporting([&] { throw Exception(iText); }); };
    fPresenter.OnSelectCueMarker = [this](TCuePositionType iType) {
        fFavoritesCueMarkerTreeView->SelectPositionType(iType);
        fAllCueMarkerTreeView->SelectPositionType(iType);
    };
    // A marker list's event that needs the control shows its failure.
    for (TCueMarkerListPresenter* list : { &fPresenter.Favorites(), &fPresenter.All() }) {
        // The handler already in place is kept and called from the new one, so the list still does
        // its work and only gains the error reporting. It must therefore be set before this loop
        // reads it.
        auto play = list->OnPlayFromPosition;
        list->OnPlayFromPosition
            = [this, play](double iPosition) { RunReporting([&] { play(iPosition); }); };
        auto loop = list->OnSetLoopMode;
        list->OnSetLoopMode = [this, loop] { RunReporting(loop); };
    }

    timTimer = new QTimer(this);
    // Ten updates a second, from construction on.
    timTimer->setInterval(100);
    connect(timTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    timTimer->start();
    // Puts the window into its state without an item. It comes last because it touches the views,
    // buttons and caption made above.
    SetItem(nullptr);
}

TBaseCueEditorForm::~TBaseCueEditorForm()
{
    // The height is read while the panel still exists; child widgets are freed only after this
    // body.
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        config->WriteInteger(kCueEditorPreferences, kCueEditorPreferencesSection,
            kTopPanelHeightKey, pnlTop->height());
    // The marker lists render the presenter's lists: they go before the presenter.
    delete fFavoritesCueMarkerTreeView;
    delete fAllCueMarkerTreeView;
    // The presenter is a member and outlives this body. With the handlers cleared, nothing it does
    // while being destroyed can call into a form that is already partly gone.
    fPresenter.OnPlayButtonsChanged = nullptr;
    fPresenter.OnTimesChanged = nullptr;
    fPresenter.OnError = nullptr;
    fPresenter.OnSelectCueMarker = nullptr;
}

// Makes a button and appends it to the toolbar. iActive is asked at each painting whether to draw
// the button as active; without it the button is drawn inactive.
TALGraphicButton* TBaseCueEditorForm::NewToolButton(
    const QString& iImage, const QString& iHint, int iWidth, std::function<bool()> iActive)
{
    auto* button = new TALGraphicButton(pnlToolbar);
    button->setToolTip(iHint);
    button->setFixedSize(iWidth, 30);
    if (!iImage.isEmpty()) {
        // The image name stays on the button so that SkinChanged can fetch the icon again.
        button->setProperty(kSVGImageProperty, iImage);
        button->setIcon(TSVGCache::Program().GetIcon(iImage));
        button->setIconSize(QSize(22, 22));
    }
    button->SetOnPaint([this, active = std::move(iActive)](TALGraphicButton* iButton) {
        fButtonSkin->HandleGraphicButton(iButton, active && active());
    });
    fToolbarLayout->addWidget(button);
    return button;
}

void TBaseCueEditorForm::SkinChanged()
{
    // The icons are drawn for the skin mode: every button takes its image again.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // The search covers buttons at any depth. Those without an image name, such as the time
        // displays, are passed over.
        const QString image = button->property(kSVGImageProperty).toString();
        if (!image.isEmpty())
            button->setIcon(TSVGCache::Program().GetIcon(image));
    }
}

void TBaseCueEditorForm::changeEvent(QEvent* iEvent)
{
    // The zero timer below has the form as its context, so the call is dropped if the form is
    // destroyed before the event loop gets to it.
    TBaseInstanceForm::changeEvent(iEvent);
    // A new palette comes with a switch of the skin mode; the icons follow once the icon
    // cache has switched too.
    if (iEvent->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, [this] { SkinChanged(); });
}

// Runs a request and shows the text of a std::exception, through fOnError when it is set and
// otherwise in a message box. The exception ends here, so it does not travel on through Qt's event
// handling.
void TBaseCueEditorForm::RunReporting(const std::function<void()>& iRequest)
{
    try {
        iRequest();
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        if (fOnError)
            fOnError(text);
        else
            QMessageBox::warning(this, _("Cue Editor"), text);
    }
    // Done after a failure too, so the buttons show the state the presenter is really in and not
    // the one asked for.
    UpdatePlayButtons();
}

void TBaseCueEditorForm::SetItem(const Ref<IPlaylistItem>& iItem)
{
    // The presenter comes first, because the caption, exports and buttons updated below are read
    // from it.
    fPresenter.SetItem(iItem);
    fFavoritesCueMarkerTreeView->SetItem(iItem);
    fAllCueMarkerTreeView->SetItem(iItem);
    // An item that cannot have cues empties the page just as no item does.
    fEditCueDataForm->SetCueData(
        iItem && iItem->IsCueable() ? iItem->GetCueData() : Ref<ICueData>());
    const bool enabled = iItem != nullptr;
    for (TALGraphicButton* button : { btnPause, btnPlay, btnReset, btnEndMon })
        button->setEnabled(enabled);
    UpdateCaption();
    UpdateExports();
    // Must follow the loop above: it may enable Pause again when the presenter still has something
    // to pause without an item.
    UpdatePlayButtons();
}

void TBaseCueEditorForm::SetSourceControl(const Ref<ISourceControl>& iValue)
{
    fPresenter.SetSourceControl(iValue);
}

void TBaseCueEditorForm::SetOnGetPFLSourceControl(std::function<Ref<ISourceControl>()> iHandler)
{
    fPresenter.OnGetPFLSourceControl = std::move(iHandler);
}

void TBaseCueEditorForm::SetExportButtons(bool iValue)
{
    pnlExport->setVisible(iValue);
}

bool TBaseCueEditorForm::ExportButtons() const
{
    // Asks for the panel's own setting. isVisible would answer false as long as the window itself
    // is not shown.
    return !pnlExport->isHidden();
}

void TBaseCueEditorForm::SetBaseCaption(const QString& iValue)
{
    // Kept apart from the window title, so UpdateCaption can rebuild the title for each item
    // without piling up old ones.
    fBaseCaption = iValue;
    UpdateCaption();
}

void TBaseCueEditorForm::ReleaseFile()
{
    fPresenter.ReleaseFile();
}

// Returns whether the key was used; only the space bar is. It counts as used even when the request
// fails, since RunReporting handles the error.
bool TBaseCueEditorForm::KeyPressReceived(int iKey)
{
    if (iKey != Qt::Key_Space)
        return false;
    RunReporting([this] { fPresenter.SpaceBar(); });
    return true;
}

void TBaseCueEditorForm::keyPressEvent(QKeyEvent* iEvent)
{
    // A space with Ctrl, Shift or another modifier goes on to the base class.
    if (iEvent->modifiers() == Qt::NoModifier && KeyPressReceived(iEvent->key()))
        return;
    TBaseInstanceForm::keyPressEvent(iEvent);
}

void TBaseCueEditorForm::UpdateCaption()
{
    const Ref<IPlaylistItem>& item = fPresenter.Item();
    setWindowTitle(
        item ? fBaseCaption + QStringLiteral(" - ") + GetItemTitleArtist(item) : fBaseCaption);
}

void TBaseCueEditorForm::UpdateExports()
{
    const TCueEditorExports exports = fPresenter.Exports();
    btnExportTag->setEnabled(exports.Tag);
    btnExportQMD->setEnabled(exports.QMD);
    btnExportDatabase->setEnabled(exports.Database);
}

void TBaseCueEditorForm::SetTopView(QWidget* iView)
{
    // takeAt hands over the layout entry, here the constructor's stretch, so it has to be deleted.
    // The view takes its index and its share of the height above the toolbar.
    delete fTopLayout->takeAt(0);
    fTopLayout->insertWidget(0, iView, 1);
}

// Pause is only ever enabled here; disabling it is left to SetItem.
void TBaseCueEditorForm::UpdatePlayButtons()
{
    if (fPresenter.Toolbar().PauseEnabled)
        btnPause->setEnabled(true);
    // A repaint is enough to show a new state, as the painters ask the presenter for it.
    for (TALGraphicButton* button : { btnPause, btnPlay, btnLoopMode })
        button->update();
}

void TBaseCueEditorForm::UpdateToolbar()
{
    // One snapshot serves all three texts, so they belong to the same moment.
    const TCueEditorToolbar bar = fPresenter.Toolbar();
    btnElapsed->setText(bar.Elapsed);
    btnRemain->setText(bar.Remain);
    btnRamp->setText(bar.Ramp);
}

void TBaseCueEditorForm::TimerTick()
{
    // Refreshes the texts only; the active look of the buttons follows OnPlayButtonsChanged and
    // the requests.
    UpdateToolbar();
}
