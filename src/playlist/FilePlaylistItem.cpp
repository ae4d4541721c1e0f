/*
 * Holds a file item's names and measured levels, and opens its audio for playing and for analysis.
 * BuildSource and CreateFileData follow the same path: resolve the names, choose between file and
 * cache, open, and on an Exception log a warning and open the backup instead. Levels are saved and
 * loaded by hand next to the persistent fields, with LevelNotMeasured standing for a missing one.
 * Normalize measures what is missing and turns the levels into an amplification, while the free
 * functions choose the method and apply it to one item or a whole playlist.
 */
#include "core/InstanceDataIntf.h"
#include "playlist/FilePlaylistItem.h"

#include "playlist/FilePlaylistItemClassAdapter.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/ItemSourceBuilders.h"
#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/ItemXMLChildren.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "core/ConfigurationIntf.h"
#include "db/intf/DBClientRoutines.h"
#include "core/DummyProgressIndicator.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "audio/intf/FileManagerIntf.h"
#include "audio/intf/FileDataIntf.h"

#include "platform/net/NetRoutines.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

const QString kLevels = QStringLiteral("Levels");

QString LevelKey(int iType)
{
    // The enum's key is also the name under which a level is saved and the start of its target's
    // configuration key, so renaming one would orphan stored values.
    return TEnum<TLevelType>::ToKey(static_cast<TLevelType>(iType));
}

// The modification time of a local file (following links); false when there is none.
bool LocalFileDate(const QString& iPath, TDateTime& oDate)
{
    const QFileInfo info(iPath);
    if (!info.exists())
        return false;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return false;
    oDate = DateTimeFromQDateTime(modified);
    return true;
}

// The cache file while it stands for the file, else the file.
QString FileToUse(const QString& iFilename, const QString& iCacheFilename)
{
    if (iCacheFilename.isEmpty() || !QFileInfo::exists(iCacheFilename))
        return iFilename;
    // When either name lies beyond the network locations, dates and sizes are not compared, and an
    // existing cache file is taken as it is.
    if (GetFileLocationType(iFilename) > fltNetwork
        || GetFileLocationType(iCacheFilename) > fltNetwork)
        return iCacheFilename;
    const QFileInfo file(iFilename);
    const QFileInfo cache(iCacheFilename);
    // The cache must match in both modification time and size: a copy of equal size that is one
    // second older is passed over. When the original is gone there is nothing to compare, and the
    // cache takes its place.
    if (file.exists()) {
        if (file.lastModified() != cache.lastModified())
            return iFilename;
        if (file.size() != cache.size())
            return iFilename;
    }
    return iCacheFilename;
}

template <class T> Ref<T> CreateFromFactory(const Ref<IInstanceData>& iInstance, const char* iWhat)
{
    // A missing instance, a missing factory and an object without the interface all end in the
    // same exception, so callers can use the result without a null check.
    Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : nullptr;
    Ref<T> object = factory ? Supports<T>(factory->TryCreateObject(T::IID, 0)) : nullptr;
    if (!object)
        throw Exception(_("%1 is not available").arg(QString::fromLatin1(iWhat)));
    return object;
}

} // namespace

const TClassInfo& TFilePlaylistItem::ClassInfo()
{
    // The levels are not in this table, because DoSaveToXML and DoSave write them under a node of
    // their own. RAM data is not listed either and so is not stored through it.
    static const TClassInfo sInfo
        = TClassInfo::Of<TFilePlaylistItem, TCueablePlaylistItem>("TFilePlaylistItem",
            Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("File"),
                PersistentFields(Field(&TFilePlaylistItem::fFilename,
                                     PersistentStringAttribute("Filename", "", pidFilename)),
                    Field(&TFilePlaylistItem::fBackupFilename,
                        PersistentStringAttribute("BackupFilename", "", pidFilename)),
                    Field(&TFilePlaylistItem::fCacheFilename,
                        PersistentStringAttribute("CacheFilename", "", pidFilename)),
                    Field(&TFilePlaylistItem::fMaxAge,
                        PersistentIntegerAttribute("MaxAge", 0, pidOther)),
                    Field(&TFilePlaylistItem::fMaxAgeFilename,
                        PersistentStringAttribute("MaxAgeFilename", "", pidOther)))));
    return sInfo;
}

