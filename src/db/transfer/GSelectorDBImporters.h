#pragma once

// The importers of the namespaced XML library export of another station program:
// TGSelectorDBImporter ("GSelector", "GSelector Song XML") reads its songs,
// TGSelectorLinkDBImporter ("GSelectorLink", "GSelector Link XML") its links, which become
// jingles. A record's media element names the file; a file already in the library changes
// that item, any other becomes a new file item (when it lies inside the database's
// storages, see TDBImportedFilenames). External ID, artist, title, the intro and hook cues
// and the end type come from the record; the configuration's section
// "GSelectorImportAttributes" maps attribute names to XPaths relative to the record, the
// name "$ICONFILENAME" giving the item's icon file instead (refused with a note, and the
// icon left, when it lies outside the storages).
//
// Threads: one import at a time per object.

#include "db/transfer/BaseDBImporter.h"

class TBaseGSelectorDBImporter : public TBaseDBImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBImporter::TBaseDBImporter;

protected:
    ~TBaseGSelectorDBImporter() override = default;

    void ImportWithCallback(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
        const TItemCallback& iCallbackModified, const TItemCallback& iCallbackNew,
        const Ref<IProgressIndicator>& iProgress) override;

    // Whether the records are links (jingles) rather than songs.
    virtual bool Links() const = 0;
};

class TGSelectorDBImporter : public TBaseGSelectorDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseGSelectorDBImporter::TBaseGSelectorDBImporter;

protected:
    ~TGSelectorDBImporter() override = default;
    bool Links() const override { return false; }
};

class TGSelectorLinkDBImporter : public TBaseGSelectorDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseGSelectorDBImporter::TBaseGSelectorDBImporter;

protected:
    ~TGSelectorLinkDBImporter() override = default;
    bool Links() const override { return true; }
};
