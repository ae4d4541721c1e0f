/*
 * Edits a database output's connection string and statement while keeping the stored password off
 * the screen. Both controls are bound by key, so the base class transfers whatever text they hold.
 * DoLoad lets it fill edURL with the real string and then replaces that with the masked one;
 * DoSave puts the real string back for the transfer and masks it again. fStoredURL and fShownURL
 * hold the two versions and must be updated together, since DoSave compares against them.
 */
#include "gui/config/logging/DatabaseLogInterfaceConfigForm.h"

#include "encoder/DatabaseLogInterface.h"
#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// The value of the string's "Password" (letter case ignored); empty without one.
QString PasswordOf(const QString& iURL)
{
    // The name must begin the string or follow a semicolon, so "OldPassword=a" does not match. In
    // "DriverID=PG;Password=abc;Port=1" the capture is "abc"; it ends before the next semicolon
    // and keeps any spaces.
    static const QRegularExpression sPassword(QStringLiteral("(?:^|;)\\s*Password\\s*=([^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sPassword.match(iURL);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

const TConfigFormClass& TDatabaseLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDatabaseLogInterfaceConfigForm>("TDatabaseLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { IDatabaseLogInterface::IID });
    return sClass;
}

TDatabaseLogInterfaceConfigForm::TDatabaseLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QWidget* tab = AddSettingsTab(_("General"), "tsGeneral");
    QFormLayout* connection = AddGroup(tab, _("Database Connection String"), "gbConnection");
    connection->addRow(new QLabel(_("Examples:"), tab));
    for (const char* example : { "DriverID=SQLite;Database=/var/lib/quorvane/logging.db",
             "DriverID=PG;Server=127.0.0.1;Database=logging;User_Name=quorvane;Password=..." }) {
        auto* label = new QLabel(QString::fromLatin1(example), tab);
        // Lets the user select an example with the mouse and copy it into the field.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        connection->addRow(label);
    }
    edURL = new QLineEdit(tab);
    edURL->setObjectName(QStringLiteral("edURL"));
    Bind(edURL, QStringLiteral("URL"));
    connection->addRow(edURL);
    QFormLayout* statement = AddGroup(tab, _("SQL Statement"), "gbStatement");
    mmStatement = new QPlainTextEdit(tab);
    mmStatement->setObjectName(QStringLiteral("mmStatement"));
    Bind(mmStatement, QStringLiteral("Statement"));
    statement->addRow(mmStatement);
}

// The base must run first, because it is what puts the stored string into edURL. A string with no
// password, or an empty one, is shown as it is, and then both fields are equal.
void TDatabaseLogInterfaceConfigForm::DoLoad()
{
    TBaseLogInterfaceConfigForm::DoLoad();
    fStoredURL = edURL->text();
    fShownURL = PasswordOf(fStoredURL).isEmpty() ? fStoredURL
                                                 : TDatabaseLogInterface::MaskPassword(fStoredURL);
    edURL->setText(fShownURL);
}

// An untouched field saves the stored string. If a mask was shown and its password part is
// unchanged, the stored password is put back into the edited text; otherwise the text is saved as
// typed.
void TDatabaseLogInterfaceConfigForm::DoSave()
{
    const QString shown = edURL->text();
    QString url = shown;
    if (shown == fShownURL)
        url = fStoredURL;
    else if (fShownURL != fStoredURL && PasswordOf(shown) == PasswordOf(fShownURL)) {
        // The rest was edited, the asterisks left standing: the stored password stays.
        const QString masked = PasswordOf(fShownURL);
        // With "***" as the mask, "Server=b;Password=***" gives position 17: the first 18
        // characters are kept, the stored password follows, and the text resumes at 21, after the
        // mask.
        const int at = shown.indexOf(QStringLiteral("=") + masked);
        if (at >= 0)
            url = shown.left(at + 1) + PasswordOf(fStoredURL) + shown.mid(at + 1 + masked.size());
    }
    // The base reads the bound control, so the real string has to be in it during the call.
    edURL->setText(url);
    TBaseLogInterfaceConfigForm::DoSave();
    // The saved string becomes the new baseline, so another save without reloading compares
    // against current values.
    fStoredURL = url;
    fShownURL = PasswordOf(url).isEmpty() ? url : TDatabaseLogInterface::MaskPassword(url);
    edURL->setText(fShownURL);
}
