// The two pages that reach outside servers: the databases page's Test on a music database
// on SQLite and on the PostgreSQL and MariaDB servers of tests/fixtures (and on a server
// that is not there), and the e-mail page's test mail to a loopback SMTP server over
// STARTTLS, where a login without TLS is refused.

#include "../ConfigGuiFixture.h"

#include "gui/config/DatabasesConfigPageForm.h"
#include "gui/config/SMTPConfigPageForm.h"

#include "gui/framework/MessageDialogs.h"

#include "db/SQLMusicDatabases.h"

#include "app/DatabaseList.h"
#include "app/MailRoutine.h"
#include "app/SMTPMailSender.h"
#include "support/SMTPTestServer.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kPassword = QStringLiteral("test-Admin-1");

// A loopback port that nothing listens on: bound once, then let go.
int ClosedPort()
{
    // The port in the address stays 0, so the system picks a free one and getsockname tells which.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Stays 0 when bind or getsockname fails; the caller asserts on a port above 0.
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// An instance that offers the page a real database list, which the tests fill through fDatabases.
class TDatabasesInstance : public TConfigGuiInstance {
public:
    TDatabasesInstance() { fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self())); }
    // The list was created with this instance, so it is released while the base part still exists.
    ~TDatabasesInstance() override { fDatabases = nullptr; }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }

    Ref<IDatabaseList> fDatabases;
};

// The texts of the information boxes and of the error boxes the page showed (closed).
class TShownMessages {
public:
    TShownMessages()
    {
        // The sink holds a pointer to this object, so the destructor has to replace it with an
        // empty one before the object is gone.
        SetInformationSink([this](const QString& iText) { Information.append(iText); });
    }
    ~TShownMessages() { SetInformationSink({}); }
    QStringList Errors()
    {
        // Error boxes are found as visible top-level windows and closed once read. A second call
        // therefore returns only boxes shown since the first, and a caller that needs the texts
        // twice must keep the result.
        QStringList texts;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                texts.append(box->text());
                box->close();
            }
        return texts;
    }

    QStringList Information;
};

// Keeps its own typed references to the connections next to the list, so that a test can read the
// state of each one after the page has worked on it.
class DatabasesPageTest : public ConfigGuiTest {
protected:
    void TearDown() override
    {
        // The connections are switched off and released before the base fixture is torn down, also
        // after a test that ended early with one still active.
        for (const Ref<TBaseSQLDBConnection>& c : fConnections)
            c->SetActive(false);
        fConnections.clear();
        ConfigGuiTest::TearDown();
    }
    void Add(const Ref<TBaseSQLDBConnection>& iConnection)
    {
        fConnections.push_back(iConnection);
        // The list takes an IInterface; the cast to IDatabase settles through which base it is
        // reached.
        fInstance.fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(iConnection.get())));
    }
    // Test on the row of the list.
    void TestRow(TDatabasesConfigPageForm& iPage, int iRow)
    {
        // Making the row current is what enables the action. The assertion below leaves only this
        // helper when it fails, not the calling test.
        iPage.TreeView()->setCurrentIndex(iPage.TreeView()->model()->index(iRow, 0));
        ASSERT_TRUE(iPage.acTest->isEnabled());
        iPage.acTest->trigger();
    }

    TDatabasesInstance fInstance;
    std::vector<Ref<TBaseSQLDBConnection>> fConnections;
    TShownMessages fShown;
};

