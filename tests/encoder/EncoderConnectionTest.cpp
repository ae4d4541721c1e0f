// The connection base and the connection list on a real encoder: the region matrix, the
// state table, the error state of a connection without a downmix, listeners, item events
// filtered by region, the configuration form and the list's hand-over of the stream.

#include "EncoderTestSupport.h"

#include "audio/BassMixerIntf.h"

#include "core/ConfigIntf.h"

namespace {

using namespace encodertest;

class EncoderConnectionTest : public EncoderTest {
protected:
    std::vector<float> Matrix(TTestConnection& iConnection, std::size_t iSize)
    {
        std::vector<float> matrix(iSize, -1.0f);
        EXPECT_TRUE(audiolib::MixerChannelGetMatrix(iConnection.GetSplitter(), matrix.data()));
        return matrix;
    }
    QStringList States(sourcetest::TMessageLog& iLog)
    {
        QStringList states;
        for (const auto& entry : iLog.Entries())
            if (entry.Type == TBaseEncoderConnection::kStateChangeMessage)
                states << QStringLiteral("%1>%2")
                              .arg(entry.Data[1].toInt())
                              .arg(entry.Data[2].toInt());
        return states;
    }
};

TEST_F(EncoderConnectionTest, TheRegionsAreSummedThroughTheMatrix)
{
    Config(QStringLiteral("General"), QStringLiteral("RegionCount"), QStringLiteral("2"));
    NewEncoder();
    Ref<TTestConnection> connection = AddConnection(TSetOfByte().set(0).set(2));
    ASSERT_NE(connection->GetDownmix(), 0u);
    EXPECT_EQ(connection->GetEffectiveChannelCount(), 2);
    EXPECT_EQ(Channels(connection->GetDownmix()), 2u);
    // 2 rows of 6: region 0 and region 2 routed left to left and right to right.
    EXPECT_EQ(Matrix(*connection, 12), (std::vector<float> { 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1 }));

    // Regions at or above the encoder's count carry silence, yet their events still arrive.
    connection->SetRegions(TSetOfByte().set(5));
    EXPECT_EQ(Matrix(*connection, 12), std::vector<float>(12, 0.0f));
    Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
    fEncoder->GetConnections()->ItemStarted(item, 0);
    fEncoder->GetConnections()->ItemStarted(item, 5);
    fEncoder->GetConnections()->ItemCurrentTitle(item, QStringLiteral("T"), 5);
    EXPECT_EQ(connection->Events(), (std::vector<int> { 5, 1005 }));

    // A mono connection at its own rate.
    connection->SetRegions(TSetOfByte().set(1));
    connection->SetSamplerate(44100);
    audiolib::TChannelInfo info;
    audiolib::GetChannelInfo(connection->GetDownmix(), info);
    EXPECT_EQ(info.Rate, 44100u);
}

TEST_F(EncoderConnectionTest, StatesFollowTheTable)
{
    NewEncoder();
    Ref<TTestConnection> connection = AddConnection();
    sourcetest::TMessageLog log(fInstance.GetMessageDispatcher());
    log.Observe(Ref<IObservable>(static_cast<IEncoderConnection*>(connection.get())));
    EXPECT_EQ(connection->GetState(), ecsDisconnected);
    fEncoder->Connect(false);
    EXPECT_EQ(connection->GetState(), ecsConnected);
    EXPECT_EQ(connection->fConnects, 1);
    // Activating again does nothing; a restart flag on a running connection restarts it.
    fEncoder->GetConnections()->SetActive(true);
    EXPECT_EQ(connection->fConnects, 1);
    connection->SetSamplerate(32000);
    EXPECT_EQ(connection->fConnects, 2);
    EXPECT_EQ(connection->GetState(), ecsConnected);

    connection->Report(10);
    connection->SetListenersOffset(-3);
    EXPECT_EQ(connection->GetListeners(), 7);
    fEncoder->Disconnect();
    EXPECT_EQ(connection->GetState(), ecsDisconnected);
    EXPECT_EQ(connection->GetListeners(), -3);
    EXPECT_TRUE(WaitFor([&] { return States(log).size() == 6; }));
    // Connecting, connected; the restart: disconnected, connecting, connected; disconnected.
    EXPECT_EQ(States(log), (QStringList { "2>1", "1>0", "0>2", "2>1", "1>0", "0>2" }));
}

TEST_F(EncoderConnectionTest, AConnectionWithoutADownmixGoesToErrorNeverConnected)
{
    NewEncoder();
    // The downmix cannot be made at a rate of 0 Hz... but 0 is "the encoder's": a negative
    // rate then.
    Ref<TTestConnection> broken = AddConnection();
    broken->SetSamplerate(-1);
    EXPECT_EQ(broken->GetDownmix(), 0u);
    fInstance.fLog.Clear();
    fEncoder->Connect(false);
    EXPECT_EQ(broken->GetState(), ecsError);
    EXPECT_EQ(broken->fConnects, 0);
    EXPECT_FALSE(fInstance.fLog.Lines().isEmpty());

    // A working connection that loses its downmix while running leaves "connected".
    Ref<TTestConnection> running = AddConnection();
    EXPECT_EQ(running->GetState(), ecsConnected) << "added to an active list: stream first";
    running->SetSamplerate(-1);
    EXPECT_EQ(running->GetState(), ecsError);

    // A connection on no encoder at all.
    Ref<TTestConnection> alone(NewObject<TTestConnection>(Instance()));
    alone->SetActive(true);
    EXPECT_EQ(alone->GetState(), ecsError);
    alone->SetActive(false);
    EXPECT_EQ(alone->GetState(), ecsDisconnected);
}

TEST_F(EncoderConnectionTest, ConfigurationFormAndLoading)
{
    Ref<TTestConnection> connection(NewObject<TTestConnection>(Instance()));
    EXPECT_EQ(connection->GetCaption(), QStringLiteral("Test output"));
    Ref<IConfigValues> config = connection->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Regions"), QStringLiteral("none")),
        QStringLiteral("none"))
        << "the default {0} is not written";
    EXPECT_EQ(
        config->ReadString(QStringLiteral("CustomCaption"), QStringLiteral("none")), QString());

