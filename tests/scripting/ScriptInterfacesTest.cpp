// The program's interfaces as scripts call them: every declared slot of every registered
// interface is either callable or kept uncallable on purpose, and calls reach the native
// objects behind them.

#include "ScriptTestFixture.h"

#include "scripting/BassAudioScriptPlugin.h"
#include "scripting/MixdownScriptPlugin.h"
#include "scripting/ScriptSlotTable.h"

#include "scripting/ScriptingModule.h"

#include "app/ModuleList.h"
#include "app/RemoteController.h"
#include "app/SystemLog.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassLoudnessAnalyzer.h"
#include "audio/BassMetadataHandler.h"
#include "audio/FileManager.h"
#include "app/DatabaseList.h"
#include "db/BaseAutoLockingDatabase.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "gui/TestTCPRemote.h"
#include "support/ToolRunner.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <cmath>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scripttest {
namespace {

    // The variables and the call of a probe for a declaration's parameters:
    // "Function Find( iGUID : TGUID; iForce : boolean) : IModule" gives the variables
    // "p0 : TGUID; p1 : boolean;" and the call "Find(p0, p1)".
    QString ProbeStatement(const QString& iDeclaration, QString& ioVariables)
    {
        // Captures the method's name and what stands between the brackets. The brackets are
        // optional, and a function's result type is not captured, as the probe drops the result.
        static const QRegularExpression shape(
            QStringLiteral("^(?:Function|Procedure)\\s+(\\w+)\\s*(?:\\((.*)\\))?"),
            QRegularExpression::CaseInsensitiveOption);
        // These words belong to a parameter list and would not compile in a variable declaration,
        // so they are cut off before the name and type are read.
        static const QRegularExpression mode(QStringLiteral("^(const|var|out)\\s+"));
        const auto m = shape.match(iDeclaration);
        QStringList arguments;
        // Parameter groups are split at semicolons. A declaration without parameters gives an
        // empty capture, no groups and so a call without brackets.
        for (QString group : m.captured(2).split(';', Qt::SkipEmptyParts)) {
            group = group.trimmed().remove(mode);
            const QString type = group.section(':', 1).trimmed();
            // A group may name several parameters of one type: "a, b : integer" has two names
            // before the colon and gives two variables of type integer.
            for (int i = 0, n = int(group.section(':', 0, 0).split(',').size()); i < n; ++i) {
                // Each declared variable ends in one semicolon, so their count is the next free
                // number. Compiles starts the text with "v : integer; ", which makes the first
                // variable v1, and the numbers run on through the further declarations probed in
                // the same script.
                const QString variable = QStringLiteral("v%1").arg(ioVariables.count(';'));
                ioVariables += variable + " : " + type + "; ";
                arguments.append(variable);
            }
        }
        return m.captured(1) + (arguments.isEmpty() ? QString() : '(' + arguments.join(", ") + ')');
    }

    // Compiles probes for interface methods and runs scripts on a playlist. The engine and mixdown
    // plugins are registered for each test, so that declarations and scripts can name their types.
    class ScriptInterfaces : public ScriptFixture {
    protected:
        void SetUp() override
        {
            ScriptFixture::SetUp();
            RegisterPlugin<TBassAudioScriptPlugin>(30);
            RegisterPlugin<TMixdownScriptPlugin>(20);
        }
        // Whether a script calling the interface's methods compiles.
        bool Compiles(const QString& iInterface, const QStringList& iDeclarations)
        {
            // The leading variable keeps the var section from being empty when no method has
            // parameters, which Pascal would reject.
            QString variables = QStringLiteral("v : integer; ");
            QString body;
            // The calls go into a procedure that the main block does not call, and the script is
            // compiled but not run, so no object is needed behind o.
            for (const QString& declaration : iDeclarations)
                body += "  o." + ProbeStatement(declaration, variables) + ";\n";
            try {
                auto script = NewScript();
                script->SetText(QStringLiteral("procedure Probe(o : %1);\nvar %2\nbegin\n%3end;\n"
                                               "begin\nend.")
                                    .arg(iInterface, variables, body));
                script->Compile();
                return true;
            } catch (const Exception& error) {
                // Kept for the caller's failure text, as the result itself says no more than that
                // compiling failed.
                fLastError = error.Message();
                return false;
            }
        }
        // Compiles and runs the text with the playlist as CurrentPlaylist.
        QStringList RunOn(const Ref<IPlaylist>& iPlaylist, const QString& iText)
        {
            TQuorvaneScript script(&fInstance, iPlaylist);
            script.SetText(iText);
            script.Compile();
            // Cleared between compiling and running, so the result holds what was logged during
            // execution alone.
            Log().clear();
            script.Execute();
            return Log();
        }
        QString FailureOn(const Ref<IPlaylist>& iPlaylist, const QString& iText)
        {
            try {
                // The list of reports is dropped here; the message of a compile error or a runtime
                // error is what the caller wants.
                RunOn(iPlaylist, iText);
            } catch (const Exception& error) {
                return error.Message();
            }
            return QStringLiteral("<no failure>");
        }
        // A playlist of a dummy item titled "first" and a break item.
        Ref<IPlaylist> TwoItems()
        {
            const Ref<IFactory> factory = fInstance.GetFactory();
            Ref<IPlaylist> list = factory->CreatePlaylist();
            Ref<IPlaylistItem> dummy = factory->CreateDummyPlaylistItem();
            dummy->SetTitle(QStringLiteral("first"));
            // The list takes items as plain interfaces, so the typed reference is wrapped in one
            // of that type before it is added.
            list->Add(Ref<IInterface>(dummy.get()));
            list->Add(Ref<IInterface>(factory->CreateBreakPlaylistItem().get()));
            return list;
        }
        QString fLastError;
    };

    // Slots that scripts can name but not call: native event handlers and message queues
    // (a script procedure cannot run on the threads that call them), the native object
    // behind an interface, the system list of factory classes, the stream and string-list
    // classes that have no members here, and the date values that JSON text never holds.
    const QStringList kNativeOnly = { "Function GetOnSyncChange : TSyncChangeEvent",
        "Procedure SetOnSyncChange( iValue : TSyncChangeEvent)",
        "Function CreateQueue( iProc : TMessageProc; iCatchAll : boolean) : TMessageHandle",
        "Function GetClasses( iGUID : TGUID) : IInterfaceList", "Function GetImplementor : TObject",
        "Procedure GetAttributes( iResultList : TStrings)",
        "Procedure LoadFromStream( iStream : TStream)",
        "Procedure SaveToStream( iStream : TStream; iIndent : boolean)",
        "Function GetValue : TDateTime", "Procedure SetValue( iValue : TDateTime)",
        "Procedure GetNames( oNames : TStrings)" };

