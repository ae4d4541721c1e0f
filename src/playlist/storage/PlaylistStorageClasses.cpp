/*
 * Fills the factory with the playlist formats, each class under the interface ID of its kind:
 * first the importers, then the exporters. The kinds are separate lists, so a format such as QVPJ
 * can use one class ID for its reader and its writer. Within a kind the sequence of calls is the
 * order of the formats, so moving a line can change which class handles an extension.
 */
#include "playlist/storage/PlaylistStorageClasses.h"

#include "playlist/storage/M3UPlaylistExporter.h"
#include "playlist/storage/M3UPlaylistImporter.h"
#include "playlist/storage/CSVPlaylistImporter.h"
#include "playlist/storage/CustomTextPlaylistExporter.h"
#include "playlist/storage/ExtHTMLPlaylistExporter.h"
#include "playlist/storage/HTMLPlaylistExporter.h"
#include "playlist/storage/QVDPlaylistImporter.h"
#include "playlist/storage/QVPEPlaylistExporter.h"
#include "playlist/storage/QVPEPlaylistImporter.h"
#include "playlist/storage/QVPJPlaylistExporter.h"
#include "playlist/storage/QVPJPlaylistImporter.h"
#include "playlist/storage/QVPPlaylistExporter.h"
#include "playlist/storage/QVPPlaylistImporter.h"
#include "playlist/storage/QVPXPlaylistImporter.h"
#include "playlist/storage/ZaraPlaylistImporter.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"

namespace {

// T must offer a static ClassInfo and a CreateAdapter that accepts it. What is registered is the
// adapter, not an importer or exporter object, so no playlist class is constructed by this call
// itself.
template <class T> void Register(IFactory& iFactory, const TGUID& iKind)
{
    iFactory.RegisterClass(iKind, T::CreateAdapter(T::ClassInfo()), 0);
}

} // namespace

void RegisterPlaylistStorageClasses(IFactory& iFactory)
{
    // When a new importer shares an extension with one listed here, its place decides which of
    // them is found first; put the preferred one higher.
    Register<TQVPPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TQVPJPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TQVDPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TQVPXPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TQVPEPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TM3UPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TM3U8PlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TUrlEncodedM3UPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TCSVPlaylistImporter>(iFactory, IPlaylistImporter::IID);
    Register<TZaraPlaylistImporter>(iFactory, IPlaylistImporter::IID);

    // The exporters have an order of their own, independent of the importers above.
    Register<TQVPPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TQVPJPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TQVPEPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TM3UPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TExtM3UPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TM3U8PlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<THTMLPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TExtHTMLPlaylistExporter>(iFactory, IPlaylistExporter::IID);
    Register<TCustomTextPlaylistExporter>(iFactory, IPlaylistExporter::IID);
}
