// The serial-port manager and its ports over a pseudo-terminal pair made by socat: the
// test holds one end as a plain line, the manager's port the other.

#include "audio/ComPortAdapter.h"
#include "audio/SerialPortManager.h"

#include "app/ComPortAction.h"
#include "app/IniFileConfiguration.h"
#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "platform/serial/SerialLine.h"
#include "SourceTestSupport.h"
#include "support/InstanceStub.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <termios.h>
#include <fcntl.h>
#include <unistd.h>

using sourcetest::TMessageLog;

namespace {

class TSerialInstance : public TInstanceStub<> {
public:
    TSerialInstance()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        UseConfig(fConfig.get());
    }
    Ref<ISerialPortManager> GetSerialPortManager() override { return fManager; }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    Ref<ISerialPortManager> fManager;
};

// Both ends of a socat pseudo-terminal pair, as links in a folder of the test.
class TPtyPair {
public:
    explicit TPtyPair(const QString& iFolder)
        : fA(iFolder + QStringLiteral("/ptyA"))
        , fB(iFolder + QStringLiteral("/ptyB"))
    {
        fSocat.start(QStringLiteral("socat"),
            { QStringLiteral("pty,raw,echo=0,link=") + fA,
                QStringLiteral("pty,raw,echo=0,link=") + fB });
        for (int i = 0; i < 200 && !(QFileInfo::exists(fA) && QFileInfo::exists(fB)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TPtyPair()
    {
        fSocat.terminate();
        fSocat.waitForFinished(3000);
    }
    bool Ready() const { return QFileInfo::exists(fA) && QFileInfo::exists(fB); }
    QString fA, fB;
    QProcess fSocat;
};

// What arrives at the test's end of the line.
class TReceiver {
public:
    explicit TReceiver(TSerialLine& ioLine)
    {
        ioLine.SetDataHandler([this](const QByteArray& iData) {
            std::lock_guard guard(fLock);
            fData += iData;
            fCondition.notify_all();
        });
    }
    QByteArray WaitFor(qsizetype iSize)
    {
        std::unique_lock lock(fLock);
        fCondition.wait_for(lock, std::chrono::seconds(10), [&] { return fData.size() >= iSize; });
        return fData;
    }

private:
    std::mutex fLock;
    std::condition_variable fCondition;
    QByteArray fData;
};

class SerialPortITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fPty = std::make_unique<TPtyPair>(fInstance.fDir.Path());
        ASSERT_TRUE(fPty->Ready()) << "socat made no pseudo-terminal pair";
        fInstance.fConfig->WriteString(
            QStringLiteral("serial"), QStringLiteral("COM7"), QStringLiteral("Device"), fPty->fA);
        fManager = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(&fInstance));
        fInstance.fManager = fManager;
    }
    void TearDown() override
    {
        fInstance.fManager = nullptr;
        fManager = nullptr;
    }

    TSerialInstance fInstance;
    std::unique_ptr<TPtyPair> fPty;
    Ref<ISerialPortManager> fManager;
};

} // namespace