    TEST_F(ScriptInterfaces, EveryDeclaredMethodIsCallableOrKeptUncallable)
    {
        // The tables that the test walks are filled when a script is made, so an empty script has
        // to run first.
        Run(QStringLiteral("begin end.")); // registers every binding
        const auto tables = scripttables::All();
        // Guards against an empty walk: without tables the loop below would check nothing and
        // pass.
        ASSERT_GT(tables.size(), 20u);
        int callable = 0;
        for (const TScriptTableBase* table : tables) {
            const QString name = QString::fromUtf8(table->Name());
            const auto& declarations = table->Declarations();
            const std::vector<bool> bound = table->Callable();
            // The two lists are read with one index, so unequal lengths must stop the test before
            // the loop.
            ASSERT_EQ(declarations.size(), bound.size()) << name.toStdString();
            QStringList calls;
            QStringList seen; // a method hides those of its name in the ancestors
            // Goes from the last slot to the first, since an interface's own methods come after
            // those of its ancestors and the last declaration of a name is the one a script
            // reaches. Testing i before lowering it stops the unsigned counter at zero.
            for (size_t i = declarations.size(); i-- > 0;) {
                const QString declaration = QString::fromStdString(declarations[i]);
                // Takes the second word up to a bracket, in capitals because Pascal ignores case:
                // "Function Find( iGUID : TGUID)" gives "FIND".
                const QString method = declaration.section(' ', 1, 1).section('(', 0, 0).toUpper();
                if (seen.contains(method))
                    continue;
                seen.append(method);
                EXPECT_FALSE(declaration.contains("TPendingBinding"))
                    << name.toStdString() << ": " << declarations[i];
                // Callable slots are gathered and compiled together after the loop; uncallable
                // ones are tried one at a time, because each of them has to fail by itself.
                if (bound[i]) {
                    calls.append(declaration);
                    continue;
                }
                if (kNativeOnly.contains(declaration))
                    continue;
                // A placeholder or a declaration naming an unknown type: no script compiles
                // a call into its slot.
                EXPECT_FALSE(Compiles(name, { declaration }))
                    << name.toStdString() << ": " << declarations[i];
            }
            // One script calls every method gathered for the interface. Earlier probes that were
            // meant to fail leave their text in fLastError too, but it is printed here when this
            // call has failed and so has replaced it.
            EXPECT_TRUE(Compiles(name, calls))
                << name.toStdString() << ": " << fLastError.toStdString();
            callable += int(calls.size());
        }
        // A lower bound for the whole walk, so that slots turning uncallable in large numbers are
        // noticed even though each would pass its own check.
        EXPECT_GT(callable, 300);
    }

    TEST_F(ScriptInterfaces, FieldsCountsAndAncestorMethodsReachTheNativeObjects)
    {
        const Ref<IPlaylist> list = TwoItems();
        // The script reads the title by field name and through a cast list item, then renames the
        // item and deletes the break item, so the count goes from 2 to 1.
        const QStringList reports = RunOn(list,
            "var i: IPlaylistItem;\n"
            "begin\n"
            "  Report(IntToStr(CurrentPlaylist.GetCount));\n"
            "  i := CurrentPlaylist.GetItem(0);\n"
            "  Report(VarToStr(i.GetField('Title')));\n"
            // A list item comes as IUnknown; a cast reaches its own slots.
            "  Report((CurrentPlaylist.GetListItem(0) as IPlaylistItem).GetTitle);\n"
            "  i.SetField('Title', 'renamed');\n"
            "  i.SetArtist('someone');\n"

            "  CurrentPlaylist.Delete(1);\n"
            "  Report(IntToStr(CurrentPlaylist.GetCount));\n"
            "end.");
        EXPECT_EQ(reports, (QStringList { "2", "first", "first", "1" }));
        // Checks the objects on the native side: the script must have worked on this very list and
        // its item, not on copies.
        EXPECT_EQ(list->GetCount(), 1);
        EXPECT_EQ(list->GetItem(0)->GetTitle(), QStringLiteral("renamed"));
        EXPECT_EQ(list->GetItem(0)->GetArtist(), QStringLiteral("someone"));
        // GetCueData sits after the uncallable GetEffectiveCuePositions: the item's own
        // answer comes back.
        EXPECT_TRUE(FailureOn(list, "begin CurrentPlaylist.GetItem(0).GetCueData; end.")
                        .contains("Item is not cueable"));
    }

    TEST_F(ScriptInterfaces, CastsToMarkerInterfacesTestTheItemsKind)
    {
        const Ref<IPlaylist> list = TwoItems();
        // "break" is missing from the result because the first item fails that test, while the
        // second item passes it. So the test looks at the object's kind and not at the variable's
        // declared type.
        EXPECT_EQ(
            RunOn(list,
                "var i: IPlaylistItem;\n"
                "begin\n"
                "  i := CurrentPlaylist.GetItem(0);\n"
                "  if i is IDummyPlaylistItem then Report('dummy');\n"
                "  if i is IBreakPlaylistItem then Report('break');\n"
                "  if CurrentPlaylist.GetItem(1) is IBreakPlaylistItem then Report('second');\n"
                // A cast keeps the slots of the interface cast to.
                "  Report((i as IDummyPlaylistItem).GetTitle);\n"
                "end."),
            (QStringList { "dummy", "second", "first" }));
        // Unlike "is", which answers False, "as" raises an error when the object does not offer
        // the interface.
        EXPECT_TRUE(FailureOn(
            list, "begin (CurrentPlaylist.GetItem(0) as IFilePlaylistItem).GetFilename; end.")
                        .contains("Cannot cast an interface"));
    }

