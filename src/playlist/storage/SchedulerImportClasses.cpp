/*
 * Makes the log readers known to the factory, with one Register call for each reader class, all
 * under the interface IPlaylistImporter. The class description from ClassInfo travels with the
 * adapter, so a reader's ID, name and extensions are set in its own source and not here. Adding a
 * reader takes its include and one more call at the right place in the sequence.
 */
#include "playlist/storage/SchedulerImportClasses.h"

#include "playlist/storage/AASPlaylistImporter.h"
#include "playlist/storage/CarmenCommercialPlaylistImporter.h"
#include "playlist/storage/DigASPlaylistImporter.h"
#include "playlist/storage/DynaMixPlaylistImporter.h"
#include "playlist/storage/EDTPlaylistImporter.h"
#include "playlist/storage/EPowerPlaylistImporter.h"
#include "playlist/storage/MusicGenPlaylistImporter.h"
#include "playlist/storage/MusicMasterPlaylistImporter.h"
#include "playlist/storage/NaturalLogExternalIDPlaylistImporter.h"
#include "playlist/storage/NaturalLogInternalIDPlaylistImporter.h"
#include "playlist/storage/PowergoldPlaylistImporter.h"
#include "playlist/storage/RAMCOMMPlaylistImporter.h"
#include "playlist/storage/RadiohostCSCExternalIDPlaylistImporter.h"
#include "playlist/storage/RadiohostCSCInternalIDPlaylistImporter.h"
#include "playlist/storage/SimpleCSVExternalIDPlaylistImporter.h"
#include "playlist/storage/SimpleCSVFilenamePlaylistImporter.h"
#include "playlist/storage/SimpleCSVInternalIDPlaylistImporter.h"
#include "playlist/storage/TPIPlaylistImporter.h"
#include "playlist/storage/TLFExternalIDPlaylistImporter.h"
#include "playlist/storage/TLFInternalIDPlaylistImporter.h"
#include "playlist/storage/TalpaOMSPlaylistImporter.h"
#include "playlist/storage/UkimediaPlaylistImporter.h"
#include "playlist/storage/ZillenbillerPlaylistImporter.h"
#include "playlist/storage/ZillenbillerSA1PlaylistImporter.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"

namespace {

// T must offer an accessible static ClassInfo and a CreateAdapter that accepts its result;
// otherwise the call fails to compile. A reader that does not define its own ClassInfo would be
// registered with the one it inherits, if its base has one.
template <class T> void Register(IFactory& iFactory)
{
    iFactory.RegisterClass(IPlaylistImporter::IID, T::CreateAdapter(T::ClassInfo()), 0);
}

} // namespace

// No record is kept of earlier calls, so a second call with the same factory registers all the
// classes again.
void RegisterSchedulerImportClasses(IFactory& iFactory)
{
    Register<TTPIPlaylistImporter>(iFactory);
    // The three simple CSV readers share a base class and differ in how a line names its item: by
    // internal ID, external ID or file name.
    Register<TSimpleCSVInternalIDPlaylistImporter>(iFactory);
    Register<TSimpleCSVExternalIDPlaylistImporter>(iFactory);
    Register<TSimpleCSVFilenamePlaylistImporter>(iFactory);
    Register<TPowergoldPlaylistImporter>(iFactory);
    Register<TMusicMasterPlaylistImporter>(iFactory);
    Register<TMusicGenPlaylistImporter>(iFactory);
    Register<TUkimediaPlaylistImporter>(iFactory);
    Register<TDynaMixPlaylistImporter>(iFactory);
    Register<TZillenbillerSA1PlaylistImporter>(iFactory);
    // The internal ID reader stands before the external ID reader of the same format, here and in
    // the NaturalLog and TLF pairs below.
    Register<TRadiohostCSCInternalIDPlaylistImporter>(iFactory);
    Register<TRadiohostCSCExternalIDPlaylistImporter>(iFactory);
    Register<TNaturalLogInternalIDPlaylistImporter>(iFactory);
    Register<TNaturalLogExternalIDPlaylistImporter>(iFactory);
    Register<TRAMCOMMPlaylistImporter>(iFactory);
    Register<TTLFInternalIDPlaylistImporter>(iFactory);
    Register<TTLFExternalIDPlaylistImporter>(iFactory);
    Register<TAASPlaylistImporter>(iFactory);
    Register<TEPowerPlaylistImporter>(iFactory);
    Register<TTalpaOMSPlaylistImporter>(iFactory);
    // A separate class from the SA1 reader above; putting the two side by side would change the
    // order offered to the factory.
    Register<TZillenbillerPlaylistImporter>(iFactory);
    Register<TDigASPlaylistImporter>(iFactory);
    Register<TEDTPlaylistImporter>(iFactory);
    Register<TCarmenCommercialPlaylistImporter>(iFactory);
}
