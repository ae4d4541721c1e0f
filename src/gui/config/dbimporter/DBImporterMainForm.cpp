/*
 * Builds the importer window and keeps it in step with a session that it refers to but does not
 * own. Session data flows one way into the status list and the log through Refresh, which Notify
 * queues onto the window's thread. User input flows back through the log file name handlers and
 * the embedded folder page. Each way of closing ends in closeEvent, which decides whether the
 * window may go, while changeEvent and RestoreFromTray move it into the tray and back.
 */
#include "gui/config/dbimporter/DBImporterMainForm.h"

#include "gui/config/PasswordCheckForm.h"
#include "gui/config/dbimporter/DBImporterStatusRows.h"
#include "gui/config/dbimporter/EditDBImporterFoldersForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "db/intf/DBImporterSessionIntf.h"

#include "app/ConfigObjectList.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The session is kept as a plain reference, so it must outlive the window and the folder page
// built here.
TDBImporterMainForm::TDBImporterMainForm(
    const Ref<IInstanceData>& iInstance, IDBImporterSession& iSession, QWidget* iOwner)
    : QWidget(iOwner)
    , fInstance(iInstance)
    , fSession(iSession)
{
    setObjectName(QStringLiteral("DBImporterMainForm"));
    setWindowTitle(QStringLiteral("QuorvaneDB ") + _("Auto Importer"));
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages);

    auto* status = new QWidget(pcPages);
    status->setObjectName(QStringLiteral("tsStatus"));
    auto* statusLayout = new QVBoxLayout(status);
    vstStatus = new QTreeWidget(status);
    vstStatus->setObjectName(QStringLiteral("vstStatus"));
    vstStatus->setRootIsDecorated(false);
    vstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstStatus->setHeaderLabels({ _("Date/Time"), _("Filename"), _("Status") });
    // The time whole, the path elided in its middle so that the file name shows.
    vstStatus->setTextElideMode(Qt::ElideMiddle);
    // Column 1 is the one that stretches, so the header's own stretching of the last section is
    // turned off and column 2 keeps its 260 pixels.
    vstStatus->header()->setStretchLastSection(false);
    vstStatus->header()->setMinimumSectionSize(120);
    vstStatus->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    vstStatus->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    vstStatus->header()->resizeSection(2, 260);
    statusLayout->addWidget(vstStatus);
    pcPages->addTab(status, _("Status"));

    auto* folders = new QWidget(pcPages);
    folders->setObjectName(QStringLiteral("tsFolders"));
    auto* foldersLayout = new QVBoxLayout(folders);
    TEditDBImporterFoldersEditData edit;
    edit.Database = fSession.Access();
    // The folders are asked of the session at each call rather than copied now. The lambda holds a
    // bare pointer, which is valid only as long as the session.
    edit.Folders = [session = &fSession] { return session->DBFolders(); };
    fEditFoldersForm = TBaseConfigPageForm::New<TEditDBImporterFoldersForm>(
        folders, true, fInstance, fSession.FolderList(), std::move(edit));
    foldersLayout->addWidget(fEditFoldersForm);
    fEditFoldersForm->show();
    pcPages->addTab(folders, _("Monitored Folders"));

    auto* log = new QWidget(pcPages);
    log->setObjectName(QStringLiteral("tsLog"));
    auto* logLayout = new QVBoxLayout(log);
    memLog = new QPlainTextEdit(log);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    logLayout->addWidget(memLog, 1);
    auto* file = new QGroupBox(_("Log file"), log);
    auto* fileLayout = new QHBoxLayout(file);
    edLogFilename = new QLineEdit(file);
    edLogFilename->setObjectName(QStringLiteral("edLogFilename"));
    // Filled before the signals are connected below, so showing the stored name does not write it
    // back to the session.
    edLogFilename->setText(fSession.ConfiguredLogFilename());
    fileLayout->addWidget(edLogFilename, 1);
    btnSelectFile = new QToolButton(file);
    btnSelectFile->setObjectName(QStringLiteral("btnSelectFile"));
    btnSelectFile->setText(QStringLiteral("..."));
    fileLayout->addWidget(btnSelectFile);
    logLayout->addWidget(file);
    pcPages->addTab(log, _("Log"));

    // textChanged also fires when code calls setText, so a name picked in SelectLogFile reaches
    // the configured name through this handler. editingFinished does not, as it comes from Return
    // or from leaving the edit.
    connect(edLogFilename, &QLineEdit::textChanged, this,
        [this](const QString& iText) { fSession.SetConfiguredLogFilename(iText); });
    connect(edLogFilename, &QLineEdit::editingFinished, this,
        [this] { fSession.SetEffectiveLogFilename(edLogFilename->text()); });
    connect(btnSelectFile, &QToolButton::clicked, this, [this] { SelectLogFile(); });

    // Without a notification area fTrayIcon stays null, and changeEvent then leaves the window
    // minimised in the usual way. The icon is not shown here; that happens on minimising.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        fTrayIcon = new QSystemTrayIcon(QApplication::windowIcon(), this);
        auto* menu = new QMenu(this);
        QAction* restore = menu->addAction(_("Restore"));
        menu->setDefaultAction(restore);
        QAction* exit = menu->addAction(_("Exit"));
        connect(restore, &QAction::triggered, this, [this] { RestoreFromTray(); });
        // Exit goes through close(), so closeEvent asks its question and checks the password here
        // as well.
        connect(exit, &QAction::triggered, this, [this] { close(); });
        fTrayIcon->setContextMenu(menu);
        connect(fTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason iReason) {
                if (iReason == QSystemTrayIcon::Trigger)
                    RestoreFromTray();
            });
    }
    resize(640, 420);
    Refresh();
}

