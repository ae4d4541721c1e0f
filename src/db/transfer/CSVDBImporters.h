#pragma once

// The two CSV importers: TCSVDBImporter ("CSV", "CSV file") finds items by ID, file name,
// external ID and, failing those, artist and title; TExactCSVDBImporter ("CSVExact", "CSV
// file (exact match)") without the artist and title search.
//
// Threads: one import at a time per object.

#include "db/transfer/BaseCSVDBImporter.h"

class TCSVDBImporter : public TBaseCSVDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCSVDBImporter::TBaseCSVDBImporter;

protected:
    ~TCSVDBImporter() override = default;
};

class TExactCSVDBImporter : public TBaseCSVDBImporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseCSVDBImporter::TBaseCSVDBImporter;

protected:
    ~TExactCSVDBImporter() override = default;
    bool ExactMatch() override { return true; }
};
