// The passwords page: both edits masked, a stored password never shown, only typed
// passwords written, each as a salted digest that the password prompt accepts, and a
// cleared edit removing its password.

#include "../ConfigGuiFixture.h"

#include "gui/config/PasswordsConfigPageForm.h"

#include "app/PasswordHash.h"

#include "core/ConfigurationIntf.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Types into the passwords page, applies it twice and compares the stored digests before and
// after. Stored reads one password entry, with a marker for a missing one. The first apply must
// change only Config and the second only Shutdown.
class PasswordsPageTest : public ConfigGuiTest {
protected:
    QString Stored(const char* iKey)
    {
        return fInstance.GetConfig()->ReadPassword(QStringLiteral("passwords"),
            QStringLiteral("Passwords"), QString::fromLatin1(iKey), QStringLiteral("<absent>"));
    }
    TConfigGuiInstance fInstance;
};

TEST_F(PasswordsPageTest, StoresTypedPasswordsAsDigestsAndKeepsTheOthers)
{
    fInstance.GetConfig()->WritePassword(QStringLiteral("passwords"), QStringLiteral("Passwords"),
        QStringLiteral("Shutdown"), TPasswordHash::Hash(QStringLiteral("old"), 1000));
    // Digests are salted, so hashing the same password again would give another text. Comparing
    // with this copy therefore proves that the entry was not rewritten.
    const QString shutdown = Stored("Shutdown");
    std::unique_ptr<TPasswordsConfigPageForm> page(
        TBaseConfigPageForm::New<TPasswordsConfigPageForm>(nullptr, false, fInstance.Self()));
    EXPECT_EQ(page->GetConfigPath(), "Miscellaneous\\Passwords");
    EXPECT_EQ(page->edConfigPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->edShutdownPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(page->edShutdownPassword->text().isEmpty()) << "a stored password is not shown";

    QTest::keyClicks(page->edConfigPassword, "Studio 7!");
    page->ApplySettings();
    const QString config = Stored("Config");
    EXPECT_TRUE(config.startsWith("pbkdf2-sha256$")) << config.toStdString();
    EXPECT_FALSE(config.contains("Studio 7!"));
    EXPECT_TRUE(TPasswordHash::MatchesStored("Studio 7!", config));
    EXPECT_FALSE(TPasswordHash::MatchesStored("studio 7!", config));
    EXPECT_EQ(Stored("Shutdown"), shutdown) << "an untouched password stays as it was";
    const QByteArray file
        = testsupport::ReadFileBytes(fInstance.GetConfigFolder() + "/passwords.ini");
    // Searches the raw bytes of the file, so a password kept in plain text under any key would be
    // found too.
    EXPECT_FALSE(file.contains("Studio")) << "nothing of the password in the file";

    // Typing and deleting leaves the edit empty but touched. In the first apply it was empty and
    // untouched, and its password stayed, so emptiness alone must not remove one.
    QTest::keyClicks(page->edShutdownPassword, "x");
    QTest::keyClick(page->edShutdownPassword, Qt::Key_Backspace);
    page->ApplySettings();
    EXPECT_EQ(Stored("Shutdown"), "") << "a cleared edit removes the password";
    EXPECT_EQ(Stored("Config"), config) << "applied once, not digested again";
}

} // namespace
