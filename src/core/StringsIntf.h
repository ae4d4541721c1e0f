#pragma once

// IStrings: the thread-safe, reference-counted list of text lines that subsystems pass
// to one another (configuration values, identifier lists, command and attribute lists,
// script arguments). Every operation runs under the list's re-entrant lock, so a list
// may be used from any thread.
//
// Lines of the form name "=" value are split at the first "="; a line without "=" has
// an empty name and value. Names and whole lines compare without regard to letter case.
//
// Classes that implement IStrings, and interfaces that extend it, derive from it
// virtually (`public virtual IStrings`), so that an extended interface and the adapter
// that implements the base operations share one IStrings.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class IPersistentStorage;
class IPersistentObject;
class ISXMLNode;
class ISXMLDocument;
class IStrings;

class IStringsEnumerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{1DE175E8-7A59-465C-8C1E-679BEC3CCDB3}");
    virtual QString GetCurrent() = 0;
    virtual bool MoveNext() = 0;
};

// Compares the lines at two positions of the list: negative, zero or positive.
using TStringsSortCompare = std::function<int(IStrings* iList, int iIndex1, int iIndex2)>;

class IStrings : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{689EB7D2-F3A6-430F-BB0C-1A5219091359}");

    virtual int GetCount() = 0;
    virtual QString GetItem(int iIndex) = 0;
    virtual void SetItem(int iIndex, const QString& iValue) = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Clear() = 0;
    virtual void Assign(const Ref<IStrings>& iValue) = 0;
    // The appending operations return the list itself for chaining.
    virtual Ref<IStrings> Add(const QString& iValue) = 0;
    virtual Ref<IStrings> AddValue(const QString& iName, const QString& iValue) = 0;
    // SetValue, and for an empty value the line name "=" as well.
    virtual Ref<IStrings> AddValueOrEmpty(const QString& iName, const QString& iValue) = 0;
    virtual void AddObject(const QString& iValue, std::uint32_t iData) = 0;
    virtual void AddStrings(const Ref<IStrings>& iValues) = 0;
    virtual void AddStringArray(const QStringList& iValues) = 0;
    virtual void Insert(int iIndex, const QString& iValue) = 0;
    // The value of the first line named iKey; empty when there is none.
    virtual QString GetValue(const QString& iKey) = 0;
    // Replaces or appends; an empty value removes the first line named iKey.
    virtual void SetValue(const QString& iKey, const QString& iValue) = 0;
    virtual QString GetValueFromIndex(int iIndex) = 0;
    virtual Ref<IStrings> GetAllValues() = 0;
    virtual QString GetName(int iIndex) = 0;
    virtual int IndexOf(const QString& iValue) = 0;
    virtual int IndexOfName(const QString& iValue) = 0;
    virtual bool Contains(const QString& iValue) = 0;
    virtual bool GetSorted() = 0;
    virtual void SetSorted(bool iValue) = 0;
    virtual Ref<IStrings> Clone() = 0;
    // Every line followed by CR LF.
    virtual QString GetText() = 0;
    // Split at CR LF, CR or LF.
    virtual void SetText(const QString& iValue) = 0;
    virtual QString GetCommaText() = 0;
    virtual void SetCommaText(const QString& iValue) = 0;
    virtual QString Join(const QString& iDelimiter) = 0;
    // Each line of iOther replaces the line of its name here and goes to the end.
    virtual void MergeValues(const Ref<IStrings>& iOther) = 0;
    virtual std::uint32_t GetData(int iIndex) = 0;
    virtual void LoadFromFile(const QString& iFilename) = 0;
    virtual void SaveToFile(const QString& iFilename) = 0;
    virtual void Shuffle() = 0;
    virtual void SortNatural() = 0;
    virtual void CustomSort(const TStringsSortCompare& iCallback) = 0;
    // A sorted clone holding the lines of both lists (letter case ignored).
    virtual Ref<IStrings> Union(const Ref<IStrings>& iOther) = 0;
    // A clone without the lines iOther does not contain; order kept.
    virtual Ref<IStrings> Intersect(const Ref<IStrings>& iOther) = 0;
    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
    virtual bool BeginWrite() = 0;
    virtual void EndWrite() = 0;
    // JSON forms: an array of strings; or an object of string members.
    virtual void Load(const Ref<IPersistentStorage>& iSource) = 0;
    virtual Ref<IPersistentStorage> Save() = 0;
    virtual void LoadMap(const Ref<IPersistentStorage>& iSource) = 0;
    virtual Ref<IPersistentObject> SaveMap() = 0;
    // XML forms.
    virtual void LoadFromXML(const Ref<ISXMLNode>& iXML, const QString& iItemTag) = 0;
    virtual Ref<ISXMLNode> SaveToXML(
        const Ref<ISXMLDocument>& iDocument, const QString& iElementName, const QString& iItemTag)
        = 0;
    virtual void LoadMapFromXML(const Ref<ISXMLNode>& iXML, const QString& iItemTag,
        const QString& iNameTag, const QString& iValueTag, bool iUseAttributes)
        = 0;
    virtual Ref<ISXMLNode> SaveMapAsXML(const Ref<ISXMLDocument>& iDocument,
        const QString& iNodeName, const QString& iItemTag, const QString& iNameTag,
        const QString& iValueTag, bool iUseAttributes)
        = 0;
    virtual QStringList ToStringArray() = 0;
    // Walks the list under one read lock, held until the enumerator is released.
    virtual Ref<IStringsEnumerator> GetEnumerator() = 0;
};

// The lines of a new, empty list of its own.
Ref<IStrings> CreateStrings();
