/*
 * Wraps a tabbed window around fPresenter, which decides what may be saved, shown, played and
 * exported. Clicks are passed to the presenter, and its callbacks and getters come back as
 * captions, enabled states, visible tabs and a modal result. The constructor sets the callbacks,
 * builds the controls and pages, loads the item and then starts playback, an order in which later
 * steps need the earlier ones. LoadItem refreshes everything that depends on the item. A timer
 * moves the position bar during playback, and fDontSeek keeps such moves from being taken for
 * seeks by the user.
 */
#include "gui/editors/EditPlaylistItemForm.h"

#include "gui/editors/BaseEditPlaylistItemPageForm.h"
#include "gui/framework/EditPlaylistItemPageAdapter.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include "playout/SourceControlIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The list holds plain pointers and owns nothing: each form appends itself at the end of its
// constructor and removes itself in its destructor.
QList<TEditPlaylistItemForm*>& OpenFormList()
{
    static QList<TEditPlaylistItemForm*> sForms;
    return sForms;
}

// "Warnings" with the lines, "Ignore" and "Cancel" (the default): true for "Ignore".
bool IgnoreWarnings(const QStringList& iWarnings)
{
    // The choice comes back as an index: "Ignore" is 0 and gives true, while "Cancel" is 1 and
    // gives false. The final 1 makes "Cancel" the default.
    return TaskDialogChoice(_("Warnings"), iWarnings.join(QLatin1Char('\n')),
               { _("Ignore"), _("Cancel") }, QMessageBox::Warning, 1)
        == 0;
}

} // namespace

// Create is left unset, because this form also needs an item, its metadata and its open modes,
// which a call with just an owner and an instance cannot supply.
const TFormClass& TEditPlaylistItemForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("EditPlaylistItem");
        c.Description = QStringLiteral("Edit Playlist Item");
        c.PreferencesSection = QStringLiteral("EditPlaylistItem");
        return c;
    }();
    return sClass;
}

// The reference is to the live list. A loop that may open or close forms should run over a copy.
const QList<TEditPlaylistItemForm*>& TEditPlaylistItemForm::OpenForms()
{
    return OpenFormList();
}