Ref<IFactoryClass> TFilePlaylistItem::CreateAdapter(const TClassInfo& iClass)
{
    return Ref<IFactoryClass>(new TFilePlaylistItemClassAdapter(iClass));
}

TFilePlaylistItem::TFilePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TCueablePlaylistItem(iInstance)
{
}

TFilePlaylistItem::~TFilePlaylistItem() = default;

HRESULT TFilePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFilePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TCueablePlaylistItem::QueryInterface(iIID, oObject);
}

void TFilePlaylistItem::HandleTranslatedClassName(const QString& iClassName)
{
    UpdateFieldDefault(fStoredClassName, iClassName);
}

double TFilePlaylistItem::GetLevel(TLevelType iType)
{
    // The enum value is the array index, so iType has to be one of the three level types.
    return ReadField(fLevels[static_cast<std::size_t>(iType)]);
}

void TFilePlaylistItem::SetLevel(TLevelType iType, double iValue)
{
    UpdateField(fLevels[static_cast<std::size_t>(iType)], iValue, cdPIItemData);
}

// --- names and data ----------------------------------------------------------------------

TFilePlaylistItem::TResolvedNames TFilePlaylistItem::ResolveFilenames()
{
    // One read lock covers the three names, so they belong together even while another thread is
    // changing the item.
    TReadScope read(this);
    QString file = fFilename;
    QString backup = fBackupFilename;
    QString cache = fCacheFilename;
    // Without this option the names are used literally, even when they contain template text.
    if (GetOptions().Contains(pioExpandVariables) && fInstance) {
        const Ref<IPlaylistItem> self(this);
        // Taken once, so that a name with a date in it cannot expand to different days for file,
        // backup and cache around midnight.
        const TDateTime now = fInstance->FakeNow();
        file = ExpandTextTemplate(file, fInstance, self, 0, QString(), now, 0);
        backup = ExpandTextTemplate(backup, fInstance, self, 0, QString(), now, 0);
        cache = ExpandTextTemplate(cache, fInstance, self, 0, QString(), now, 0);
    }
    // The cache is weighed against the main file only; the backup is returned without a look at
    // the disk.
    return { FileToUse(file, cache), backup };
}

std::atomic<std::int64_t>& TFilePlaylistItem::MaxArrivalWaitMs()
{
    // Callers get a reference to the atomic itself and can change the limit at run time, from any
    // thread.
    static std::atomic<std::int64_t> sLimit { 60'000 };
    return sLimit;
}

Ref<IFileData> TFilePlaylistItem::OpenFileData(const QString& iPath, TAudioPurpose iPurpose)
{
    // Tests the item's own name and not iPath, so a RAM item returns its data for a backup path
    // too.
    if (GetFileLocationType(GetFilename()) == fltRAM) {
        Ref<IFileData> data = GetRAMFileData();
        if (!data)
            throw Exception(_("No RAM data for %1").arg(GetFilename()));
        return data;
    }
    Ref<IFileManager> fileManager = fInstance ? fInstance->GetFileManager() : nullptr;
    if (!fileManager)
        throw Exception(_("%1 is not available").arg(QStringLiteral("TFileManager")));
    Ref<IFileData> data
        = fileManager->CreateFileDataForFile(iPath, iPurpose, GetOptions().Contains(pioAutoReload));
    // Data that is still arriving after the limit comes from an address that never ends
    // (a live stream): no file to play or read, and no caller waits for it for ever.
    const auto limit = std::chrono::milliseconds(MaxArrivalWaitMs());
    // The limit is read once per call, so a change takes effect with the next one. The steady
    // clock keeps adjustments of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (data->IsIncomplete()) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw Exception(_("%1 was still arriving after %2 s: an address that never ends "
                              "plays as a stream item, not as a file")
                                .arg(RedactURL(iPath))
                                .arg(limit.count() / 1000.0));
        // Polls every 10 ms and blocks the calling thread meanwhile, for up to 60 s with the
        // default limit.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return data;
}