    TEST_F(ScriptInterfaces, ItemsUsersMayAddByHandAnswerTheAddableCast)
    {
        const Ref<IFactory> factory = fInstance.GetFactory();
        Ref<IPlaylist> list = factory->CreatePlaylist();
        // The three kinds go in at indexes 0, 1 and 2, which the script's loop reports in that
        // order.
        for (const Ref<IPlaylistItem>& item : { factory->CreateDummyPlaylistItem(),
                 factory->CreateContainerPlaylistItem(), factory->CreateAdContainerPlaylistItem() })
            list->Add(Ref<IInterface>(item.get()));
        // The ad container is the one item that answers False. BoolToStr gets True as its second
        // argument so that it writes words. The GUID is compared in capitals, as the script's
        // constant spells it.
        EXPECT_EQ(RunOn(list,
                      "var i: integer;\n"
                      "begin\n"
                      "  for i := 0 to CurrentPlaylist.GetCount - 1 do\n"
                      "    Report(BoolToStr(CurrentPlaylist.GetItem(i) is IAddablePlaylistItem, "
                      "True));\n"
                      // The cast keeps the item's own slots.
                      "  Report((CurrentPlaylist.GetItem(0) as IAddablePlaylistItem).GetTitle);\n"
                      "  Report(IID_IAddablePlaylistItem);\n"
                      "end."),
            (QStringList { "True", "True", "False", list->GetItem(0)->GetTitle(),
                IAddablePlaylistItem::IID.ToString().toUpper() }));
    }

    // The interfaces that no object of the program offers. They are registered by name and
    // GUID all the same, so that scripts written against them compile; a cast to one of
    // them only tests support, and their methods cannot be called.
    const QStringList kRegisteredByName = {
        // No object of the system implements these.
        "IIncompleteStream", "IDatabaseInlineLoader", "IMetaCueDataItem", "IMixdownEngine",
        "IMixdownEngine2", "IRemoteAction", "IRunnable", "INotifiedMessageReceiver",
        "IInlineFilePlaylistItem", "IPlaylistFilePlaylistItem", "IStubPlaylistItem",
        "IDatabasePlaylistContentProvider", "IBassFileEncoderHandler",
        // The browser menu's separator is a class that never makes an object.
        "IDummyObject",
        // The database client's classes are registered with the other connection classes,
        // not by a module of their own, so no module is hidden.
        "IHiddenModule"
    };

    TEST_F(ScriptInterfaces, InterfacesNoObjectOffersAreRegisteredByNameOnly)
    {
        Run(QStringLiteral("begin end.")); // registers every binding
        QStringList names;
        // Copied into Qt strings so that they can be sorted and compared with the expected list;
        // the order of registration does not matter.
        for (const std::string& name : scripttables::NamesOnly())
            names << QString::fromStdString(name);
        QStringList expected = kRegisteredByName;
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected);
        // A name may not be in both places: an interface with a slot table would have methods to
        // call, which those registered by name lack.
        for (const TScriptTableBase* table : scripttables::All())
            EXPECT_FALSE(names.contains(QString::fromUtf8(table->Name()))) << table->Name();

