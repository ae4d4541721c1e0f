#pragma once

// TDBImporterMainForm: the window of the auto importer ("QuorvaneDB Auto Importer") over a
// running importer session: the pages "Status" (one row per file, DBImporterStatusRows.h),
// "Monitored Folders" (the folder page on the session's live list) and "Log" (the last
// lines, and the log file name: a change is written to the configuration at once, and
// takes effect for the importer when the edit box is left or a file is chosen with "...").
// Minimising puts it into the notification area where there is one; a click there brings
// it back. Closing asks "Exit Auto Importer?" (default No) and then the shutdown password
// ("passwords"/"Passwords"/"Shutdown") when one is set.
//
// Notify may be called from any thread (the session's sinks): the window then refreshes
// from the session on the main thread, once for any number of calls in between.
// Main thread otherwise.

#include "core/Interface.h"

#include <QWidget>

#include <atomic>

class IInstanceData;
class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;
class QSystemTrayIcon;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class IDBImporterSession;
class TEditDBImporterFoldersForm;

class TDBImporterMainForm : public QWidget {
    Q_OBJECT
public:
    TDBImporterMainForm(const Ref<IInstanceData>& iInstance, IDBImporterSession& iSession,
        QWidget* iOwner = nullptr);
    ~TDBImporterMainForm() override;

    void Notify();
    // Closes the window without the question and the password (the program is being
    // stopped from outside, by a signal).
    void CloseWithoutAsking();
    // The status list and the log from the session now.
    void Refresh();

    QTabWidget* pcPages;
    QTreeWidget* vstStatus;
    TEditDBImporterFoldersForm* fEditFoldersForm;
    QPlainTextEdit* memLog;
    QLineEdit* edLogFilename;
    QToolButton* btnSelectFile;

protected:
    void closeEvent(QCloseEvent* iEvent) override;
    void changeEvent(QEvent* iEvent) override;

private:
    void SelectLogFile();
    void RestoreFromTray();

    Ref<IInstanceData> fInstance;
    IDBImporterSession& fSession;
    QSystemTrayIcon* fTrayIcon = nullptr;
    std::atomic<bool> fRefreshPending { false };
    bool fClosingWithoutAsking = false;
};
