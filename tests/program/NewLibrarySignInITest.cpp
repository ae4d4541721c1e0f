// A library file made from the local connection dialog as a station makes one: "Create new
// database..." with the administrator's password, the sign-in typed into the dialog, the
// connection saved. The configuration the dialog saved then signs in to the new file from
// the playout program's database browser (its list of databases read from that
// configuration) and from the database server run mode, started as a process on a root
// folder whose database.ini holds it (program path as the argument).

#include "ProgramPath.h"

#include "gui/config/SQLConnectionFormsFixture.h"
#include "gui/WhenShown.h"
#include "gui/browsers/LibraryBrowserInstance.h"

#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"
#include "gui/config/LocalSQLDBConnectionConfigForm.h"
#include "gui/config/SimpleAuthChangePasswordForm.h"

#include "db/DBPermissions.h"
#include "db/DBSimpleAuthManager.h"
#include "db/LocalSQLDBConnection.h"

#include "app/SimpleAuthIntf.h"
#include "app/DatabaseList.h"
#include "app/SimpleAuthAdministration.h"
#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The test searches the saved configuration for this exact text, so it must be a string that would
// not turn up there by chance.
const QString kNewAdminPassword = QStringLiteral("new-Library-9");
const QString kDJPassword = QStringLiteral("dj-Secret-4");

// The sections of the list as the configuration program writes them into database.ini.
QString DatabaseIniText(const Ref<IConfigValuesList>& iConfig)
{
    QString text;
    for (int i = 0; i < iConfig->GetCount(); ++i) {
        text += QStringLiteral("[Database%1]\r\n").arg(i);
        const Ref<IConfigValues> values = iConfig->GetItem(i);
        // A null entry ends the loop at once and leaves only its header, so the section numbers
        // still follow the list's indexes. One connection gives "[Database0]" and then its lines,
        // each ended by CR LF.
        for (int k = 0; values && k < values->GetCount(); ++k)
            text += values->GetItem(k) + QStringLiteral("\r\n");
    }
    return text;
}

void WriteTextFile(const QString& iPath, const QString& iText)
{
    // QFile creates a missing file but not a missing folder, so the folder is made first.
    QDir().mkpath(QFileInfo(iPath).absolutePath());
    QFile f(iPath);
    // A failed open returns from this helper only, not from the test that called it. On success
    // the file is flushed and closed when f goes out of scope, before the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(iText.toUtf8());
}

// One HTTP request on a new connection; the whole reply, empty when none came.
QByteArray HttpRequest(std::uint16_t iPort, const QByteArray& iRequest)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), iPort);
    if (!socket.waitForConnected(30000))
        return {};
    socket.write(iRequest);
    QByteArray reply;
    // The reply's end is taken from the server closing the connection, not from a length. A
    // request therefore has to ask for "Connection: close", or the loop sits out its 30 seconds
    // after the last byte.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        reply += socket.readAll();
    // Bytes that arrive together with the disconnect are still buffered when the loop stops on the
    // changed state; this last read collects them.
    return reply + socket.readAll();
}

class NewLibrarySignInTest : public SQLConnectionFormsGuiTest {
protected:
    void TearDown() override
    {
        SQLConnectionFormsGuiTest::TearDown();
        // A failed assertion leaves the test early with the server still running, so the process
        // is ended here. The wait lets it finish before the QProcess member is destroyed.
        if (fServer.state() != QProcess::NotRunning) {
            fServer.kill();
            fServer.waitForFinished(10000);
        }
    }