        const Ref<IPlaylist> list = TwoItems();
        for (const QString& name : kRegisteredByName) {
            // Four uses of the name have to compile: a variable of the type, assigning nil, the
            // "is" test and the IID constant. Since the item does not offer the interface, the
            // GUID is the one report expected.
            const QStringList reports = RunOn(list,
                QStringLiteral("var x: %1;\n"
                               "begin\n"
                               "  x := nil;\n"
                               "  if CurrentPlaylist.GetItem(0) is %1 then Report('offered');\n"
                               "  Report(IID_%1);\n"
                               "end.")
                    .arg(name));
            // A second entry would mean that the item claimed to support the interface; the check
            // also makes reports[0] exist for the next line.
            ASSERT_EQ(reports.size(), 1) << name.toStdString();
            EXPECT_TRUE(reports[0].startsWith('{')) << reports[0].toStdString();
        }
    }

    TEST_F(ScriptInterfaces, UncallableSlotsDoNotCompile)
    {
        const Ref<IPlaylist> list = TwoItems();
        // One call names a readable method and two name placeholder slots, on an item and on the
        // playlist, so both ways of naming an uncallable slot are covered.
        for (const char* call : { "CurrentPlaylist.GetItem(0).GetEffectiveCuePositions",
                 "CurrentPlaylist.GetItem(0).FilteredMethod_FBD14DCB6DEC6D8A1BF706917E0AD6DD",
                 "CurrentPlaylist.FilteredMethod_D65A7B7950F455C25E1DA4137C71757B" }) {
            const QString failure = FailureOn(list, QStringLiteral("begin %1; end.").arg(call));
            EXPECT_TRUE(
                failure.contains("Unknown identifier") || failure.contains("cannot be called"))
                << call << ": " << failure.toStdString();
            // The refusal has to come from the compiler. An error at run time would mean that the
            // call had got as far as a slot.
            EXPECT_FALSE(failure.startsWith("Runtime error")) << call;
        }
    }

    TEST_F(ScriptInterfaces, TheAudioEnginesTypesAndMixdownFunctionsAreDeclared)
    {
        // The variable m is left unassigned, so its "is" test runs on nil and must answer False
        // without an error. DefaultMixdownOptions has to bring encoder settings along and take its
        // sample rate from the instance, which is why that value is read from fInstance and not
        // written out.
        EXPECT_EQ(Run("var o: TMixdownOptions; m: IBassMixer;\n"
                      "begin\n"
                      "  Report(IntToStr(DefaultBassOptions));\n"
                      "  Report(BASS_NATIVE_AUDIO_NAME);\n"
                      "  Report(IntToStr(Ord(ptLUFS)));\n"
                      "  o := DefaultMixdownOptions;\n"
                      "  Report(IntToStr(o.SampleRate));\n"
                      "  Report(BoolToStr(o.EncoderSettings <> nil, True));\n"
                      "  Report(BoolToStr(m is IUpdateObject, True));\n"
                      "end."),
            (QStringList { "3", "DirectSound", "3",
                QString::number(fInstance.GetSystemSampleRate()), "True", "False" }));
    }

    TEST_F(ScriptInterfaces, GUIDsOfInterfacesReadAsTheProgramsIdentifiers)
    {
        const QString iid = IPlaylist::IID.ToString().toUpper();
        // The second report spells the constant in small letters, as identifiers ignore case. The
        // third parses the GUID from small letters and prints it again, so the text must come back
        // in the program's own capitals.
        EXPECT_EQ(Run("begin Report(IID_IPlaylist); Report(iid_iplaylist); "
                      "Report(GUIDToString(StringToGUID(LowerCase(IID_IPlaylist)))); end."),
            (QStringList { iid, iid, iid }));
        EXPECT_TRUE(Failure("begin StringToGUID('not a guid'); end.").contains("not a valid GUID"));
    }

    // A browsed library: an hour's playlist has one item more than its sub-playlist's
    // number, a search finds one item named after its options, an item is named by its ID.
    class TShelfDatabase : public TBaseAutoLockingDatabase {
    public:
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo
                = TClassInfo::Of<TShelfDatabase, TBaseAutoLockingDatabase>("TShelfDatabase");
            return sInfo;
        }
        explicit TShelfDatabase(const Ref<IInstanceData>& iInstance)
            : TBaseAutoLockingDatabase(iInstance)
        {
        }
        // A fixed ID, as the database has no file or server to name.
        QString GetUniqueID() override { return QStringLiteral("Shelf:1"); }

    protected:
        // Stops the connector while the object is still a TShelfDatabase. Virtual calls made in
        // the base destructor would no longer reach the overrides below.
        ~TShelfDatabase() override { StopConnector(); }
        // With nothing to connect to, connecting and disconnecting succeed at once.
        void DoConnect() override { }
        void DoDisconnect() override { }
        // Makes the plain titled items that the three overrides below hand out; the title tells
        // which of them was called and with what.
        Ref<IPlaylistItem> Item(const QString& iTitle)
        {
            Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateDummyPlaylistItem();
            item->SetTitle(iTitle);
            return item;
        }
        Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID) override
        {
            return Item(QStringLiteral("item ") + iID);
        }
        Ref<IPlaylist> DoGetPlaylist(TDateTime, int iSubPlaylist) override
        {
            Ref<IPlaylist> list = fInstance->GetFactory()->CreatePlaylist();
            // Runs up to and including iSubPlaylist, so sub-playlist 0 has one item and
            // sub-playlist 2 has three, and the count shows which number arrived.
            for (int i = 0; i <= iSubPlaylist; ++i)
                list->Add(Ref<IInterface>(Item(QString::number(i)).get()));
            return list;
        }
        Ref<IDatabaseSearchHandler> DoSearchItems(
            const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override
        {
            // The title repeats the options: the term "blue", a limit of 5 and the title field in
            // the set give "blue 5 title"; without that field the last part would be "-".
            iResult->Add(
                Ref<IInterface>(Item(QStringLiteral("%1 %2 %3")
                                         .arg(iOptions.Term)
                                         .arg(iOptions.Limit)
                                         .arg(iOptions.Fields.Contains(dbsfTitle) ? "title" : "-"))
                                    .get()));
            // The result is already complete, so there is no running search to hand back; the
            // script sees this as nil.
            return {};
        }
    };

    // ffmpeg's integrated loudness of a file.
    double ReferenceLoudness(const QString& iFile)
    {
        // The null muxer discards the audio, as only the filter's measurement is wanted. ffmpeg
        // writes it to the error stream, so that is the text read next.
        const TToolResult result = RunTool("ffmpeg",
            { "-nostats", "-hide_banner", "-i", iFile, "-af", "ebur128", "-f", "null", "-" });
        const QString text = QString::fromUtf8(result.Errors);
        // The filter also prints running values while it works. Searching from the last "Summary:"
        // on takes the final figure and not one of those.
        const auto m = QRegularExpression(QStringLiteral("I:\\s+(-?[0-9.]+) LUFS"))
                           .match(text.mid(text.lastIndexOf(QStringLiteral("Summary:"))));
        // NaN stands for a result that could not be read; the caller checks for it before
        // comparing, since no tolerance test could pass with it.
        return m.hasMatch() ? m.captured(1).toDouble() : NAN;
    }

    // Adds a file manager to the instance. It is a field to be filled in later, because making the
    // manager needs the finished instance.
    class TAudioInstance : public TRootedInstance {
    public:
        Ref<IFileManager> GetFileManager() override { return fFileManager; }
        Ref<IFileManager> fFileManager;
    };

    // An instance with a file manager on a factory of its own, whose scripts can report;
    // a test registers the classes it needs.
    struct TAudioHost {
        // Sets the instance up in steps: root folder and factory first, the file manager last, as
        // it is made with this instance.
        explicit TAudioHost(const QString& iRoot)
            : Factory(&Instance, PlaylistFactoryCreators())
        {
            Instance.fRoot = iRoot;
            Instance.UseFactory(&Factory);
            Register<TReportPlugin>(IScriptPlugin::IID, 10);
            Instance.fFileManager = Ref<IFileManager>(NewObject<TFileManager>(&Instance));
        }
        // Enters a class under the kind of interface it serves. Plugins, handlers and encoders
        // differ in iKind alone, so a test can build up just the set it needs.
        template <class T> void Register(const TGUID& iKind, int iPriority)
        {
            Factory.RegisterClass(iKind, TInstanceObject::CreateAdapter(T::ClassInfo()), iPriority);
        }
        // Compiles and runs the text; what it reported.
        QStringList Run(const QString& iText)
        {
            // There is no playlist behind these scripts; they get at the program through Factory
            // and Instance.
            TQuorvaneScript script(&Instance, Ref<IPlaylist>());
            script.SetText(iText);
            script.Compile();
            Log().clear();
            script.Execute();
            return Log();
        }
        // Declared before Factory, since members are built in this order and the factory is
        // constructed with the instance's address.
        TAudioInstance Instance;
        TFactory Factory;
    };

    TEST_F(ScriptInterfaces, AScriptMeasuresAFilesLoudnessAsFFmpegDoes)
    {
        TAudioHost host(fFolder.path());
        // Makes the factory know "wav" as an audio file; the two classes registered after it read
        // the file's data and measure its loudness.
        host.Factory.RegisterAudioFileExtension(QStringLiteral("wav"));
        host.Register<TBassMetadataHandler>(IMetadataHandler::IID, 0);
        host.Register<TBassLoudnessAnalyzer>(ILoudnessAnalyzer::IID, 0);

        // Pink noise with a louder second half, so that the gating matters.
        const QString file = fFolder.path() + "/noise.wav";
        // The seed s=3 gives the same noise on each run. The volume expression is evaluated per
        // frame: 0.4 for the first six seconds and 1 for the other six.
        ASSERT_EQ(
            RunTool("ffmpeg",
                { "-v", "error", "-y", "-f", "lavfi", "-i",
                    "anoisesrc=c=pink:r=48000:a=0.2:d=12:s=3,volume='if(lt(t,6),0.4,1)':eval=frame",
                    "-ac", "2", "-c:a", "pcm_s16le", file })
                .ExitCode,
            0);
        const double reference = ReferenceLoudness(file);
        // Stops if ffmpeg gave no figure, so a missing reference is not mistaken for a wrong
        // measurement.
        ASSERT_FALSE(std::isnan(reference));

        // The option fitLoudness asks for the measurement while the item is being made, so its
        // level can be read in the next statement.
        const QStringList reports = host.Run(
            QStringLiteral("var item: IFilePlaylistItem;\n"
                           "begin\n"
                           "  item := Factory.CreateFilePlaylistItem('%1', [fitLoudness]);\n"
                           "  Report(FloatToStr(item.GetLevel(ltLoudness)));\n"
                           "end.")
                .arg(file));
        ASSERT_EQ(reports.size(), 1);
        // ffmpeg prints its figure with one decimal, so a closer match than about 0.1 cannot be
        // asked for.
        EXPECT_NEAR(reports[0].toDouble(), reference, 0.1) << "ffmpeg: " << reference;
    }

    TEST_F(ScriptInterfaces, TheAudioEnginesFailuresAreCaughtAsEBassAudio)
    {
        TAudioHost host(fFolder.path());
        host.Register<TBassAudioScriptPlugin>(IScriptPlugin::IID, 30);

        // A missing file is the audio engine's failure; no file name at all is not.
        const struct {
            QString File;
            QString Expected;
        } cases[] = {
            { fFolder.path() + "/missing.wav", "audio: Cannot open file" },
            { QString(), "other: No filename given" },
        };
        // Each case runs two try blocks. In the first, EBassAudio is listed ahead of Exception
        // because the first matching handler wins; with Exception in front the engine's errors
        // would be reported as "other". The second block shows that the same error is also caught
        // by a handler for Exception alone.
        for (const auto& c : cases) {
            const QStringList reports = host.Run(QStringLiteral(
                "begin\n"
                "  try\n"
                "    Instance.GetFileManager.CreateFileDataForFile('%1', apOther, False);\n"
                "  except\n"
                "    on E: EBassAudio do Report('audio: ' + E.Message);\n"
                "    on E: Exception do Report('other: ' + E.Message);\n"
                "  end;\n"
                "  try\n"
                "    Instance.GetFileManager.CreateFileDataForFile('%1', apOther, False);\n"
                "  except\n"
                "    on E: Exception do Report('as exception');\n"
                "  end;\n"
                "end.")
                                                     .arg(c.File));
            ASSERT_EQ(reports.size(), 2) << reports.join('|').toStdString();
            // Compares the beginning, as the engine's message may go on after the fixed words.
            EXPECT_TRUE(reports[0].startsWith(c.Expected)) << reports[0].toStdString();
            EXPECT_EQ(reports[1], QStringLiteral("as exception"));
        }
    }

    TEST_F(ScriptInterfaces, AScriptEncodesAFileThroughTheAudioEnginesEncoder)
    {
        TAudioHost host(fFolder.path());
        // The script needs the plugins for the types it names, IBassFileEncoder and
        // TMixdownOptions, and the encoder class for the object it asks the factory for.
        host.Register<TBassAudioScriptPlugin>(IScriptPlugin::IID, 30);
        host.Register<TMixdownScriptPlugin>(IScriptPlugin::IID, 20);
        host.Register<TBassFileEncoder>(IFileEncoder::IID, 0);

        const QString source = fFolder.path() + "/tone.wav";
        // A one-second stereo tone at 32000 Hz, a rate that can be recognised again in the encoded
        // copy.
        ASSERT_EQ(RunTool("ffmpeg",
                      { "-v", "error", "-y", "-f", "lavfi", "-i", "sine=f=440:r=32000:d=1", "-ac",
                          "2", "-c:a", "pcm_s16le", source })
                      .ExitCode,
            0);
        // The encoder is asked for as the program's encoder and cast to the engine's own.
        const QStringList reports = host.Run(QStringLiteral(
            "var o: TMixdownOptions; e: IBassFileEncoder; name: string;\n"
            "begin\n"
            "  o := DefaultMixdownOptions;\n"
            "  o.EncoderSettings.SetAudioFormat(effWAV16);\n"
            "  e := Factory.CreateObject(StringToGUID(IID_IFileEncoder), 0) as "
            "IBassFileEncoder;\n"
            "  Report(IntToStr(e.GetBytesPerSecond));\n"
            "  name := '%1/copy';\n"
            "  e.EncodeFileData(o.EncoderSettings, "
            "Instance.GetFileManager.CreateFileDataForFile('%2', apOther, False), name, nil);\n"
            "  Report(name);\n"
            "  Report(IntToStr(e.GetBytesPerSecond));\n"
            "end.")
                                                 .arg(fFolder.path(), source));
        // The script passes the name without an extension and the encoder changes the variable, so
        // the file has to be looked for under the name with ".wav".
        const QString copy = fFolder.path() + "/copy.wav";
        // The encoder reports 0 bytes per second before it has a file. Afterwards the figure
        // follows from the source: 32000 samples times 2 channels times 2 bytes is 128000.
        EXPECT_EQ(reports, (QStringList { "0", copy, "128000" }));
        const TToolResult probe = RunTool("ffprobe",
            { "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of",
                "csv=p=0", copy });
        // Checked with another program: the copy has 16-bit samples and keeps the source's rate
        // and channels.
        EXPECT_EQ(QString::fromUtf8(probe.Output).trimmed(), QStringLiteral("pcm_s16le,32000,2"));
    }

    // An instance whose playout configuration, module list and system log scripts read.
    class TServiceInstance : public TRootedInstance {
    public:
        // Returned by value, so a script works on a copy of the record and cannot change the field
        // by writing to it.
        TPlayoutConfig GetPlayoutConfig() override { return fPlayoutConfig; }
        Ref<IModuleList> GetModules() override { return fModules; }
        Ref<ISystemLog> GetSystemLog() override { return fLog; }
        Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
        Ref<IRemoteController> GetRemoteController() override { return fRemotes; }
        TPlayoutConfig fPlayoutConfig;
        Ref<IModuleList> fModules;
        Ref<ISystemLog> fLog;
        Ref<IDatabaseList> fDatabases;
        Ref<IRemoteController> fRemotes;
    };

    // Gives scripts a second instance with services, next to the fixture's own. Remotes are left
    // empty here; the fixture for remotes adds them.
    class ScriptServices : public ScriptInterfaces {
    protected:
        void SetUp() override
        {
            ScriptInterfaces::SetUp();
            fServices.fRoot = fFolder.path();
            // Uses the fixture's factory, so the plugins registered there serve the scripts of
            // this instance too. It is set before the module, the log and the databases are made
            // with the instance.
            fServices.UseFactory(fFactory.get());
            fServices.fPlayoutConfig.PlaybackControlCount = 3;
            // Fills the first three entries; the remaining ones are zero, which a test reads back
            // at index 7.
            fServices.fPlayoutConfig.PlayerCount = { 2, 4, 1 };
            fServices.fPlayoutConfig.CartPlayerCount = 16;
            Ref<TModuleList> modules(new TModuleList);
            modules->Add(Ref<IModule>(NewObject<TScriptingModule>(fServices.Instance())));
            fServices.fModules = Ref<IModuleList>(modules.get());
            // The log gets the test's folder, so its daily files are written below it and vanish
            // with it.
            fServices.fLog = Ref<ISystemLog>(
                NewObject<TSystemLog>(fServices.Instance(), true, fFolder.path()));
            fServices.fDatabases
                = Ref<IDatabaseList>(NewObject<TDatabaseList>(fServices.Instance()));
        }
        void TearDown() override
        {
            // The field holds the interface, so the class is asked for to reach its Clear. The
            // cast gives null if SetUp did not get as far as making the list, and the call is then
            // skipped.
            if (auto* modules = dynamic_cast<TModuleList*>(fServices.fModules.get()))
                modules->Clear();
            if (fServices.fDatabases)
                fServices.fDatabases->Clear();
            fServices.fDatabases = nullptr;
            // The fixtures that have no remotes leave this empty.
            if (fServices.fRemotes)
                fServices.fRemotes->Clear();
            fServices.fRemotes = nullptr;
            // The log is released after the databases and remotes have been cleared, so it is
            // still there if one of them writes to it while going away.
            fServices.fLog = nullptr;
            fServices.fModules = nullptr;
            // Comes last because the services use the factory and the folder of the base fixture.
            ScriptInterfaces::TearDown();
        }
        QStringList RunWithServices(const QString& iText)
        {
            TQuorvaneScript script(fServices.Instance(), Ref<IPlaylist>());
            script.SetText(iText);
            script.Compile();
            // Drops what compiling logged, so the result starts with the script's first entry.
            Log().clear();
            script.Execute();
            return Log();
        }
        // Its references are released in TearDown and not left to the destructor, which would run
        // after the base fixture's TearDown.
        TServiceInstance fServices;
    };

    TEST_F(ScriptServices, ThePlayoutConfigurationReadsBackAsAWholeRecord)
    {
        // The four counts are written without a separator: 2, 4, 1 and the unset entry 7, which is
        // 0, give "2410". A field at a wrong offset in the script's record would show up as a
        // wrong number.
        EXPECT_EQ(
            RunWithServices("var c: TPlayoutConfig;\n"
                            "begin\n"
                            "  c := Instance.GetPlayoutConfig;\n"
                            "  Report(IntToStr(c.PlaybackControlCount));\n"
                            "  Report(IntToStr(c.PlayerCount[0]) + IntToStr(c.PlayerCount[1]) + "
                            "IntToStr(c.PlayerCount[2]) + IntToStr(c.PlayerCount[7]));\n"
                            "  Report(IntToStr(c.CartPlayerCount));\n"
                            "end."),
            (QStringList { "3", "2410", "16" }));
    }

    TEST_F(ScriptServices, ModulesAreFoundByTheGUIDOfAnInterfaceConstant)
    {
        // The scripting module is the only one in the list. Every module offers IModule, so Find
        // returns this one, and it does not offer IPlayoutModule.
        EXPECT_EQ(
            RunWithServices("var m: IModule;\n"
                            "begin\n"
                            "  m := Instance.GetModules.Find(StringToGUID(IID_IModule), False);\n"
                            "  Report(m.GetObjectClassID);\n"
                            "  "
                            "Report(BoolToStr(Instance.GetModules.Contains(StringToGUID(IID_"
                            "IPlayoutModule)), True));\n"
                            "  Report(IntToStr(Instance.GetModules.GetCount));\n"
                            "end."),
            (QStringList { "Scripting", "False", "1" }));
    }

    TEST_F(ScriptServices, TheLoudnessAnalyzersMethodsCannotBeCalled)
    {
        // The variable v merely fills the place of an argument. The method name is unknown to the
        // compiler, so the call is refused before the arguments matter.
        for (const char* call : { "a.AnalyzeFile(nil, v, nil)", "a.AnalyzeChannel(0, v, nil)" }) {
            const QString failure = Failure(
                QStringLiteral("var a: ILoudnessAnalyzer; v: integer;\nbegin\n  %1;\nend.")
                    .arg(call));
            EXPECT_TRUE(failure.contains("Unknown identifier")) << failure.toStdString();
        }
    }

    TEST_F(ScriptServices, AScriptsSystemLogLineReachesTheDailyFile)
    {
        // The log also holds entries besides the script's report; the filter keeps those with a
        // slash, which leaves the folder's path.
        const QStringList reports = RunWithServices(
            "begin\n"
            "  Instance.GetSystemLog.Log(lcInfo, 'a line from a script', nil, False);\n"
            "  Report(Instance.GetSystemLog.GetEffectiveFileLogFolder);\n"
            "end.")
                                        .filter(QStringLiteral("/"));
        ASSERT_EQ(reports.size(), 1) << reports.join('|').toStdString();
        const QString folder = reports[0];
        EXPECT_EQ(folder, fFolder.path() + QStringLiteral("/Log"));
        // The day's file (the day before's too, should midnight fall in between).
        const TDateTime logged = Now();
        // The line may reach the file after the script has ended, so the check is repeated. The
        // file is opened afresh on each round, which lets it see text that was written since the
        // last one.
        EXPECT_TRUE(testsupport::WaitFor([&] {
            for (TDateTime day : { logged - 1, logged, Now() }) {
                QFile log(folder + '/' + TSystemLog::DailyFileName(day));
                if (log.open(QIODevice::ReadOnly) && log.readAll().contains("a line from a script"))
                    return true;
            }
            return false;
        }));
    }

    TEST_F(ScriptServices, ADatabasesMethodsReachTheLibraryBehindIt)
    {
        // The cast to IDatabase settles which of the object's interfaces is handed to the list.
        fServices.fDatabases->Add(Ref<IInterface>(
            static_cast<IDatabase*>(NewObject<TShelfDatabase>(fServices.Instance()))));
        // The state goes from 0 before activation to 2 after it. The counts "312" come from
        // sub-playlists 2, 0 and 1, each with one item more than its number. The last two calls
        // are ones this library does not offer, and each has a try of its own so that the first
        // error does not skip the second.
        const QStringList reports = RunWithServices(
            "var d: IDatabase; o: TDatabaseSearchOptions; p: IPlaylist;\n"
            "begin\n"
            "  d := Instance.GetDatabases.GetItem(0);\n"
            "  Report(IntToStr(Ord(d.GetState)) + ' ' + d.GetID);\n"
            // A new caption reconnects an active database: set it first.
            "  d.SetCustomCaption('Shelf');\n"
            "  Report(d.GetCustomCaption + ' ' + d.GetCaption);\n"
            "  d.SetEnabled(True);\n"
            "  d.SetActiveSync;\n"
            "  Report(IntToStr(Ord(d.GetState)) + ' ' + d.GetErrorMessage);\n"
            "  o.Term := 'blue'; o.Limit := 5; o.Fields := [dbsfTitle];\n"
            "  p := Factory.CreatePlaylist;\n"
            "  if d.SearchItems(o, p) = nil then Report(p.GetItem(0).GetTitle);\n"
            "  Report(IntToStr(d.GetPlaylist(Now, 2).GetCount) + "
            "IntToStr(d.GetCurrentPlaylist(0).GetCount) + "
            "IntToStr(d.GetNextPlaylist(1).GetCount));\n"
            "  Report(d.GetSubPlaylists.GetText);\n"
            "  Report(d.LookupByID('7').GetTitle + ', ' + d.LookupByInternalID('8').GetTitle);\n"
            "  try d.LookupByExternalID('7'); except on E: Exception do Report(E.Message); end;\n"
            "  try d.ExecuteSQL('DELETE FROM t'); except on E: Exception do Report(E.Message); "
            "end;\n"
            "end.");
        // Nine reports means that both failing calls raised an error; a call that passed quietly
        // would leave the list one short.
        ASSERT_EQ(reports.size(), 9) << reports.join('|').toStdString();
        // The third entry ends in a space because the error message after the state is empty.
        EXPECT_EQ(reports.mid(0, 6),
            (QStringList { "0 TShelfDatabase", "Shelf Shelf", "2 ", "blue 5 title", "312",
                "Master Playlist\r\n" }));
        EXPECT_EQ(reports[6], QStringLiteral("item 7, item 8"));
        EXPECT_TRUE(reports[7].contains("Not supported")) << reports[7].toStdString();
        EXPECT_TRUE(reports[8].contains("not implemented")) << reports[8].toStdString();
    }

    // A TCP peer on loopback: it listens, takes the remote's connections one at a time and
    // reads what they bring. Without iListen it only holds its port, so that connecting to
    // the port is refused.
    class TLoopbackPeer {
    public:
        explicit TLoopbackPeer(bool iListen = true)
        {
            // The close-on-exec flag keeps programs started by the tests from inheriting the
            // socket, which would hold the port open.
            fListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            // Binding with port 0 makes the system choose a free port, and getsockname writes it
            // back into address. If one of the steps fails, the rest are skipped and fPort stays
            // 0.
            if (::bind(fListener, reinterpret_cast<sockaddr*>(&address), length) == 0
                && (!iListen || ::listen(fListener, 4) == 0)
                && ::getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
                fPort = ntohs(address.sin_port);
        }
        ~TLoopbackPeer()
        {
            if (fConnection >= 0)
                ::close(fConnection);
            ::close(fListener);
        }
        int Port() const { return fPort; }
        // The next connection's bytes until iSize have come (or 5 s have passed).
        QByteArray Read(qsizetype iSize)
        {
            // The connection is taken on the first read. Until then the system completes it from
            // the listen queue, so the remote can connect and send before the test reads. Later
            // reads go on with the same connection until Hangup.
            if (fConnection < 0) {
                pollfd wait { fListener, POLLIN, 0 };
                // Nobody connected within five seconds; the marker makes the caller's comparison
                // fail with a telling text.
                if (::poll(&wait, 1, 5000) <= 0)
                    return "<no connection>";
                fConnection = ::accept(fListener, nullptr, nullptr);
            }
            QByteArray data;
            testsupport::WaitFor([&] {
                char buffer[256];
                pollfd wait { fConnection, POLLIN, 0 };
                // A short wait per round, so the loop keeps checking its time limit. Nothing is
                // appended if the other end has closed or an error came up.
                if (::poll(&wait, 1, 10) > 0) {
                    const ssize_t got = ::recv(fConnection, buffer, sizeof buffer, 0);
                    if (got > 0)
                        data.append(buffer, got);
                }
                // More than iSize bytes may come back, since one recv takes what is there up to
                // the buffer's size. Surplus bytes therefore show up in the caller's comparison.
                return data.size() >= iSize;
            });
            return data;
        }
        // Closes the connection and waits until the remote's end has seen it closed.
        bool Hangup()
        {
            if (fConnection < 0)
                return true;
            // The other end's port is read before closing, because a closed descriptor can no
            // longer be asked.
            sockaddr_in remote {};
            socklen_t length = sizeof remote;
            ::getpeername(fConnection, reinterpret_cast<sockaddr*>(&remote), &length);
            ::close(fConnection);
            // Makes the next Read accept a new connection.
            fConnection = -1;
            // The remote's end of the connection in state CLOSE_WAIT (08).
            const QByteArray local = QByteArray(":")
                + QByteArray::number(ntohs(remote.sin_port), 16).toUpper().rightJustified(4, '0')
                + " ";
            // Waits for the system to have delivered the close. A text written before that could
            // still go into the old connection without an error and be lost.
            return testsupport::WaitFor([&] {
                QFile table(QStringLiteral("/proc/net/tcp"));
                if (!table.open(QIODevice::ReadOnly))
                    return false;
                for (const QByteArray& line : table.readAll().split('\n')) {
                    const QList<QByteArray> fields = line.simplified().split(' ');
                    // The second field is the local address with the port in hexadecimal, so port
                    // 40000 ends in ":9C40"; the fourth is the state. The size check passes over
                    // the empty last line, and the added space matches the one in local.
                    if (fields.size() > 3 && (fields[1] + ' ').endsWith(local) && fields[3] == "08")
                        return true;
                }
                return false;
            });
        }

    private:
        int fListener = -1;
        int fConnection = -1;
        // Stays 0 if the socket could not be set up.
        int fPort = 0;
    };

    // Adds a remote that is connected to the loopback peer. The peer is a member, so its port is
    // known before SetUp runs and it outlives the remote, which TearDown drops.
    class ScriptRemotes : public ScriptServices {
    protected:
        void SetUp() override
        {
            ScriptServices::SetUp();
            fServices.fRemotes = Ref<IRemoteController>(static_cast<IRemoteController*>(
                NewObject<TRemoteController>(fServices.Instance())));
            fRemote = Ref<TTestTCPRemote>(NewObject<TTestTCPRemote>(fServices.Instance()));
            fServices.fRemotes->Add(Ref<IInterface>(static_cast<ITCPRemote*>(fRemote.get())));
            // Host and port are set before the remote is switched on, so it starts with a complete
            // address.
            fRemote->SetHost(QStringLiteral("127.0.0.1"));
            fRemote->SetPort(fPeer.Port());
            fRemote->SetActive(true);
        }
        void TearDown() override
        {
            // Switched off and released here before the base TearDown clears the controller's
            // list, which holds the other reference.
            fRemote->SetActive(false);
            fRemote = nullptr;
            ScriptServices::TearDown();
        }
        // Runs the statements on the controller's first remote, "r".
        QStringList RunOnRemote(const QString& iStatements)
        {
            // An exception becomes a report with its message, so an empty list means that the
            // statements ran without an error.
            return RunWithServices(
                QStringLiteral("var r: ITCPRemote;\n"
                               "begin\n"
                               "  r := Instance.GetRemoteController.GetItem(0) as ITCPRemote;\n"
                               "  try\n%1\n"
                               "  except on E: Exception do Report(E.Message); end;\n"
                               "end.")
                    .arg(iStatements));
        }
        TLoopbackPeer fPeer;
        Ref<TTestTCPRemote> fRemote;
    };

    TEST_F(ScriptRemotes, AScriptsTextReachesThePeerAndAClosedConnectionIsMadeAgain)
    {
        EXPECT_EQ(RunOnRemote("    r.SendString('PLAYER 1-1 ');\n"
                              "    r.WriteLine('START');\n"
                              "    Report(r.GetHost + ':' + IntToStr(r.GetPort));"),
            (QStringList { QStringLiteral("127.0.0.1:%1").arg(fPeer.Port()) }));
        // SendString adds nothing and WriteLine adds a line end: 11 bytes of "PLAYER 1-1 ", 5 of
        // "START" and 2 for the line end make 18.
        EXPECT_EQ(fPeer.Read(18), QByteArray("PLAYER 1-1 START\r\n"));

        // The peer went away: the next text comes over a new connection.
        ASSERT_TRUE(fPeer.Hangup());
        // No report is expected: the remote has to notice the closed connection and open a new one
        // without raising an error in the script.
        EXPECT_EQ(RunOnRemote("    r.WriteLine('Grüße');"), QStringList());
        // The text travels as UTF-8, where the two special letters take two bytes each, so 5
        // letters and the line end make 9 bytes. The literal is split before the "e", which would
        // otherwise be read as part of the hexadecimal escape.
        EXPECT_EQ(fPeer.Read(9),
            QByteArray("Gr\xC3\xBC\xC3\x9F"
                       "e\r\n"));
    }

    TEST_F(ScriptRemotes, ATextThatCannotReachThePeerRaises)
    {
        // Holds a port without listening on it, so a connection is refused and no other program
        // can take the port during the test.
        const TLoopbackPeer refusing(false);
        const struct {
            // A std::function, because the last setup captures the refusing peer and so cannot be
            // a plain function pointer.
            std::function<void(TTestTCPRemote&)> Setup;
            const char* Expected;
        } cases[] = {
            { [](TTestTCPRemote& r) { r.SetActive(false); }, "The remote is switched off" },
            { [](TTestTCPRemote& r) { r.SetHost(QString()); }, "The remote has no host" },
            { [](TTestTCPRemote& r) { r.SetPort(70000); }, "Invalid port 70000" },
            { [&](TTestTCPRemote& r) { r.SetPort(refusing.Port()); },
                "Cannot connect to 127.0.0.1:" },
        };
        for (const auto& c : cases) {
            c.Setup(*fRemote);
            const QStringList reports = RunOnRemote("    r.WriteLine('START');");
            // One report is the message of the exception; an empty list would mean that the text
            // was taken as sent.
            ASSERT_EQ(reports.size(), 1) << c.Expected;
            EXPECT_TRUE(reports[0].startsWith(c.Expected)) << reports[0].toStdString();
            // All three settings are restored whichever one the case changed, so the cases do not
            // depend on their order.
            fRemote->SetActive(true);
            fRemote->SetHost(QStringLiteral("127.0.0.1"));
            fRemote->SetPort(fPeer.Port());
        }
        // After the failures the remote still talks.
        EXPECT_EQ(RunOnRemote("    r.WriteLine('STOP');"), QStringList());
        // Reading exactly this line also shows that none of the failed "START" texts was kept back
        // and sent later, as they would stand in front of it.
        EXPECT_EQ(fPeer.Read(6), QByteArray("STOP\r\n"));
    }
} // namespace
} // namespace scripttest
