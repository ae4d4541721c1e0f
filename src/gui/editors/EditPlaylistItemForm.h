#pragma once

// TEditPlaylistItemForm: the item properties dialog ("Edit Playlist Item"). It makes one
// page of every class the factory files under IEditPlaylistItemPageAdapter, puts each in a
// tab (hidden for items the page does not accept), and renders its presenter: the pages
// edit a clone, and OK, Previous, Next and the remote command "EXTRAPFL SAVE" commit it
// into the item. Shown modally (ShowModal, the caller frees it) or without a modal loop,
// where OK and Cancel close it (the extra PFL windows free themselves on close). Every
// dialog is in OpenForms from its creation to its destruction. The placement is kept
// under "EditPlaylistItem". The playback panel (for playable items) pre-listens the clone:
// Play/Pause, END MON (the last ten seconds) and a position bar that the timer moves
// every 100 ms and that seeks when the user moves it; a dialog of mode omPlayback starts
// the preview as it opens (a failure is shown, the dialog stays). Enter in a field that
// leaves the key to the window (a line edit) is OK, as for the default button of a dialog.
// "Export..." writes the
// edited clone to the file's tag or QMD side-car file, or reads it again from those or the
// item's database (the button says "Done" for a second after an export). Main thread
// only.

#include "gui/editors/EditPlaylistItemPresenter.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ModalState.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class TBaseEditPlaylistItemPageForm;
class TBasePlaylistItemPageForm;

class TEditPlaylistItemForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    static const TFormClass& Class();
    // The open dialogs, oldest first.
    static const QList<TEditPlaylistItemForm*>& OpenForms();

    TEditPlaylistItemForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        TEditPlaylistItemOpenMode iOpenMode, bool iEndMon, bool iReadOnly, bool iAllowPrevNext);
    // Saves the active page (omDefault), tells OnRelease, releases the pages.
    ~TEditPlaylistItemForm() override;

    // Loads another item into the open dialog (Previous / Next).
    void LoadItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata);
    // Shows the dialog application-modal until OK or Cancel; the caller frees it.
    TModalResult ShowModal();

    // The buttons' work (also for callers that drive the dialog without a user).
    void OkClick();
    void CancelClick();
    void PreviousClick();
    void NextClick();
    void PlaybackClick();
    void EndMonClick();
    // What timPlayback does every 100 ms: the bar follows the preview without seeking.
    void PlaybackTimer();
    void ExportTagClick();
    void ExportQMDClick();
    void ExportDatabaseClick();
    void RereadFileTagClick();
    void RereadQMDClick();
    void RereadDatabaseClick();
    // The text of a failed start of the preview on opening; empty when none failed.
    const QString& PlaybackError() const { return fPlaybackError; }

    TEditPlaylistItemPresenter& Presenter() { return fPresenter; }
    const Ref<IPlaylistItem>& Item() const { return fPresenter.Item(); }
    void SetIsNew(bool iValue);
    bool EndMon() const { return fEndMon; }
    // What the caller keeps with the dialog; never read here.
    std::shared_ptr<void> ExtData;
    std::function<void(TEditPlaylistItemForm* iSender)> OnRelease;
    std::function<void(TEditPlaylistItemForm* iSender, bool& ioAllowed)> OnSave;
    std::function<void(TEditPlaylistItemForm* iSender)> OnLoadPrevious;
    std::function<void(TEditPlaylistItemForm* iSender)> OnLoadNext;

    // The tab captions shown, in order.
    QStringList VisibleTabs() const;
    // The editors' page of that class, or none.
    TBaseEditPlaylistItemPageForm* Page(const QString& iClassID) const;
    // The page of that class, of whichever family, or none.
    TBasePlaylistItemPageForm* AnyPage(const QString& iClassID) const;

    QTabWidget* pcMain = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExport = nullptr;
    QMenu* mnuExport = nullptr;
    QAction* miExportTag = nullptr;
    QAction* miExportQMD = nullptr;
    QAction* miExportDatabase = nullptr;
    QAction* miRereadFileTag = nullptr;
    QAction* miRereadQMD = nullptr;
    QAction* miRereadDatabase = nullptr;
    QTimer* timExportButton = nullptr;
    QWidget* pnlPreviousNext = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QAction* alPrevious = nullptr;
    QAction* alNext = nullptr;
    QWidget* pnlPlayback = nullptr;
    QToolButton* btnPlayback = nullptr;
    QToolButton* btnEndMon = nullptr;
    QSlider* tbPlaybackPosition = nullptr;
    QTimer* timPlayback = nullptr;

protected:
    void showEvent(QShowEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    void CreatePages();
    void ShowPages();
    void UpdateCaption();
    void UpdateButtons();
    void UpdatePlaybackControls();
    void CreatePlaybackPanel();
    void CreateExportMenu();
    void UpdateExports();
    void PlaybackPositionChange(int iValue);
    // Runs a request of the user; a failure is shown and the dialog stays usable.
    void RunReporting(const std::function<void()>& iRequest);
    // The error box, on top of the dialog without a modal loop of its own.
    void ShowError(const QString& iText);
    // Closes a non-modal dialog, ends a modal one with the result.
    void Finish(TModalResult iResult);

    TEditPlaylistItemPresenter fPresenter;
    std::vector<TBasePlaylistItemPageForm*> fPages;
    TModalState* fModal = nullptr;
    bool fEndMon;
    bool fRunningModal = false;
    bool fFirstShow = true;
    // Set while the timer moves the bar, so that the move does not seek.
    bool fDontSeek = false;
    QString fPlaybackError;
};