TEST_F(DatabasesPageTest, TestConnectsEachEngineAndLeavesTheDatabaseInactive)
{
    // Declared before the databases so that the folder outlives them.
    testsupport::TempDir folder;
    std::vector<std::unique_ptr<TSQLMusicDatabase>> databases;
    for (const char* engine : { "SQLite", "PG", "MySQL" }) {
        auto db = std::make_unique<TSQLMusicDatabase>(QLatin1String(engine), folder.Path());
        // One engine that is not available skips the whole test, since the loop over the rows
        // below counts on all three.
        if (!db->SkipReason.isEmpty())
            GTEST_SKIP() << db->SkipReason.toStdString();
        db->Setup(kPassword);
        // The order of adding sets the row: 0 is SQLite, 1 is PG and 2 is MySQL. The same number
        // is the index in fConnections.
        Add(db->Configured(fInstance.Self(), kPassword));
        databases.push_back(std::move(db));
    }
    std::unique_ptr<TDatabasesConfigPageForm> page(
        TBaseConfigPageForm::New<TDatabasesConfigPageForm>(nullptr, false, fInstance.Self()));
    // No row is current yet, so there is nothing to test.
    EXPECT_FALSE(page->acTest->isEnabled());
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        TestRow(*page, row);
        EXPECT_EQ(fShown.Information, QStringList { "Database connection OK!" });
        EXPECT_EQ(fShown.Errors(), QStringList());
        // The test had to connect to report success, so an inactive connection here means that the
        // page closed it again.
        EXPECT_FALSE(fConnections[static_cast<std::size_t>(row)]->GetActive());
        EXPECT_EQ(fConnections[static_cast<std::size_t>(row)]->GetState(), dsDisconnected);
        // Errors() empties itself by closing the boxes, but this list only grows; uncleared, row 1
        // would compare two texts with one.
        fShown.Information.clear();
    }

    // One the running program has connected stays connected.
    fConnections[0]->SetActiveSync();
    TestRow(*page, 0);
    EXPECT_EQ(fShown.Information, QStringList { "Database connection OK!" });
    EXPECT_TRUE(fConnections[0]->GetActive());

    page->SaveSettings();
    const Ref<IConfiguration> config = fInstance.GetConfig();
    EXPECT_FALSE(config->ReadString("database", "Database0", "Type", "").isEmpty());
    EXPECT_TRUE(config->SectionExists("database", "Database2"));
    // Three databases fill Database0 to Database2, so this would be the first section too many.
    EXPECT_FALSE(config->SectionExists("database", "Database3"));
}

TEST_F(DatabasesPageTest, AServerThatIsNotThereShowsItsErrorAndStaysInactive)
{
    const int closed = ClosedPort();
    // Port 0 means that no port could be found, and the rest of the test would prove nothing.
    ASSERT_GT(closed, 0);
    const QString port = QString::number(closed);
    Ref<TNetworkSQLDBConnection> network(NewObject<TNetworkSQLDBConnection>(fInstance.Self()));
    network->SetServerType(stPG);
    network->SetHost(QStringLiteral("127.0.0.1"));
    network->SetPort(port);
    network->SetDatabase(QStringLiteral("music"));
    network->SetUser(QStringLiteral("nobody"));
    Add(network);
    std::unique_ptr<TDatabasesConfigPageForm> page(
        TBaseConfigPageForm::New<TDatabasesConfigPageForm>(nullptr, false, fInstance.Self()));
    TestRow(*page, 0);
    EXPECT_TRUE(fShown.Information.isEmpty());
    // Kept in a variable because reading the errors closes their boxes.
    const QStringList errors = fShown.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_FALSE(network->GetActive());
    EXPECT_EQ(network->GetState(), dsDisconnected);
}

// Runs the e-mail page against a local SMTP server. The real mail sender is used, set up with the
// test authority's certificate, while the recipient prompt is replaced by a hook that the test
// steers through fAnswer.
class TestMailTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        ASSERT_TRUE(fCA.Ready()) << fCA.Errors().toStdString();
        const QString ca = fCA.CAFile();
        // The factory is shared beyond this fixture, so the former one is kept and put back in
        // TearDown. The lambda copies the path of the certificate file and so does not depend on
        // the fixture's lifetime.
        fOldFactory = SetMailSenderFactory([ca](const Ref<IInstanceData>& iInstance) {
            return Ref<IMailSender>(new TSMTPMailSender(iInstance, ca));
        });
    }
    void TearDown() override
    {
        SetMailSenderFactory(fOldFactory);
        ConfigGuiTest::TearDown();
    }
    // Fills only the controls; nothing is in the store until the page saves. User and password
    // match the login that the test servers are started with.
    std::unique_ptr<TSMTPConfigPageForm> Page(int iPort, int iEncryption)
    {
        std::unique_ptr<TSMTPConfigPageForm> page(
            TBaseConfigPageForm::New<TSMTPConfigPageForm>(nullptr, false, fInstance.Self()));
        page->edHost->setText("localhost");
        page->edPort->setText(QString::number(iPort));
        page->cbEncryption->setCurrentIndex(iEncryption);
        page->edUser->setText("user");
        page->edPassword->setText("s3cret");
        page->edSenderAddress->setText("playout@station.example");
        // Takes the place of the recipient prompt: it notes what the page offered, overwrites it
        // only if fAnswer is set, and accepts. With an empty fAnswer the offered address is used
        // as it is.
        page->AskRecipient = [this](QString& ioRecipient) {
            fOffered.append(ioRecipient);
            if (!fAnswer.isEmpty())
                ioRecipient = fAnswer;
            return true;
        };
        return page;
    }

    testsupport::TTestCA fCA;
    TMailSenderFactory fOldFactory;
    TConfigGuiInstance fInstance;
    TShownMessages fShown;
    QStringList fOffered;
    // Hides the member of the same name in ConfigGuiTest, which holds the answer to yes or no
    // questions. That one has to be named with its class.
    QString fAnswer;
};

