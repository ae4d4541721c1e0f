/*
 * Provides the fixture with which container tests build items, have them laid out and compare the
 * result as text. A test sets the regions on the instance, makes containers with New and content
 * with Item, then passes the container to Layout and the layout to Entries, which gives one short
 * string per entry. When stored items are read, the factory picks the class by the stored class
 * name, creates an empty item and lets that item load itself. The XML and the persistent-object
 * routes share this lookup and differ only in how the name is fetched and which load method runs.
 */
#pragma once

// What the tests of the region, advertising and news containers share: an instance whose
// active region count and region mapping the test sets, a factory that knows every item
// kind of these containers and makes items from their stored forms the way the program's
// factory does, and file items of a given length and cue positions (their files are never
// opened: the layouts need only the lengths).

#include "StorageTestSupport.h"

#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/AdRegionContainerPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/NewsContainerPlaylistItem.h"
#include "playlist/RegionContainerPlaylistItem.h"

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

#include <utility>

// Answers the two region questions from plain fields, so a test can change the regions between two
// layouts.
class TRegionInstance : public TInstanceStub<> {
public:
    std::int32_t GetActiveRegionCount() override { return fActiveRegions; }
    TRegionMappingArray GetRegionMapping() override { return fMapping; }

    // Output region r plays content region r, for r = 1 .. iCount.
    void UseRegions(int iCount)
    {
        fActiveRegions = iCount;
        // Clears what an earlier call left: after UseRegions(3), UseRegions(1) must not keep
        // entries 2 and 3. UseRegions(2) gives entry 1 = 1 and entry 2 = 2, while entry 0 stays 0.
        // The count has to be below the array's size, because entry iCount itself is written.
        fMapping = {};
        for (int r = 1; r <= iCount; ++r)
            fMapping[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(r);
    }

    std::int32_t fActiveRegions = 0;
    TRegionMappingArray fMapping {};
};

class TContainerKindsFactory : public TStorageFactory {
public:
    explicit TContainerKindsFactory(const Ref<IInstanceData>& iInstance)
        : TStorageFactory(iInstance)
        , fInstance(&iInstance)
    {
        Register<TContainerPlaylistItem>(IPlaylistItem::IID);
        Register<TRegionContainerPlaylistItem>(IPlaylistItem::IID);
        Register<TAdContainerPlaylistItem>(IPlaylistItem::IID);
        Register<TAdRegionContainerPlaylistItem>(IPlaylistItem::IID);
        Register<TNewsContainerPlaylistItem>(IPlaylistItem::IID);
    }
    Ref<IMultiPlaylist> CreateMultiPlaylist() override
    {
        return Ref<IMultiPlaylist>(
            static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(*fInstance)));
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode) override
    {
        // An unknown class throws here, before anything is loaded. The item reads its own fields
        // from the same node, so the factory needs no knowledge of them.
        Ref<IPlaylistItem> item = ByClass(iNode->GetAttribute(QStringLiteral("Class")));
        item->LoadFromXML(iNode);
        return item;
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(
        const Ref<IPersistentObject>& iValue) override
    {
        Ref<IPlaylistItem> item = ByClass(iValue->FindString(QStringLiteral("Class"), {}));
        item->Load(iValue);
        return item;
    }

private:
    // Asks the classes registered for playlist items in turn and creates an item from the first
    // that accepts the name. A name that none accepts raises an exception instead of giving an
    // empty reference, which is why both callers can load into the result without a check.
    Ref<IPlaylistItem> ByClass(const QString& iClassID)
    {
        for (const Ref<IFactoryClass>& factoryClass : GetClasses(IPlaylistItem::IID))
            if (factoryClass->SupportsClassID(iClassID))
                return Supports<IPlaylistItem>(factoryClass->CreateInstance(*fInstance));
        throw Exception(QStringLiteral("Invalid playlist item class: %1").arg(iClassID));
    }

    const Ref<IInstanceData>* fInstance;
};

class ContainerKindsTest : public ::testing::Test {
protected:
    // Makes the instance hand out this factory, so code that asks the instance for one gets the
    // container kinds registered above.
    ContainerKindsTest() { fInstance.UseFactory(&fFactory); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    template <class T, class I> Ref<I> New()
    {
        return Ref<I>(static_cast<I*>(NewObject<T>(Instance())));
    }
    // Item("A", 100, { { ptCueIn, 2 } }) is a 100-second file item titled A with the filename
    // /audio/A.wav and its cue-in at 2.
    Ref<IPlaylistItem> Item(const QString& iTitle, double iDuration,
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {})
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetTitle(iTitle);
        file->SetFilename(QStringLiteral("/audio/%1.wav").arg(iTitle));
        file->SetDuration(iDuration);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // "title@offset" per entry of a layout, in layout order, with the region when asked.
    static QStringList Entries(const Ref<IMultiPlaylist>& iLayout, bool iWithRegion = false)
    {
        QStringList entries;
        for (std::int32_t i = 0; i < iLayout->GetCount(); ++i) {
            const Ref<IMultiPlaylistItemMetadata> place = iLayout->GetMultiMetadata(i);
            // Twelve significant digits in the shortest form: an offset of 97 gives "A@97", and a
            // sum such as 0.1 + 0.2 gives 0.3 without its rounding noise. With the region the
            // entry reads "A@97/2".
            QString entry = QStringLiteral("%1@%2")
                                .arg(iLayout->GetItem(i)->GetTitle())
                                .arg(place->GetOffset(), 0, 'g', 12);
            if (iWithRegion)
                entry += QStringLiteral("/%1").arg(place->GetRegion());
            entries << entry;
        }
        return entries;
    }
    // The item must support IAggregatedPlaylistItem, as the result of the cast is used unchecked.
    // GetMultiPlaylist requires a variable for its error count, so a local one serves callers that
    // pass no oErrors.
    static Ref<IMultiPlaylist> Layout(const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylist>& iBlacklist = {}, std::int32_t* oErrors = nullptr)
    {
        std::int32_t errors = 0;
        Ref<IMultiPlaylist> layout
            = Supports<IAggregatedPlaylistItem>(iItem)->GetMultiPlaylist(iBlacklist, errors);
        if (oErrors)
            *oErrors = errors;
        return layout;
    }

    TRegionInstance fInstance;
    TContainerKindsFactory fFactory { &fInstance };
};
