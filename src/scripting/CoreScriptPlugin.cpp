#include "scripting/CoreScriptPlugin.h"

#include "scripting/CoreScriptRoutines.h"
#include "scripting/MixerControl.h"
#include "scripting/PSImport_ExportInterfaces.h"
#include "scripting/PSImport_PersistentStorageInterface.h"
#include "scripting/PSImport_QuorvaneInterfaces.h"
#include "scripting/PSImport_QuorvaneTypes.h"
#include "scripting/PSImport_SimpleSQLInterface.h"
#include "scripting/PSImport_SimpleXMLInterface.h"
#include "scripting/PSImport_StandardTypes.h"
#include "scripting/ScriptSlotTable.h"
#include "scripting/intf/ScriptValues.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/IdFTPEx.h"
#include "app/IdHTTPEx.h"
#include "app/MailRoutine.h"
#include "app/RemoteControllerIntf.h"
#include "audio/intf/AudioPurpose.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/SystemRoutines.h"
#include "core/TextEncoding.h"
#include "core/TextRoutines.h"
#include "db/intf/DBClientRoutines.h"
#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "platform/pascalscript/Interpreter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <stdexcept>

using namespace scriptvalues;
using namespace scriptinterfaces;
using pascalscript::TValue;
using pascalscript::TValues;

namespace {

TValue None()
{
    return TValue();
}

std::int32_t Index(const TValue& iValue)
{
    return static_cast<std::int32_t>(Int(iValue));
}

// The process's generator, seeded once.
std::int64_t RandomBelow(std::int64_t iRange)
{
    static std::mutex sLock;
    static std::mt19937_64 sGenerator { std::random_device {}() };
    if (iRange <= 0)
        return 0;
    std::lock_guard guard(sLock);
    return std::uniform_int_distribution<std::int64_t>(0, iRange - 1)(sGenerator);
}

Ref<IStrings> StringsOf(const QStringList& iValues)
{
    Ref<IStrings> strings = CreateStrings();
    strings->AddStringArray(iValues);
    return strings;
}

// Name=value lines of a text, as the form and header calls take them.
Ref<IStrings> Lines(const QString& iText)
{
    Ref<IStrings> lines = CreateStrings();
    lines->SetText(iText);
    return lines;
}

TPlaylistItemTypes ItemTypes(const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    std::uint32_t bits = 0;
    if (v.Set)
        for (unsigned i = 0; i < 32; ++i)
            if (v.Set->test(i))
                bits |= std::uint32_t(1) << i;
    return TPlaylistItemTypes::FromBits(bits);
}

double Checked(double iValue)
{
    if (!std::isfinite(iValue))
        throw std::runtime_error("Invalid floating point operation");
    return iValue;
}

template <class T> Ref<T> Required(Ref<T> iValue, const char* iWhat)
{
    if (!iValue)
        throw Exception(QStringLiteral("The instance has no %1").arg(QString::fromLatin1(iWhat)));
    return iValue;
}

} // namespace

const TClassInfo& TCoreScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCoreScriptPlugin, TBaseScriptPlugin>("TCoreScriptPlugin");
    return sInfo;
}

TCoreScriptPlugin::~TCoreScriptPlugin() = default;

void TCoreScriptPlugin::OnCreate(IScript& iScript)
{
    iScript.AddPSPlugin(std::make_unique<TPSImport_StandardTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_ExportInterfaces>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_SimpleXMLInterface>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_SimpleSQLInterface>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_PersistentStorageInterface>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_QuorvaneTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_QuorvaneInterfaces>());
}

Ref<IPlaybackControl> TCoreScriptPlugin::CurrentPlaybackControl()
{
    if (fSelectedPlaybackControl)
        return fSelectedPlaybackControl;
    return GetPlayoutEngine(fInstance)->GetPlaybackControl(0);
}

