// The database server's window and its presenter on a real server slot of a SQLite music
// database made by the test: every edit reaches the slot and its configuration section at
// once, a port that is not a number keeps the old one, the served requests appear in the
// log (never more than 1,000 lines), and closing asks first and wants the shutdown
// password; the form of a server account with its permissions.

#include "../ConfigGuiFixture.h"

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"

#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/DBPermissionsConfigForm.h"
#include "gui/dbserver/DBServerFormClasses.h"
#include "gui/dbserver/DBServerMainForm.h"
#include "gui/dbserver/DBServerUserConfigForm.h"
#include "gui/dbserver/DBServerMainPresenter.h"

#include "db/intf/DatabaseIntf.h"
#include "db/server/DBServerSlot.h"
#include "db/server/DBServerUser.h"

#include "app/PasswordHash.h"
#include "audio/intf/FileEncoderIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/NetError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

// A server slot on a SQLite music database is edited through its presenter, through the window
// and, for accounts, through a configuration form. Presenter, window and fixture hold references
// to one and the same slot, so a change made in one place can be checked on the slot and in the
// configuration section that Saved reads. The slot starts active but not enabled, and a test that
// wants it to serve switches it on by the window's check box. Questions on closing go through the
// replaceable Confirm and AskPassword functions, which lets the tests answer them without a
// dialog.
const QString kAdminPassword = QStringLiteral("server-Admin-1");
const QString kCategory = QStringLiteral("dbserver");

class DBServerMainFormGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fServerInstance = TSQLMusicInstance::New(fDir.Path() + u'/');
        const QString music = fDir.Path() + QStringLiteral("/music");
        QDir().mkpath(music);
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        // The database has to be set up with its password and music folder before a connection can
        // be configured with that password.
        fDB->Setup(kAdminPassword, music);
        fConnection = fDB->Configured(fServerInstance->Instance(), kAdminPassword);
        fSlot = Ref<TDBServerSlot>(NewObject<TDBServerSlot>(fInstance.Self(), fConnection));
        // Port 0 leaves the choice of a free port to the system, so tests can run beside other
        // servers. The real port is then known only from BoundPort, once the slot serves.
        fSlot->SetPort(0);
        fSlot->SetEnabled(false);
        fSlot->SetActive(true);
        // The section name contains the connection's unique ID, so it can be built only after the
        // connection exists.
        fSection = QStringLiteral("Database ") + fConnection->GetUniqueID();
    }
    void TearDown() override
    {
        // The slot is stopped while its connection is still there; then the slot, the connection
        // and the instance are let go in that order, each before what it was made from.
        if (fSlot)
            fSlot->SetActive(false);
        fSlot = nullptr;
        fConnection = nullptr;
        fServerInstance->Release();
        ConfigGuiTest::TearDown();
    }
    std::unique_ptr<TDBServerMainPresenter> Presenter()
    {
        return std::make_unique<TDBServerMainPresenter>(
            fInstance.Self(), Ref<IDBServerSlot>(fSlot.get()), fSection, QStringLiteral("Music"));
    }
    QString Saved(const QString& iKey)
    {
        // The default is an empty string, so a key that was never written cannot pass for a saved
        // value.
        return fInstance.Self()->GetConfig()->ReadString(kCategory, fSection, iKey, QString());
    }

    TConfigGuiInstance fInstance;
    // Members are destroyed in reverse order, so the folder object outlives fDB, which works in
    // that folder.
    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fServerInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<TDBServerSlot> fSlot;
    QString fSection;
};

