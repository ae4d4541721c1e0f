#pragma once

// TCueData: the marker list of an item, stored as the element "CueData" with one
// "CueDataItem" child per marker. Entries are made by the factory by class identifier;
// the identifier "Marker" names cue positions of the older file form, which the cueable
// item reads itself, so the list skips those elements.
//
// The two readers fill the list from files of other programs: the tracks of a CUE sheet
// and the tab-separated marker list of an audio editor. Each reads and parses the whole
// file first and replaces the entries in one update only when that succeeded, so a file
// that cannot be read or parsed leaves the list as it was.
//
// Threads: any thread; the entries share the list's lock, and an item's list shares the
// item's.

#include "playlist/intf/CueDataIntf.h"

#include "core/SerializableList.h"

#include <QList>

class TCueData : public TSerializableList, public ICueData {
public:
    static const TClassInfo& ClassInfo();

    explicit TCueData(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ICueData
    Ref<ICueDataItem> GetItem(std::int32_t iIndex) override;
    void LoadFromCueSheet(const QString& iFilename) override;
    void LoadFromAuditionCSV(const QString& iFilename) override;
    Ref<ICueDataEnumerator> GetCueDataEnumerator() override;

protected:
    ~TCueData() override = default;

    // "Marker" gives none; "Track" is known even to a factory that does not list it.
    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;

private:
    // Replaces the entries by the given ones in one update.
    void ReplaceEntries(const QList<Ref<ICueDataItem>>& iEntries);
};