Ref<IAudioSource> TFilePlaylistItem::BuildSourceForPath(
    const Ref<IPlaybackDevice>& iDevice, const QString& iPath, TAudioPurpose iPurpose)
{
    const Ref<IPlaylistItem> self(this);
    // RAM data plays whatever the resolved path is.
    if (GetFileLocationType(iPath) == fltLocal && GetFileLocationType(GetFilename()) != fltRAM) {
        Ref<IFileManager> fileManager = fInstance ? fInstance->GetFileManager() : nullptr;
        // The device opens a local file itself when the item opts out of the file manager or the
        // manager is absent or disabled. Other locations go through OpenFileData, which throws
        // when there is no manager.
        if (GetOptions().Contains(pioNoFileManager) || !fileManager || !fileManager->GetEnabled())
            return iDevice->BuildFileSource(self, iPath);
    }
    return iDevice->BuildFileDataSource(self, OpenFileData(iPath, iPurpose));
}

void TFilePlaylistItem::LogBackupWarning(
    const QString& iFilename, const QString& iMessage, const QString& iBackup)
{
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : nullptr)
        log->Log(lcWarning,
            _("Error opening %1: %2. Trying backup file: %3").arg(iFilename, iMessage, iBackup), {},
            false);
}

Ref<IAudioSource> TFilePlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose)
{
    const Ref<IPlaybackDevice> device = MainPlaybackDevice(iDevices);
    const Ref<IPlaylistItem> self(this);
    // Simulation plays silence of the item's duration. It comes before the names are resolved, so
    // the file does not have to exist.
    if (fInstance && fInstance->GetOptions().Contains(goSimulationMode))
        return device->BuildFileDataSource(self, CreateSilenceFileData(fInstance, GetDuration()));
    const TResolvedNames names = ResolveFilenames();
    try {
        Ref<IAudioSource> source = BuildSourceForPath(device, names.File, iPurpose);
        const TPlaylistItemOptions options = GetOptions();
        // Both automatic steps lie inside the try, so an Exception from either also leads to the
        // backup. A source built from the backup gets neither of them.
        if (options.Contains(pioAutoAutoCue))
            AutoSearchPositions({ ptCueIn, ptFadeOut, ptCueOut });
        if (options.Contains(pioAutoNormalize))
            NormalizeFileItem(fInstance, self, nullptr);
        return source;
    } catch (const Exception& iError) {
        // Without a backup the original error goes on to the caller unchanged.
        if (names.Backup.isEmpty())
            throw;
        LogBackupWarning(names.File, iError.Message(), names.Backup);
    }
    // Outside the try on purpose of control flow: if the backup fails as well, its own error
    // reaches the caller.
    return BuildSourceForPath(device, names.Backup, iPurpose);
}

// Has the fallback of BuildSource but neither its cue search nor its normalization. Normalize
// depends on that, since it calls this method for the data it analyzes.
Ref<IFileData> TFilePlaylistItem::CreateFileData(std::int32_t iPurpose)
{
    if (fInstance && fInstance->GetOptions().Contains(goSimulationMode))
        return CreateSilenceFileData(fInstance, GetDuration());
    const auto purpose = static_cast<TAudioPurpose>(iPurpose);
    const TResolvedNames names = ResolveFilenames();
    try {
        return OpenFileData(names.File, purpose);
    } catch (const Exception& iError) {
        if (names.Backup.isEmpty())
            throw;
        LogBackupWarning(names.File, iError.Message(), names.Backup);
    }
    return OpenFileData(names.Backup, purpose);
}

