/*
 * Lets the user type new configuration and shutdown passwords and reports by placeholder text
 * whether each is set. Typing goes straight to the presenter, which holds the pending entries
 * until ApplySettings has it store them. The stored values themselves are not put into the edits.
 */
#include "gui/config/PasswordsConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/PasswordsConfigPresenter.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const TConfigPageClass& TPasswordsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TPasswordsConfigPageForm>(
        "TPasswordsConfigPageForm", "Passwords", "Miscellaneous\\Passwords", false);
    return sClass;
}

TPasswordsConfigPageForm::TPasswordsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fPresenter(std::make_unique<TPasswordsConfigPresenter>(iInstance))
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* text = new QLabel(_("The passwords are kept, as salted digests, in the configuration "
                              "file passwords.ini. Removing that file removes the passwords; "
                              "write-protecting it protects them. A password that is set is "
                              "kept until you type a new one; clearing an edit you typed in "
                              "removes the password."),
        pnlMain);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* group = new QGroupBox(_("Passwords"), pnlMain);
    auto* form = new QFormLayout(group);
    // Creates one masked edit and ties it to its password. The inner lambda copies iPassword,
    // because the connection outlives this call.
    const auto edit = [&](const char* iName, TPasswordsConfigPresenter::TPassword iPassword) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::fromLatin1(iName));
        e->setEchoMode(QLineEdit::Password);
        // textEdited fires for user input only, not for setText or clear. With textChanged, the
        // clear calls in ApplySettings would count as typed empty texts, and the next Apply would
        // remove the passwords just stored.
        connect(e, &QLineEdit::textEdited, this,
            [this, iPassword](const QString& iText) { fPresenter->SetEntered(iPassword, iText); });
        return e;
    };
    edConfigPassword = edit("edConfigPassword", TPasswordsConfigPresenter::pwConfig);
    edShutdownPassword = edit("edShutdownPassword", TPasswordsConfigPresenter::pwShutdown);
    form->addRow(_("Configuration password:"), edConfigPassword);
    form->addRow(_("Shutdown password:"), edShutdownPassword);
    layout->addWidget(group);
    layout->addStretch(1);
    ShowState();
}

// Defined here, where TPasswordsConfigPresenter is complete; the unique_ptr could not delete the
// type that the header only declares.
TPasswordsConfigPageForm::~TPasswordsConfigPageForm() = default;

void TPasswordsConfigPageForm::ShowState()
{
    const auto show = [&](QLineEdit* iEdit, TPasswordsConfigPresenter::TPassword iPassword) {
        // A placeholder is visible only while the edit is empty, so it disappears once the user
        // types.
        iEdit->setPlaceholderText(
            fPresenter->IsSet(iPassword) ? _("(set; type to change)") : _("(none)"));
    };
    show(edConfigPassword, TPasswordsConfigPresenter::pwConfig);
    show(edShutdownPassword, TPasswordsConfigPresenter::pwShutdown);
}

void TPasswordsConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    fPresenter->Apply();
    edConfigPassword->clear();
    edShutdownPassword->clear();
    // Has to follow the presenter's Apply, which updates what IsSet reports: a first password
    // turns "(none)" into "(set; type to change)".
    ShowState();
}