    // The configuration program's side: the new connection's dialog, driven as a user
    // drives it; answers the configuration of the database list it was saved into.
    Ref<IConfigValuesList> MakeLibraryFromTheDialog(const QString& iFile)
    {
        const Ref<TLocalSQLDBConnection> connection = Local();
        const Ref<IInterface> object(static_cast<IDatabase*>(connection.get()));
        const auto form = FormFor<TLocalSQLDBConnectionConfigForm>(object);
        // The empty reference stops the test at its check of the saved configuration. A gtest
        // ASSERT cannot be used here because the method returns a value.
        if (!form)
            return {};
        form->show();
        // The answers to the file dialog and the password form must both be in place before the
        // click on btnNew: the success message is expected as soon as that click returns.
        SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
            EXPECT_TRUE(iRequest.Save);
            return TFileDialogResult { true, { iFile }, 1 };
        });
        WhenShown<TSimpleAuthChangePasswordForm>([](TSimpleAuthChangePasswordForm* iAsk) {
            QTest::keyClicks(iAsk->edNewPassword, kNewAdminPassword);
            QTest::keyClicks(iAsk->edConfirmPassword, kNewAdminPassword);
            QTest::mouseClick(iAsk->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form->btnNew, Qt::LeftButton);
        EXPECT_EQ(LastSaid(), QStringLiteral("Setup completed successfully."))
            << fSaid.join(u'|').toStdString();
        // Typed keys are inserted into the text already there, so both fields are emptied first.
        form->edAuthUser->clear();
        QTest::keyClicks(form->edAuthUser, QStringLiteral("admin"));
        form->edAuthPassword->clear();
        QTest::keyClicks(form->edAuthPassword, kNewAdminPassword);
        form->Save();
        EXPECT_EQ(connection->GetFilename(), iFile);

        const Ref<TDatabaseList> list(NewObject<TDatabaseList>(fInstance.Self(), false));
        list->Add(object);
        // The configuration is read before the list is cleared, while the connection is still in
        // it.
        const Ref<IConfigValuesList> config = list->GetConfig();
        list->Clear();
        return config;
    }

    // Starts the server; its port once it says it listens, 0 when it does not.
    std::uint16_t StartServer(const QString& iRoot)
    {
        // Merging the channels lets the port line be found whichever stream it is written to, and
        // puts error output into the text of a failed start. It has to be set before the process
        // starts.
        fServer.setProcessChannelMode(QProcess::MergedChannels);
        fServer.start(ProgramPath(),
            { QStringLiteral("-rootfolder"), iRoot, QStringLiteral("-mode"),
                QStringLiteral("dbserver") });
        const QRegularExpression started(QStringLiteral("HTTP Server started on port (\\d+)"));
        testsupport::WaitFor(
            [&] {
                fServer.waitForReadyRead(100);
                // Output comes in pieces, so it is collected and the whole text is searched each
                // time: "HTTP Server star" followed by "ted on port 51234" still matches.
                fServerSaid += QString::fromUtf8(fServer.readAll());
                // A server that exits early ends the wait at once instead of using up the 60
                // seconds.
                return started.match(fServerSaid).hasMatch()
                    || fServer.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(60));
        const QRegularExpressionMatch m = started.match(fServerSaid);
        return m.hasMatch() ? std::uint16_t(m.captured(1).toUInt()) : 0;
    }

    QProcess fServer;
    QString fServerSaid;
};

// The stages build on each other: the dialog makes the file and its configuration, the browser
// reads that configuration, a user is added to the file, and the server then signs that user in.
TEST_F(NewLibrarySignInTest, ALibraryMadeInTheDialogIsSignedInToByTheBrowserAndTheServer)
{
    const QString file = fDir.File(QStringLiteral("station.qvdb"));
    const Ref<IConfigValuesList> saved = MakeLibraryFromTheDialog(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetCount(), 1);
    const QString ini = DatabaseIniText(saved);
    EXPECT_FALSE(ini.contains(kNewAdminPassword)) << "the password is kept in its hidden form";
    // The capture keeps the braces, and the ID goes with them into the section name in
    // dbserver.ini. Without a match it is empty, which the next check catches.
    const QString id = QRegularExpression(QStringLiteral("DatabaseID=(\\{[0-9A-F-]{36}\\})"))
                           .match(ini)
                           .captured(1);
    ASSERT_FALSE(id.isEmpty()) << ini.toStdString();

    {
        SCOPED_TRACE("the playout program's database browser");
        // The playout program's side, whose list of databases owns them.
        TLibraryBrowserInstance playout(true);
        playout.fDatabases->SetConfig(saved);
        ASSERT_EQ(playout.fDatabases->GetCount(), 1);
        // Declared after the instance it is given, so it is destroyed before it at the end of the
        // block.
        TDatabaseBrowserForm browser(nullptr, QString(), playout.Self());
        browser.show();
        Supports<IConfigObjectList>(playout.fDatabases)->SetActive(true);
        TDatabaseTreeModel& model = browser.TreeView()->Model();
        const QModelIndex root = model.index(0, 0);
        ASSERT_TRUE(ServeEventsUntil([&] { return model.hasChildren(root); }, 60s))
            << browser.StatusLabel()->text().toStdString();
        browser.TreeView()->expand(root);
        // Rows are filled in after the expand, so the test waits both for no pending fills and for
        // at least one row before it reads the first.
        ASSERT_TRUE(ServeEventsUntil(
            [&] { return model.PendingFills() == 0 && model.rowCount(root) > 0; }, 60s));
        EXPECT_EQ(model.index(0, 0, root).data().toString(), QStringLiteral("Folders"));
        EXPECT_TRUE(browser.StatusLabel()->isHidden())
            << browser.StatusLabel()->text().toStdString();
        Supports<IConfigObjectList>(playout.fDatabases)->SetActive(false);
        playout.fDatabases->Clear();
    }

    // The administrator signs in only where the database is (the browser above); over
    // HTTP the users that the user administration makes sign in.
    {
        TDBSimpleAuthManager manager(fInstance.Self(),
            TLocalSQLDBConnection::CreateConnection(file, QStringLiteral("FULL"), QString()));
        TSimpleAuthAdministration users(manager);
        TAuthUserEdit dj = users.LoadUser(0);
        dj.Name = QStringLiteral("dj");
        dj.Password = dj.Repeated = kDJPassword;
        const Ref<TDBPermissions> level(NewObject<TDBPermissions>(fInstance.Self()));
        level->SetUserLevel(ulVTDJ);
        dj.Permissions = Ref<ISimpleAuthPermissions>(level.get());
        users.SaveUser(dj);
    }

    SCOPED_TRACE("the database server");
    const QString root = fDir.Path() + QStringLiteral("/root/");
    WriteTextFile(root + QStringLiteral("config/database.ini"), ini);
    // With port 0 the system picks a free port, so the real number has to be read from the
    // server's output.
    WriteTextFile(root + QStringLiteral("config/dbserver.ini"),
        QStringLiteral("[Database QuorvaneDB:%1]\r\nEnabled=on\r\nPort=0\r\n").arg(id));
    const std::uint16_t port = StartServer(root);
    ASSERT_NE(port, 0) << fServerSaid.toStdString();
    // The length is that of the encoded body:
    // "grant_type=password&username=dj&password=dj-Secret-4" gives 52.
    auto signIn = [&](const QString& iUser, const QString& iPassword) {
        const QByteArray form = "grant_type=password&username=" + QUrl::toPercentEncoding(iUser)
            + "&password=" + QUrl::toPercentEncoding(iPassword);
        return HttpRequest(port,
            "POST /auth/token HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                + QByteArray::number(form.size()) + "\r\n\r\n" + form);
    };
    // The second pair has the right password, the one the browser's connection uses, so its 403
    // shows that the user is refused and not a mistyped password.
    const std::pair<QString, QString> refusedSignIns[] = {
        { QStringLiteral("dj"), QStringLiteral("wrong") },
        { QStringLiteral("admin"), kNewAdminPassword },
    };
    for (const auto& [user, password] : refusedSignIns) {
        const QByteArray refused = signIn(user, password);
        EXPECT_TRUE(refused.startsWith("HTTP/1.1 403"))
            << user.toStdString() << ": " << refused.toStdString();
    }
    const QByteArray reply = signIn(QStringLiteral("dj"), kDJPassword);
    ASSERT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.toStdString();
    // Spaces after the colon are allowed and the capture runs to the next quote, so
    // "access_token": "abc" yields abc.
    const QByteArray token = QRegularExpression(QStringLiteral("\"access_token\": *\"([^\"]+)\""))
                                 .match(QString::fromUtf8(reply))
                                 .captured(1)
                                 .toUtf8();
    ASSERT_FALSE(token.isEmpty()) << reply.toStdString();
    const QByteArray stations = HttpRequest(port,
        "GET /api/v1/stations HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Authorization: Bearer "
            + token + "\r\n\r\n");
    EXPECT_TRUE(stations.startsWith("HTTP/1.1 200")) << stations.toStdString();
    EXPECT_TRUE(stations.contains("Default")) << stations.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramTests(argc, argv);
}