    connection->SetCustomCaption(QStringLiteral("Web stream"));
    connection->SetRegions(TSetOfByte().set(0).set(2).set(3).set(4));
    connection->SetSamplerate(44100);
    config = connection->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Regions"), {}), QStringLiteral("0, 2-4"));
    EXPECT_EQ(connection->GetCaption(), QStringLiteral("Web stream"));

    // The encoder loads its connections from "Connection0"...
    Ref<IConfigValues> stored = CreateConfigValues();
    stored->WriteString(QStringLiteral("Type"), QStringLiteral("Test"));
    stored->WriteString(QStringLiteral("Regions"), QStringLiteral("0, 2-4"));
    stored->WriteString(QStringLiteral("Samplerate"), QStringLiteral("44100"));
    stored->WriteString(QStringLiteral("CustomCaption"), QStringLiteral("Loaded"));
    fInstance.fConfig->WriteSectionValues(
        QStringLiteral("encoder"), QStringLiteral("Connection0"), stored->AsStrings());
    NewEncoder();
    ASSERT_EQ(fEncoder->GetConnections()->GetCount(), 1);
    Ref<IEncoderConnection> loaded = fEncoder->GetConnections()->GetItem(0);
    EXPECT_EQ(loaded->GetCaption(), QStringLiteral("Loaded"));
    EXPECT_EQ(loaded->GetRegions(), TSetOfByte().set(0).set(2).set(3).set(4));
    EXPECT_EQ(loaded->GetSamplerate(), 44100);
    EXPECT_EQ(loaded->GetEncoderStream(), fEncoder->GetMixerInterface(smMaster));
}

} // namespace
