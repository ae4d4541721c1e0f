#pragma once

// The importers of the Access catalogues another station program keeps:
// TCarmenDigitalDBImporter ("CarmenDigital", "Carmen digital.mdb", table "audio") for the
// music and TCarmenJinglesDBImporter ("CarmenJingles", "Carmen jingles.mdb", table
// "Jingles") for the jingles. They change the library items of the files already in the
// library (artist, title, cue points, external ID, some attributes) and never add items.
// The table is read through the installed row source (DBTableRowSourceIntf.h; the
// mdbtools where nothing else is installed). Time columns hold milliseconds; "from the
// end" cues are the item's duration less the value. The music table's time columns count
// only when above 0; the jingles' count in every row but one whose value is null, which
// leaves that cue as it is.
//
// Threads: one import at a time per object.

#include "db/transfer/BaseDBImporter.h"
#include "db/transfer/DBTableRowSourceIntf.h"

#include "core/QuorvaneTypes.h"

#include <vector>

// The columns a catalogue table gives an item.
struct TCarmenColumns {
    struct TCue {
        const char* Column;
        TCuePositionType Type;
        // The cue at the item's duration less the value.
        bool FromEnd;
    };
    struct TAttribute {
        const char* Name;
        const char* Column;
        bool Translated;
    };
    const char* Artist;
    const char* Title;
    const char* ExternalID;
    std::vector<TCue> Cues;
    // Whether a time counts only above 0 (else in every row but a null one).
    bool CuesAboveZeroOnly;
    std::vector<TAttribute> Attributes;
};

class TBaseMDBDBImporter : public TBaseDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseDBImporter::TBaseDBImporter;

protected:
    ~TBaseMDBDBImporter() override = default;

    void ImportWithCallback(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
        const TItemCallback& iCallbackModified, const TItemCallback& iCallbackNew,
        const Ref<IProgressIndicator>& iProgress) override;

    virtual void ImportDataSet(const Ref<IDBAccess>& iDatabase, const TDBTableRow& iRow,
        QString& oStatus, const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified)
        = 0;
    virtual QString GetTableName() const = 0;
};

class TBaseCarmenDBImporter : public TBaseMDBDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseMDBDBImporter::TBaseMDBDBImporter;

protected:
    ~TBaseCarmenDBImporter() override = default;

    void ImportDataSet(const Ref<IDBAccess>& iDatabase, const TDBTableRow& iRow, QString& oStatus,
        const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified) override;
    virtual const TCarmenColumns& Columns() const = 0;
};

class TCarmenDigitalDBImporter : public TBaseCarmenDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCarmenDBImporter::TBaseCarmenDBImporter;

protected:
    ~TCarmenDigitalDBImporter() override = default;
    const TCarmenColumns& Columns() const override;
    QString GetTableName() const override { return QStringLiteral("audio"); }
};

class TCarmenJinglesDBImporter : public TBaseCarmenDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCarmenDBImporter::TBaseCarmenDBImporter;

protected:
    ~TCarmenJinglesDBImporter() override = default;
    const TCarmenColumns& Columns() const override;
    QString GetTableName() const override { return QStringLiteral("Jingles"); }
};
