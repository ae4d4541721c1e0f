// Scripts that edit the playlist of a playback control while it plays on manual-clock
// outputs: the item a script inserts after the one on air is the next to play, a script
// reaches the control's ancestor interfaces, and a script inserting items on its own
// thread while the engine plays loses none of them.

#include "PlaybackControlTestSupport.h"
#include "ToneAnalysis.h"

#include "playout/PlaybackControl.h"

#include "audio/BassMetadataHandler.h"
#include "audio/ItemAudioServices.h"
#include "core/InstanceObject.h"
#include "playlist/FilePlaylistItem.h"
#include "scripting/BaseScriptPlugin.h"
#include "scripting/QuorvaneScript.h"
#include "scripting/intf/ScriptValues.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QMutex>

#include <atomic>
#include <thread>

using namespace playertest;

namespace scriptedplaylisttest {
namespace {

    constexpr double kToneSeconds = 3.0;
    constexpr double kStartNext = 1.5;

    // Gives scripts "procedure Report(iText: string);"; what they reported, in order.
    class TReportPlugin : public TBaseScriptPlugin {
    public:
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo
                = TClassInfo::Of<TReportPlugin, TBaseScriptPlugin>("TPlayoutReportPlugin");
            return sInfo;
        }
        using TBaseScriptPlugin::TBaseScriptPlugin;
        void OnCreate(IScript&) override { }
        void OnCompile(IScript& iScript) override
        {
            iScript.AddMethod(this, QStringLiteral("procedure Report(iText: string);"),
                [](pascalscript::TValues& ioArgs) {
                    QMutexLocker lock(&Lock());
                    Reports().append(scriptvalues::Text(ioArgs[0]));
                    return pascalscript::TValue();
                });
        }
        void Finalize() override { }

        static QMutex& Lock()
        {
            static QMutex sLock;
            return sLock;
        }
        static QStringList& Reports()
        {
            static QStringList sReports;
            return sReports;
        }
    };

    class ScriptedPlaylistTest : public ::testing::Test {
    protected:
        ScriptedPlaylistTest()
        {
            InstallItemAudioCreators();
            fInstance.CreateServices();
            fDevice = Ref<TManualFileDevice>(new TManualFileDevice(Instance(), "TEST:1"));
            fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(fDevice.get()));
            const Ref<IFactory> factory = fInstance.fFactory.Get();
            factory->RegisterClass(IMetadataHandler::IID,
                TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
            factory->RegisterClass(
                IScriptPlugin::IID, TInstanceObject::CreateAdapter(TReportPlugin::ClassInfo()), 0);
            TReportPlugin::Reports().clear();
            for (int t = 0; t < 3; ++t) {
                fFiles << fInstance.fDir.File(QStringLiteral("tone%1.wav").arg(t));
                EXPECT_EQ(tonetest::MakeToneFile(
                              fFiles.back(), tonetest::ToneFrequency(t), kToneSeconds, kRate),
                    QString());
            }
            fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
                QStringLiteral("PlayerCount"), QStringLiteral("2"));
            fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
        }
        ~ScriptedPlaylistTest() override
        {
            fControl = nullptr;
            fInstance.ReleaseServices();
            ItemAudioCreators() = TItemAudioCreators();
        }

