#pragma once

// The configuration store of an instance: one ini file per category, read completely at
// the category's first use and written back when it has changed (Flush, ReleaseFile,
// ReleaseAllFiles, EraseCategory, and when the store is freed).
//
// The file of a category is the local setting "ConfigRedirect_" + category when that is
// set, else the configuration folder + the local setting "ConfigAlias_" + category (the
// category itself by default) + ".ini". Every value passes through the value codec.
//
// Threads: any thread may call any operation; every operation holds the store's one
// re-entrant lock for its whole duration, and the file objects are never handed out, so
// a reader never sees half of a write.

#include "app/AutoSaveMemIniFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>

class TIniFileConfiguration {
public:
    using TValues = QList<std::pair<QString, QString>>;

    // iDirectory: the configuration folder.
    explicit TIniFileConfiguration(const QString& iDirectory);
    // Frees every open file, each written first when it has changed.
    ~TIniFileConfiguration();

    TIniFileConfiguration(const TIniFileConfiguration&) = delete;
    TIniFileConfiguration& operator=(const TIniFileConfiguration&) = delete;

    // The file name of a category, as described above.
    QString FileNameOf(const QString& iCategory) const;

    bool ConfigExists(const QString& iCategory);
    bool SectionExists(const QString& iCategory, const QString& iSection);

    QString ReadString(const QString& iCategory, const QString& iSection, const QString& iKey,
                       const QString& iDefault);
    QString ReadStringEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                         const QString& iDefault);
    QString ReadStringSafe(const QString& iCategory, const QString& iSection, const QString& iKey,
                           const QString& iDefault);
    void WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
                     const QString& iValue);

    int ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey, int iDefault);
    int ReadIntegerEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                      int iDefault);
    void WriteInteger(const QString& iCategory, const QString& iSection, const QString& iKey, int iValue);

    double ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey, double iDefault);
    double ReadFloatEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                       double iDefault);
    void WriteFloat(const QString& iCategory, const QString& iSection, const QString& iKey, double iValue);

    bool ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey, bool iDefault);
    bool ReadOnOffEx(const QString& iCategory, const QStringList& iSections, const QString& iKey,
                     bool iDefault);
    void WriteOnOff(const QString& iCategory, const QString& iSection, const QString& iKey, bool iValue);

    // key=value lines, values decoded, in file order.
    TValues ReadSectionValues(const QString& iCategory, const QString& iSection);
    void WriteSectionValues(const QString& iCategory, const QString& iSection, const TValues& iValues);
    void AppendSectionValues(const QString& iCategory, const QString& iSection, const TValues& iValues);
    TValues ReadSectionValuesEx(const QString& iCategory, const QStringList& iSections);

    QStringList ReadSectionItems(const QString& iCategory, const QString& iSection);
    void WriteSectionItems(const QString& iCategory, const QString& iSection, const QStringList& iValues);

    QStringList GetSections(const QString& iCategory);
    void EraseSection(const QString& iCategory, const QString& iSection);
    void EraseCategory(const QString& iCategory);

    QList<TValues> ReadMultiSectionValues(const QString& iCategory, const QString& iPrefix);
    void WriteMultiSectionValues(const QString& iCategory, const QString& iPrefix,
                                 const QList<TValues>& iValues);

    void DeleteKey(const QString& iCategory, const QString& iSection, const QString& iKey);
    void Flush();
    void ReleaseFile(const QString& iCategory);
    void ReleaseAllFiles();

private:
    // The open file of a category, read at its first use. Call under fMutex.
    TAutoSaveMemIniFile& File(const QString& iCategory);

    std::recursive_mutex fMutex;
    QString fDirectory;
    QHash<QString, std::shared_ptr<TAutoSaveMemIniFile>> fIniFiles;
};