TDBImporterMainForm::~TDBImporterMainForm() = default;

void TDBImporterMainForm::Notify()
{
    // The caller that turns the flag from false to true queues the refresh; the others find it
    // true and leave. Ten calls before the event loop gets to run thus cost one Refresh. The
    // atomic exchange makes this hold between threads.
    if (fRefreshPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the session is read. A Notify that arrives during Refresh then queues
            // another one; clearing it afterwards could swallow that call and leave the window out
            // of date.
            fRefreshPending = false;
            Refresh();
        },
        Qt::QueuedConnection);
}

// Existing items are reused by index instead of clearing the list, so the view need not lose its
// selection and scroll position at each update. With 5 items and 3 rows, items 4 and 3 are deleted
// and items 0 to 2 get new texts. Missing items are appended as the loop reaches their index.
void TDBImporterMainForm::Refresh()
{
    const std::vector<TDBImporterStatusRow> rows = DBImporterStatusRows(fSession.Entries());
    while (vstStatus->topLevelItemCount() > static_cast<int>(rows.size()))
        delete vstStatus->takeTopLevelItem(vstStatus->topLevelItemCount() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        QTreeWidgetItem* item = vstStatus->topLevelItem(index);
        if (!item)
            item = new QTreeWidgetItem(vstStatus);
        item->setText(0, rows[i].Time);
        item->setText(1, rows[i].Filename);
        item->setText(2, rows[i].Status);
    }
    const QString text = fSession.LogLines().join(u'\n');
    // Setting the text resets the cursor and the scroll position, so an unchanged log is left
    // alone and the user can keep reading further up. A changed one is scrolled to its end.
    if (memLog->toPlainText() != text) {
        memLog->setPlainText(text);
        memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
    }
}

void TDBImporterMainForm::SelectLogFile()
{
    TFileDialogRequest request;
    request.Title = _("Select File");
    request.Filter = _("All Files (*)");
    request.FileName = edLogFilename->text();
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    // setText updates the configured name by way of textChanged but does not fire editingFinished,
    // so the effective name has to be set explicitly. The flush comes last so that it follows the
    // new name.
    edLogFilename->setText(result.Files.first());
    fSession.SetEffectiveLogFilename(result.Files.first());
    fSession.FlushConfig();
}

void TDBImporterMainForm::CloseWithoutAsking()
{
    // Set before close(), because close() calls closeEvent directly and the flag is read there. It
    // is not reset afterwards.
    fClosingWithoutAsking = true;
    close();
}

void TDBImporterMainForm::closeEvent(QCloseEvent* iEvent)
{
    if (fClosingWithoutAsking) {
        iEvent->accept();
        return;
    }
    // The question comes before the password, so a user who declines is not asked for one.
    // Ignoring the event keeps the window open.
    if (!AskConfirmation(this, _("Exit Auto Importer?"), false)) {
        iEvent->ignore();
        return;
    }
    // Without an instance or a configuration the password is the empty string, the same value that
    // ReadString is given as its default.
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    const QString password = config ? config->ReadString(QStringLiteral("passwords"),
                                 QStringLiteral("Passwords"), QStringLiteral("Shutdown"), {})
                                    : QString();
    if (!TPasswordCheckForm::CheckPassword(password)) {
        iEvent->ignore();
        return;
    }
    iEvent->accept();
}

void TDBImporterMainForm::changeEvent(QEvent* iEvent)
{
    QWidget::changeEvent(iEvent);
    // Window state changes also arrive for maximising and restoring, hence the test for minimised.
    // The icon is shown before the window hides, so there is a way back. Hiding is queued so that
    // it runs after the handling of this state change has ended.
    if (iEvent->type() == QEvent::WindowStateChange && fTrayIcon && isMinimized()) {
        fTrayIcon->show();
        QMetaObject::invokeMethod(
            this, [this] { hide(); }, Qt::QueuedConnection);
    }
}

void TDBImporterMainForm::RestoreFromTray()
{
    // showNormal both shows the hidden window and clears its minimised state; raising and
    // activating then bring it in front of other windows.
    showNormal();
    raise();
    activateWindow();
    if (fTrayIcon)
        fTrayIcon->hide();
}