TEST_F(TestMailTest, TheTestMailGoesOverSTARTTLSToTheRecipientAskedFor)
{
    // The server offers STARTTLS with the certificate of the test authority, the same one the
    // sender was given, and accepts just this login.
    testsupport::TSMTPTestServer smtp(QStringList { QStringLiteral("--starttls") } + fCA.Server()
        + QStringList { "--auth", "user:s3cret" });
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();
    auto page = Page(smtp.Port(), encSTARTTLS);
    fAnswer = "desk@example.org";
    page->btnTestClick();
    ASSERT_EQ(fShown.Errors(), QStringList());
    EXPECT_EQ(fShown.Information, QStringList { "Test e-mail sent successfully." });
    EXPECT_EQ(fQuestions,
        QStringList { "Configuration will be saved before sending the test e-mail. Continue?" });
    // The page was saved before the mail went.
    EXPECT_EQ(fInstance.GetConfig()->ReadString("Quorvane", "SMTP", "Encryption", ""), "STARTTLS");

    const QList<QJsonObject> mails = smtp.Events(QStringLiteral("message"), 2000);
    ASSERT_EQ(mails.size(), 1);
    // This is the recipient of the SMTP envelope, so it shows where the mail really went and not
    // only what its header says.
    EXPECT_EQ(mails[0]["to"].toArray().toVariantList(), QVariantList({ "desk@example.org" }));
    const QJsonObject mail = testsupport::ReadMail(mails[0]["data"].toString());
    EXPECT_EQ(mail["subject"].toString(), "Test from K&V STROVEL");
    EXPECT_EQ(mail["body"].toString().trimmed(), "Test");
    const QList<QJsonObject> logins = smtp.Events(QStringLiteral("auth"));
    ASSERT_EQ(logins.size(), 1);
    EXPECT_TRUE(logins[0]["ok"].toBool());

    // The next test offers the recipient of the last one.
    fAnswer.clear();
    // The hook now leaves the offered text alone, so the second entry of fOffered is what the page
    // remembered from the first mail. The first entry is empty, as no default recipient was set.
    page->btnTestClick();
    EXPECT_EQ(fOffered, (QStringList { "", "desk@example.org" }));
}

TEST_F(TestMailTest, ALoginWithoutTLSIsRefusedAndNoMailIsSent)
{
    // Started without the STARTTLS option, so the server would take a login but only in plain
    // text.
    testsupport::TSMTPTestServer smtp(QStringList { "--auth", "user:s3cret" });
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();
    auto page = Page(smtp.Port(), encNone);
    page->edDefaultRecipient->setText("desk@example.org");
    page->btnTestClick();
    // A default recipient typed into the page is offered in the prompt, without having been saved
    // earlier.
    EXPECT_EQ(fOffered, QStringList { "desk@example.org" });
    EXPECT_TRUE(fShown.Information.isEmpty());
    const QStringList errors = fShown.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("unencrypted")) << errors[0].toStdString();
    // No login event means that the refusal came from the sending side, before the password went
    // over the line.
    EXPECT_TRUE(smtp.Events(QStringLiteral("auth")).isEmpty());
    EXPECT_TRUE(smtp.Events(QStringLiteral("message")).isEmpty());
}

TEST_F(TestMailTest, NoToTheSaveQuestionSendsNothingAndSavesNothing)
{
    // No server is needed: the test ends at the question, before a connection would be made.
    auto page = Page(25, encNone);
    fAnswer = "x@example.org";
    // The class name is needed here; plain fAnswer is the recipient text of this fixture.
    ConfigGuiTest::fAnswer = false;
    page->btnTestClick();
    // The save question comes before the recipient prompt, so a "no" means that nobody is asked
    // for an address.
    EXPECT_TRUE(fOffered.isEmpty());
    EXPECT_FALSE(fInstance.GetConfig()->SectionExists("Quorvane", "SMTP"));
}

} // namespace
