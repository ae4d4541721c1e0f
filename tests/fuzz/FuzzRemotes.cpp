// What the remotes receive from outside: the serial remote's command lines and the serial
// console's switch messages as the serial port delivers them (in bursts of at most a
// read's size), and what the peer of the TCP remote sends back while texts go to it. The
// first byte picks the remote (and the serial remote's allow-list).

#include "FuzzInput.h"
#include "FuzzPeer.h"

#include "app/ModuleList.h"
#include "remotes/BaseTCPRemote.h"
#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"
#include "support/InstanceStub.h"

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"

namespace {

// The remotes look for the instance's modules when they are made.
class TFuzzInstance : public TInstanceStub<TMessageDispatcher, TInterfacedObject> {
public:
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }

private:
    Ref<TModuleList> fModules { new TModuleList };
};

// The serial remotes with the port's entry open: a burst reaches DoDataReceived as it
// does on the remote's queue.
template <class TRemote> class TFed : public TRemote {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TFed, TRemote>("TFed");
        return sInfo;
    }
    using TRemote::TRemote;
    void Receive(const QByteArray& iData) { TRemote::DoDataReceived(iData); }
};

// Feeds iData in the bursts a serial read hands over.
template <class TRemote> void FeedBursts(TFed<TRemote>& ioRemote, const QByteArray& iData)
{
    constexpr qsizetype kBurst = 4096; // the serial line reader's buffer
    for (qsizetype at = 0; at < iData.size(); at += kBurst)
        ioRemote.Receive(iData.mid(at, kBurst));
}

void TalkToPeer(const Ref<IInstanceData>& iInstance, const QByteArray& iReply)
{
    static const fuzz::TFuzzListener sListener;
    Ref<TBaseTCPRemote> remote(NewObject<TBaseTCPRemote>(iInstance));
    remote->SetHost(QStringLiteral("127.0.0.1"));
    remote->SetPort(sListener.Port());
    remote->SetActive(true);
    fuzz::Expecting([&] { remote->SendString(QStringLiteral("HELLO")); });
    const int connection = sListener.Accept(5000);
    if (connection < 0)
        return;
    fuzz::TFuzzPeer peer(connection, iReply);
    for (int i = 0; i < 8; ++i)
        fuzz::Expecting([&] { remote->WriteLine(QStringLiteral("PLAYER 1-1 START")); });
    remote->SetActive(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static Ref<IInstanceData> sInstance((new TFuzzInstance)->Instance());
    if (iSize == 0)
        return 0;
    const QByteArray bytes = fuzz::Bytes(iData + 1, iSize - 1);
    switch (iData[0] % 4) {
    case 0:
    case 1: {
        Ref<TFed<TSerialRemote>> remote(NewObject<TFed<TSerialRemote>>(sInstance));
        if (iData[0] % 4 == 1)
            remote->SetAllowedCommands(QStringLiteral("PLAYER, AUTOMATION;CARTWALL"));
        FeedBursts(*remote, bytes);
        break;
    }
    case 2: {
        Ref<TFed<TTandriRemote>> remote(NewObject<TFed<TTandriRemote>>(sInstance));
        TTandriRemoteConfigData data;
        for (auto& channel : data.ChannelCommands)
            channel = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
        data.OnAirCommands[0] = { QStringLiteral("ONAIR OFF"), QStringLiteral("ONAIR ON") };
        remote->SetConfigData(data);
        FeedBursts(*remote, bytes);
        break;
    }
    default:
        TalkToPeer(sInstance, bytes);
    }
    return 0;
}
