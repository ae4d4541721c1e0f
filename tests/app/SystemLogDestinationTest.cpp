// The file, event-log and e-mail outputs of the system log, each against a real
// destination made by the test: files in a temporary root folder, a datagram socket that
// stands where the journal would listen, and a mail sender installed in place of the mail
// client.

#include "app/EmailSystemLogInterface.h"
#include "app/EventLogSystemLogInterface.h"
#include "app/FileSystemLogInterface.h"
#include "core/InstanceDataIntf.h"
#include "core/TextTemplate.h"
#include "app/MailRoutine.h"
#include "app/SyslogSender.h"
#include "app/SystemLogInterfaceList.h"

#include "CommandTestSupport.h"
#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "core/SemiInterfacedObject.h"
#include "core/TextEncoding.h"
#include "support/Gate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using testsupport::TempDir;
using testsupport::WaitFor;

namespace {

class TRootedInstance : public apptest::TTestInstance {
public:
    QString GetRootFolder() override { return fRoot; }
    QString fRoot;
};

TSystemLogEntry Entry(TLogCategory iCategory, const QString& iMessage, TDateTime iTime)
{
    TSystemLogEntry e;
    e.LogLevel = iCategory;
    e.LogMessage = iMessage;
    e.Timestamp = iTime;
    return e;
}

const TDateTime kMorning = EncodeDateTime(2023, 8, 2, 14, 3, 5);

Ref<IConfigValues> Values(const QStringList& iLines)
{
    Ref<IConfigValues> values(TConfigStringList::Create());
    values->AddStringArray(iLines);
    return values;
}

class SystemLogDestinationTest : public ::testing::Test {
protected:
    void SetUp() override { fInstance.fRoot = fRoot.Path(); }

    template <class T> Ref<T> Make(const QStringList& iConfig = {})
    {
        Ref<T> output(NewObject<T>(fInstanceRef));
        if (!iConfig.isEmpty())
            output->SetConfig(Values(iConfig));
        return output;
    }

    static QByteArray Read(const QString& iPath)
    {
        QFile file(iPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDir fRoot;
    TRootedInstance fInstance;
    const Ref<IInstanceData>& fInstanceRef = &fInstance;
};

// --- file output --------------------------------------------------------------------

TEST_F(SystemLogDestinationTest, TheFileOutputWritesADatedFileInTheRootFolder)
{
    auto output = Make<TFileSystemLogInterface>();
    EXPECT_EQ(output->GetCaption(), QStringLiteral("System Log File (/SystemLog-%Y-%M-%D.log)"));
    output->SetActive(true);
    output->Log(Entry(lcError, QStringLiteral("Connection lost"), kMorning));
    output->Log(Entry(lcStatus, QStringLiteral("Caf\u00e9 open"), kMorning + 1.0 / 86400));
    // Just after midnight: the next day's file.
    output->Log(Entry(lcInfo, QStringLiteral("late"), EncodeDateTime(2023, 8, 3, 0, 0, 0, 100)));
    const QString first = fRoot.File("SystemLog-2023-08-02.log");
    const QString second = fRoot.File("SystemLog-2023-08-03.log");
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(second); }));
    output->SetActive(false);

    // Lines end in CR LF, the text is in the legacy code page.
    EXPECT_EQ(Read(first),
        QByteArray("2023-08-02 14:03:05\tError\tConnection lost\r\n"
                   "2023-08-02 14:03:06\tStatus\tCaf\xe9 open\r\n"));
    EXPECT_EQ(Read(second), QByteArray("2023-08-03 00:00:00\tInformation\tlate\r\n"));
    // Not into the system log's own "Log" folder.
    EXPECT_FALSE(QDir(fRoot.File("Log")).exists());
}

TEST_F(SystemLogDestinationTest, TheFileOutputMakesItsFolderAndKeepsOneFileWithoutDates)
{
    const QString folder = fRoot.File("deep/er/logs");
    auto output = Make<TFileSystemLogInterface>(
        { "FilenameFormat=all.log", "OutputFolder=" + folder, "Categories=Error,Warning" });
    EXPECT_EQ(output->GetCaption(), "System Log File (" + folder + "/all.log)");
    output->SetActive(true);
    output->Log(Entry(lcInfo, QStringLiteral("skipped"), kMorning));
    output->Log(Entry(lcError, QStringLiteral("one"), kMorning));
    output->Log(Entry(lcWarning, QStringLiteral("two"), kMorning + 3));
    ASSERT_TRUE(WaitFor([&] { return Read(folder + "/all.log").count('\n') == 2; }));
    output->SetActive(false);
    EXPECT_EQ(Read(folder + "/all.log"),
        QByteArray("2023-08-02 14:03:05\tError\tone\r\n2023-08-05 14:03:05\tWarning\ttwo\r\n"));
}

