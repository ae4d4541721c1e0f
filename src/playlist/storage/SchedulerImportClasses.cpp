#include "playlist/storage/SchedulerImportClasses.h"

#include "playlist/storage/AASPlaylistImporter.h"
#include "playlist/storage/DynaMixPlaylistImporter.h"
#include "playlist/storage/EPowerPlaylistImporter.h"
#include "playlist/storage/MusicGenPlaylistImporter.h"
#include "playlist/storage/MusicMasterPlaylistImporter.h"
#include "playlist/storage/NaturalLogExternalIDPlaylistImporter.h"
#include "playlist/storage/NaturalLogInternalIDPlaylistImporter.h"
#include "playlist/storage/PowergoldPlaylistImporter.h"
#include "playlist/storage/RadiohostCSCExternalIDPlaylistImporter.h"
#include "playlist/storage/RadiohostCSCInternalIDPlaylistImporter.h"
#include "playlist/storage/TLFExternalIDPlaylistImporter.h"
#include "playlist/storage/TLFInternalIDPlaylistImporter.h"
#include "playlist/storage/TalpaOMSPlaylistImporter.h"
#include "playlist/storage/UkimediaPlaylistImporter.h"
#include "playlist/storage/ZillenbillerSA1PlaylistImporter.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"

void RegisterSchedulerImportClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TPowergoldPlaylistImporter::CreateAdapter(TPowergoldPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TMusicMasterPlaylistImporter::CreateAdapter(TMusicMasterPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TMusicGenPlaylistImporter::CreateAdapter(TMusicGenPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TUkimediaPlaylistImporter::CreateAdapter(TUkimediaPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TDynaMixPlaylistImporter::CreateAdapter(TDynaMixPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TZillenbillerSA1PlaylistImporter::CreateAdapter(
            TZillenbillerSA1PlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TRadiohostCSCInternalIDPlaylistImporter::CreateAdapter(
            TRadiohostCSCInternalIDPlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TRadiohostCSCExternalIDPlaylistImporter::CreateAdapter(
            TRadiohostCSCExternalIDPlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TNaturalLogInternalIDPlaylistImporter::CreateAdapter(
            TNaturalLogInternalIDPlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TNaturalLogExternalIDPlaylistImporter::CreateAdapter(
            TNaturalLogExternalIDPlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TTLFInternalIDPlaylistImporter::CreateAdapter(TTLFInternalIDPlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TTLFExternalIDPlaylistImporter::CreateAdapter(TTLFExternalIDPlaylistImporter::ClassInfo()),
        0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TAASPlaylistImporter::CreateAdapter(TAASPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TEPowerPlaylistImporter::CreateAdapter(TEPowerPlaylistImporter::ClassInfo()), 0);
    iFactory.RegisterClass(IPlaylistImporter::IID,
        TTalpaOMSPlaylistImporter::CreateAdapter(TTalpaOMSPlaylistImporter::ClassInfo()), 0);
}
