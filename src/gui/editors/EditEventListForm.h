#pragma once

// TEditEventListForm: the "Event Scheduler" window over the live event list of the playout
// engine. Every change takes effect in the scheduler at once: a row's check box enables or
// disables its event, Add files a new event edited in the Event Editor, Edit (or a double
// click) edits the first selected event in place, Delete removes the selected events
// after asking, Run executes the first selected event's actions on its playlist after
// asking, and Import and Export replace the list by a file or write it to one (".qve";
// written to a temporary file and renamed into place). A failing Run, Import or Export
// shows its error and the window stays as it was. Edit, Delete and Run are enabled only
// while a row is selected. The column layout is kept under "preferences" /
// "EditEventListColumns", the placement under "EditEventList". Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/EventSchedulerWindow.h"
#include "gui/framework/ModalState.h"

#include <functional>

class IEventList;
class IEventListItem;
class QAction;
class QToolBar;
class TEditEventForm;
class TEventListView;

class TEditEventListForm : public TBaseInstanceForm, public IEventSchedulerWindow {
    Q_OBJECT
public:
    static const TFormClass& Class();

    TEditEventListForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TEditEventListForm() override;

    // IEventSchedulerWindow
    void SetEventList(const Ref<IEventList>& iEventList) override;
    void ShowModal() override;

    TEventListView* ListView() const { return lvEvents; }

    // The toolbar's commands, as the user runs them.
    void AddClick();
    void EditClick();
    void DeleteClick();
    void RunClick();
    void ImportClick();
    void ExportClick();
    // Import and export of a chosen file; false (with the error shown) on failure.
    bool ImportFile(const QString& iFilename);
    bool ExportFile(const QString& iFilename);

    // The modal editor of one event (the Event Editor unless set); true on OK.
    std::function<bool(TEditEventForm& iEditor)> OnRunEditor;
    // The last error shown.
    const QString& LastError() const { return fLastError; }

    QToolBar* tbCommands;
    QAction* acAdd;
    QAction* acDelete;
    QAction* acEdit;
    QAction* acRun;
    QAction* acImport;
    QAction* acExport;

protected:
    void showEvent(QShowEvent* iEvent) override;
    void DoLoadSkin() override;
    void changeEvent(QEvent* iEvent) override;

private:
    void UpdateCommands();
    bool RunEditor(const Ref<IEventListItem>& iEvent);
    void ShowError(const QString& iText);

    Ref<IEventList> fEventList;
    TEventListView* lvEvents;
    TModalState* fModal;
    bool fFirstShow = true;
    QString fLastError;
};