        const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
        Ref<IPlaylistItem> AddTone(int iTone, const QString& iTitle)
        {
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
            TUpdateScope update(file.get());
            file->SetFilename(fFiles[iTone]);
            file->SetTitle(iTitle);
            file->SetDuration(kToneSeconds);
            file->SetCuePosition(ptStartNext, kStartNext);
            update.End();
            Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
            fControl->Add(Ref<IInterface>(item.get()));
            return item;
        }
        // Compiles and runs the script with the playback control as CurrentPlaylist; what it
        // reported, or its error.
        QStringList RunScript(const QString& iText)
        {
            TQuorvaneScript script(
                Instance(), Ref<IPlaylist>(static_cast<IPlaylist*>(fControl.get())));
            script.SetText(iText);
            try {
                script.Compile();
                script.Execute();
            } catch (const Exception& error) {
                return { QStringLiteral("error: ") + error.Message() };
            }
            QMutexLocker lock(&TReportPlugin::Lock());
            return std::exchange(TReportPlugin::Reports(), {});
        }
        TPlaylistItemState StateOf(const Ref<IPlaylistItem>& iItem)
        {
            TReadScope read(static_cast<IPlaylist*>(fControl.get()));
            return fControl->GetMetadataOfItem(iItem)->GetState();
        }
        void Settle()
        {
            EXPECT_TRUE(
                playbacktest::PassControlQueues(fInstance.GetMessageDispatcher(), *fControl));
        }
        void Play(double iSeconds)
        {
            EXPECT_TRUE(playbacktest::PlayInSteps(*fDevice, iSeconds, [this] { Settle(); }));
        }
        bool WaitUntil(const std::function<bool()>& iCondition)
        {
            return testsupport::WaitFor(iCondition, std::chrono::seconds(20));
        }
        // Plays iItem on in steps of 1 ms, with the control's queues passed after each,
        // until it reaches iPosition in player 0 or the control has taken that player over
        // for the next item: at a Start Next point it does so within the step that reaches
        // it, and the position read after that is the next item's own.
        void PlayToPosition(const Ref<IPlaylistItem>& iItem, double iPosition)
        {
            const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
            for (int guard = 0; guard < 100000; ++guard) {
                const double position = player->GetPosition();
                if (player->GetItem() != iItem || position >= iPosition)
                    break;
                ASSERT_TRUE(testsupport::ReadAheadFilled(0));
                fDevice->fOutput.PlayDevice(kRate / 1000);
                Settle();
            }
        }