// A configured line is offered; one object per name; names the list lacks are refused.
TEST_F(SerialPortITest, ListAndSharedPorts)
{
    EXPECT_TRUE(fManager->GetPortList()->ToStringArray().contains(QStringLiteral("COM7")));
    Ref<IComPort> a = fManager->GetPort(QStringLiteral("COM7"));
    Ref<IComPort> b = fManager->GetPort(QStringLiteral("COM7"));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->GetPort(), 7);
    EXPECT_THROW(fManager->GetPort(QStringLiteral("COM51")), Exception);
    try {
        fManager->GetPort(QStringLiteral("LPT1"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid serial port: LPT1"));
    }
}

// Sends arrive whole and in order; each burst from the other end is one COMPORT_DATA.
TEST_F(SerialPortITest, SendsInOrderAndReportsBursts)
{
    TSerialLine peer;
    TReceiver received(peer);
    peer.Open(fPty->fB);

    Ref<IComPort> port = fManager->GetPort(QStringLiteral("COM7"));
    TMessageLog log(fInstance.GetMessageDispatcher());
    log.Observe(port);
    port->Open();
    QByteArray expected;
    for (int i = 0; i < 50; ++i) {
        QByteArray chunk = QByteArray::number(i) + ',';
        port->SendStr(chunk);
        expected += chunk;
    }
    port->SendStr(QByteArray());
    EXPECT_EQ(received.WaitFor(expected.size()), expected);

    peer.Write("hello");
    // Once the first burst has been reported, the second is a read of its own.
    ASSERT_TRUE(log.WaitFor(QStringLiteral("COMPORT_DATA")));
    peer.Write("world");
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return log.CountOf(QStringLiteral("COMPORT_DATA")) == 2; }));
    std::vector<TMessageLog::TEntry> entries = log.Entries();
    QByteArrayList bursts;
    for (const TMessageLog::TEntry& e : entries) {
        if (e.Type == QLatin1String("COMPORT_DATA")) {
            EXPECT_EQ(e.Data.value(0).toString(), QStringLiteral("COM7"));
            bursts << e.Data.value(1).toByteArray();
        }
    }
    EXPECT_EQ(bursts, (QByteArrayList { "hello", "world" }));
    port->Close();
}

// The action's dollar text reaches the line as bytes; the port opens on its first send.
TEST_F(SerialPortITest, ActionSendsHexBytes)
{
    TSerialLine peer;
    TReceiver received(peer);
    peer.Open(fPty->fB);
    Ref<IAction> action(NewObject<TComPortAction>(&fInstance));
    action->SetField(QStringLiteral("Port"), QStringLiteral("COM7"));
    action->SetField(QStringLiteral("Data"), QStringLiteral("$0D0A"));
    action->Execute(-1, 0);
    EXPECT_EQ(received.WaitFor(2), QByteArray("\r\n"));
    EXPECT_EQ(action->GetCaption(), QStringLiteral("Send data to serial port (COM7, $0D0A)"));

    action->SetField(QStringLiteral("Port"), QStringLiteral("COM49"));
    try {
        action->Execute(-1, 0);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid serial port: COM49"));
    }
}

// The line settings of the port's section, and those set through one user of the port,
// reach the line (read back from the terminal; a pseudo terminal keeps the rate and the
// stop bits but always reads 8 data bits without parity, so those are checked on the
// settings the port reads).
TEST_F(SerialPortITest, SettingsOfThePortsSection)
{
    struct TCase {
        const char* Key;
        const char* Value;
    };
    const TCase settings[] = { { "BaudRate", "19200" }, { "ByteSize", "5" }, { "Parity", "E" },
        { "StopBits", "1.5" }, { "UseRTS", "on" } };
    for (const TCase& c : settings)
        fInstance.fConfig->WriteString(QStringLiteral("serial"), QStringLiteral("COM7"),
            QString::fromLatin1(c.Key), QString::fromLatin1(c.Value));
    TSerialLine::TSettings read = TComPortAdapter::ReadSettings(&fInstance, QStringLiteral("COM7"));
    EXPECT_EQ(read.BaudRate, 19200);
    EXPECT_EQ(read.DataBits, 7); // 5 is brought up to 7
    EXPECT_EQ(read.Parity, TSerialLine::TParity::Even);
    EXPECT_EQ(read.StopBits, 2);
    EXPECT_TRUE(read.UseRTS);
    EXPECT_FALSE(read.RequireCTS);

    Ref<IComPort> port = fManager->GetPort(QStringLiteral("COM7"));
    port->Open();
    int fd = ::open(fPty->fA.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios tio {};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B19200));
    EXPECT_NE(tio.c_cflag & CSTOPB, 0U);

    fManager->GetPort(QStringLiteral("COM7"))->SetParameters(9600, 8, QChar('e'), 1.0F);
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B9600));
    EXPECT_EQ(tio.c_cflag & CSTOPB, 0U);
    ::close(fd);
}
