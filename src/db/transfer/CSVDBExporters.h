#pragma once

// The three CSV exporters, which differ in the "ID" column only:
// TCSVDBExporter ("CSV", "CSV file"): the database ID as stored;
// TCSVNoIDsDBExporter ("CSVNoIDs", "CSV file (without IDs)"): empty, so that a re-import
// cannot match by ID;
// TCSVZeroPadDBExporter ("CSV0Pad", "CSV file (zero-padded IDs)"): the ID as a number
// (0 when it is none) with at least eight digits, zeros in front.
//
// Threads: one export at a time per object.

#include "db/transfer/BaseCSVDBExporter.h"

class TCSVDBExporter : public TBaseCSVDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCSVDBExporter::TBaseCSVDBExporter;

protected:
    ~TCSVDBExporter() override = default;
    QStringView FormatID(QStringView iDatabaseID, QString& ioScratch) override;
};

class TCSVNoIDsDBExporter : public TBaseCSVDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCSVDBExporter::TBaseCSVDBExporter;

protected:
    ~TCSVNoIDsDBExporter() override = default;
    QStringView FormatID(QStringView, QString&) override { return {}; }
};

class TCSVZeroPadDBExporter : public TBaseCSVDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCSVDBExporter::TBaseCSVDBExporter;

protected:
    ~TCSVZeroPadDBExporter() override = default;
    QStringView FormatID(QStringView iDatabaseID, QString& ioScratch) override;
};
