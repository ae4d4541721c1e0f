#pragma once

// What the remote tests share: an instance with a configuration store in a temporary
// folder, a memory system log and a playout configuration of two playlists with two
// players each; a real remote controller whose "EXECUTE" messages a recorder keeps; and a
// pseudo-terminal pair made with openpty whose other end the serial-port manager's COM1
// opens through a link, so that the test can pull the line away and offer a new one.

#include "app/CommandTestSupport.h"

#include "remotes/BaseRemote.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"
#include "app/RemoteController.h"
#include "audio/SerialPortManager.h"
#include "core/UpdateScope.h"
#include "support/QueueBarrier.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace remotetest {

using namespace std::chrono_literals;

inline constexpr auto kWait = std::chrono::seconds(20);

class TRemoteInstance : public apptest::TTestInstance {
public:
    TRemoteInstance()
    {
        fIni = TIniFileConfiguration::Create(fDir.Path());
        fConfig = Ref<IConfiguration>(fIni.get());
        fPlayoutConfig.PlaybackControlCount = 2;
        fPlayoutConfig.PlayerCount = { 2, 2 };
    }
    ~TRemoteInstance() override
    {
        fPorts = nullptr;
        fConfig = nullptr; // saved while its folder is there
        fIni = nullptr;
    }

    TPlayoutConfig GetPlayoutConfig() override { return fPlayoutConfig; }
    Ref<ISerialPortManager> GetSerialPortManager() override { return fPorts; }
    bool GetOnAir() override { return fOnAir; }
    std::int32_t GetPFLCount() override { return fPFL; }
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    Ref<IRemoteController> GetRemoteController() override { return fRemoteController; }

    // The manager over the ports the configuration names now.
    void MakePorts() { fPorts = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(&*this)); }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fIni;
    TPlayoutConfig fPlayoutConfig;
    Ref<ISerialPortManager> fPorts;
    Ref<TModuleList> fModules { new TModuleList };
    Ref<IRemoteController> fRemoteController;
    bool fOnAir = false;
    std::int32_t fPFL = 0;
};

// A pseudo terminal in raw mode: the test writes to the master end; the link iLink names
// the other end.
class TPty {
public:
    explicit TPty(const QString& iLink)
        : fLink(iLink)
    {
        Open();
    }
    ~TPty() { Close(); }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    bool IsOpen() const { return fMaster >= 0; }
    // The line goes away: both ends close, and the device node with them.
    void Close()
    {
        if (fSlave >= 0)
            ::close(fSlave);
        if (fMaster >= 0)
            ::close(fMaster);
        fSlave = fMaster = -1;
    }
    // A new pair behind the same link.
    void Open()
    {
        termios raw {};
        ::cfmakeraw(&raw);
        char name[256] = {};
        ASSERT_EQ(::openpty(&fMaster, &fSlave, name, &raw, nullptr), 0);
        const QString temp = fLink + QStringLiteral(".new");
        QFile::remove(temp);
        ASSERT_EQ(::symlink(name, temp.toLocal8Bit().constData()), 0);
        ASSERT_EQ(::rename(temp.toLocal8Bit().constData(), fLink.toLocal8Bit().constData()), 0);
    }
    void Write(const QByteArray& iBytes)
    {
        qsizetype done = 0;
        while (done < iBytes.size()) {
            const ssize_t n = ::write(
                fMaster, iBytes.constData() + done, static_cast<size_t>(iBytes.size() - done));
            ASSERT_GT(n, 0) << "write to the pseudo terminal failed";
            done += n;
        }
    }
    // Waits until everything written has been read by the other end.
    bool Drained()
    {
        return testsupport::WaitFor(
            [&] {
                int pending = 0;
                return ::ioctl(fSlave, TIOCINQ, &pending) == 0 && pending == 0;
            },
            kWait);
    }

private:
    QString fLink;
    int fMaster = -1;
    int fSlave = -1;
};

// An instance with COM1 on a pseudo terminal, a remote controller and a recorder of what
// the controller runs.
class RemoteFixture : public ::testing::Test {
protected:
    RemoteFixture()
    {
        fInstance.fIni->WriteString(QStringLiteral("serial"), QStringLiteral("COM1"),
            QStringLiteral("Device"), fInstance.fDir.File(QStringLiteral("line")));
        fPty = std::make_unique<TPty>(fInstance.fDir.File(QStringLiteral("line")));
        fInstance.MakePorts();
        fController = Ref<IRemoteController>(NewObject<TRemoteController>(&fInstance, false));
        fInstance.fRemoteController = fController;
        fRecorder = Ref<apptest::TRecorder>(NewObject<apptest::TRecorder>(&fInstance));
        Supports<IObservable>(fController)->AddObserver(fRecorder->GetMessageHandle());
    }
    ~RemoteFixture() override
    {
        fController->SetActive(false);
        fController->Clear();
        fInstance.fRemoteController = nullptr;
        fController = nullptr;
        fRecorder = nullptr;
        fPty.reset();
    }

    // The remote in the controller's list, switched on.
    template <class T> Ref<T> AddRemote(const QString& iPort = QStringLiteral("COM1"))
    {
        Ref<T> remote(NewObject<T>(&fInstance));
        if constexpr (std::is_base_of_v<IBaseComPortRemote, T>)
            remote->SetPort(iPort);
        fController->Add(Ref<IRemote>(remote.get()));
        remote->SetActive(true);
        return remote;
    }
    QStringList Executed() { return fRecorder->Texts(QStringLiteral("EXECUTE")); }
    bool ExecutedAre(const QStringList& iTexts)
    {
        return testsupport::WaitFor([&] { return Executed().size() >= iTexts.size(); }, kWait)
            && Executed() == iTexts;
    }
    // Everything posted to the remote and the controller so far has been handled.
    bool Settle(const Ref<IInterface>& iRemote)
    {
        const Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
        return testsupport::PassQueues(dispatcher, { iRemote })
            && testsupport::PassQueues(dispatcher, { Ref<IInterface>(fController) })
            && testsupport::PassQueues(dispatcher, { Ref<IInterface>(fRecorder.get()) });
    }
    QStringList LogLines(TLogCategory iCategory)
    {
        QStringList lines;
        for (const auto& entry : fInstance.fLog.Entries())
            if (entry.Category == iCategory)
                lines.append(entry.Message);
        return lines;
    }

    TRemoteInstance fInstance;
    std::unique_ptr<TPty> fPty;
    Ref<IRemoteController> fController;
    Ref<apptest::TRecorder> fRecorder;
};

} // namespace remotetest
