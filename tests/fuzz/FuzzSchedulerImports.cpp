// The logs of music schedulers and traffic systems as the schedulers import them: the
// input is the file of the slot, read through the import manager by the settings of a
// music template or an advertising import source (every file format the schedulers offer,
// each import style and split mode), with a library that finds every ID. The first two
// bytes pick the format, the style and the split modes.

#include "FuzzInput.h"
#include "FuzzWorld.h"

#include "playlist/IDLookupStub.h"
#include "playlist/storage/PlaylistImportManager.h"
#include "playlist/storage/PlaylistImportSettings.h"

#include "core/DateTimeRoutines.h"

namespace {

struct TImportWorld : fuzz::TFuzzWorld {
    Ref<IItemLookup> Lookup { new TIDLookup(Instance) };
};

// The file formats of the schedulers' import settings, by class ID.
const char* const kFormats[] = { "TPI", "SimpleCSVInternalID", "SimpleCSVExternalID",
    "SimpleCSVFilename", "Powergold", "MusicMaster", "MusicGen", "Ukimedia", "DynaMix",
    "ZillenbillerSA1", "RadiohostCSCInternalID", "RadiohostCSCExternalID", "NaturalLogInternalID",
    "NaturalLogExternalID", "RAMCOMM", "TLFInternalID", "TLFExternalID", "AAS", "EPower",
    "TalpaOMS", "Zillenbiller", "DigAS", "EDT", "CarmenCommercial" };

// The split modes with a parameter each fits.
const std::pair<TPlaylistSplitMode, const char*> kSplits[] = { { smAutomatic, "" }, { smNone, "" },
    { smFixedTime, "" }, { smDuration, "00:15:00" }, { smTitle, "Break" },
    { smExactTitle, "BREAK" }, { smTitleRemove, "Break" }, { smExactTitleRemove, "BREAK" } };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static TImportWorld sWorld;
    if (iSize < 2)
        return 0;
    const char* format = kFormats[iData[0] % std::size(kFormats)];
    const auto style = static_cast<TPlaylistImportStyle>((iData[0] / std::size(kFormats)) % 3);
    const auto& hourSplit = kSplits[iData[1] % std::size(kSplits)];
    const auto& blockSplit = kSplits[(iData[1] / std::size(kSplits)) % std::size(kSplits)];
    if (!fuzz::WriteFile(
            sWorld.Folder.filePath(QStringLiteral("slot.log")), fuzz::Bytes(iData + 2, iSize - 2)))
        return 0;
    fuzz::Expecting([&] {
        Ref<TPlaylistImportSettings> settings(NewObject<TPlaylistImportSettings>(sWorld.Instance));
        settings->SetFileFormat(QLatin1String(format));
        settings->SetImportStyle(style);
        settings->SetHourSplitMode(hourSplit.first);
        settings->SetHourSplitParameter(QLatin1String(hourSplit.second));
        settings->SetBlockSplitMode(blockSplit.first);
        settings->SetBlockSplitParameter(QLatin1String(blockSplit.second));
        settings->SetSourceFolder(sWorld.Folder.path());
        settings->SetFilenameFormat(QStringLiteral("slot.log"));
        TPlaylistImportManager manager(sWorld.Instance,
            Ref<IPlaylistImportSettings>(static_cast<IPlaylistImportSettings*>(settings.get())),
            sWorld.Lookup);
        // Two hours and two blocks of one day, as a generation asks them.
        const TDateTime day = EncodeDateTime(2026, 3, 29);
        for (int hour : { 6, 23 })
            for (int block : { 1, 2 })
                fuzz::Expecting([&] { manager.GetPlaylist(day + hour / 24.0, block, 1); });
    });
    return 0;
}