TEST_F(DBServerMainFormGuiTest, EveryEditReachesTheSlotAndItsSection)
{
    const auto presenter = Presenter();
    EXPECT_EQ(presenter->Caption(), QStringLiteral("QuorvaneDB Server - Music"));
    struct TCase {
        const char* Typed;
        int Port;
    };
    // The order of the rows matters: the first one sets 9000, with the blanks around it ignored,
    // and the refused entries after it must leave that value alone. "12x" and the empty text are
    // no numbers, 0 and 70000 lie outside 1 to 65535, and the last row shows that the upper limit
    // itself is accepted.
    const TCase ports[] = { { " 9000 ", 9000 }, { "12x", 9000 }, { "", 9000 }, { "0", 9000 },
        { "70000", 9000 }, { "65535", 65535 } };
    for (const TCase& c : ports) {
        EXPECT_EQ(presenter->ApplyPortText(QLatin1String(c.Typed)), c.Port) << c.Typed;
        EXPECT_EQ(fSlot->GetPort(), c.Port) << c.Typed;
        EXPECT_EQ(Saved(QStringLiteral("Port")), QString::number(c.Port)) << c.Typed;
    }
    // SetUp gives the slot no SSL port, so the refused text returns the value the slot had from
    // the start.
    EXPECT_EQ(presenter->ApplySSLPortText(QStringLiteral("nine")), 9840);
    presenter->SetMode(dsmBoth);
    presenter->SetCertificateFile(QStringLiteral("/etc/ssl/server.pem"));
    EXPECT_EQ(fSlot->GetServerMode(), dsmBoth);
    EXPECT_EQ(fSlot->GetSSLCertificateFile(), QStringLiteral("/etc/ssl/server.pem"));
    EXPECT_EQ(Saved(QStringLiteral("SSLCertificateFile")), QStringLiteral("/etc/ssl/server.pem"));

    // Transcoding is kept per quality.
    presenter->SelectQuality(aqHigh);
    // The two setters have no quality argument: they write to the one selected last, here aqHigh.
    // That is why aqDefault stays off, and why the presenter shows an unset switch and an empty
    // folder as soon as aqLow is selected.
    presenter->SetTranscodeEnabled(true);
    presenter->SetCacheFolder(QStringLiteral("/var/cache/high"));
    EXPECT_TRUE(fSlot->GetTranscodeSettings(aqHigh).Enabled);
    EXPECT_EQ(fSlot->GetTranscodeSettings(aqHigh).CacheFolder, QStringLiteral("/var/cache/high"));
    EXPECT_FALSE(fSlot->GetTranscodeSettings(aqDefault).Enabled);
    presenter->SelectQuality(aqLow);
    EXPECT_FALSE(presenter->TranscodeEnabled());
    EXPECT_TRUE(presenter->CacheFolder().isEmpty());

    // A copy made from the written section has what was edited.
    Ref<TDBServerSlot> copy(NewObject<TDBServerSlot>(fInstance.Self(), fConnection));
    // Reading the section into a second slot shows that the keys the presenter writes are the ones
    // SetConfig understands. The copy is never activated, so it does not compete with the first
    // slot for a port.
    copy->SetConfig(fInstance.Self()->GetConfig()->ReadSectionValues(kCategory, fSection));
    EXPECT_EQ(copy->GetPort(), 65535);
    EXPECT_EQ(copy->GetServerMode(), dsmBoth);
    EXPECT_EQ(copy->GetTranscodeSettings(aqHigh).CacheFolder, QStringLiteral("/var/cache/high"));
}

