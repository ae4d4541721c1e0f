/*
 * Connects the console's widgets to the remote controller and the system log. Execute only sends
 * the command to the controller; what the log box shows comes back as messages, which
 * HandleMessage offers to the presenter before ShowLines redraws the text. The one line added
 * directly is the error of a command that threw. Observation starts at the end of the constructor,
 * when the widgets exist, and ends in the destructor.
 */
#include "gui/framework/RemoteControlConsoleForm.h"

#include "app/RemoteControllerIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"
#include "core/VCLMessageQueue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// Built once on first use and kept for the life of the program. The constructor passes the base
// class a pointer to the Form part, so the object must not be a temporary.
const THelperWindowClass& TRemoteControlConsoleForm::HelperClass()
{
    static const THelperWindowClass sClass = [] {
        THelperWindowClass c;
        c.Form.ID = QStringLiteral("RemoteControlConsole");
        c.Form.Description = QStringLiteral("Remote Control Console");
        c.Form.PreferencesSection = QStringLiteral("RemoteControlConsole");
        // No clock is passed here, so a window made through the class stamps its lines with the
        // time of day.
        c.Form.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TRemoteControlConsoleForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TRemoteControlConsoleForm::TRemoteControlConsoleForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, TRemoteControlConsolePresenter::TClock iClock)
    : TBaseHelperWindowForm(iOwner, iInstance, &Class())
    , fPresenter(std::move(iClock))
{
    setObjectName(QStringLiteral("RemoteControlConsoleForm"));
    setWindowTitle(_("Remote Control Console"));
    resize(560, 380);

    auto* layout = new QVBoxLayout(this);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memLog, 1);

    pnlInput = new QWidget(this);
    pnlInput->setObjectName(QStringLiteral("pnlInput"));
    auto* input = new QHBoxLayout(pnlInput);
    input->setContentsMargins(0, 0, 0, 0);
    cbCommand = new QComboBox(pnlInput);
    cbCommand->setObjectName(QStringLiteral("cbCommand"));
    cbCommand->setEditable(true);
    // Without this, Enter could add typed text to the list, which is meant to hold only the
    // vocabulary.
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    cbCommand->setMaxVisibleItems(24);
    cbCommand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cbCommand->addItems(TRemoteControlConsolePresenter::Vocabulary(iInstance));
    // Adding items to an empty box selects the first one; index -1 clears that, so the input
    // starts empty and Execute has nothing to run by accident.
    cbCommand->setCurrentIndex(-1);
    input->addWidget(cbCommand, 1);
    btnExecute = new QPushButton(_("Execute"), pnlInput);
    btnExecute->setObjectName(QStringLiteral("btnExecute"));
    input->addWidget(btnExecute);
    layout->addWidget(pnlInput);
    setTabOrder(cbCommand, btnExecute);
    // The window opens ready for typing; the log takes the focus only when clicked.
    memLog->setFocusPolicy(Qt::ClickFocus);
    cbCommand->setFocus();

    connect(btnExecute, &QPushButton::clicked, this, [this] { Execute(); });
    // Enter is taken here, wherever the keyboard focus is: the box, which has it, hands
    // its keys on to its line edit past the line edit's filters.
    cbCommand->installEventFilter(this);
    cbCommand->lineEdit()->installEventFilter(this);

    // fRemoteController stays null when the instance has no remote controller. Both observed
    // objects are kept as members so that the destructor can end the observation of exactly the
    // same ones.
    if (Ref<IRemoteController> remotes = iInstance->GetRemoteController())
        fRemoteController = Supports<IObservable>(remotes);
    MessageQueue()->BeginObserve(fRemoteController);
    fSystemLog = Supports<IObservable>(iInstance->GetSystemLog());
    MessageQueue()->BeginObserve(fSystemLog);
}

TRemoteControlConsoleForm::~TRemoteControlConsoleForm()
{
    MessageQueue()->EndObserve(fSystemLog);
    MessageQueue()->EndObserve(fRemoteController);
}

void TRemoteControlConsoleForm::Execute()
{
    // The text stays in the box after running, so the same command can be repeated with another
    // Enter. Text of blanks alone counts as empty.
    const QString command = cbCommand->currentText().trimmed();
    if (command.isEmpty())
        return;
    // Without a controller the command is dropped silently. No line is added for the command here,
    // since it would appear twice once the controller's EXECUTE message arrives.
    if (Ref<IRemoteController> remotes = Instance()->GetRemoteController()) {
        try {
            remotes->ExecuteCommand(command);
        } catch (const std::exception& e) {
            // Caught here so that the exception does not escape into Qt's event handling, from
            // where Execute is called by the button and the key filter.
            fPresenter.AddError(QString::fromUtf8(e.what()));
            ShowLines();
        }
    }
}

bool TRemoteControlConsoleForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    // Return is the main key and Enter the one on the keypad. Returning true ends the handling of
    // the key, so a press caught at the box does not reach the line edit and run the command a
    // second time.
    if ((iWatched == cbCommand || iWatched == cbCommand->lineEdit())
        && iEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Execute();
            return true;
        }
    }
    return TBaseHelperWindowForm::eventFilter(iWatched, iEvent);
}

void TRemoteControlConsoleForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // A message the presenter turned into a line stops here; all others, including log entries
    // that are not errors, go on to the base class.
    if (fPresenter.HandleMessage(iMessage)) {
        ShowLines();
        return;
    }
    TBaseHelperWindowForm::HandleMessage(iMessage);
}

void TRemoteControlConsoleForm::ShowLines()
{
    // The whole text is replaced because the presenter may have dropped its oldest line as well as
    // added one. Setting the text moves the view back to the top, so the scroll bar is then sent
    // to its end.
    memLog->setPlainText(fPresenter.Lines().join(u'\n'));
    memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
}
