// The core script functions on a real central instance with a real playout engine (its
// playback controls are plain playlists): every function the core plugin declares is
// called from a script with valid arguments, and the table of calls must name them all.

#include "StandInDatabase.h"
#include "FakeMixer.h"
#include "ScriptTestFixture.h"

#include "scripting/CoreScriptPlugin.h"
#include "scripting/MixerControl.h"
#include "scripting/PSImport_QuorvaneInterfaces.h"
#include "scripting/QuorvaneScript.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/InstanceFixture.h"
#include "app/MailRoutine.h"
#include "app/MailSenderIntf.h"
#include "audio/SerialPortManager.h"
#include "core/ConfigObject.h"
#include "core/InterfacedObject.h"
#include "core/MessageDispatcherIntf.h"
#include "core/ModuleListIntf.h"
#include "playlist/PlaylistCreators.h"
#include "playout/PlayoutEngine.h"
#include "support/PlaybackControlStub.h"
#include "support/PlayoutModuleStandIn.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <map>
#include <mutex>
#include <set>

namespace scripttest {
namespace {

    // A stub control with class info of its own, built from this class and TPlaylist together. Its
    // constructors are taken over unchanged, so the engine's control factory in SetUp can pass an
    // index and a playlist straight through.
    class TScriptPlaybackControl : public TPlaybackControlStub {
    public:
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo = TClassInfo::Of<TScriptPlaybackControl, TPlaylist>(
                "TScriptPlaybackControl", Attributes());
            return sInfo;
        }
        using TPlaybackControlStub::TPlaybackControlStub;
    };

    // Keeps mails in a list instead of sending them. The factory installed in SetUp makes a new
    // sender on each call, so no test holds the object that did the sending; that is why the list
    // is static.
    class TRecordingMailSender : public TInterfacedObject, public IMailSender {
    public:
        HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
        {
            return QueryInterfaceOf<IMailSender>(this, iIID, oObject);
        }
        void SendEmail(const QString& iTo, const QString& iSubject, const QString& iBody) override
        {
            // One entry for each mail, its parts joined by bars. An empty recipient leaves the
            // entry starting with a bar, as in "|Subject|Body".
            Sent().append(iTo + '|' + iSubject + '|' + iBody);
        }
        // The list is created on first use and outlives each fixture, so SetUp has to empty it or
        // a test would see the mails of an earlier one.
        static QStringList& Sent()
        {
            static QStringList sSent;
            return sSent;
        }
    };

    // What a script did: its reports, or the text of the error it stopped with.
    struct TOutcome {
        // May hold entries even when Error is set: what a script reported before it stopped is
        // kept.
        QStringList Reports;
        // Empty when the script compiled and ran to its end.
        QString Error;
    };