TEST_F(DBServerMainFormGuiTest, TheWindowShowsTheServedRequestsAndLocksTheSettingsWhileServing)
{
    TDBServerMainForm form(
        fInstance.Self(), Ref<IDBServerSlot>(fSlot.get()), fSection, QStringLiteral("Music"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("QuorvaneDB Server - Music"));
    EXPECT_TRUE(form.gbServer->isEnabled());
    form.cbEnabled->click();
    ASSERT_TRUE(fSlot->GetEnabled());
    EXPECT_FALSE(form.gbServer->isEnabled()) << "no server settings while it serves";
    EXPECT_FALSE(form.gbCertificates->isEnabled());
    // The configured port is 0, so a bound port other than 0 shows that the slot is really
    // listening. The request below needs this number, hence the ASSERT.
    ASSERT_NE(fSlot->BoundPort(), 0);
    EXPECT_EQ(Saved(QStringLiteral("Enabled")).toLower(), QStringLiteral("on"));

    // A request the server answered, in the window's log.
    THTTPClientRequest request;
    request.URL = QStringLiteral("http://127.0.0.1:%1/api/v1/storages").arg(fSlot->BoundPort());
    try {
        THTTPClient().Perform(request);
    } catch (const ENetError&) {
        // Refused without credentials: logged all the same.
    }
    // The log line may arrive after Perform has returned, so the test waits for it instead of
    // looking once.
    EXPECT_TRUE(ServeUntil([&] { return form.mmLog->toPlainText().contains("/api/v1/storages"); }))
        << form.mmLog->toPlainText().toStdString();

    for (int i = 0; i < 1005; ++i)
        form.Presenter().AddLogLine(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(form.Presenter().LogLines().size(), 1000);
    EXPECT_EQ(form.Presenter().LogLines().first(), QStringLiteral("line 5"));
    EXPECT_LE(form.mmLog->blockCount(), 1000);
    EXPECT_TRUE(form.mmLog->toPlainText().endsWith(QStringLiteral("line 1004")));

    form.cbEnabled->click();
    EXPECT_FALSE(fSlot->GetEnabled());
    EXPECT_TRUE(form.gbServer->isEnabled());
    form.edPort->setFocus();
    // With everything selected the typed keys replace the old port instead of being added to it.
    // Return then commits "80a", which is refused, and the box goes back to the slot's port.
    form.edPort->selectAll();
    QTest::keyClicks(form.edPort, QStringLiteral("80a"));
    QTest::keyClick(form.edPort, Qt::Key_Return);
    EXPECT_EQ(form.edPort->text(), QString::number(fSlot->GetPort())) << "the old port stays";
    // Closing asks through Confirm, so it is replaced before close() is called. No shutdown
    // password is kept in this test, so nothing more is asked.
    form.Confirm = [](const QString&) { return true; };
    form.close();
}

TEST_F(DBServerMainFormGuiTest, ClosingAsksAndWantsTheShutdownPassword)
{
    struct TCase {
        const char* Name;
        const char* Stored;
        bool Confirmed;
        QStringList Entries; // "-" cancels
        bool Closes;
        int Asked;
    };
    // The confirmation comes first: in the first case the refusal ends the closing before a
    // password is wanted, so Asked is 0. An empty Stored means that the confirmation alone is
    // enough. In the third case "x" is refused and the question is put again, which makes two; in
    // the last one a single cancel keeps the window open.
    const TCase cases[] = {
        { "not confirmed", "", false, {}, false, 0 },
        { "no password kept", "", true, {}, true, 0 },
        { "wrong, then right", "Shut", true, { QStringLiteral("x"), QStringLiteral("Shut") }, true,
            2 },
        { "cancelled", "Shut", true, { QStringLiteral("-") }, false, 1 },
    };
    const Ref<IConfiguration> config = fInstance.Self()->GetConfig();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The configuration holds a hash and not the password, so the typed entry must be checked
        // against the hash. Writing it in every case, empty or not, also removes what the case
        // before left behind.
        config->WritePassword(QStringLiteral("passwords"), QStringLiteral("Passwords"),
            QStringLiteral("Shutdown"),
            *c.Stored ? TPasswordHash::Hash(QLatin1String(c.Stored), 1000) : QString());
        auto form = std::make_unique<TDBServerMainForm>(
            fInstance.Self(), Ref<IDBServerSlot>(fSlot.get()), fSection, QStringLiteral("Music"));
        QString question;
        form->Confirm = [&](const QString& iText) {
            question = iText;
            return c.Confirmed;
        };
        int asked = 0;
        form->AskPassword = [&](bool) -> std::optional<QString> {
            // When the entries run out, value() returns "-", which counts as a cancel. A window
            // that asks more often than expected therefore fails the count below instead of asking
            // forever.
            const QString entry = c.Entries.value(asked++, QStringLiteral("-"));
            return entry == QLatin1String("-") ? std::nullopt : std::optional<QString>(entry);
        };
        form->show();
        // QWidget::close() returns false when the window refuses the close event, so the result
        // tells whether the window really closed.
        EXPECT_EQ(form->close(), c.Closes);
        EXPECT_EQ(question, QStringLiteral("Exit database server?"));
        EXPECT_EQ(asked, c.Asked);
    }
}

} // namespace