TEditPlaylistItemForm::TEditPlaylistItemForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
    TEditPlaylistItemOpenMode iOpenMode, bool iEndMon, bool iReadOnly, bool iAllowPrevNext)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
    , fPresenter(iInstance, iOpenMode, iReadOnly, iAllowPrevNext)
    , fEndMon(iEndMon)
{
    // The texts below are translated as they are set, and every page translates its own
    // when it is made: a second pass over the pages at the first show would put back the
    // texts they had when they were first translated (a colour label's "(not set)").
    TranslateTexts();
    setWindowFlags(Qt::Dialog);
    setMinimumSize(780, 570);
    fModal = new TModalState(this);
    // The callbacks are in place before an item is loaded, so none raised by LoadItem or
    // StartPlayback is missed. Some of them touch controls made further down, such as btnExport
    // and pnlPlayback, so nothing that can raise them may run before those exist.
    fPresenter.SetWarningAnswer(&IgnoreWarnings);
    fPresenter.SetChangedAnswer([this] {
        return AskConfirmation(this,
            _("The item was changed elsewhere while this dialog was open. Overwrite those "
              "changes with yours?"),
            false);
    });
    // The handler can refuse the save by clearing ioAllowed. With no handler the value stays as
    // the presenter set it.
    fPresenter.SetOnSave([this](bool& ioAllowed) {
        if (OnSave)
            OnSave(this, ioAllowed);
    });
    fPresenter.SetOnCaptionChange([this] { UpdateCaption(); });
    // No commit is made here; iSave only selects the result that Finish reports.
    fPresenter.SetOnRemoteClose([this](bool iSave) { Finish(iSave ? mrOk : mrCancel); });
    fPresenter.SetOnPlaybackChange([this] { UpdatePlaybackControls(); });
    fPresenter.SetOnError([this](const QString& iText) { ShowError(iText); });
    // The button reads "Done" until timExportButton puts its usual text back. A second export
    // within that time restarts the timer, so the text stays for its full length.
    fPresenter.SetOnExported([this] {
        btnExport->setText(_("Done"));
        timExportButton->start();
    });

    auto* layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    layout->addWidget(pcMain, 1);

    auto* buttons = new QHBoxLayout;
    pnlPreviousNext = new QWidget(this);
    auto* previousNext = new QHBoxLayout(pnlPreviousNext);
    previousNext->setContentsMargins(0, 0, 0, 0);
    alPrevious = new QAction(_("Previous"), this);
    alPrevious->setToolTip(_("Save and go to previous item"));
    alPrevious->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    alNext = new QAction(_("Next"), this);
    alNext->setToolTip(_("Save and go to next item"));
    alNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    for (QAction* action : { alPrevious, alNext })
        action->setShortcutContext(Qt::WindowShortcut);
    // The push buttons only trigger the actions and do not carry their shortcuts, so the actions
    // must belong to the form itself for Ctrl+P and Ctrl+N to work.
    addAction(alPrevious);
    addAction(alNext);
    btnPrevious = new QPushButton(alPrevious->text(), pnlPreviousNext);
    btnPrevious->setToolTip(alPrevious->toolTip());
    btnNext = new QPushButton(alNext->text(), pnlPreviousNext);
    btnNext->setToolTip(alNext->toolTip());
    previousNext->addWidget(btnPrevious);
    previousNext->addWidget(btnNext);
    buttons->addWidget(pnlPreviousNext);
    CreatePlaybackPanel();
    buttons->addWidget(pnlPlayback, 1);
    btnOk = new QPushButton(_("OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    CreateExportMenu();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // Button and shortcut take one path, through the action's triggered signal to the click
    // method. A disabled action ignores trigger(), so it stops both.
    connect(btnPrevious, &QPushButton::clicked, alPrevious, &QAction::trigger);
    connect(btnNext, &QPushButton::clicked, alNext, &QAction::trigger);
    connect(alPrevious, &QAction::triggered, this, [this] { PreviousClick(); });
    connect(alNext, &QAction::triggered, this, [this] { NextClick(); });
    // Escape needs an action of its own, as this window has no QDialog underneath to turn the key
    // into a rejection.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, [this] { CancelClick(); });
    addAction(escape);

    CreatePages();
    pnlPreviousNext->setVisible(iAllowPrevNext);
    // The pages must exist before the item is loaded, and the item must be loaded before playback
    // starts. A playback error is only kept here; showEvent reports it once there is a window to
    // show it over.
    LoadItem(iItem, iMetadata);
    fPlaybackError = fPresenter.StartPlayback(fEndMon);
    UpdatePlaybackControls();
    fPresenter.SetActivePage(fPresenter.InitialPage());
    pcMain->setCurrentIndex(fPresenter.ActivePage());
    // Connected last, because adding the first tab and setting the index also emit currentChanged,
    // which would overwrite the presenter's active page during construction.
    connect(pcMain, &QTabWidget::currentChanged, this,
        [this](int iIndex) { fPresenter.SetActivePage(iIndex); });
    OpenFormList().append(this);
}

// The form leaves the list before OnRelease runs, so a handler that looks at OpenForms no longer
// finds it. The controls are still intact at that point, since child widgets go only with the base
// class destructor; that is also why the current tab can be read from pcMain and saved.
TEditPlaylistItemForm::~TEditPlaylistItemForm()
{
    OpenFormList().removeAll(this);
    if (OnRelease)
        OnRelease(this);
    fPresenter.SetActivePage(pcMain->currentIndex());
    fPresenter.SaveActivePage();
}

void TEditPlaylistItemForm::CreatePlaybackPanel()
{
    pnlPlayback = new QWidget(this);
    auto* layout = new QHBoxLayout(pnlPlayback);
    layout->setContentsMargins(0, 0, 0, 0);
    btnPlayback = new QToolButton(pnlPlayback);
    btnPlayback->setToolTip(_("Start/Pause playback"));
    btnPlayback->setAccessibleName(btnPlayback->toolTip());
    btnPlayback->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnEndMon = new QToolButton(pnlPlayback);
    btnEndMon->setText(_("END MON"));
    btnEndMon->setToolTip(_("END MON"));
    tbPlaybackPosition = new QSlider(Qt::Horizontal, pnlPlayback);
    // The bar counts in steps from 0 to kPlaybackBarRange, not in units of time. SeekTo receives
    // such a step and TimerBarPosition returns one.
    tbPlaybackPosition->setRange(0, kPlaybackBarRange);
    tbPlaybackPosition->setAccessibleName(_("Playback position"));
    layout->addWidget(btnPlayback);
    layout->addWidget(btnEndMon);
    layout->addWidget(tbPlaybackPosition, 1);
    connect(btnPlayback, &QToolButton::clicked, this, [this] { PlaybackClick(); });
    connect(btnEndMon, &QToolButton::clicked, this, [this] { EndMonClick(); });
    // valueChanged also fires when code calls setValue, so code that moves the bar has to set
    // fDontSeek around the call.
    connect(tbPlaybackPosition, &QSlider::valueChanged, this,
        [this](int iValue) { PlaybackPositionChange(iValue); });
    timPlayback = new QTimer(this);
    // The bar is refreshed about ten times a second. Ticks are delivered by the event loop, not
    // from within this method.
    timPlayback->setInterval(100);
    connect(timPlayback, &QTimer::timeout, this, [this] { PlaybackTimer(); });
    timPlayback->start();
}

void TEditPlaylistItemForm::CreateExportMenu()
{
    btnExport = new QPushButton(_("Export..."), this);
    mnuExport = new QMenu(btnExport);
    miExportTag = mnuExport->addAction(_("Export to File Tag"));
    miExportQMD = mnuExport->addAction(_("Export to QMD File"));
    miExportDatabase = mnuExport->addAction(_("Export to Database"));
    mnuExport->addSeparator();
    miRereadFileTag = mnuExport->addAction(_("Re-read File Tag"));
    miRereadQMD = mnuExport->addAction(_("Re-read QMD File"));
    miRereadDatabase = mnuExport->addAction(_("Re-read from Database"));
    btnExport->setMenu(mnuExport);
    // Features decide what is visible, while UpdateExports decides what is enabled for the current
    // item. The re-read entries are not hidden one by one: with only mfSaveToQMD the menu offers
    // the QMD export and all three re-reads, and with none of the three save features the whole
    // button is gone.
    const TQuorvaneFeatures features = Instance() ? Instance()->GetFeatures() : TQuorvaneFeatures();
    miExportTag->setVisible(features.Contains(mfSaveToTag));
    miExportQMD->setVisible(features.Contains(mfSaveToQMD));
    miExportDatabase->setVisible(features.Contains(mfSaveToDatabase));
    btnExport->setVisible(features.Contains(mfSaveToTag) || features.Contains(mfSaveToQMD)
        || features.Contains(mfSaveToDatabase));
    connect(miExportTag, &QAction::triggered, this, [this] { ExportTagClick(); });
    connect(miExportQMD, &QAction::triggered, this, [this] { ExportQMDClick(); });
    connect(miExportDatabase, &QAction::triggered, this, [this] { ExportDatabaseClick(); });
    connect(miRereadFileTag, &QAction::triggered, this, [this] { RereadFileTagClick(); });
    connect(miRereadQMD, &QAction::triggered, this, [this] { RereadQMDClick(); });
    connect(miRereadDatabase, &QAction::triggered, this, [this] { RereadDatabaseClick(); });
    timExportButton = new QTimer(this);
    timExportButton->setSingleShot(true);
    timExportButton->setInterval(1000);
    connect(
        timExportButton, &QTimer::timeout, this, [this] { btnExport->setText(_("Export...")); });
}

// Follows the loaded item, so it must run after each load. The button itself goes grey only when
// Any() finds nothing to offer.
void TEditPlaylistItemForm::UpdateExports()
{
    const TEditPlaylistItemExports exports = fPresenter.Exports();
    miExportTag->setEnabled(exports.Tag);
    miExportQMD->setEnabled(exports.QMD);
    miExportDatabase->setEnabled(exports.Database);
    miRereadFileTag->setEnabled(exports.RereadTag);
    miRereadQMD->setEnabled(exports.RereadQMD);
    miRereadDatabase->setEnabled(exports.RereadDatabase);
    btnExport->setEnabled(exports.Any());
}

// Pages are found through the factory, so a new page needs a registered adapter class and no
// change here. Without a factory the form has no tabs.
void TEditPlaylistItemForm::CreatePages()
{
    const Ref<IFactory> factory = Instance() ? Instance()->GetFactory() : Ref<IFactory>();
    if (!factory)
        return;
    for (const Ref<IFactoryClass>& factoryClass :
        factory->GetClasses(IEditPlaylistItemPageAdapter::IID)) {
        const Ref<IEditPlaylistItemPageAdapter> adapter
            = Supports<IEditPlaylistItemPageAdapter>(factoryClass);
        if (!adapter)
            continue;
        TBasePlaylistItemPageForm* page = adapter->CreatePage(pcMain, Instance());
        fPresenter.AddPage({ adapter->GetClassID(), _(adapter->GetClassDescription()),
            adapter->GetClassPriority(), page, false });
    }
    // Tabs are made in the presenter's order, not the factory's, because one index serves three
    // places: the entry in Pages(), the widget in fPages and the tab in pcMain. ShowPages, AnyPage
    // and showEvent all rely on that match, so no tab may be added, moved or removed on its own.
    for (const TEditPlaylistItemPageEntry& entry : fPresenter.Pages()) {
        auto* anyPage = dynamic_cast<TBasePlaylistItemPageForm*>(entry.Page);
        fPages.push_back(anyPage);
        pcMain->addTab(anyPage, entry.Caption);
        // Only pages of this type have the source control hooks below; others are plain tabs.
        auto* page = dynamic_cast<TBaseEditPlaylistItemPageForm*>(anyPage);
        if (!page)
            continue;
        page->OnWantSourceControl = [this] {
            fPresenter.WantSourceControl();
            UpdatePlaybackControls();
        };
        // Asking for the control can change what may be played, so the playback controls are
        // refreshed before the page gets it.
        page->OnGetPFLSourceControl = [this] {
            const Ref<ISourceControl> control = fPresenter.WantSourceControl();
            UpdatePlaybackControls();
            return control;
        };
    }
}

// Tabs are hidden and not removed, which keeps their indexes equal to the presenter's. Hiding the
// current tab makes Qt select another, so the active page is selected again afterwards; a negative
// index means there is none.
void TEditPlaylistItemForm::ShowPages()
{
    const auto& entries = fPresenter.Pages();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        pcMain->setTabVisible(i, entries[i].Visible);
    if (fPresenter.ActivePage() >= 0)
        pcMain->setCurrentIndex(fPresenter.ActivePage());
}

void TEditPlaylistItemForm::LoadItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    // The presenter learns the current tab before it loads, because ShowPages then selects
    // whatever ActivePage returns. The updates after it read the new item's state and must stay
    // behind the load.
    fPresenter.SetActivePage(pcMain->currentIndex());
    fPresenter.LoadItem(iItem, iMetadata);
    ShowPages();
    UpdateCaption();
    UpdateButtons();
    UpdateExports();
    UpdatePlaybackControls();
}

// fRunningModal is true only while the modal loop runs; Finish reads it to choose between ending
// that loop and closing the window.
TModalResult TEditPlaylistItemForm::ShowModal()
{
    fRunningModal = true;
    const TModalResult result = fModal->Run();
    fRunningModal = false;
    return result;
}

// Being new can affect what may be committed or left, so the buttons are worked out again.
void TEditPlaylistItemForm::SetIsNew(bool iValue)
{
    fPresenter.SetIsNew(iValue);
    UpdateButtons();
}

QStringList TEditPlaylistItemForm::VisibleTabs() const
{
    return fPresenter.VisibleCaptions();
}

// Gives null for an unknown ID and also for a page of another type, which AnyPage still returns.
TBaseEditPlaylistItemPageForm* TEditPlaylistItemForm::Page(const QString& iClassID) const
{
    return dynamic_cast<TBaseEditPlaylistItemPageForm*>(AnyPage(iClassID));
}

TBasePlaylistItemPageForm* TEditPlaylistItemForm::AnyPage(const QString& iClassID) const
{
    const auto& entries = fPresenter.Pages();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].ClassID == iClassID)
            return fPages[i];
    return nullptr;
}