        playbacktest::TPlaybackTestInstance fInstance;
        Ref<TManualFileDevice> fDevice;
        QStringList fFiles;
        Ref<TPlaybackControl> fControl;
    };

    TEST_F(ScriptedPlaylistTest, TheItemAScriptInsertsAfterTheOneOnAirPlaysNext)
    {
        Ref<IPlaylistItem> a = AddTone(0, QStringLiteral("A"));
        Ref<IPlaylistItem> b = AddTone(1, QStringLiteral("B"));
        fControl->SetAutomation(true);
        fControl->AutomationPlay();
        ASSERT_TRUE(WaitUntil([&] { return StateOf(a) == pisPlaying; }));
        Play(0.3);

        // The methods of every ancestor of IPlaybackControl, from IPlaylist down to IObservable.
        const QStringList reports = RunScript(QStringLiteral(
            "var c: IPlaybackControl; x: IPlaylistItem;\n"
            "begin\n"
            "  c := CurrentPlaylist as IPlaybackControl;\n"
            "  c.BeginUpdate;\n"
            "  c.InsertFile(1, '%1', [fitDuration]);\n"
            "  x := c.GetItem(1);\n"
            "  x.SetTitle('X');\n"
            "  x.SetCuePosition(ptStartNext, %2);\n"
            "  c.EndUpdate;\n"
            "  Report(IntToStr(c.GetCount));\n" // IBaseList
            "  Report(IntToStr(c.IndexOfID(c.GetItem(0).GetObjectID)));\n" // IObservableList
            "  Report(GUIDToString(c.GetItemGUID));\n" // ISerializableList
            "  Report(c.GetSerializableListItem(2).GetObjectClassID);\n" // IUpdateObject
            "  Report(BoolToStr(c.GetItem(1).IsEmpty, True));\n" // ISerializable
            "  Report(IntToStr(c.GetPlayerCount));\n" // its own
            "  Report(IntToStr(c.GetItem(0).GetCueData.GetCount));\n" // after
                                                                      // GetEffectiveCuePositions
            "end.")
                                                  .arg(fFiles[2])
                                                  .arg(kStartNext));
        ASSERT_EQ(reports.size(), 7) << reports.join('|').toStdString();
        EXPECT_EQ(reports[0], "3");
        EXPECT_EQ(reports[1], "0");
        EXPECT_EQ(reports[2], IPlaylistItem::IID.ToString().toUpper());
        EXPECT_EQ(reports[3], b->GetObjectClassID());
        EXPECT_EQ(reports[4], "False");
        EXPECT_EQ(reports[5], "2");
        EXPECT_EQ(reports[6], "0");
        EXPECT_EQ(playbacktest::Titles(Ref<IPlaylist>(static_cast<IPlaylist*>(fControl.get()))),
            (QStringList { "A", "X", "B" }));
        Ref<IPlaylistItem> x = fControl->GetItem(1);

        Play(kStartNext - 0.4);
        PlayToPosition(a, kStartNext);
        // X may still be opening (its prebuffering not done yet): A plays on meanwhile.
        ASSERT_TRUE(WaitUntil([&] {
            Settle();
            return StateOf(x) == pisPlaying;
        })) << "X plays next";
        EXPECT_EQ(StateOf(b), pisNormal);
        Play(0.2);
        const std::vector<double> level
            = tonetest::ToneLevel(fDevice->fOutput.Output, tonetest::ToneFrequency(2), kRate);
        ASSERT_FALSE(level.empty());
        EXPECT_NEAR(level.back(), tonetest::kToneAmplitude, 0.01) << "X's tone sounds";
    }

    TEST_F(ScriptedPlaylistTest, AScriptOnItsOwnThreadInsertsWhileTheEnginePlaysAndLosesNothing)
    {
        Ref<IPlaylistItem> a = AddTone(0, QStringLiteral("A"));
        AddTone(1, QStringLiteral("B"));
        fControl->SetAutomation(true);
        fControl->AutomationPlay();
        ASSERT_TRUE(WaitUntil([&] { return StateOf(a) == pisPlaying; }));

        constexpr int kInserted = 40;
        std::atomic<bool> done { false };
        QStringList reports;
        std::thread scripter([&] {
            reports = RunScript(QStringLiteral("var c: IPlaybackControl; i, n: integer;\n"
                                               "begin\n"
                                               "  c := CurrentPlaylist as IPlaybackControl;\n"
                                               "  for i := 1 to %1 do begin\n"
                                               "    n := c.GetCount;\n"
                                               "    c.InsertFile(n, '%2', []);\n"
                                               "    c.GetItem(n).SetTitle('S' + IntToStr(i));\n"
                                               "  end;\n"
                                               "  Report(IntToStr(c.GetCount));\n"
                                               "end.")
                                    .arg(kInserted)
                                    .arg(fFiles[2]));
            done = true;
        });
        // The engine plays on meanwhile, a step at a time, but stops short of A's Start Next
        // (B would take A's player over and A would go on as a background sound). When the
        // script is slower than that, the control goes on handling the inserts with its
        // clock held: however slowly the script thread runs, A is still on air when it ends.
        constexpr int kPlaySteps = static_cast<int>((kStartNext - 0.3) * 100);
        for (int step = 0; step < kPlaySteps && !done; ++step)
            Play(0.01);
        EXPECT_TRUE(WaitUntil([&] {
            Settle();
            return done.load();
        })) << "the script thread has ended";
        scripter.join();
        ASSERT_EQ(reports.size(), 1) << reports.join('|').toStdString();
        const QStringList titles
            = playbacktest::Titles(Ref<IPlaylist>(static_cast<IPlaylist*>(fControl.get())));
        ASSERT_EQ(titles.size(), 2 + kInserted);
        EXPECT_EQ(reports[0], QString::number(2 + kInserted));
        for (int i = 1; i <= kInserted; ++i)
            EXPECT_EQ(titles[1 + i], QStringLiteral("S%1").arg(i));
        EXPECT_EQ(StateOf(a), pisPlaying);
    }

} // namespace
} // namespace scriptedplaylisttest
