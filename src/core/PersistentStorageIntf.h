#pragma once

// The JSON value tree: every JSON form in the system (persistent forms of objects and
// lists, log data, request documents, JSON files) is held in memory as a tree of
// reference-counted values reached through these interfaces. Values take no locks;
// reference counting is atomic, so an unchanged tree may be read from several threads,
// while a tree being changed belongs to one thread at a time.
//
// The members of an object keep the order in which they were first stored; the writer
// follows that order.

#include "core/Interface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QIODevice;

enum TPersistentType : int {
    ptNull = 0,
    ptNumber = 1,
    ptString = 2,
    ptBoolean = 3,
    ptDateTime = 4, // reserved; no value of this kind is ever produced
    ptArray = 5,
    ptObject = 6,
};

class IPersistentNull;
class IPersistentNumber;
class IPersistentString;
class IPersistentBoolean;
class IPersistentArray;
class IPersistentObject;

class IPersistentStorage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{240C0D27-2664-4308-906C-1940D4C4A01D}");

    virtual TPersistentType GetType() = 0;
    // The value as the interface of its kind; EIntfCastError for another kind.
    virtual Ref<IPersistentNull> AsNull() = 0;
    virtual Ref<IPersistentNumber> AsNumber() = 0;
    virtual Ref<IPersistentString> AsString() = 0;
    virtual Ref<IPersistentBoolean> AsBoolean() = 0;
    virtual Ref<IPersistentArray> AsArray() = 0;
    virtual Ref<IPersistentObject> AsObject() = 0;
    // One level deep: containers of the clone share their elements.
    virtual Ref<IPersistentStorage> Clone() = 0;
    virtual bool Equals(const Ref<IPersistentStorage>& iOther) = 0;
    // Compact, or indented by two spaces with CR LF. iEscape has no effect.
    virtual QString AsJSon(bool iIndent = false, bool iEscape = false) = 0;
    // Writes the indented text to the file as UTF-8 without a byte-order mark.
    virtual void Save(const QString& iFilename) = 0;
};

class IPersistentNull : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{AFEC53DE-F239-4F87-AA54-131C5E9F5FCC}");
};

class IPersistentNumber : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{A887CB3C-773C-4A6F-8550-500B4A56A6A6}");
    virtual double GetValue() = 0;
    virtual void SetValue(double iValue) = 0;
    // Rounded to the nearest integer, halves to the even neighbour.
    virtual std::int64_t GetIntValue() = 0;
};

class IPersistentString : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{30C4516B-9B8E-4CD9-A1A0-95F30E4F0C6F}");
    virtual QString GetValue() = 0;
    virtual void SetValue(const QString& iValue) = 0;
};

class IPersistentBoolean : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{6CAAE86B-C79B-4F86-A5FD-17789C7D11FA}");
    virtual bool GetValue() = 0;
    virtual void SetValue(bool iValue) = 0;
};

class IPersistentArrayEnumerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{8A6BD27D-28E8-49BB-AD11-EFCF829EA68A}");
    virtual Ref<IPersistentStorage> GetCurrent() = 0;
    virtual bool MoveNext() = 0;
};

// Negative, zero or positive.
using TPersistentComparison
    = std::function<int(const Ref<IPersistentStorage>&, const Ref<IPersistentStorage>&)>;

class IPersistentArray : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{0BACA3FF-80EC-475A-A308-5FF6EDE1BF2A}");
    virtual int GetCount() = 0;
    // EArgumentOutOfRange outside 0 .. count - 1.
    virtual Ref<IPersistentStorage> GetItem(int iIndex) = 0;
    virtual void Add(const Ref<IPersistentStorage>& iItem) = 0;
    virtual Ref<IPersistentNumber> AddNumber(double iValue) = 0;
    virtual Ref<IPersistentString> AddString(const QString& iValue) = 0;
    virtual Ref<IPersistentBoolean> AddBoolean(bool iValue) = 0;
    virtual Ref<IPersistentObject> AddObject() = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Clear() = 0;
    virtual void Sort(const TPersistentComparison& iComparison) = 0;
    virtual Ref<IPersistentArrayEnumerator> GetEnumerator() = 0;
};

