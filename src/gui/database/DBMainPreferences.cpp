/*
 * Maps the window's settings to and from text and on/off values in the configuration, in one
 * section per database. Read starts from the struct's member defaults and passes them as
 * fallbacks, and Write stores the six values under the same keys, so both must change together
 * when a setting is added.
 */
#include "gui/database/DBMainPreferences.h"

#include "core/ConfigurationIntf.h"

namespace {

// Indexed by the TShowItemColors value, so the order must follow the enum, and a new value needs
// its key at the same index.
const char* const kDBMainShowItemColorsKeys[] = { "Row", "FirstColumn", "Off" };

const QString kDoubleClickModeKey = QStringLiteral("DoubleClickMode");
const QString kShowItemColorsKey = QStringLiteral("ShowItemColors");
const QString kRecursiveFoldersKey = QStringLiteral("RecursiveFolders");
const QString kSearchModeKey = QStringLiteral("SearchMode");
const QString kFixedTimeHardWaitKey = QStringLiteral("FixedTimeHardWait");
const QString kFixedTimeSoftWaitKey = QStringLiteral("FixedTimeSoftWait");

} // namespace

const QString& TDBMainPreferences::Category()
{
    static const QString kCategory = QStringLiteral("preferences");
    return kCategory;
}

QString TDBMainPreferences::Section(const QString& iDatabaseID)
{
    // Database ID "7" gives "DBMain 7", and the header layout goes to "DBMainLibrary 7".
    return QStringLiteral("DBMain %1").arg(iDatabaseID);
}

QString TDBMainPreferences::LibraryHeaderSection(const QString& iDatabaseID)
{
    return QStringLiteral("DBMainLibrary ") + iDatabaseID;
}

QString TDBMainPreferences::ShowItemColorsKey(TShowItemColors iValue)
{
    return QLatin1String(kDBMainShowItemColorsKeys[iValue]);
}

TShowItemColors TDBMainPreferences::ShowItemColorsOfKey(const QString& iKey)
{
    // Letter case is ignored, so "row" reads as sicRow.
    for (int i = sicRow; i <= sicOff; ++i)
        if (iKey.compare(QLatin1String(kDBMainShowItemColorsKeys[i]), Qt::CaseInsensitive) == 0)
            return TShowItemColors(i);
    return sicOff;
}

TDBMainPreferences TDBMainPreferences::Read(
    const Ref<IConfiguration>& iConfig, const QString& iDatabaseID)
{
    // Carries the defaults of the header, which serve as fallbacks below; iConfig must not be
    // null.
    TDBMainPreferences p;
    const QString section = Section(iDatabaseID);
    p.DoubleClickMode = iConfig->ReadString(Category(), section, kDoubleClickModeKey, {});
    // The default goes through its key as well: with nothing stored, sicOff becomes "Off" and
    // reads back as sicOff.
    p.ShowItemColors = ShowItemColorsOfKey(iConfig->ReadString(
        Category(), section, kShowItemColorsKey, ShowItemColorsKey(p.ShowItemColors)));
    p.RecursiveFolders
        = iConfig->ReadOnOff(Category(), section, kRecursiveFoldersKey, p.RecursiveFolders);
    p.SearchMode = iConfig->ReadString(Category(), section, kSearchModeKey, p.SearchMode);
    p.FixedTimeHardWait
        = iConfig->ReadOnOff(Category(), section, kFixedTimeHardWaitKey, p.FixedTimeHardWait);
    p.FixedTimeSoftWait
        = iConfig->ReadOnOff(Category(), section, kFixedTimeSoftWaitKey, p.FixedTimeSoftWait);
    return p;
}

void TDBMainPreferences::Write(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID) const
{
    // Values equal to the defaults are written too, so from then on the stored values decide, not
    // the defaults in the header.
    const QString section = Section(iDatabaseID);
    iConfig->WriteString(Category(), section, kDoubleClickModeKey, DoubleClickMode);
    iConfig->WriteString(
        Category(), section, kShowItemColorsKey, ShowItemColorsKey(ShowItemColors));
    iConfig->WriteOnOff(Category(), section, kRecursiveFoldersKey, RecursiveFolders);
    iConfig->WriteString(Category(), section, kSearchModeKey, SearchMode);
    iConfig->WriteOnOff(Category(), section, kFixedTimeHardWaitKey, FixedTimeHardWait);
    iConfig->WriteOnOff(Category(), section, kFixedTimeSoftWaitKey, FixedTimeSoftWait);
}