// The initial tab, its focus and the kept playback error are handled at the first show only, so
// showing the window again neither moves the focus nor repeats the message. The range check covers
// both no active page (-1) and a form without pages.
void TEditPlaylistItemForm::showEvent(QShowEvent* iEvent)
{
    TBaseInstanceForm::showEvent(iEvent);
    if (!fFirstShow)
        return;
    fFirstShow = false;
    const int active = fPresenter.ActivePage();
    if (active >= 0 && active < static_cast<int>(fPages.size())) {
        pcMain->setCurrentIndex(active);
        fPages[active]->SetDefaultFocus();
    }
    if (!fPlaybackError.isEmpty())
        ShowError(fPlaybackError);
}

void TEditPlaylistItemForm::UpdateCaption()
{
    const QString caption = fPresenter.Caption();
    setWindowTitle(caption.isEmpty() ? _("Edit Playlist Item") : caption);
}

void TEditPlaylistItemForm::UpdateButtons()
{
    btnOk->setEnabled(fPresenter.CanCommit());
    btnPrevious->setEnabled(fPresenter.CanNavigate());
    btnNext->setEnabled(fPresenter.CanNavigate());
    // The actions also test AllowPrevNext, since hiding pnlPreviousNext does not stop their
    // shortcuts. When it is false, btnNext may be enabled but unseen, and Ctrl+N does nothing.
    alPrevious->setEnabled(fPresenter.AllowPrevNext() && fPresenter.CanNavigate());
    alNext->setEnabled(fPresenter.AllowPrevNext() && fPresenter.CanNavigate());
}