TEST_F(SystemLogDestinationTest, AFileThatCannotBeWrittenLosesOnlyItsLine)
{
    // A plain file where the folder of 2023 should be: that year's folder cannot be made.
    QFile blocker(fRoot.File("2023"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto output = Make<TFileSystemLogInterface>({ "FilenameFormat=%Y/%M.log" });
    output->SetActive(true);
    output->Log(Entry(lcError, QStringLiteral("lost"), kMorning));
    output->Log(Entry(lcError, QStringLiteral("kept"), kMorning + 365));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(fRoot.File("2024/08.log")); }));
    output->SetActive(false);
    EXPECT_EQ(Read(fRoot.File("2024/08.log")), QByteArray("2024-08-01 14:03:05\tError\tkept\r\n"));
}

TEST(FileSystemLogTemplate, DatePlaceholdersTakeTheEntrysTime)
{
    struct TCase {
        const char* Template;
        const char* Expected;
    };
    const TDateTime time = EncodeDateTime(2021, 1, 3, 7, 8, 9);
    const TCase cases[] = {
        { "SystemLog-%Y-%M-%D.log", "SystemLog-2021-01-03.log" },
        { "%y%M%D-%h%m%s", "210103-070809" },
        // 3 January 2021 is a Sunday of ISO week 53 of 2020.
        { "week %w of %W", "week 53 of 2020" },
        { "100%% %", "100% %" },
        { "% blank and %a%b unknown", "% blank and  unknown" },
        { "%T{yyyy}", "2021" },
        { "plain.log", "plain.log" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Template);
        EXPECT_EQ(ExpandTextTemplate(QString::fromUtf8(c.Template), nullptr, 0, QString(), time, 0),
            QString::fromUtf8(c.Expected));
    }
}

// --- event-log output ---------------------------------------------------------------

// A datagram socket bound where the journal would listen.
class TSyslogReceiver {
public:
    explicit TSyslogReceiver(const QString& iPath)
    {
        fSocket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = iPath.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), path.size());
        ::unlink(path.constData());
        fBound = ::bind(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        timeval timeout { 5, 0 };
        ::setsockopt(fSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~TSyslogReceiver() { ::close(fSocket); }
    bool Bound() const { return fBound; }
    // Reads until a datagram contains iText; false when none comes within 5 s.
    bool ReceiveContaining(const char* iText)
    {
        for (QByteArray d = Receive(); !d.isEmpty(); d = Receive())
            if (d.contains(iText))
                return true;
        return false;
    }
    // The next datagram; empty after 5 s without one.
    QByteArray Receive()
    {
        char buffer[65536];
        const ssize_t n = ::recv(fSocket, buffer, sizeof(buffer), 0);
        return n > 0 ? QByteArray(buffer, n) : QByteArray();
    }

private:
    int fSocket = -1;
    bool fBound = false;
};

TEST_F(SystemLogDestinationTest, TheEventLogOutputReportsEachCategoryWithItsSeverity)
{
    const QString path = fRoot.File("log.sock");
    TSyslogReceiver receiver(path);
    ASSERT_TRUE(receiver.Bound());
    auto output = Make<TEventLogSystemLogInterface>({ "SocketPath=" + path });
    output->SetActive(true);

    struct TCase {
        TLogCategory Category;
        const char* Priority; // facility user (8) + severity
        const char* Level;
    };
    const TCase cases[] = {
        { lcError, "<11>", "Error" },
        { lcWarning, "<12>", "Warning" },
        { lcStatus, "<14>", "Status" },
        { lcPlaylist, "<14>", "Playlist" },
        { lcDebug, "<14>", "Debug" },
    };
    const QString pid = QString::number(::getpid());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Level);
        output->Log(Entry(c.Category, QStringLiteral("Connection \"lost\""), kMorning));
        const QString datagram = QString::fromUtf8(receiver.Receive());
        const QString head
            = QString::fromUtf8(c.Priority) + "Aug  2 14:03:05 quorvane[" + pid + "]: ";
        ASSERT_TRUE(datagram.startsWith(head)) << datagram.toStdString();
        // The text is the daily file's JSON line.
        const QJsonObject json
            = QJsonDocument::fromJson(datagram.mid(head.size()).toUtf8()).object();
        EXPECT_EQ(json.value("Level").toString(), QString::fromUtf8(c.Level));
        EXPECT_EQ(json.value("Message").toString(), QStringLiteral("Connection \"lost\""));
        EXPECT_EQ(json.value("Timestamp").toString(), QStringLiteral("2023-08-02T14:03:05.000"));
    }
    output->SetActive(false);
}

