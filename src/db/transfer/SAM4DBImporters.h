#pragma once

// The song-list importers of the comma-separated list another station program exports:
// TSAM4DBImporter ("SAM4", "SAM4 CSV", 45 columns) and TSAM4NewDBImporter ("SAM4New",
// "SAM4 CSV New", 50 columns). They change the library items of the files already in the
// library (artist, title, comment, cue marks, some attributes) and never add items: a
// record of a file the library does not hold is skipped. A record is comma text (blanks
// outside quotes separate fields too); one with another number of fields shows "[wrong
// column count]", the header record (column 0 "ID" or "songID") is skipped. The cue text
// holds marks "c=", "i=", "f=" and "x=" in thousandths of a second. What is imported is
// switched in the configuration's section "SAM4Import" (every switch on by default).
//
// Threads: one import at a time per object.

#include "db/transfer/LineBasedDBImporter.h"

#include <QString>

struct TSAM4Layout;

class TBaseSAM4DBImporter : public TLineBasedDBImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBImporter::TLineBasedDBImporter;

protected:
    ~TBaseSAM4DBImporter() override = default;

    void BeginImport(const Ref<IDBAccess>& iDatabase) override;
    void ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine, QString& oStatus,
        const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified) override;

    virtual const TSAM4Layout& Layout() const = 0;

private:
    bool fImportArtist = true;
    bool fImportTitle = true;
    bool fImportComment = true;
    bool fImportCueIn = true;
    bool fImportRamp = true;
    bool fImportFadeOut = true;
    bool fImportAttributes = true;
    bool fImportSongType = true;
};

class TSAM4DBImporter : public TBaseSAM4DBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseSAM4DBImporter::TBaseSAM4DBImporter;

protected:
    ~TSAM4DBImporter() override = default;
    const TSAM4Layout& Layout() const override;
};

class TSAM4NewDBImporter : public TBaseSAM4DBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseSAM4DBImporter::TBaseSAM4DBImporter;

protected:
    ~TSAM4NewDBImporter() override = default;
    const TSAM4Layout& Layout() const override;
};
