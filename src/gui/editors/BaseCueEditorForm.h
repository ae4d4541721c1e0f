#pragma once

// TBaseCueEditorForm: the common window of the cue editors. It renders a
// TCueEditorPresenter: the top panel (the view of the audio that the concrete editors put
// in, above the toolbar of Pause, Play, Play from beginning, the elapsed, remaining and
// ramp times, END MON and Loop), a splitter, the pages "Favorites" and "All" (the cue
// marker lists; without favourites only the other, captioned "Markers") and "Other" (the
// marker list of the item), and the optional export buttons. The times follow a 100 ms
// timer; the space bar plays and pauses. A playback action that fails (no control, no
// device) is shown and the editor stays as it was. The top panel's height is kept under
// "preferences" / "CueEditor" / "TopPanelHeight". The window announces itself with
// "CUEEDITOR_SHOW" and "CUEEDITOR_HIDE". Main thread only.

#include "gui/editors/CueEditorPresenter.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/CueEditorIntf.h"

#include <functional>
#include <memory>

class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QHBoxLayout;
class QVBoxLayout;
class TALButtonSkin;
class TALGraphicButton;
class TCueMarkerTreeView;
class TEditCueDataForm;

class TBaseCueEditorForm : public TBaseInstanceForm, public ICueEditor {
    Q_OBJECT
public:
    // The class of the base ("Cue editor"); the editors name it as parent.
    static const TFormClass& Class();

    TBaseCueEditorForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass);
    ~TBaseCueEditorForm() override;

    // ICueEditor
    void SetItem(const Ref<IPlaylistItem>& iItem) override;
    void SetSourceControl(const Ref<ISourceControl>& iValue) override;
    void SetOnGetPFLSourceControl(std::function<Ref<ISourceControl>()> iHandler) override;
    void SetExportButtons(bool iValue) override;
    void SetBaseCaption(const QString& iValue) override;
    void ReleaseFile() override;
    bool KeyPressReceived(int iKey) override;
    TBaseInstanceForm* Form() override { return this; }

    TCueEditorPresenter& Presenter() { return fPresenter; }
    const Ref<IPlaylistItem>& Item() const { return fPresenter.Item(); }
    bool ExportButtons() const;
    // The toolbar and times as the timer shows them.
    void UpdateToolbar();

    // How a failure of a user's request is shown (a warning box unless set).
    void SetOnError(std::function<void(const QString&)> iHandler)
    {
        fOnError = std::move(iHandler);
    }

    QWidget* pnlTop = nullptr;
    QWidget* pnlToolbar = nullptr;
    TALGraphicButton* btnPause = nullptr;
    TALGraphicButton* btnPlay = nullptr;
    TALGraphicButton* btnReset = nullptr;
    TALGraphicButton* btnElapsed = nullptr;
    TALGraphicButton* btnRemain = nullptr;
    TALGraphicButton* btnEndMon = nullptr;
    TALGraphicButton* btnLoopMode = nullptr;
    TALGraphicButton* btnRamp = nullptr;
    QSplitter* splMain = nullptr;
    QTabWidget* pcMain = nullptr;
    QWidget* tsFavoriteMarkers = nullptr;
    QWidget* tsAllMarkers = nullptr;
    QWidget* tsOther = nullptr;
    QWidget* pnlExport = nullptr;
    QPushButton* btnExportTag = nullptr;
    QPushButton* btnExportQMD = nullptr;
    QPushButton* btnExportDatabase = nullptr;
    QTimer* timTimer = nullptr;
    TCueMarkerTreeView* fFavoritesCueMarkerTreeView = nullptr;
    TCueMarkerTreeView* fAllCueMarkerTreeView = nullptr;
    TEditCueDataForm* fEditCueDataForm = nullptr;

protected:
    // Puts the concrete editor's view of the audio above the toolbar (once).
    void SetTopView(QWidget* iView);
    // The right end of the toolbar, for the editor's own buttons.
    QHBoxLayout* ToolbarLayout() const { return fToolbarLayout; }
    // A toolbar button painted by the editor's button skin; iActive tells its state.
    TALGraphicButton* NewToolButton(const QString& iImage, const QString& iHint, int iWidth,
        std::function<bool()> iActive = {});
    // Runs a request of the user; a failure is shown.
    void RunReporting(const std::function<void()>& iRequest);
    virtual void UpdatePlayButtons();
    // The timer's work: the times (and, in the text editor, its track bar).
    virtual void TimerTick();

    void SkinChanged() override;
    void changeEvent(QEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    void UpdateCaption();
    void UpdateExports();

    TCueEditorPresenter fPresenter;
    std::unique_ptr<TALButtonSkin> fButtonSkin;
    QVBoxLayout* fTopLayout = nullptr;
    QHBoxLayout* fToolbarLayout = nullptr;
    QString fBaseCaption;
    std::function<void(const QString&)> fOnError;
};