TEST_F(SystemLogDestinationTest, TheEventLogOutputConnectsAgainAfterARestart)
{
    const QString path = fRoot.File("log.sock");
    auto output = Make<TEventLogSystemLogInterface>({ "SocketPath=" + path });
    {
        // No receiver yet: the report is lost, the output goes on.
        output->SetActive(true);
        output->Log(Entry(lcError, QStringLiteral("nobody listens"), kMorning));
        TSyslogReceiver receiver(path);
        output->Log(Entry(lcError, QStringLiteral("first"), kMorning));
        EXPECT_TRUE(receiver.ReceiveContaining("first"));
    }
    {
        // The journal restarted with a new socket: the connection is made again.
        TSyslogReceiver receiver(path);
        output->Log(Entry(lcError, QStringLiteral("after restart"), kMorning));
        EXPECT_TRUE(receiver.ReceiveContaining("after restart"));
        // Off and on: a new connection.
        output->SetEnabled(false);
        output->SetEnabled(true);
        output->Log(Entry(lcInfo, QStringLiteral("reopened"), kMorning));
        EXPECT_TRUE(receiver.ReceiveContaining("reopened"));
    }
    output->SetActive(false);
}

// --- e-mail output ------------------------------------------------------------------

struct TMail {
    QString Recipient;
    QString Subject;
    QString Body;
};

// Stands in for the mail client; optionally held at a gate or failing its first mails.
class TFakeMailSender : public TSemiInterfacedObject, public IMailSender {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IMailSender>(this, iIID, oObject);
    }
    void SendEmail(
        const QString& iRecipient, const QString& iSubject, const QString& iBody) override
    {
        if (fHold)
            fGate.Wait();
        if (fFailures > 0) {
            --fFailures;
            throw EMailError(QStringLiteral("Connection refused"));
        }
        std::lock_guard guard(fLock);
        fMails.push_back({ iRecipient, iSubject, iBody });
    }
    std::vector<TMail> Mails()
    {
        std::lock_guard guard(fLock);
        return fMails;
    }

    std::atomic<bool> fHold = false;
    std::atomic<int> fFailures = 0;
    TGate fGate;

private:
    std::mutex fLock;
    std::vector<TMail> fMails;
};

// A steady clock the test moves by hand.
struct TManualClock {
    std::chrono::steady_clock::time_point Now() const
    {
        return std::chrono::steady_clock::time_point(fAt.load());
    }
    void Advance(std::chrono::milliseconds iBy) { fAt = fAt.load() + iBy; }
    std::atomic<std::chrono::steady_clock::duration> fAt { std::chrono::hours(1) };
};

class SystemLogMailTest : public SystemLogDestinationTest {
protected:
    void SetUp() override
    {
        SystemLogDestinationTest::SetUp();
        fPrevious = SetMailSenderFactory(
            [this](const Ref<IInstanceData>&) { return Ref<IMailSender>(&fSender); });
    }
    void TearDown() override { SetMailSenderFactory(fPrevious); }

    Ref<TEmailSystemLogInterface> MakeMail(const QStringList& iConfig,
        std::chrono::milliseconds iInterval, std::size_t iCapacity = 100)
    {
        auto output = Make<TEmailSystemLogInterface>(iConfig);
        output->SetThrottle({ iInterval, iCapacity }, [this] { return fClock.Now(); });
        output->SetActive(true);
        return output;
    }

    TFakeMailSender fSender;
    TManualClock fClock;
    TMailSenderFactory fPrevious;
};

TEST_F(SystemLogMailTest, OneEntryIsOneMailMadeFromTheTemplates)
{
    auto output = MakeMail({ "Recipient=ops@example.org" }, std::chrono::milliseconds(0));
    output->Log(Entry(lcError, QStringLiteral("Connection lost"), kMorning));
    ASSERT_TRUE(WaitFor([&] { return fSender.Mails().size() == 1; }));
    const TMail mail = fSender.Mails().front();
    EXPECT_EQ(mail.Recipient, QStringLiteral("ops@example.org"));
    // The default body and an empty subject.
    EXPECT_EQ(mail.Subject, QString());
    EXPECT_EQ(mail.Body,
        "Error " + FormatDateTime(QStringLiteral("ddddd ttt"), kMorning) + " Connection lost");
    output->SetActive(false);
}

