#pragma once

// The configuration store of an instance: one ini file per category, values addressed by
// category, section and key. Operations with the suffix Ex read a list of sections in
// order, each taking the previous result as its default, so the last section that has the
// key decides. Any thread may call any operation.

#include "core/TextRoutines.h"
#include "core/ConfigIntf.h"
#include "core/FontData.h"
#include "core/Interface.h"
#include "core/StringsIntf.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IConfiguration : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7039E9E8-E3F6-413A-8DCF-E0389EAE1EBE}");

    // Whether the category's file exists on disk.
    virtual bool ConfigExists(const QString& iCategory) = 0;
    virtual bool SectionExists(const QString& iCategory, const QString& iSection) = 0;
    // The decoded value; iDefault (encoded and decoded again) when the key is absent.
    virtual QString ReadString(const QString& iCategory, const QString& iSection,
        const QString& iKey, const QString& iDefault)
        = 0;
    virtual QString ReadStringEx(const QString& iCategory, const QStringList& iSections,
        const QString& iKey, const QString& iDefault)
        = 0;
    // The decoded value when the key is present, else iDefault unchanged.
    virtual QString ReadStringSafe(const QString& iCategory, const QString& iSection,
        const QString& iKey, const QString& iDefault)
        = 0;
    virtual void WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iValue)
        = 0;
    // Decimal, or hexadecimal after "0x" or "$"; any other text reads as the default.
    virtual std::int32_t ReadInteger(const QString& iCategory, const QString& iSection,
        const QString& iKey, std::int32_t iDefault)
        = 0;
    virtual std::int32_t ReadIntegerEx(const QString& iCategory, const QStringList& iSections,
        const QString& iKey, std::int32_t iDefault)
        = 0;
    virtual void WriteInteger(
        const QString& iCategory, const QString& iSection, const QString& iKey, std::int32_t iValue)
        = 0;
    virtual QString ReadPassword(const QString& iCategory, const QString& iSection,
        const QString& iKey, const QString& iDefault)
        = 0;
    virtual void WritePassword(const QString& iCategory, const QString& iSection,
        const QString& iKey, const QString& iValue)
        = 0;
    // "." or "," read as the decimal separator; written with ".".
    virtual double ReadFloat(
        const QString& iCategory, const QString& iSection, const QString& iKey, double iDefault)
        = 0;
    virtual double ReadFloatEx(const QString& iCategory, const QStringList& iSections,
        const QString& iKey, double iDefault)
        = 0;
    virtual void WriteFloat(
        const QString& iCategory, const QString& iSection, const QString& iKey, double iValue)
        = 0;
    // "on" and "off"; only "on" and "true" read as true.
    virtual bool ReadOnOff(
        const QString& iCategory, const QString& iSection, const QString& iKey, bool iDefault)
        = 0;
    virtual bool ReadOnOffEx(
        const QString& iCategory, const QStringList& iSections, const QString& iKey, bool iDefault)
        = 0;
    virtual void WriteOnOff(
        const QString& iCategory, const QString& iSection, const QString& iKey, bool iValue)
        = 0;
    virtual TColor ReadColor(
        const QString& iCategory, const QString& iSection, const QString& iKey, TColor iDefault)
        = 0;
    virtual TColor ReadColorEx(const QString& iCategory, const QStringList& iSections,
        const QString& iKey, TColor iDefault)
        = 0;
    virtual void WriteColor(
        const QString& iCategory, const QString& iSection, const QString& iKey, TColor iValue)
        = 0;
    // The keys iFontID + "FontName", "FontSize", "FontStyle", "FontColor"; absent or
    // malformed keys keep the font's property.
    virtual void ReadFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
        TFontData& ioFont)
        = 0;
    virtual void ReadFontEx(const QString& iCategory, const QStringList& iSections,
        const QString& iFontID, TFontData& ioFont)
        = 0;
    virtual void WriteFont(const QString& iCategory, const QString& iSection,
        const QString& iFontID, const TFontData& iFont, bool iIncludeColor)
        = 0;
    // A new list of the section's key=value lines, values decoded; empty when absent.
    virtual Ref<IConfigValues> ReadSectionValues(const QString& iCategory, const QString& iSection)
        = 0;
    // Erases the section, then AppendSectionValues.
    virtual void WriteSectionValues(
        const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues)
        = 0;
    virtual void AppendSectionValues(
        const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues)
        = 0;
    // The sections merged in order: a later key replaces an earlier one, an empty value
    // removes it.
    virtual Ref<IConfigValues> ReadSectionValuesEx(
        const QString& iCategory, const QStringList& iSections)
        = 0;
    // The values of "Item0", "Item1" ... up to the first absent number.
    virtual Ref<IStrings> ReadSectionItems(const QString& iCategory, const QString& iSection) = 0;
    // Erases the section, then writes the entries as "Item0", "Item1" ...
    virtual void WriteSectionItems(
        const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues)
        = 0;
    virtual Ref<IStrings> GetSections(const QString& iCategory) = 0;
    virtual void EraseSection(const QString& iCategory, const QString& iSection) = 0;
    // Drops the category from memory and deletes its file.
    virtual void EraseCategory(const QString& iCategory) = 0;
    // The sections iPrefix + "0", iPrefix + "1" ... up to the first absent one.
    virtual Ref<IConfigValuesList> ReadMultiSectionValues(
        const QString& iCategory, const QString& iPrefix)
        = 0;
    // Erases every section iPrefix + digits, then writes entry i as section iPrefix + i.
    virtual void WriteMultiSectionValues(
        const QString& iCategory, const QString& iPrefix, const Ref<IConfigValuesList>& iValues)
        = 0;
    virtual void DeleteKey(const QString& iCategory, const QString& iSection, const QString& iKey)
        = 0;
    // Writes every open file that has changed.
    virtual void Flush() = 0;
    // Drops the category's file object (written first when changed); the next use reads
    // the file again.
    virtual void ReleaseFile(const QString& iCategory) = 0;
    virtual void ReleaseAllFiles() = 0;
};
