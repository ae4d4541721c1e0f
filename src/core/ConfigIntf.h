#pragma once

// IConfigValues: one configuration section as it is passed around, name=value lines
// with typed readers and writers; IConfigValuesList: a list of sections (numbered
// sub-sections). Both may be used from any thread: every operation takes the object's
// re-entrant lock, and the writers of several keys hold it across all of them.

#include "core/TextRoutines.h"
#include "core/FontData.h"
#include "core/StringsIntf.h"

#include <QString>
#include <QStringList>

// The category of the program's own settings in the configuration.
inline const QString kQuorvaneCategory = QStringLiteral("Quorvane");

class IConfigValuesList;

class IConfigValues : public virtual IStrings {
public:
    static constexpr TGUID IID = TGUID::FromString("{36BFBF2F-FF9C-40AB-A1A8-DC98E9F7638F}");

    // The value of the first line named iKey (letter case ignored); iDefault when absent.
    virtual QString ReadString(const QString& iKey, const QString& iDefault) = 0;
    virtual QString ReadPassword(const QString& iKey, const QString& iDefault) = 0;
    // Decimal or "$" hexadecimal; anything else gives iDefault.
    virtual std::int32_t ReadInteger(const QString& iKey, std::int32_t iDefault) = 0;
    // "." or "," as decimal separator; anything else gives iDefault.
    virtual double ReadFloat(const QString& iKey, double iDefault) = 0;
    // True exactly for "on" and "true"; an absent key gives iDefault.
    virtual bool ReadOnOff(const QString& iKey, bool iDefault) = 0;
    virtual TColor ReadColor(const QString& iKey, TColor iDefault) = 0;
    // Sets name, size, style and colour from the keys iFontID + "FontName", "FontSize",
    // "FontStyle", "FontColor"; an absent key keeps the font's property.
    virtual void ReadFont(const QString& iFontID, TFontData& ioFont) = 0;
    // The values of iKey0, iKey1 ... up to the first absent number.
    virtual Ref<IStrings> ReadList(const QString& iKey) = 0;
    virtual QStringList ReadStringArray(const QString& iKey) = 0;
    // Names under iKey1 + i, values under iKey2 + i, from 0 to the first empty name.
    virtual Ref<IStrings> ReadNameValueList(const QString& iKey1, const QString& iKey2) = 0;
    // The lines that begin with iPrefix (letter case counts), the prefix cut off.
    virtual Ref<IConfigValues> ReadValues(const QString& iPrefix) = 0;
    // Sections iPrefix + "0_", iPrefix + "1_" ... up to the first empty one.
    virtual Ref<IConfigValuesList> ReadSubSection(const QString& iPrefix) = 0;

    // An empty value keeps the key, with an empty value.
    virtual void WriteString(const QString& iKey, const QString& iValue) = 0;
    virtual void WritePassword(const QString& iKey, const QString& iValue) = 0;
    virtual void WriteInteger(const QString& iKey, std::int32_t iValue) = 0;
    virtual void WriteFloat(const QString& iKey, double iValue) = 0;
    virtual void WriteOnOff(const QString& iKey, bool iValue) = 0;
    virtual void WriteColor(const QString& iKey, TColor iValue) = 0;
    virtual void WriteFont(const QString& iFontID, const TFontData& iFont, bool iIncludeColor) = 0;
    // The numbered layout ReadList reads; numbers an earlier, longer list left are removed.
    virtual void WriteList(const QString& iKey, const Ref<IStrings>& iList) = 0;
    virtual void WriteStringArray(const QString& iKey, const QStringList& iValues) = 0;
    virtual void WriteNameValueList(
        const QString& iKey1, const QString& iKey2, const Ref<IStrings>& iList)
        = 0;
    virtual void WriteValues(const QString& iPrefix, const Ref<IStrings>& iValues) = 0;
    // Keys iPrefix + k + "_" + name; lines of sections the list no longer has are removed.
    virtual void WriteSubSection(const QString& iPrefix, const Ref<IConfigValuesList>& iValues) = 0;
    virtual void DeleteKey(const QString& iKey) = 0;
    // SetValue of every line of iOther; an empty value removes the key here.
    virtual void Merge(const Ref<IStrings>& iOther) = 0;
    virtual Ref<IStrings> AsStrings() = 0;
    virtual Ref<IConfigValues> This() = 0;
};

class IConfigValuesList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{AFC792A7-0355-4C0D-B9CE-BA43B0951E3D}");

    virtual Ref<IInterface> Get(int iIndex) = 0;
    virtual int GetCapacity() = 0;
    virtual int GetCount() = 0;
    virtual void Put(int iIndex, const Ref<IInterface>& iItem) = 0;
    virtual void SetCapacity(int iValue) = 0;
    virtual void SetCount(int iValue) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Exchange(int iIndex1, int iIndex2) = 0;
    virtual Ref<IInterface> First() = 0;
    virtual int IndexOf(const Ref<IInterface>& iItem) = 0;
    virtual int Add(const Ref<IInterface>& iItem) = 0;
    virtual void Insert(int iIndex, const Ref<IInterface>& iItem) = 0;
    virtual Ref<IInterface> Last() = 0;
    virtual int Remove(const Ref<IInterface>& iItem) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // The entry as IConfigValues; none when it is empty or of another kind.
    virtual Ref<IConfigValues> GetItem(int iIndex) = 0;
};

// A new, empty configuration section.
Ref<IConfigValues> CreateConfigValues();