void TCoreScriptPlugin::OnCompile(IScript& iScript)
{
    IScript* script = &iScript;
    Ref<IInstanceData> instance = fInstance;
    auto method = [&](const char* iDeclaration, TScriptFunction iCode) {
        iScript.AddMethod(this, QString::fromLatin1(iDeclaration), std::move(iCode));
    };
    auto function = [&](const char* iDeclaration, TScriptFunction iCode) {
        iScript.AddFunction(QString::fromLatin1(iDeclaration), std::move(iCode));
    };
    auto engine = [instance] { return GetPlayoutEngine(instance); };
    auto databases = [instance] { return Required(instance->GetDatabases(), "database list"); };
    auto execute = [instance](const QString& iCommand) {
        Required(instance->GetRemoteController(), "remote controller")->ExecuteCommand(iCommand);
    };

    method("procedure SystemLog(iMessage: string);", [instance](TValues& a) {
        Required(instance->GetSystemLog(), "system log")->Log(lcInfo, Text(a[0]), {}, false);
        return None();
    });
    method("procedure RunScript(iFilename: string);", [instance](TValues& a) {
        RunScript(instance, Text(a[0]), QString());
        return None();
    });
    method("procedure ExecuteCommand(iCommand: string);", [execute](TValues& a) {
        execute(Text(a[0]));
        return None();
    });
    method("procedure ShellExecute(iProgram, iParameters: string);", [](TValues& a) {
        ShellOpen(Text(a[0]), Text(a[1]));
        return None();
    });
    method("procedure ShellExecuteHidden(iProgram, iParameters: string);", [](TValues& a) {
        ShellOpenHidden(Text(a[0]), Text(a[1]));
        return None();
    });
    method("function Random(iRange: integer): integer;",
        [](TValues& a) { return TValue::OfInt(RandomBelow(Int(a[0]))); });
    method("procedure SetApplicationTitle(iValue: string);", [](TValues& a) {
        // The title belongs to the main thread's application object.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application,
                [application, title = Text(a[0])] {
                    application->setProperty("applicationDisplayName", title);
                },
                Qt::QueuedConnection);
        return None();
    });
    method("function PlaylistCount: integer;",
        [engine](TValues&) { return Of(static_cast<int>(engine()->GetPlaybackControlCount())); });
    method("function SelectPlaylist(iIndex: integer): boolean;", [this, engine](TValues& a) {
        Ref<IPlayoutEngine> e = engine();
        const std::int32_t index = Index(a[0]);
        if (index < 0 || index >= e->GetPlaybackControlCount())
            return Of(false);
        fSelectedPlaybackControl = e->GetPlaybackControl(index);
        return Of(true);
    });
    method("function Playlist(iIndex: integer): IPlaybackControl;", [engine](TValues& a) {
        return PlaybackControlValue(engine()->GetPlaybackControl(Index(a[0])));
    });
    if (fCurrentPlaylist)
        method("function CurrentPlaylist: IPlaylist;",
            [this](TValues&) { return PlaylistValue(fCurrentPlaylist); });
    else
        method("function CurrentPlaylist: IPlaybackControl;",
            [this](TValues&) { return PlaybackControlValue(CurrentPlaybackControl()); });
    method("function PlaybackControl(iIndex: integer): IPlaybackControl;", [engine](TValues& a) {
        return PlaybackControlValue(engine()->GetPlaybackControl(Index(a[0])));
    });
    method("function CurrentPlaybackControl: IPlaybackControl;",
        [this](TValues&) { return PlaybackControlValue(CurrentPlaybackControl()); });
    method("function Cartwall: ICartwallControl;",
        [engine](TValues&) { return CartwallControlValue(engine()->GetCartwallControl()); });
    method("function DatabaseCount: integer;",
        [databases](TValues&) { return Of(static_cast<int>(databases()->GetCount())); });
    method("function SelectDatabase(iIndex: integer): boolean;", [this, databases](TValues& a) {
        const std::int32_t index = Index(a[0]);
        if (index < 0 || index >= databases()->GetCount())
            return Of(false);
        fSelectedDatabase = index;
        return Of(true);
    });
    method("function Database(iIndex: integer): IDatabase;",
        [databases](TValues& a) { return DatabaseValue(databases()->GetItem(Index(a[0]))); });
    method("function CurrentDatabase: IDatabase;", [this, databases](TValues&) {
        return DatabaseValue(databases()->GetItem(fSelectedDatabase));
    });
    method("function ComPort(iPort: string): IComPort;", [instance](TValues& a) {
        return ComPortValue(
            Required(instance->GetSerialPortManager(), "serial-port manager")->GetPort(Text(a[0])));
    });
    method("function Factory: IFactory;",
        [instance](TValues&) { return FactoryValue(instance->GetFactory()); });
    method("function Config: IConfiguration;",
        [instance](TValues&) { return ConfigurationValue(instance->GetConfig()); });
    method(
        "function FakeNow: TDateTime;", [instance](TValues&) { return Of(instance->FakeNow()); });
    method("function Instance: IInstanceData;",
        [instance](TValues&) { return InstanceValue(instance); });
    method("function AlbumArtService: IAlbumArtService;",
        [instance](TValues&) { return AlbumArtServiceValue(instance); });
    method("procedure Sleep(milliseconds: Cardinal);", [script](TValues& a) {
        script->Sleep(static_cast<std::uint32_t>(Int(a[0])));
        return None();
    });
    method("function IntToHex(Value: int64; Digits: integer): string;",
        [](TValues& a) { return Of(corescript::IntToHex(Int(a[0]), Index(a[1]))); });
    method("function GetRuntimeData(iKey: string): string;",
        [instance](TValues& a) { return Of(instance->GetRuntimeData(Text(a[0]))); });
    method("procedure SetRuntimeData(iKey: string; iValue: string);", [instance](TValues& a) {
        instance->SetRuntimeData(Text(a[0]), Text(a[1]));
        return None();
    });
    method("function FileAge(const FileName: string; out FileDateTime: TDateTime): Boolean;",
        [](TValues& a) {
            const QFileInfo info(Text(a[0]));
            if (!info.exists())
                return Of(false);
            Store(a[1], Of(DateTimeFromQDateTime(info.lastModified())));
            return Of(true);
        });
    method("function MoveFile(const OldName, NewName: string): boolean;", [](TValues& a) {
        const QByteArray from = QFile::encodeName(Text(a[0])), to = QFile::encodeName(Text(a[1]));
        return Of(std::rename(from.constData(), to.constData()) == 0);
    });
    method("function CopyFile(const iSource, iDestination: string; iOverwrite: boolean): boolean;",
        [](TValues& a) {
            try {
                CopyFileOrRaise(Text(a[0]), Text(a[1]), Bool(a[2]));
                return Of(true);
            } catch (const std::exception&) {
                return Of(false);
            }
        });
    method("function FindAudioFiles(iPattern: string; iRecursive: boolean): IStrings;",
        [instance](
            TValues& a) { return StringsValue(FindAudioFiles(instance, Text(a[0]), Bool(a[1]))); });
    method("procedure ShowMessage(const iMessage: string);", [execute](TValues& a) {
        execute(QStringLiteral("SHOWMESSAGE ") + Text(a[0]));
        return None();
    });
    method("function Frac(Val: Extended): Extended;",
        [](TValues& a) { return Of(Float(a[0]) - std::trunc(Float(a[0]))); });
    method("function preg_match(iPattern, iString: string; out oMatches: IStrings): boolean;",
        [](TValues& a) {
            QStringList groups;
            const bool matched = corescript::RegexMatch(Text(a[0]), Text(a[1]), groups);
            Store(a[2], StringsValue(StringsOf(groups)));
            return Of(matched);
        });
    method("function StringReplace(iText, iSearch, iReplace: string): string;", [](TValues& a) {
        QString text = Text(a[0]);
        const QString search = Text(a[1]);
        if (!search.isEmpty())
            text.replace(search, Text(a[2]), Qt::CaseSensitive);
        return Of(text);
    });
    method("function FileSize(iFilename: string): int64;", [](TValues& a) {
        QFile file(Text(a[0]));
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(
                QStringLiteral("Cannot open file \"%1\". %2").arg(Text(a[0]), file.errorString()));
        return TValue::OfInt(file.size());
    });
    method("procedure SendMail(iTo, iSubject, iBody: string);", [instance](TValues& a) {
        SendEmail(instance, Text(a[0]), Text(a[1]), Text(a[2]));
        return None();
    });
    method("function MixerCount: integer;",
        [](TValues&) { return Of(static_cast<int>(TMixerControl::MixerCount())); });
    method("function Mixer(iIndex: integer): IMixer;",
        [](TValues& a) { return MixerValue(Ref<IMixer>(new TMixerControl(Index(a[0])))); });
    method("function GetNextItems(iItem: IPlaylistItem; iIncludeItemTypes: TPlaylistItemTypes): "
           "IPlaylist;",
        [instance](TValues& a) {
            return PlaylistValue(
                GetUpcomingItems(instance, ScriptNative<IPlaylistItem>(a[0]), ItemTypes(a[1])));
        });
    method("procedure TraversePlaylist(iItems: IPlaylist; iRecursively: boolean; iCallback: "
           "TTraversePlaylistCallback);",
        [script](TValues& a) {
            Ref<IPlaylist> items = ScriptNative<IPlaylist>(a[0]);
            if (!items)
                throw Exception(QStringLiteral("TraversePlaylist: no playlist was given"));
            const TValue callback = a[2].Deref();
            auto visit = [script, &callback](const Ref<IPlaylistItem>& iItem) {
                script->CallProcedure(callback, { PlaylistItemValue(iItem) });
            };
            if (Bool(a[1])) {
                items->Traverse(visit);
            } else {
                for (std::int32_t i = 0; i < items->GetCount(); ++i)
                    visit(items->GetItem(i));
            }
            return None();
        });
    method("function ResolveDBServerURL(iURL: string; iPurpose: TAudioPurpose; out oURL: string): "
           "boolean;",
        [instance](TValues& a) {
            QString url;
            const bool resolved
                = ResolveDBUrl(instance, Text(a[0]), static_cast<TAudioPurpose>(Int(a[1])), url);
            Store(a[2], Of(resolved ? url : QString()));
            return Of(resolved);
        });
    method("function HTTPGet(iURL: string): string;",
        [instance](TValues& a) { return Of(TIdHTTPEx::GetSync(instance, Text(a[0]))); });
    method("function HTTPGetEx(iURL: string; iCustomHeaders: IStrings): string;",
        [instance](TValues& a) {
            return Of(TIdHTTPEx::GetSync(instance, Text(a[0]), ScriptNative<IStrings>(a[1])));
        });
    method("procedure HTTPGetAsync(iURL: string);", [instance](TValues& a) {
        TIdHTTPEx::GetAsync(instance, Text(a[0]), 0);
        return None();
    });
    method("function HTTPGetFile(iURL, iTargetFilename: string): string;", [instance](TValues& a) {
        TIdHTTPEx::GetFileSync(instance, Text(a[0]), Text(a[1]));
        return Of(QString());
    });
    method("function HTTPPost(iURL: string; iData: string): string;", [instance](TValues& a) {
        return Of(TIdHTTPEx::PostSync(instance, Text(a[0]), Lines(Text(a[1]))));
    });
    method("procedure HTTPPostAsync(iURL: string; iData: string);", [instance](TValues& a) {
        TIdHTTPEx::PostAsync(instance, Text(a[0]), Lines(Text(a[1])), std::nullopt, 0);
        return None();
    });
    method("function HTTPPostRaw(iURL: string; iContentType: string; iData: RawByteString): "
           "string;",
        [instance](TValues& a) {
            return Of(TIdHTTPEx::PostRawSync(instance, Text(a[0]), Bytes(a[2]), Text(a[1])));
        });
    method("procedure HTTPPostRawAsync(iURL: string; iContentType: string; iData: RawByteString)",
        [instance](TValues& a) {
            TIdHTTPEx::PostRawAsync(instance, Text(a[0]), Bytes(a[2]), Text(a[1]), 0);
            return None();
        });
    method("function HTTPPutRaw(iURL: string; iContentType: string; iData: AnsiString; "
           "iCustomHeaders: IStrings): string;",
        [instance](TValues& a) {
            return Of(TIdHTTPEx::PutRawSync(
                instance, Text(a[0]), Bytes(a[2]), Text(a[1]), ScriptNative<IStrings>(a[3])));
        });
    method("procedure FTPGet(iHost: string; iPort: integer; iUser, iPassword, iFilename, "
           "iLocalFile: string)",
        [instance](TValues& a) {
            TIdFTPEx::DownloadFileFTP(instance, Text(a[0]), QString::number(Int(a[1])), Text(a[4]),
                Text(a[5]), Text(a[2]), Text(a[3]), true);
            return None();
        });

    function("function SecondsToTimeValue(iSeconds: double): TTimeValue;",
        [](TValues& a) { return Of(Float(a[0])); });
    function("function TimeValueToSeconds(iValue: TTimeValue): double;",
        [](TValues& a) { return Of(Float(a[0])); });
    function("function Exp(const X: Extended): Extended;",
        [](TValues& a) { return Of(Checked(std::exp(Float(a[0])))); });
    function("function Ln(const X: Extended): Extended;",
        [](TValues& a) { return Of(Checked(std::log(Float(a[0])))); });
    function("function FileExists(const FileName: string): Boolean;",
        [](TValues& a) { return Of(QFileInfo(Text(a[0])).isFile()); });
    function("function ExtractFileName(const FileName: string): string;",
        [](TValues& a) { return Of(corescript::ExtractFileName(Text(a[0]))); });
    function("function DeleteFile(const FileName: string): Boolean;", [](TValues& a) {
        const QFileInfo info(Text(a[0]));
        return Of(info.isFile() && QFile::remove(Text(a[0])));
    });
    function(
        "function GetTickCount64: int64;", [](TValues&) { return TValue::OfInt(TickCount64()); });
    function("function URLEncodeAnsi(const iString: string): string;",
        [](TValues& a) { return Of(corescript::URLEncode(StringToAnsi(Text(a[0])))); });
    function("function URLEncodeUTF8(const iString: string): string;",
        [](TValues& a) { return Of(corescript::URLEncode(Text(a[0]).toUtf8())); });
    function("function URLEncode(const iString: string): string;",
        [](TValues& a) { return Of(corescript::URLEncode(StringToAnsi(Text(a[0])))); });
    function("function ISOWeek(DateTime: TDateTime): integer;",
        [](TValues& a) { return Of(ISOWeekNumber(Float(a[0]))); });
    function("function FormatTimeValue(const iFormat: string; iTruncate: boolean; iValue: "
             "TTimeValue): string;",
        [](TValues& a) { return Of(FormatTimeValue(Text(a[0]), Bool(a[1]), Float(a[2]))); });
    function("function DBToLinear(iValue: single): single;", [](TValues& a) {
        return Of(static_cast<double>(DBToFactor(static_cast<float>(Float(a[0])))));
    });
    function("function LinearToDB(iValue: single): single;", [](TValues& a) {
        return Of(static_cast<double>(FactorToDB(static_cast<float>(Float(a[0])))));
    });
    function("function ScaleToDB(iScale: single; iOverhead: single): single;",
        [](TValues& a) { return Of(MeterPositionToDB(Float(a[1]), Float(a[0]))); });
    function("function DBToScale(iDB: single; iOverhead: single): single;",
        [](TValues& a) { return Of(DBToMeterPosition(Float(a[1]), Float(a[0]))); });
    function("function FindFiles(const iPattern: string; iRecursive: boolean): IStrings;",
        [](TValues& a) { return StringsValue(StringsOf(FindFiles(Text(a[0]), Bool(a[1])))); });
    function("function TimeValueToDateTime(iValue: TTimeValue): TDateTime;",
        [](TValues& a) { return Of(Float(a[0]) / 86400.0); });
    function("function DateTimeToTimeValue(iDateTime: TDateTime): TTimeValue;",
        [](TValues& a) { return Of(Float(a[0]) * 86400.0); });
    function("function GetAllocatedMemory: string;",
        [](TValues&) { return Of(corescript::AllocatedMemoryText()); });
    function("function GetLargestFreeBlock: string;",
        [](TValues&) { return Of(corescript::LargestFreeBlockText()); });
}