    // Builds one instance per test with two playback controls, one database, a recording mail
    // sender, a fixed album art lookup and a queue that collects commands. Tests pass script text
    // to Run and compare the outcome, or ask Commands and the mail list for effects outside the
    // script. The hooks for mail and album art reach beyond the instance, so TearDown must put the
    // former ones back.
    class CoreScriptFunctions : public instancetest::TInstanceFixture {
    protected:
        void SetUp() override
        {
            TInstanceFixture::SetUp();
            Log().clear();
            TRecordingMailSender::Sent().clear();
            // Two playlists make 0 and 1 the valid indexes and 2 the first one out of range, which
            // the selection tests rely on. With the cart wall disabled, the Cartwall case expects
            // an unassigned result.
            WriteConfig(QStringLiteral("Quorvane"),
                { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=2"),
                    QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") });
            // The services are completed before CreateInstance, so the instance has the serial
            // port service from its start.
            InstallSerialPortService(fServices);
            CreateInstance();
            // Comes before the first playlist or item is created, because the factory calls
            // further down depend on these registrations.
            RegisterPlaylistItemClasses(fInstance->GetFactory());
            // These two extensions decide what FindAudioFiles counts: of x.txt, y.mp3 and z.wav it
            // finds two, while FindFiles finds three.
            for (const char* extension : { "mp3", "wav" })
                fInstance->GetFactory()->RegisterAudioFileExtension(QString::fromLatin1(extension));
            // Supplies the Report calls in the scripts, whose texts Run later reads from Log().
            fInstance->GetFactory()->RegisterClass(
                IScriptPlugin::IID, TInstanceObject::CreateAdapter(TReportPlugin::ClassInfo()), 10);

            // Control 0 holds A (music), J (jingle), C (a container of D and E), B (music);
            // its next items are the same places.
            fItems = Supports<IPlaylist>(fInstance->GetFactory()->CreatePlaylist());
            Ref<IPlaylistItem> container = fInstance->GetFactory()->CreateContainerPlaylistItem();
            container->SetTitle(QStringLiteral("C"));
            // D and E go into the container's own playlist, not into fItems. A flat traversal
            // therefore reports A, J, C, B, and a recursive one reports D and E right after C.
            Ref<IPlaylist> inner = Supports<IContainerPlaylistItem>(container)->GetPlaylist();
            inner->Add(Item("D", pitMusic));
            inner->Add(Item("E", pitMusic));
            for (const auto& item :
                { Item("A", pitMusic), Item("J", pitJingle), container, Item("B", pitMusic) })
                fItems->Add(item);
            // The lambda below captures this copy by value, so it holds its own reference to the
            // list and does not depend on the fItems member, which TearDown clears.
            const Ref<IPlaylist> items = fItems;
            fEngine = Ref<TPlayoutEngine>(NewObject<TPlayoutEngine>(
                Instance(), [items](const Ref<IInstanceData>& iInstance, std::int32_t iIndex) {
                    // Control 0 is constructed with the shared list, any other control with a null
                    // playlist.
                    auto* control = NewObject<TScriptPlaybackControl>(
                        iInstance, iIndex, iIndex == 0 ? items : Ref<IPlaylist>());
                    // The same item objects are also added to the control itself, so Playlist(0)
                    // counts four items and GetItem(1) is J. Control 1 stays empty.
                    if (iIndex == 0)
                        for (std::int32_t i = 0; i < items->GetCount(); ++i)
                            control->Add(items->GetItem(i));
                    return Ref<IPlaybackControl>(control);
                }));
            // The engine is handed over inside a module, since the module list is where the
            // instance takes it from.
            fInstance->GetModules()->Add(Ref<IModule>(
                NewObject<TPlayoutModuleStandIn>(Instance(), Ref<IPlayoutEngine>(fEngine.get()))));
            // The cast fixes IDatabase as the base through which the object becomes an IInterface.
            // With this one entry DatabaseCount is 1, so index 0 can be selected and index 1 is
            // refused.
            fInstance->GetDatabases()->Add(
                Ref<IInterface>(static_cast<IDatabase*>(NewObject<TStandInDatabase>(Instance()))));

            // The call returns the factory it replaces. It is kept so that TearDown can restore it
            // and later tests do not end up with this recorder.
            fPreviousMail = SetMailSenderFactory([](const Ref<IInstanceData>&) {
                return Ref<IMailSender>(new TRecordingMailSender);
            });
            // The lookup opens no file: it returns the file name itself as the picture's bytes.
            // For 'x.mp3' that makes five bytes starting with x, hence the expected report
            // "image/png 5 x".
            fPreviousAlbumArt = SetAlbumArtLookup([](const Ref<IInstanceData>&) {
                return TAlbumArtExtractor(
                    [](const QString& iFile, QString& oMimeType, QByteArray& oData) {
                        oMimeType = QStringLiteral("image/png");
                        oData = iFile.toUtf8();
                        return true;
                    });
            });

            // Every command the remote controller sends out.
            const Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
            // The callback captures this fixture, so the queue must not outlive it. It appends
            // under the lock because a command can arrive while a test is reading the list.
            fCommandQueue = dispatcher->CreateQueue(
                [this](const Ref<IBaseMessage>& iMessage) {
                    std::lock_guard guard(fCommandLock);
                    fCommands.append(iMessage->GetData(0).toString());
                },
                false);
            // Needs the handle from CreateQueue, and must come before any script runs, or the
            // commands of that script would not be collected.
            dispatcher->SubscribeToMessage(fCommandQueue, QStringLiteral("EXECUTE"));
        }
        // Undoes SetUp while the instance still exists: the hooks are restored, the queue is
        // deleted through the instance's dispatcher, and the fixture's own references are dropped
        // before the base class takes the instance down.
        void TearDown() override
        {
            SetMailSenderFactory(fPreviousMail);
            SetAlbumArtLookup(fPreviousAlbumArt);
            // After this no command should reach the callback, which writes into members of this
            // fixture.
            fInstance->GetMessageDispatcher()->DeleteQueue(fCommandQueue);
            fEngine = nullptr;
            fItems = nullptr;
            TInstanceFixture::TearDown();
        }

        Ref<IInstanceData> Instance() { return Ref<IInstanceData>(fInstance.get()); }
        // Silence items need no audio file. Title and type are what the scripts look at, the type
        // being the filter in GetNextItems.
        Ref<IPlaylistItem> Item(const char* iTitle, TPlaylistItemType iType)
        {
            Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateSilencePlaylistItem();
            item->SetTitle(QString::fromLatin1(iTitle));
            item->SetItemType(iType);
            return item;
        }
        QString Path(const QString& iName) { return fDir.File(iName); }
        // Without bytes it writes an empty file, enough for the cases that move, delete or search
        // for files by name.
        void Touch(const QString& iName, const QByteArray& iBytes = {})
        {
            testsupport::WriteFileBytes(Path(iName), iBytes);
        }
        // "$D" in the text stands for the test's folder.
        TOutcome Run(const QString& iText, const Ref<IPlaylist>& iCurrentPlaylist = {})
        {
            TOutcome outcome;
            QString text = iText;
            // Replaced before compiling, so the script sees a plain path inside its string
            // literals.
            text.replace(QStringLiteral("$D"), fDir.Path());
            // A null iCurrentPlaylist is the usual case; CurrentPlaylist in the script then means
            // the selected playback control instead of a given list.
            TQuorvaneScript script(Instance(), iCurrentPlaylist);
            try {
                script.SetText(text);
                script.Compile();
                // Cleared between compiling and executing, so that the log holds what this
                // execution reports and nothing from an earlier script.
                Log().clear();
                script.Execute();
            } catch (const Exception& error) {
                // Compile errors and runtime errors both end here. An exception of another type is
                // not turned into an outcome and fails the test.
                outcome.Error = error.Message();
            }
            // Read after the catch block, so the reports made before a runtime error are part of
            // the outcome.
            outcome.Reports = Log();
            return outcome;
        }
        // Returns a copy made under the lock, which lets WaitFor poll it again and again while the
        // queue callback goes on appending.
        QStringList Commands()
        {
            std::lock_guard guard(fCommandLock);
            return fCommands;
        }

        // Held as the concrete class; the module gets it as an IPlayoutEngine.
        Ref<TPlayoutEngine> fEngine;
        Ref<IPlaylist> fItems;
        TMailSenderFactory fPreviousMail;
        // Not touched by name in the tests. It lives as long as the fixture, and the Mixer case
        // expects one mixer called Fake Card.
        TFakeMixerSystem fMixers;
        TAlbumArtLookup fPreviousAlbumArt;
        // Zero until SetUp has created the queue; TearDown passes it back to the dispatcher.
        TMessageHandle fCommandQueue = 0;
        // Guards fCommands, for the writing callback and for Commands alike.
        std::mutex fCommandLock;
        QStringList fCommands;
    };

    // The routines the core plugin declares, in order, and how.
    class TRecordingScript : public IScript {
    public:
        // Keeps only the declaration text and the fact that it came with an object. The object and
        // the function are dropped, so nothing recorded here can be called.
        bool AddMethod(IInterface*, const QString& iDeclaration, TScriptFunction) override
        {
            Declarations.append(iDeclaration);
            Methods.append(true);
            return true;
        }
        // The counterpart for routines without an object. Both calls append to both lists, so
        // entry i of Methods always belongs to entry i of Declarations.
        bool AddFunction(const QString& iDeclaration, TScriptFunction) override
        {
            Declarations.append(iDeclaration);
            Methods.append(false);
            return true;
        }
        TScriptProc GetProcMethod(const QString&) override { return {}; }
        // An import handed over here is destroyed at once and does not count as a declaration.
        void AddPSPlugin(std::unique_ptr<TScriptImport>) override { }
        void CallProcedure(const pascalscript::TValue&, pascalscript::TValues) override { }
        void Sleep(std::uint32_t) override { }
        void Compile() override { }
        void Execute() override { }

        // Takes the first word after "function" or "procedure", so "function CurrentPlaylist:
        // IPlaylist;" gives CurrentPlaylist. A declaration of another form gives an empty name
        // rather than being skipped, which keeps the positions in line with Declarations.
        QStringList Names() const
        {
            QStringList names;
            static const QRegularExpression name(QStringLiteral("^(?:function|procedure) (\\w+)"));
            for (const QString& declaration : Declarations)
                names.append(name.match(declaration).captured(1));
            return names;
        }
        QStringList Declarations;
        QList<bool> Methods;
    };

    // Runs OnCompile of a fresh plugin against the recorder, so the declarations are collected
    // without compiling any script. The playlist may be null and decides which type
    // CurrentPlaylist is declared with.
    TRecordingScript DeclarationsOf(
        const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist)
    {
        Ref<TCoreScriptPlugin> plugin(NewObject<TCoreScriptPlugin>(iInstance, iPlaylist));
        TRecordingScript recorder;
        plugin->OnCompile(recorder);
        return recorder;
    }

    TEST_F(CoreScriptFunctions, DeclaresOneCurrentPlaylistAndTheObjectFunctionsFirst)
    {
        const TRecordingScript plain = DeclarationsOf(Instance(), {});
        const TRecordingScript withPlaylist = DeclarationsOf(Instance(), fItems);
        // 75 is made up of the 53 routines with an object, at positions 0 to 52, and 22 without
        // one, at 53 to 74. A new routine in the plugin changes this number and may shift the
        // split tested below.
        ASSERT_EQ(plain.Declarations.size(), 75);
        EXPECT_EQ(
            plain.Declarations.count(QStringLiteral("function CurrentPlaylist: IPlaybackControl;")),
            1);
        EXPECT_EQ(
            withPlaylist.Declarations.count(QStringLiteral("function CurrentPlaylist: IPlaylist;")),
            1);
        // Compares order as well as content: a given playlist alters the type of CurrentPlaylist
        // but adds, removes and moves no routine.
        EXPECT_EQ(withPlaylist.Names(), plain.Names());
        // The first 53 run with the plugin as their object, the rest without one.
        EXPECT_EQ(plain.Methods.indexOf(false), 53);
        // Together with the line above this proves a single split: no routine without an object
        // before position 53, and none with one after position 52.
        EXPECT_EQ(plain.Methods.lastIndexOf(true), 52);
        EXPECT_EQ(plain.Names().first(), QStringLiteral("SystemLog"));
        EXPECT_EQ(plain.Names().last(), QStringLiteral("GetLargestFreeBlock"));
    }

    // Runs each case of the table as a script of its own, then checks that each declared name has
    // a case, and finally looks at effects the scripts cannot report themselves. The cases share
    // one instance and one folder, so files that one case creates or deletes stay that way for the
    // next.
    TEST_F(CoreScriptFunctions, EveryDeclaredRoutineRunsWithValidArguments)
    {
        // Five bytes, the size the FileSize case reports; the CopyFile case uses the same file as
        // its source.
        Touch("a.txt", "hello");
        Touch("m1");
        Touch("del");
        Touch("sub/b.mp3");
        Touch("find/x.txt");
        Touch("find/y.mp3");
        // One level deeper than its neighbours, so it is counted only when the search is
        // recursive.
        Touch("find/deep/z.wav");
        // A case names the routines it calls, the script's statements, and what it must
        // report: each line a regular expression, or the error its message must contain.
        struct TCase {
            // Counted as covered on trust: nothing checks that Body really calls them, so the two
            // must be kept in step by hand.
            QStringList Routines;
            QString Body;
            // Since these are patterns, characters such as ? and | need escaping where they are
            // meant literally.
            QStringList Reports;
            // Empty means the script must finish without any error. Reports are compared in both
            // situations, as in the FileSize case, which reports 5 and then fails on a file that
            // does not exist.
            QString Error = {};
        };
        // Many expected texts are several results joined together. "14J" is index 1 of the second
        // playlist, four items in the first, and J as its item 1. "2False0True1" is two playlists,
        // index 2 refused with 0 still selected, then index 1 accepted. "53 1" holds because 3
        // January 2021 was a Sunday, still in ISO week 53 of 2020, and the next day began week 1.
        // "0.50 21600" follows from a day of 86400 seconds: 43200 is half of it, and 0.25 days are
        // 21600.
        const QList<TCase> cases = {
            { { "SystemLog" }, "SystemLog('from a script');", {} },
            { { "RunScript" }, "RunScript('other.qvs');", {}, "Module not found" },
            { { "ExecuteCommand", "ShowMessage" },
                "ExecuteCommand('PLAYER 1-1 START'); ShowMessage('hello');", {} },
            { { "ShellExecute", "ShellExecuteHidden" },
                "ShellExecute('/bin/sh', '-c \"echo 1 > $D/shell1\"');\n"
                "ShellExecuteHidden('/bin/sh', '-c \"echo 2 > $D/shell2\"');",
                {} },
            { { "Random" },
                "var i, r: integer; seen: array [0..2] of boolean;\nbegin\n"
                "for i := 1 to 300 do begin r := Random(3); if (r < 0) or (r > 2) then "
                "Report('out of range'); seen[r] := True; end;\n"
                "Report(BoolToStr(seen[0] and seen[1] and seen[2], True) + IntToStr(Random(0)));",
                { "True0" } },
            { { "SetApplicationTitle" }, "SetApplicationTitle('On Air');", {} },
            { { "PlaylistCount", "SelectPlaylist", "CurrentPlaybackControl" },
                "Report(IntToStr(PlaylistCount) + BoolToStr(SelectPlaylist(2), True) + "
                "IntToStr(CurrentPlaybackControl.GetIndex) + BoolToStr(SelectPlaylist(1), True) "
                "+ IntToStr(CurrentPlaybackControl.GetIndex));",
                { "2False0True1" } },
            { { "Playlist", "PlaybackControl" },
                "Report(IntToStr(Playlist(1).GetIndex) + IntToStr(PlaybackControl(0).GetCount) + "
                "Playlist(0).GetItem(1).GetTitle);",
                { "14J" } },
            { { "CurrentPlaylist" },
                "SelectPlaylist(1); Report(IntToStr(CurrentPlaylist.GetIndex));", { "1" } },
            { { "Cartwall" }, "Report(BoolToStr(Assigned(Cartwall), True));", { "False" } },
            { { "DatabaseCount", "SelectDatabase", "Database", "CurrentDatabase" },
                "Report(IntToStr(DatabaseCount) + BoolToStr(SelectDatabase(1), True) + "
                "BoolToStr(SelectDatabase(0), True) + BoolToStr(Assigned(Database(0)), True) + "
                "BoolToStr(Assigned(CurrentDatabase), True));",
                { "1FalseTrueTrueTrue" } },
            { { "ComPort" }, "ComPort('nothing');", {}, "Invalid serial port: nothing" },
            { { "Factory", "Config", "Instance" },
                "Report(BoolToStr(Assigned(Factory) and Assigned(Config) and Assigned(Instance), "
                "True));",
                { "True" } },
            { { "FakeNow" }, "Report(BoolToStr(Abs(FakeNow - Now) < 0.01, True));", { "True" } },
            { { "AlbumArtService" },
                "var m: string; d: TBytes;\nbegin\n"
                "if AlbumArtService.ExtractArtwork('x.mp3', m, d) then Report(m + ' ' + "
                "IntToStr(Length(d)) + ' ' + Chr(d[0]));",
                { "image/png 5 x" } },
            { { "Sleep" }, "Sleep(1); Report('slept');", { "slept" } },
            { { "IntToHex" }, "Report(IntToHex(255, 4) + ' ' + IntToHex(-1, 2));",
                { "00FF FFFFFFFFFFFFFFFF" } },
            { { "SetRuntimeData", "GetRuntimeData" },
                "SetRuntimeData('k', 'v'); Report(GetRuntimeData('k'));", { "v" } },
            { { "FileAge" },
                "var t: TDateTime;\nbegin\nReport(BoolToStr(FileAge('$D/a.txt', t), True) + "
                "BoolToStr(Abs(t - Now) < 0.01, True) + BoolToStr(FileAge('$D/none', t), True));",
                { "TrueTrueFalse" } },
            { { "MoveFile", "FileExists" },
                "Report(BoolToStr(MoveFile('$D/m1', '$D/m2'), True) + BoolToStr(FileExists("
                "'$D/m2'), True) + BoolToStr(FileExists('$D/m1'), True) + "
                "BoolToStr(FileExists('$D/sub'), True) + BoolToStr(MoveFile('$D/m1', '$D/m3'), "
                "True));",
                { "TrueTrueFalseFalseFalse" } },
            { { "CopyFile" },
                "Report(BoolToStr(CopyFile('$D/a.txt', '$D/copy', False), True) + "
                "BoolToStr(CopyFile('$D/a.txt', '$D/copy', False), True) + "
                "BoolToStr(CopyFile('$D/a.txt', '$D/copy', True), True) + "
                "BoolToStr(CopyFile('$D/none', '$D/copy2', True), True));",
                { "TrueFalseTrueFalse" } },
            { { "FindAudioFiles", "FindFiles" },
                "Report(IntToStr(FindAudioFiles('$D/find/*', True).GetCount) + ' ' + "
                "IntToStr(FindFiles('$D/find/*', True).GetCount) + ' ' + "
                "ExtractFileName(FindFiles('$D/find/*.txt', False).GetItem(0)));",
                { "2 3 x.txt" } },
            { { "Frac" }, "Report(FormatFloat('0.00', Frac(-2.75)));", { "-0.75" } },
            { { "preg_match" },
                "var m: IStrings;\nbegin\n"
                "Report(BoolToStr(preg_match('(\\d+)-(\\d+)', 'x 10-20', m), True) + ' ' + "
                "m.Join(','));\n"
                "Report(BoolToStr(preg_match('y', 'x', m), True) + IntToStr(m.GetCount));",
                { "True 10-20,10,20", "False0" } },
            { { "StringReplace" },
                "Report(StringReplace('a.b.c', '.', '--') + ' ' + StringReplace('Aa', 'a', 'x') + "
                "' ' + StringReplace('ab', '', 'x'));",
                { "a--b--c Ax ab" } },
            { { "FileSize" }, "Report(IntToStr(FileSize('$D/a.txt'))); FileSize('$D/none');",
                { "5" }, "none" },
            { { "SendMail" }, "SendMail('', 'Subject', 'Body');", {} },
            { { "MixerCount", "Mixer" },
                "Report(IntToStr(MixerCount) + ' ' + Mixer(0).GetProductName);",
                { "1 Fake Card" } },
            { { "GetNextItems" },
                "Report(IntToStr(GetNextItems(Playlist(0).GetItem(0), [pitMusic]).GetCount) + "
                "IntToStr(GetNextItems(Playlist(0).GetItem(1), [pitJingle, "
                "pitUnknown]).GetCount));",
                { "21" } },
            { { "TraversePlaylist" },
                "procedure Visit(iItem: IPlaylistItem); begin Report(iItem.GetTitle); end;\n"
                "begin\nTraversePlaylist(Playlist(0), False, @Visit); Report('-');\n"
                "TraversePlaylist(Playlist(0), True, @Visit);",
                { "A", "J", "C", "B", "-", "A", "J", "C", "D", "E", "B" } },
            { { "ResolveDBServerURL" },
                "var s: string;\nbegin\ns := 'x';\n"
                "Report(BoolToStr(ResolveDBServerURL('db://x', apOnAir, s), True) + '|' + s);",
                { "False\\|" } },
            { { "SecondsToTimeValue", "TimeValueToSeconds" },
                "Report(FormatFloat('0.0', TimeValueToSeconds(SecondsToTimeValue(1.5))));",
                { "1.5" } },
            { { "Exp", "Ln" },
                "Report(FormatFloat('0.000000', Exp(1)) + ' ' + FormatFloat('0.000000', "
                "Ln(Exp(2))));",
                { "2.718282 2.000000" } },
            { { "ExtractFileName" },
                "Report(ExtractFileName('C:\\music\\a.mp3') + ' ' + ExtractFileName('/x/b.mp3') + "
                "' ' + ExtractFileName('x:y'));",
                { "a.mp3 b.mp3 y" } },
            { { "DeleteFile" },
                "Report(BoolToStr(DeleteFile('$D/del'), True) + BoolToStr(DeleteFile('$D/del'), "
                "True) + BoolToStr(DeleteFile('$D/sub'), True));",
                { "TrueFalseFalse" } },
            { { "GetTickCount64" }, "Report(BoolToStr(GetTickCount64 > 0, True));", { "True" } },
            { { "URLEncodeAnsi", "URLEncodeUTF8", "URLEncode" },
                "Report(URLEncode('a b&c?=') + ' ' + URLEncodeUTF8('\xC3\xA4') + ' ' + "
                "URLEncodeAnsi('\xC3\xA4'));",
                { "a%20b%26c\\?= %C3%A4 %E4" } },
            { { "ISOWeek" },
                "Report(IntToStr(ISOWeek(EncodeDate(2021, 1, 3))) + ' ' + "
                "IntToStr(ISOWeek(EncodeDate(2021, 1, 4))));",
                { "53 1" } },
            { { "FormatTimeValue" }, "Report(FormatTimeValue('hh:nn:ss', False, 3725));",
                { "01:02:05" } },
            { { "DBToLinear", "LinearToDB" },
                "Report(FormatFloat('0.000', DBToLinear(-999)) + ' ' + FormatFloat('0.000', "
                "LinearToDB(0)) + ' ' + FormatFloat('0.000', DBToLinear(-6)));",
                { "0.000 -999.000 0.501" } },
            { { "ScaleToDB", "DBToScale" },
                "Report(FormatFloat('0.0', ScaleToDB(0.5, 0)) + ' ' + FormatFloat('0.00', "
                "DBToScale(-30, 0)));",
                { "-20.0 0.30" } },
            { { "TimeValueToDateTime", "DateTimeToTimeValue" },
                "Report(FormatFloat('0.00', TimeValueToDateTime(43200)) + ' ' + "
                "FormatFloat('0', DateTimeToTimeValue(0.25)));",
                { "0.50 21600" } },
            { { "GetAllocatedMemory", "GetLargestFreeBlock" },
                "Report(GetAllocatedMemory); Report(GetLargestFreeBlock);",
                { "[0-9.]+ (bytes|KB|MB|GB|TB)", "[0-9.]+ (bytes|KB|MB|GB|TB|PB)" } },
        };
        // The routines the network tests call against their loopback servers.
        const QStringList elsewhere
            = { "HTTPGet", "HTTPGetEx", "HTTPGetAsync", "HTTPGetFile", "HTTPPost", "HTTPPostAsync",
                  "HTTPPostRaw", "HTTPPostRawAsync", "HTTPPutRaw", "FTPGet" };

        // Starts with the routines that have their tests elsewhere; the loop adds those of each
        // case. As a set it does not mind a name listed twice.
        std::set<QString> covered(elsewhere.begin(), elsewhere.end());
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Routines.join(u' ').toStdString());
            covered.insert(c.Routines.begin(), c.Routines.end());
            QString body = c.Body;
            // A body with declarations brings its own "begin" followed by a line break and is left
            // alone; a plain list of statements gets one put in front. The line break matters: in
            // the TraversePlaylist case the "begin" inside Visit is followed by a space and does
            // not count, but the main one does.
            if (!body.contains(QStringLiteral("begin\n")))
                body = QStringLiteral("begin\n") + body;
            const TOutcome outcome = Run(body + QStringLiteral("\nend."));
            if (c.Error.isEmpty()) {
                EXPECT_EQ(outcome.Error, QString());
            } else {
                // Only a part is compared, because the full message may carry more, such as the
                // position in the script.
                EXPECT_TRUE(outcome.Error.contains(c.Error)) << outcome.Error.toStdString();
            }
            // Must be an ASSERT: the loop below uses the same index for both lists and would run
            // past the end of a shorter one. A failure ends the whole test, not just this case.
            ASSERT_EQ(outcome.Reports.size(), c.Reports.size())
                << outcome.Reports.join('\n').toStdString();
            // The anchored pattern has to match the entire report, so "True0" would not accept
            // "True01".
            for (qsizetype i = 0; i < c.Reports.size(); ++i)
                EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(c.Reports[i]))
                                .match(outcome.Reports[i])
                                .hasMatch())
                    << outcome.Reports[i].toStdString() << " is not " << c.Reports[i].toStdString();
        }
        // A routine newly declared by the plugin fails here by name until it gets a case. Asking
        // without a playlist is enough, as the names are the same with one. The check goes one
        // way: a covered name that the plugin does not declare goes unnoticed.
        for (const QString& name : DeclarationsOf(Instance(), {}).Names())
            EXPECT_TRUE(covered.count(name)) << name.toStdString() << " has no case";

        // What the calls did outside the script.
        EXPECT_TRUE(LogOf(lcInfo).contains(QStringLiteral("from a script")));
        // Commands come in through the dispatcher's queue and may arrive after the script has
        // ended, hence the wait. ShowMessage shows up as a command too, with its text behind the
        // word SHOWMESSAGE.
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return Commands().contains(QStringLiteral("PLAYER 1-1 START"))
                && Commands().contains(QStringLiteral("SHOWMESSAGE hello"));
        })) << Commands().join(u'|').toStdString();
        // The shells run as separate processes, so the files may appear later than the script's
        // end. The line break in the expected bytes comes from echo.
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return testsupport::ReadFileBytes(Path("shell1")) == "1\n"
                && testsupport::ReadFileBytes(Path("shell2")) == "2\n";
        }));
        // Comparing the whole list also proves that just one mail was sent in the entire run.
        EXPECT_EQ(TRecordingMailSender::Sent(), QStringList { "|Subject|Body" });
        // Lets work queued for this thread's event loop run before the title is read.
        QCoreApplication::processEvents();
        // Without an application object there is no property to read, so the title is not checked
        // then.
        if (QCoreApplication::instance()) {
            EXPECT_EQ(QCoreApplication::instance()->property("applicationDisplayName").toString(),
                QStringLiteral("On Air"));
        }
    }

    TEST_F(CoreScriptFunctions, AScriptWithACurrentPlaylistSeesThatPlaylist)
    {
        // This list belongs to neither of the engine's controls, so finding its item proves that
        // the script got the list passed to Run.
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        playlist->Add(Item("only", pitMusic));
        const TOutcome outcome
            = Run(QStringLiteral("begin Report(IntToStr(CurrentPlaylist.GetCount) "
                                 "+ CurrentPlaylist.GetItem(0).GetTitle); end."),
                playlist);
        EXPECT_EQ(outcome.Error, QString());
        // The count 1 followed directly by the title of the only item.
        EXPECT_EQ(outcome.Reports, QStringList { "1only" });
        // Without one, a playback control's own calls do not compile on it.
        EXPECT_TRUE(Run(QStringLiteral("begin CurrentPlaylist.GetIndex; end."), playlist)
                        .Error.contains(QStringLiteral("GetIndex")));
    }

    TEST_F(CoreScriptFunctions, OutOfRangeSelectionsKeepTheFormerAndIndexesRaise)
    {
        // Control 1 is selected first, so that a selection falling back to 0 would show. The
        // indexes -1 and PlaylistCount, which is 2, lie just outside the valid range on either
        // side; for the databases these are -1 and 1.
        const TOutcome outcome = Run(QStringLiteral(
            "begin SelectPlaylist(1);\n"
            "Report(BoolToStr(SelectPlaylist(-1), True) + BoolToStr(SelectPlaylist(PlaylistCount), "
            "True) + IntToStr(CurrentPlaybackControl.GetIndex));\n"
            "Report(BoolToStr(SelectDatabase(-1), True) + BoolToStr(SelectDatabase(DatabaseCount), "
            "True) + BoolToStr(Assigned(CurrentDatabase), True));\n"
            "Playlist(2); end."));
        // The extra parentheses are needed because the comma between the braces would otherwise
        // split the macro's arguments.
        EXPECT_EQ(outcome.Reports, (QStringList { "FalseFalse1", "FalseFalseTrue" }));
        // The fourth line of the script is the one with Playlist(2), so the position proves that
        // this call raised the error and not one of the selections before it.
        EXPECT_TRUE(outcome.Error.contains(QStringLiteral("(4,"))) << outcome.Error.toStdString();
    }

} // namespace
} // namespace scripttest