class IPersistentObject : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{E34B6230-386A-48E8-97C3-E0B4D8DC8072}");
    virtual int GetCount() = 0;
    // Clears the list and adds every member name.
    virtual void GetNames(QStringList& oNames) = 0;
    // Raises "No such item: %s" for a missing name.
    virtual Ref<IPersistentStorage> GetValue(const QString& iName) = 0;
    virtual Ref<IPersistentArray> GetValues() = 0;
    virtual bool TryGetValue(const QString& iName, Ref<IPersistentStorage>& oValue) = 0;
    virtual bool HasName(const QString& iName) = 0;
    virtual Ref<IPersistentStorage> FindValue(const QString& iName) = 0;
    virtual double FindNumber(const QString& iName, double iDefault) = 0;
    virtual std::int64_t FindInteger(const QString& iName, std::int64_t iDefault) = 0;
    // A number member is formatted with 15 significant digits in the user's locale.
    virtual QString FindString(const QString& iName, const QString& iDefault) = 0;
    virtual bool FindBoolean(const QString& iName, bool iDefault) = 0;
    virtual bool FindArray(const QString& iName, Ref<IPersistentArray>& oResult) = 0;
    virtual bool FindObject(const QString& iName, Ref<IPersistentObject>& oResult) = 0;
    virtual void Add(const QString& iName, const Ref<IPersistentStorage>& iItem) = 0;
    virtual void SetValue(const QString& iName, const Ref<IPersistentStorage>& iItem) = 0;
    virtual Ref<IPersistentObject> SetNull(const QString& iName) = 0;
    virtual Ref<IPersistentObject> SetNumber(const QString& iName, double iValue) = 0;
    virtual Ref<IPersistentObject> SetString(const QString& iName, const QString& iValue) = 0;
    virtual Ref<IPersistentObject> SetBoolean(const QString& iName, bool iValue) = 0;
    virtual Ref<IPersistentObject> SetArray(
        const QString& iName, const Ref<IPersistentArray>& iValue)
        = 0;
    virtual Ref<IPersistentObject> SetObject(
        const QString& iName, const Ref<IPersistentObject>& iValue)
        = 0;
    virtual Ref<IPersistentArray> CreateArray(const QString& iName) = 0;
    virtual Ref<IPersistentObject> CreateObject(const QString& iName) = 0;
    virtual Ref<IPersistentObject> FindOrCreateObject(const QString& iName) = 0;
    virtual Ref<IPersistentArray> FindOrCreateArray(const QString& iName) = 0;
    virtual Ref<IPersistentObject> FindObjectOrEmpty(const QString& iName) = 0;
    virtual Ref<IPersistentArray> FindArrayOrEmpty(const QString& iName) = 0;
    virtual void DeleteValue(const QString& iName) = 0;
    virtual Ref<IPersistentObject> Merge(const Ref<IPersistentObject>& iValue) = 0;
};

// Declared for scripts; no value of this kind exists.
class IPersistentDateTime : public virtual IPersistentStorage {
public:
    static constexpr TGUID IID = TGUID::FromString("{7902BA7D-FCD7-48C9-8DE7-1778F0957954}");
    virtual double GetValue() = 0;
    virtual void SetValue(double iValue) = 0;
};

// An object that loads itself from and saves itself to a value tree.
class IPersistent : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{2482F2B3-A19A-44A5-B398-147048861234}");
    virtual void Load(const Ref<IPersistentStorage>& iSource) = 0;
    virtual Ref<IPersistentStorage> Save() = 0;
};

// Factories.
Ref<IPersistentNull> CreatePersistentNull();
Ref<IPersistentNumber> CreatePersistentNumber(double iValue);
Ref<IPersistentString> CreatePersistentString(const QString& iValue);
Ref<IPersistentBoolean> CreatePersistentBoolean(bool iValue);
Ref<IPersistentArray> CreatePersistentArray();
Ref<IPersistentObject> CreatePersistentObject();

// The value tree of one JSON text; "Unexpected JSON value class" when it does not parse.
Ref<IPersistentStorage> JSONToPersistentStorage(const QString& iJSON);
// The same for UTF-8 bytes (a leading byte-order mark is skipped).
Ref<IPersistentStorage> JSONUtf8ToPersistentStorage(const QByteArray& iJSON);

// Reads the stream from its current position to its end.
Ref<IPersistentStorage> LoadPersistentStorageFromStream(QIODevice& iStream);
Ref<IPersistentStorage> LoadPersistentStorageFromFile(const QString& iFilename);
// Writes the indented text as UTF-8 without a byte-order mark.
void SavePersistentStorageToStream(const Ref<IPersistentStorage>& iValue, QIODevice& iStream);
// The same into a file, written to a temporary file and renamed into place.
void SavePersistentStorageToFile(const Ref<IPersistentStorage>& iValue, const QString& iFilename);

// The JSON text of a value as UTF-8 bytes (what AsJSon gives, without the detour
// through QString).
QByteArray PersistentStorageToJSONUtf8(const Ref<IPersistentStorage>& iValue, bool iIndent);
// The JSON number text of a double: 15 significant digits, "." as separator; not
// finite values have no JSON form and give "null".
QByteArray JSONNumberText(double iValue);