namespace {

// The form of a server account with the permission set's own form inside.
TEST_F(DBServerMainFormGuiTest, TheAccountFormKeepsThePasswordUnlessANewOneIsTyped)
{
    // The form classes are registered before the first form is opened, since the account form
    // contains a form from another class, the one for permissions.
    RegisterConfigProgramClasses(fInstance.fFactory);
    RegisterDBServerFormClasses(fInstance.fFactory);
    Ref<TDBServerUser> user(NewObject<TDBServerUser>(fInstance.Self()));
    user->SetLogin(QStringLiteral("studio"));
    user->SetDescription(QStringLiteral("Desk"));
    user->SetPassword(QStringLiteral("old-Secret-1"));
    user->GetPermissions()->SetUserLevel(ulDJ);
    Ref<IStrings> stations = CreateStrings();
    stations->Add(QStringLiteral("1"));
    stations->Add(QStringLiteral("2"));
    user->GetPermissions()->SetStations(stations);

    // Each call makes a new form on the same user object, so the second form starts from what the
    // first one saved.
    auto open = [&] {
        return std::unique_ptr<TDBServerUserConfigForm>(
            TBaseConfigForm::New<TDBServerUserConfigForm>(nullptr, fInstance.Self(),
                Ref<IInterface>(static_cast<IDBServerUser*>(user.get())), nullptr));
    };
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Configure Database User"));
    EXPECT_EQ(form->edLogin->text(), QStringLiteral("studio"));
    EXPECT_TRUE(form->edPassword->text().isEmpty()) << "a stored password is never shown";
    auto* permissions = dynamic_cast<TDBPermissionsConfigForm*>(form->fPermissionsForm);
    ASSERT_TRUE(permissions) << "the permission set's own form, embedded";
    EXPECT_EQ(permissions->cbUserLevel->currentIndex(), int(ulDJ));
    EXPECT_EQ(permissions->edStations->text(), QStringLiteral("1 2"));

    // Nothing typed: the password stays.
    form->edDescription->setText(QStringLiteral("Studio desk"));
    // OkClick writes the boxes to the user. The password box is still empty, which means
    // "unchanged" and not "no password"; signing in with the old password shows the difference.
    form->OkClick();
    EXPECT_TRUE(user->Authenticate(QStringLiteral("studio"), QStringLiteral("old-Secret-1")));
    EXPECT_EQ(user->GetDescription(), QStringLiteral("Studio desk"));

    form = open();
    form->btnGenerate->click();
    const QString generated = form->edPassword->text();
    // The limits allow exactly the numbers of eight digits without a leading zero. A text that is
    // no number converts to 0 and fails the first check.
    EXPECT_GE(generated.toLongLong(), 10000000);
    EXPECT_LE(generated.toLongLong(), 99999999);
    // Assigning the new form destroyed the old one together with its embedded form, so the pointer
    // must be fetched again before it is used.
    permissions = dynamic_cast<TDBPermissionsConfigForm*>(form->fPermissionsForm);
    // Commas and blanks both separate stations, so "1, 2 3" gives three entries, and index 2 is
    // the "3".
    permissions->edStations->setText(QStringLiteral("1, 2 3"));
    permissions->cbUserLevel->setCurrentIndex(int(ulManager));
    form->OkClick();
    EXPECT_TRUE(user->Authenticate(QStringLiteral("studio"), generated));
    EXPECT_FALSE(user->Authenticate(QStringLiteral("studio"), QStringLiteral("old-Secret-1")));
    EXPECT_EQ(user->GetPermissions()->GetUserLevel(), ulManager);
    EXPECT_EQ(user->GetPermissions()->GetStations()->GetCount(), 3);
    EXPECT_EQ(user->GetPermissions()->GetStations()->GetItem(2), QStringLiteral("3"));
}

} // namespace
