#pragma once

// The configuration store of an instance: one ini file per category, read completely at
// the category's first use and written back when it has changed (Flush, ReleaseFile,
// ReleaseAllFiles, and when the store is freed).
//
// The file of a category is the local setting "ConfigRedirect_" + category when that is
// set, else the configuration folder + the local setting "ConfigAlias_" + category (the
// category itself by default) + ".ini". Every value passes through the value codec.
//
// Threads: any thread may call any operation; every operation holds the store's one
// re-entrant lock for its whole duration, and the file objects are never handed out, so
// a reader never sees half of a write. Categories are matched with exact case.

#include "app/AutoSaveMemIniFile.h"

#include "core/ConfigurationIntf.h"
#include "core/InterfacedObject.h"
#include "core/UpdateObjectIntf.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the stores of this process read and write, for a test that checks a program reads
// every setting written for it: called with the category, the section and the key (empty
// when a whole section was read or written as a list), on the thread of the access and
// under the store's lock, so it must not call a store. None: nothing is recorded (the
// default; one atomic load per access).
using TConfigAccessRecorder = std::function<void(
    bool iWrite, const QString& iCategory, const QString& iSection, const QString& iKey)>;
void SetConfigAccessRecorder(TConfigAccessRecorder iRecorder);

class TIniFileConfiguration : public TInterfacedObject, public IConfiguration {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IConfiguration>(this, iIID, oObject);
    }

    // iDirectory: the configuration folder.
    explicit TIniFileConfiguration(const QString& iDirectory);
    // The one store of the folder in this process, made on the first call (which also
    // removes temporary files that saves there left behind a day or more ago).
    static Ref<TIniFileConfiguration> Create(const QString& iDirectory);
    // Frees every open file, each written first when it has changed.
    ~TIniFileConfiguration() override;

    // The file name of a category, as described above.
    QString FileNameOf(const QString& iCategory) const;

    // IConfiguration
    bool ConfigExists(const QString& iCategory) override;
    bool SectionExists(const QString& iCategory, const QString& iSection) override;
    QString ReadString(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iDefault) override;
    QString ReadStringEx(const QString& iCategory, const QStringList& iSections,
        const QString& iKey, const QString& iDefault) override;
    QString ReadStringSafe(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iDefault) override;
    void WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iValue) override;
    std::int32_t ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
        std::int32_t iDefault) override;
    std::int32_t ReadIntegerEx(const QString& iCategory, const QStringList& iSections,
        const QString& iKey, std::int32_t iDefault) override;
    void WriteInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
        std::int32_t iValue) override;
    QString ReadPassword(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iDefault) override;
    void WritePassword(const QString& iCategory, const QString& iSection, const QString& iKey,
        const QString& iValue) override;
    double ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
        double iDefault) override;
    double ReadFloatEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
        double iDefault) override;
    void WriteFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
        double iValue) override;
    bool ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
        bool iDefault) override;
    bool ReadOnOffEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
        bool iDefault) override;
    void WriteOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
        bool iValue) override;
    TColor ReadColor(const QString& iCategory, const QString& iSection, const QString& iKey,
        TColor iDefault) override;
    TColor ReadColorEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
        TColor iDefault) override;
    void WriteColor(const QString& iCategory, const QString& iSection, const QString& iKey,
        TColor iValue) override;
    void ReadFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
        TFontData& ioFont) override;
    void ReadFontEx(const QString& iCategory, const QStringList& iSections, const QString& iFontID,
        TFontData& ioFont) override;
    void WriteFont(const QString& iCategory, const QString& iSection, const QString& iFontID,
        const TFontData& iFont, bool iIncludeColor) override;
    Ref<IConfigValues> ReadSectionValues(
        const QString& iCategory, const QString& iSection) override;
    void WriteSectionValues(
        const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues) override;
    void AppendSectionValues(
        const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues) override;
    Ref<IConfigValues> ReadSectionValuesEx(
        const QString& iCategory, const QStringList& iSections) override;
    Ref<IStrings> ReadSectionItems(const QString& iCategory, const QString& iSection) override;
    void WriteSectionItems(
        const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues) override;
    Ref<IStrings> GetSections(const QString& iCategory) override;
    void EraseSection(const QString& iCategory, const QString& iSection) override;
    void EraseCategory(const QString& iCategory) override;
    Ref<IConfigValuesList> ReadMultiSectionValues(
        const QString& iCategory, const QString& iPrefix) override;
    void WriteMultiSectionValues(const QString& iCategory, const QString& iPrefix,
        const Ref<IConfigValuesList>& iValues) override;
    void DeleteKey(const QString& iCategory, const QString& iSection, const QString& iKey) override;
    void Flush() override;
    void ReleaseFile(const QString& iCategory) override;
    void ReleaseAllFiles() override;

private:
    // The open file of a category, read at its first use. Call under fMutex.
    TAutoSaveMemIniFile& File(const QString& iCategory);

    Ref<IMutex> fMutex;
    QString fDirectory;
    // The folder's key among the stores Create made; empty for a store made directly.
    QString fStoreKey;
    QHash<QString, std::shared_ptr<TAutoSaveMemIniFile>> fIniFiles;
};