bool TFilePlaylistItem::GetFileDate(TDateTime& oDate)
{
    const TResolvedNames names = ResolveFilenames();
    // The first name that yields a date wins, so the backup's date is used only when the main file
    // has none. Locations other than local files and databases are passed over.
    for (const QString& name : { names.File, names.Backup }) {
        switch (GetFileLocationType(name)) {
        case fltLocal:
            if (LocalFileDate(name, oDate))
                return true;
            break;
        case fltDatabase:
            if (GetDBFileDate(fInstance, name, oDate))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

void TFilePlaylistItem::CheckMaxAge()
{
    QString name;
    std::int32_t maxAge = 0;
    {
        // The inner block releases the lock before the disk is asked for the file's date.
        TReadScope read(this);
        maxAge = fMaxAge;
        name = fMaxAgeFilename.isEmpty() ? fFilename : fMaxAgeFilename;
    }
    // A maximum age of 0 turns the check off, and only local files are checked.
    if (maxAge == 0 || GetFileLocationType(name) != fltLocal)
        return;
    TDateTime modified = 0;
    // A file without a date, such as a missing one, is not reported here; this check is about age
    // alone.
    if (!LocalFileDate(name, modified))
        return;
    // Date values count in days and a day has 1440 minutes, so a file changed half a day ago is
    // 720 minutes old.
    const double age = (Now() - modified) * 1440.0;
    if (age > maxAge)
        throw EMaxAge(_("File is too old: %1 minutes").arg(age, 0, 'f', 2));
}

// --- metadata, cue search and levels ------------------------------------------------------

Ref<IMetadataHandler> TFilePlaylistItem::MetadataHandler()
{
    Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr;
    // Null without an instance or a factory; the callers below each decide whether that is an
    // error.
    return factory ? factory->CreateMetadataHandler(Ref<IPlaylistItem>(this)) : nullptr;
}

QString TFilePlaylistItem::GetFileTagData(const QString& iTag)
{
    Ref<IMetadataHandler> handler = MetadataHandler();
    return handler ? handler->GetTagData(iTag) : QString();
}

bool TFilePlaylistItem::LoadQMD()
{
    Ref<IMetadataHandler> handler = MetadataHandler();
    if (!handler)
        return false;
    TUpdateScope update(this);
    TMetadataParts parts = kAllMetadataParts;
    TCuePositionTypes positions = kAllCuePositionTypes;
    handler->ReadQMDEx(parts, positions);
    update.End();
    // The reader takes out of the two sets what it found, so a set that is no longer full means
    // that something was read.
    return parts != kAllMetadataParts || positions != kAllCuePositionTypes;
}

void TFilePlaylistItem::SaveQMD()
{
    Ref<IMetadataHandler> handler = MetadataHandler();
    // Saving without a handler throws, whereas LoadQMD just returns false: a record that was not
    // written must not pass for saved.
    if (!handler)
        throw Exception(_("%1 is not available").arg(QStringLiteral("IMetadataHandler")));
    handler->WriteQMD();
}

void TFilePlaylistItem::AutoSearchPositions(TCuePositionTypes iTypes)
{
    TUpdateScope update(this);
    // Throws when no engine is available, unlike the import, which leaves the search out in that
    // case.
    CreateFromFactory<IAutoCueEngine>(fInstance, "IAutoCueEngine")
        ->PerformAutoCueSelective(Ref<IPlaylistItem>(this), iTypes, true);
    update.End();
}

void TFilePlaylistItem::Normalize(
    TNormalizationMethod iMethod, const Ref<IProgressIndicator>& iProgressIndicator)
{
    std::array<double, 3> levels = ReadField(fLevels);
    // One unmeasured level is enough to analyze the file, and the analysis replaces all three.
    if (std::find(levels.begin(), levels.end(), LevelNotMeasured) != levels.end()) {
        Ref<ILoudnessAnalyzer> analyzer
            = CreateFromFactory<ILoudnessAnalyzer>(fInstance, "ILoudnessAnalyzer");
        TLoudnessInfo info;
        analyzer->AnalyzeFile(CreateFileData(apAnalyze), info, iProgressIndicator);
        levels = info.Levels;
        // The results are stored on the item, so a later call that finds them complete does not
        // decode the file again.
        TUpdateScope update(this);
        for (std::size_t i = 0; i < levels.size(); ++i)
            SetLevel(static_cast<TLevelType>(i), levels[i]);
        update.End();
    }
    // Defaults in the order of the level enum. Each can be overridden by a configuration value
    // named after the level's key with "TargetLevel" added.
    std::array<double, 3> targets { 0, -1, -23 };
    if (Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr)
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]
                = config->ReadFloat(QStringLiteral("Quorvane"), QStringLiteral("Normalization"),
                    LevelKey(static_cast<int>(i)) + QStringLiteral("TargetLevel"), targets[i]);
    auto measured = [&](TLevelType iType) { return levels[iType] != LevelNotMeasured; };
    // The gain that moves a level to its target: a target of -1 and a measured -4 give +3.
    auto correction = [&](TLevelType iType) { return targets[iType] - levels[iType]; };
    switch (iMethod) {
    case nmPeak:
        if (measured(ltPeak))
            SetAmplification(correction(ltPeak));
        break;
    case nmTruePeak:
        if (measured(ltTruePeak))
            SetAmplification(correction(ltTruePeak));
        break;
    case nmR128:
        // The smaller correction wins, so loudness never pushes the true peak past its target.
        // With targets of -23 and -1, a loudness of -28 asks for +5 but a true peak of -3 allows
        // only +2, so +2 is set. If either level is unmeasured, the amplification stays as it was.
        if (measured(ltLoudness) && measured(ltTruePeak))
            SetAmplification(std::min(correction(ltLoudness), correction(ltTruePeak)));
        break;
    }
}

void NormalizeFileItem(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    Ref<IFilePlaylistItem> file = iItem ? iItem->AsFile() : nullptr;
    // Covers a null item as well as one that is not a file.
    if (!file)
        throw Exception(_("not a file"));
    int method = nmTruePeak;
    if (Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr) {
        const QString key = config->ReadString(QStringLiteral("Quorvane"),
            QStringLiteral("Normalization"), QStringLiteral("Method"), QString());
        // An empty or unknown key falls back to true peak, the same method that is used without a
        // configuration.
        if (!EnumKeyToValue(&EnumTypeInfo<TNormalizationMethod>(), key, method))
            method = nmTruePeak;
    }
    file->Normalize(static_cast<TNormalizationMethod>(method), iProgressIndicator);
}

void NormalizePlaylist(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    Ref<IProgressIndicator> iProgressIndicator)
{
    EnsureProgressIndicator(iProgressIndicator);
    std::vector<Ref<IPlaylistItem>> files;
    Ref<IStrings> summaries = CreateStrings();
    // The files are collected in a first pass because the progress display needs all summaries
    // before work starts. Other items are left out, as NormalizeFileItem throws for them.
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
        Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
        if (item && item->IsFile()) {
            files.push_back(item);
            summaries->Add(item->GetSummary());
        }
    }
    Ref<IProgressIndicatorAccess> progress = iProgressIndicator->StartProgressWithItems(summaries);
    // Nothing is caught here, so an exception that leaves NormalizeFileItem ends the run, and
    // files already done keep their new amplification.
    for (const Ref<IPlaylistItem>& item : files)
        NormalizeFileItem(iInstance, item,
            progress->CreateProgressIndicator(item->GetSummary(), false, acNoErrors));
}

// --- checks and stored forms ------------------------------------------------------------

Ref<IStrings> TFilePlaylistItem::DoConsistencyCheck()
{
    Ref<IStrings> result = TCueablePlaylistItem::DoConsistencyCheck();
    if (fFilename.isEmpty())
        result->Add(_("Filename/URL must not be empty."));
    return result;
}

void TFilePlaylistItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TCueablePlaylistItem::DoSaveToXML(iNode, iFilter);
    // The filter names what to leave out: with this bit set no levels are written.
    if (iFilter & pidLevels)
        return;
    // Created with the first measured level, so an item without one gets no empty node.
    Ref<ISXMLNode> levels;
    for (std::size_t i = 0; i < fLevels.size(); ++i) {
        if (fLevels[i] == LevelNotMeasured)
            continue;
        if (!levels)
            levels = iNode->AddChild(kLevels);
        levels->AddChild(LevelKey(static_cast<int>(i)), FloatToStr3Dot(fLevels[i]));
    }
}

void TFilePlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TCueablePlaylistItem::DoLoadFromXML(iNode);
    // Cleared before reading, so a level missing from the stored form counts as unmeasured instead
    // of keeping the value from before the load.
    fLevels.fill(LevelNotMeasured);
    ForEachItemXMLChild(iNode, [&](const TItemXMLChild& iChild) {
        // A "URL" child is accepted as another source of the file name.
        if (iChild.Is("URL"))
            fFilename = iChild.Node()->GetNodeText();
        else if (iChild.Is("Levels")) {
            Ref<ISXMLNodeList> values = iChild.Node()->GetChildNodes();
            for (int j = 0; j < values->GetCount(); ++j) {
                Ref<ISXMLNode> value = values->GetItem(j);
                int type = 0;
                // Unknown names are skipped, and text that is not a number makes the level
                // unmeasured.
                if (EnumKeyToValue(&EnumTypeInfo<TLevelType>(), value->GetNodeName(), type))
                    fLevels[static_cast<std::size_t>(type)]
                        = StrToFloatDotDef(value->GetNodeText().trimmed(), LevelNotMeasured);
            }
        }
    });
}

Ref<IPersistentObject> TFilePlaylistItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TCueablePlaylistItem::DoSave(iFilter);
    if (iFilter & pidLevels)
        return result;
    // Follows the rules of DoSaveToXML, but stores the levels as numbers and not as text.
    Ref<IPersistentObject> levels;
    for (std::size_t i = 0; i < fLevels.size(); ++i) {
        if (fLevels[i] == LevelNotMeasured)
            continue;
        if (!levels)
            levels = result->CreateObject(kLevels);
        levels->SetNumber(LevelKey(static_cast<int>(i)), fLevels[i]);
    }
    return result;
}

void TFilePlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TCueablePlaylistItem::DoLoad(iObject);
    // An object without levels leaves all three unmeasured.
    fLevels.fill(LevelNotMeasured);
    Ref<IPersistentObject> levels;
    if (iObject->FindObject(kLevels, levels))
        for (std::size_t i = 0; i < fLevels.size(); ++i)
            fLevels[i] = levels->FindNumber(LevelKey(static_cast<int>(i)), LevelNotMeasured);
}

void TFilePlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TCueablePlaylistItem::DoAssign(iSource, iCopy);
    // Another file item hands over its data under one read lock.
    if (auto* file
        = dynamic_cast<TFilePlaylistItem*>(iSource ? iSource->GetImplementor() : nullptr)) {
        TReadScope read(file);
        // Copying the reference makes both items share one data object; the bytes are not
        // duplicated, whatever iCopy says.
        fRAMFileData = file->fRAMFileData;
        fLevels = file->fLevels;
    } else if (Ref<IFilePlaylistItem> source = Supports<IFilePlaylistItem>(iSource)) {
        // Another implementation is read through its interface, one getter at a time, so these
        // values are not covered by a common lock.
        fRAMFileData = source->GetRAMFileData();
        for (std::size_t i = 0; i < fLevels.size(); ++i)
            fLevels[i] = source->GetLevel(static_cast<TLevelType>(i));
    }
}