// Within ShowModal the result ends the modal loop. Otherwise nobody waits for it, so it is dropped
// and the window just closes.
void TEditPlaylistItemForm::Finish(TModalResult iResult)
{
    if (fRunningModal)
        fModal->SetResult(iResult);
    else
        close();
}

// Only keys that the focused control did not accept arrive here. The keypad's Enter carries
// KeypadModifier, which is masked out so that it counts as plain Enter; Ctrl+Enter still has a
// modifier left and goes to the base class.
void TEditPlaylistItemForm::keyPressEvent(QKeyEvent* iEvent)
{
    // The window is no dialog of Qt's, which would press its default button itself.
    if ((iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter)
        && (iEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && btnOk->isEnabled()
        && btnOk->isVisible()) {
        btnOk->click();
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}

// When Commit returns false the window stays open with the user's input in place.
void TEditPlaylistItemForm::OkClick()
{
    if (fPresenter.CanCommit() && fPresenter.Commit())
        Finish(mrOk);
}

void TEditPlaylistItemForm::CancelClick()
{
    Finish(mrCancel);
}

void TEditPlaylistItemForm::PreviousClick()
{
    // The tests run from left to right, so the current item is committed before the handler is
    // asked for its neighbour. A Commit that returns false leaves the item on the form. NextClick
    // follows the same order.
    if (fPresenter.AllowPrevNext() && fPresenter.CanNavigate() && fPresenter.Commit()
        && OnLoadPrevious)
        OnLoadPrevious(this);
}

void TEditPlaylistItemForm::NextClick()
{
    if (fPresenter.AllowPrevNext() && fPresenter.CanNavigate() && fPresenter.Commit() && OnLoadNext)
        OnLoadNext(this);
}

void TEditPlaylistItemForm::ShowError(const QString& iText)
{
    ShowErrorBox(this, iText);
}

void TEditPlaylistItemForm::UpdatePlaybackControls()
{
    const TEditPlaylistItemPlayback playback = fPresenter.Playback();
    pnlPlayback->setVisible(playback.PanelVisible);
    // The icon shows what a click would do: pause while playback can be paused, play otherwise.
    btnPlayback->setIcon(
        style()->standardIcon(playback.Pausable ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    btnEndMon->setEnabled(playback.EndMonEnabled);
    tbPlaybackPosition->setEnabled(playback.BarEnabled);
    if (!fPresenter.SourceControl()) {
        // Without a source the bar returns to 0 and must not seek. The former flag is put back
        // instead of plain false, so a call made while PlaybackTimer holds the guard does not lift
        // it early.
        const bool dontSeek = std::exchange(fDontSeek, true);
        tbPlaybackPosition->setValue(0);
        fDontSeek = dontSeek;
    }
}

// An exception from the request becomes a message here and does not pass out into Qt's signal
// handling. The controls are refreshed in both cases, since a failed request may still have
// changed the playback state.
void TEditPlaylistItemForm::RunReporting(const std::function<void()>& iRequest)
{
    try {
        iRequest();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    UpdatePlaybackControls();
}

void TEditPlaylistItemForm::PlaybackClick()
{
    RunReporting([this] { fPresenter.PlaybackClick(); });
}

void TEditPlaylistItemForm::EndMonClick()
{
    RunReporting([this] { fPresenter.EndMonClick(); });
}

// Reached for the user's moves and for setValue alike. If the timer sets the bar to 40, fDontSeek
// is true and nothing happens; if the user drags it to 40, SeekTo(40) is called.
void TEditPlaylistItemForm::PlaybackPositionChange(int iValue)
{
    if (fDontSeek)
        return;
    fPresenter.SeekTo(iValue);
    UpdatePlaybackControls();
}

// The guard is up before the presenter is asked, so it also covers callbacks raised by that call.
// A negative position leaves the bar where it is.
void TEditPlaylistItemForm::PlaybackTimer()
{
    const bool dontSeek = std::exchange(fDontSeek, true);
    const int position = fPresenter.TimerBarPosition();
    if (position >= 0)
        tbPlaybackPosition->setValue(position);
    fDontSeek = dontSeek;
}

// This handler and the five below it differ only in the request; RunReporting shows a thrown error
// and refreshes the controls. The "Done" text comes separately, through the presenter's exported
// callback.
void TEditPlaylistItemForm::ExportTagClick()
{
    RunReporting([this] { fPresenter.ExportTag(); });
}

void TEditPlaylistItemForm::ExportQMDClick()
{
    RunReporting([this] { fPresenter.ExportQMD(); });
}

void TEditPlaylistItemForm::ExportDatabaseClick()
{
    RunReporting([this] { fPresenter.ExportDatabase(); });
}

void TEditPlaylistItemForm::RereadFileTagClick()
{
    RunReporting([this] { fPresenter.RereadTag(); });
}

void TEditPlaylistItemForm::RereadQMDClick()
{
    RunReporting([this] { fPresenter.RereadQMD(); });
}

void TEditPlaylistItemForm::RereadDatabaseClick()
{
    RunReporting([this] { fPresenter.RereadDatabase(); });
}
