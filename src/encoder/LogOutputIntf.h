#pragma once

// The item-log outputs of this unit, each a class the factory makes under the kind
// ILogInterface by its "Type": "File" (a line per event appended to a text file), "XML"
// (an XML template filled and saved as a whole file per event), "Database" (one SQL
// statement per event, every placeholder a bound parameter) and "Email" (a mail per
// event through the instance's mail settings). RegisterLogInterfaceClasses
// (encoder/LogInterfaceClasses.h) files them with the factory.

#include "app/LogInterfaceIntf.h"

#include <QString>

// The outputs that write files: "Filename" (a text template), "Overwrite", "UTF8Encoding".
class IBaseFileLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{00F799F7-F769-4615-BBC6-AB74E9486B0F}");
};

class IFileLogInterface : public virtual IBaseFileLogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{3F6250B7-CA6C-459F-8BD8-E90688D2C756}");
};

class IXMLLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E46D3CBE-DE1B-4F50-8CB3-A4053CC1B990}");
};

class IDatabaseLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5688576F-8F9A-4C55-B349-26C48C1DCC34}");

    // The connection string of the SQL layer (platform/sql/SQLIntf.h).
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    // The statement, with placeholders where the values go.
    virtual QString GetStatement() = 0;
    virtual void SetStatement(const QString& iValue) = 0;
};

class IEmailLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E2031C2E-635C-4B53-A583-4910606113BC}");
};

// The outputs that set a streaming server's song title through its administration
// interface.
class IBaseStreamingLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{DFAB290B-F064-4836-872F-CD10F6C48728}");
};

class IShoutcastLogInterface : public virtual IBaseStreamingLogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{3BF275F6-5924-4B1B-9C9E-9D233FE3B3CD}");
};

class IIcecast2LogInterface : public virtual IBaseStreamingLogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{422BDC35-F596-42A2-8CF5-0721AE8EAB08}");
};
