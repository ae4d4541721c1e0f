#pragma once

// TJourneySerialLine: a serial line into the station, as a station's hardware panel or
// automation system drives it: a pseudo terminal in raw mode whose other end the station
// knows as COM1, with a serial remote on it. Lines written here arrive at the remote.

#include "support/PseudoTerminal.h"

#include <QString>

class TJourneyStation;

class TJourneySerialLine {
public:
    bool Open() const { return !fTerminal.Name().isEmpty(); }
    // The station's port COM1 on this line and the serial remote "Remote0" on the port.
    void Configure(const TJourneyStation& iStation) const;
    // One command line, ended by a carriage return; false when it could not be written.
    bool Send(const QString& iLine) const;

private:
    testsupport::TPseudoTerminal fTerminal;
};
