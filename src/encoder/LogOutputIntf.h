#pragma once

// The item-log outputs of this unit, each a class the factory makes under the kind
// ILogInterface by its "Type": "File" (a line per event appended to a text file), "XML"
// (an XML template filled and saved as a whole file per event), "Database" (one SQL
// statement per event, every placeholder a bound parameter) and "Email" (a mail per
// event through the instance's mail settings), the web outputs (HTTP GET, form POST and
// multipart POST, streaming-server titles, TuneIn, Radioplayer 1 and 2).
// RegisterLogInterfaceClasses
// (encoder/LogInterfaceClasses.h) files them with the factory.

#include "app/LogInterfaceIntf.h"

#include <QString>

class IStrings;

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

// The outputs that send the played item to a web service of the station's choice:
// "BaseURL", "User", "Password", the parameters (name=value lines, each value a text
// template, in the order of the request) and "UTF8Encoding".
class IBaseHTTPLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{F4248708-1FE1-4F21-96D2-A29251504002}");

    virtual QString GetBaseURL() = 0;
    virtual void SetBaseURL(const QString& iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
    // A copy of the list.
    virtual Ref<IStrings> GetParameters() = 0;
    virtual void SetParameters(const Ref<IStrings>& iValue) = 0;
    virtual bool GetUTF8Encoding() = 0;
    virtual void SetUTF8Encoding(bool iValue) = 0;
};

class ITuneInLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{9C1C18AC-97B0-4BB1-B134-8B2150360F77}");
};

class IRadioplayerLogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{F9B5E905-5FB4-4019-A3BB-6B48D1CABA56}");
};

class IRadioplayer2LogInterface : public virtual ILogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A3CD5969-0753-4904-9B0D-418F5C57975F}");
};