TEST_F(SystemLogMailTest, AStormBecomesFewMailsWithABoundedBatch)
{
    fSender.fHold = true;
    auto output = MakeMail(
        { "Subject=[$LEVEL] $MESSAGE", "Body=$MESSAGE" }, std::chrono::milliseconds(0), 3);
    output->Log(Entry(lcError, QStringLiteral("first"), kMorning));
    ASSERT_TRUE(fSender.fGate.WaitEntered());
    // While the first mail is on its way, six more entries come: three wait, three are
    // dropped and counted.
    for (int i = 1; i <= 6; ++i)
        output->Log(
            Entry(lcWarning, QStringLiteral("storm %1\r\nX-Injected: yes").arg(i), kMorning));
    ASSERT_TRUE(WaitFor(
        [&] { return output->PendingMailEntries() == 3 && output->DroppedMailEntries() == 3; }));
    fSender.fGate.Open();
    ASSERT_TRUE(WaitFor([&] { return fSender.Mails().size() == 2; }));
    const auto mails = fSender.Mails();
    EXPECT_EQ(mails[0].Subject, QStringLiteral("[Error] first"));
    EXPECT_EQ(mails[0].Body, QStringLiteral("first"));
    // Line breaks of a message never reach the subject line.
    EXPECT_EQ(mails[1].Subject, QStringLiteral("[Warning] storm 1 X-Injected: yes"));
    EXPECT_EQ(mails[1].Body,
        QStringLiteral("storm 1\r\nX-Injected: yes\nstorm 2\r\nX-Injected: yes\n"
                       "storm 3\r\nX-Injected: yes\n3 further entries were not mailed"));
    output->SetActive(false);
}

TEST_F(SystemLogMailTest, MailsAfterTheFirstWaitForTheInterval)
{
    // The first mail fails: it is lost, and it counts for the interval all the same.
    fSender.fFailures = 1;
    auto output = MakeMail({}, std::chrono::minutes(1));
    output->Log(Entry(lcError, QStringLiteral("lost"), kMorning));
    ASSERT_TRUE(WaitFor([&] { return fSender.fFailures == 0; }));
    output->Log(Entry(lcError, QStringLiteral("second"), kMorning));
    output->Log(Entry(lcError, QStringLiteral("third"), kMorning));
    ASSERT_TRUE(WaitFor([&] { return output->PendingMailEntries() == 2; }));
    fClock.Advance(std::chrono::seconds(59));
    output->WakeSender();
    EXPECT_FALSE(WaitFor([&] { return !fSender.Mails().empty(); }, std::chrono::milliseconds(200)));
    fClock.Advance(std::chrono::seconds(1));
    output->WakeSender();
    ASSERT_TRUE(WaitFor([&] { return fSender.Mails().size() == 1; }));
    EXPECT_EQ(fSender.Mails().front().Body.count('\n'), 1);
    EXPECT_EQ(output->PendingMailEntries(), 0u);
    output->SetActive(false);
}

TEST_F(SystemLogMailTest, WithoutAMailClientTheOutputLosesTheEntryQuietly)
{
    SetMailSenderFactory({});
    EXPECT_THROW(SendEmail(fInstanceRef, {}, QStringLiteral("s"), QStringLiteral("b")), EMailError);
    auto output = MakeMail({}, std::chrono::milliseconds(0));
    output->Log(Entry(lcError, QStringLiteral("nowhere"), kMorning));
    ASSERT_TRUE(WaitFor([&] { return output->PendingMailEntries() == 0; }));
    output->SetActive(false);
}

// --- created by type ----------------------------------------------------------------

TEST_F(SystemLogDestinationTest, TheListCreatesTheOutputsByTypeWithTheirDefaults)
{
    fInstance.fFactory.Register<TFileSystemLogInterface>(ISystemLogInterface::IID);
    fInstance.fFactory.Register<TEventLogSystemLogInterface>(ISystemLogInterface::IID);
    fInstance.fFactory.Register<TEmailSystemLogInterface>(ISystemLogInterface::IID);
    Ref<ISystemLogInterfaceList> list(NewObject<TSystemLogInterfaceList>(fInstanceRef, false));
    Ref<IConfigValuesList> sets(TConfigStringListList::Create());
    for (const char* type : { "Type=File", "Type=EventLog", "Type=Email" })
        sets->Add(Values({ QString::fromUtf8(type) }));
    list->SetConfig(sets);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_TRUE(Supports<IFileSystemLogInterface>(list->GetItem(0)));
    EXPECT_TRUE(Supports<IEventLogSystemLogInterface>(list->GetItem(1)));
    EXPECT_TRUE(Supports<IEmailSystemLogInterface>(list->GetItem(2)));
    EXPECT_EQ(list->GetItem(0)->GetConfig()->GetValue("FilenameFormat"),
        QStringLiteral("SystemLog-%Y-%M-%D.log"));
    EXPECT_EQ(list->GetItem(0)->GetConfig()->GetValue("Categories"), QStringLiteral("All"));
    EXPECT_EQ(list->GetItem(1)->GetConfig()->GetValue("SocketPath"), QStringLiteral("/dev/log"));
    EXPECT_EQ(
        list->GetItem(2)->GetConfig()->GetValue("Body"), QStringLiteral("$LEVEL $TIME $MESSAGE"));
}

} // namespace
