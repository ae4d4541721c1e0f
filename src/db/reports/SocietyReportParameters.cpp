/*
 * Defines which parameters each society format has, and reads and writes them in the
 * configuration. The list of defaults drives everything: loading and storing walk its names in
 * order, and Key turns each name into its configuration key. A parameter therefore has to be in
 * the defaults to be loaded or stored at all. SUISA builds its list from the optional columns, the
 * others from a table.
 */
#include "db/reports/SocietyReportParameters.h"

#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <utility>
#include <vector>

namespace {

const QString kPreferences = QStringLiteral("preferences");

// One row of the table. Value is a fallback attribute name or text; Translated tells whether it
// goes through the translation first.
struct TDefault {
    const char* Name;
    const char* Value;
    bool Translated;
};

// The names must match, letter for letter, those that TSocietyReportLines looks up, since an
// unknown name there just gives an empty field. SUISA falls to the empty default because its list
// is built elsewhere.
std::vector<TDefault> Defaults(TOutputFormat iFormat)
{
    switch (iFormat) {
    case ofGEMAGVL:
        return { { "Reporter", "TEST", false }, { "Station", "TEST", false },
            { "ComposerAttribute", "Composer", true }, { "LabelCodeAttribute", "Label Code", true },
            { "LabelAttribute", "Label", true }, { "ISRCAttribute", "ISRC", true } };
    case ofGramo:
        return { { "CatalogAttribute", "Catalog", false }, { "ISRCAttribute", "ISRC", true },
            { "LabelAttribute", "Label", true }, { "CountryAttribute", "Country", true },
            { "YearAttribute", "Year", true } };
    case ofZAMP:
        // The three additional attributes start out empty, so their fields stay blank in the file
        // until the user names an attribute.
        return { { "ComposerAttribute", "Composer", true },
            { "LyricistAttribute", "Lyricist", false }, { "ArrangerAttribute", "Arranger", false },
            { "ISRCAttribute", "ISRC", true }, { "Additional1Attribute", "", false },
            { "Additional2Attribute", "", false }, { "Additional3Attribute", "", false } };
    case ofZAiKS:
        return { { "ComposerAttribute", "Composer", true },
            { "LyricistAttribute", "Lyricist", false }, { "AlbumAttribute", "Album", true },
            { "ReleaseDateAttribute", "Release Date", true }, { "LabelAttribute", "Label", true },
            { "PublisherAttribute", "Publisher", true }, { "ISRCAttribute", "ISRC", true } };
    case ofCREDIDAM:
        return { { "ComposerAttribute", "Composer", true },
            { "NumArtistsAttribute", "NumArtists", true }, { "AlbumAttribute", "Album", true },
            { "LabelAttribute", "Label", true }, { "PublisherAttribute", "Publisher", true },
            { "CountryAttribute", "Country", true }, { "YearAttribute", "Year", true } };
    default:
        return {};
    }
}

// The prefix is part of the stored keys: changing one would cut users off from the values they
// have saved. Formats that reach the empty default either have no parameters or, like SUISA, get
// their keys without it.
QString Prefix(TOutputFormat iFormat)
{
    switch (iFormat) {
    case ofGEMAGVL:
        return QStringLiteral("GEMA");
    case ofGramo:
        return QStringLiteral("Gramo");
    case ofZAMP:
        return QStringLiteral("ZAMP");
    case ofZAiKS:
        return QStringLiteral("ZAiKS");
    case ofCREDIDAM:
        return QStringLiteral("CREDIDAM");
    default:
        return {};
    }
}

// The configuration key of parameter iName.
QString Key(TOutputFormat iFormat, const QString& iName)
{
    // For ZAMP, "ISRCAttribute" becomes "ZAMPISRCAttribute"; for SUISA, the column "ISRC" becomes
    // "SUISAAttribute_ISRC".
    if (iFormat != ofSUISA)
        return Prefix(iFormat) + iName;
    return iName == QLatin1String("Sender") ? QStringLiteral("SUISASender")
                                            : QStringLiteral("SUISAAttribute_") + iName;
}

} // namespace

QString SocietyParametersTitle(TOutputFormat iFormat)
{
    switch (iFormat) {
    case ofGEMAGVL:
        return _("GEMAGVLv4 Parameters");
    case ofSUISA:
        return _("SUISA Parameters");
    case ofGramo:
        return _("Gramo Parameters");
    case ofZAMP:
        return _("ZAMP Parameters");
    case ofZAiKS:
        return _("ZAiKS/ZAVR Parameters");
    case ofCREDIDAM:
        return _("CREDIDAM/UCMR-ADA Parameters");
    default:
        return {};
    }
}

const QStringList& SUISAOptionalColumns()
{
    // Each text serves three purposes: the heading in the file, the parameter's name and the end
    // of its configuration key. Rewording one changes all three and loses the stored value. The
    // list is built once and lives until the program ends, so the returned reference stays valid.
    static const QStringList sColumns { QStringLiteral("Komponist"),
        QStringLiteral("Interpreten-Info"), QStringLiteral("Werkverzeichnisangaben"),
        QStringLiteral("ISRC"), QStringLiteral("Label"), QStringLiteral("CD ID / Katalognummer"),
        QStringLiteral("Aufnahmedatum"), QStringLiteral("Aufnahmeland"),
        QStringLiteral("Erstveröffentlichungsdatum"),
        QStringLiteral("Titel des Tonträgers (Albumtitel)"), QStringLiteral("Autor Text"),
        QStringLiteral("Track Nummer"), QStringLiteral("Genre"), QStringLiteral("Programm"),
        QStringLiteral("Bestellnummer"), QStringLiteral("Marke"),
        QStringLiteral("Label Code EAN/GTIN") };
    return sColumns;
}

Ref<IStrings> SocietyParameterDefaults(TOutputFormat iFormat)
{
    Ref<IStrings> list = CreateStrings();
    if (iFormat == ofSUISA) {
        // Entries without a value are added too, because loading and storing find the parameters
        // by walking this list.
        list->AddValueOrEmpty(QStringLiteral("Sender"), QString());
        for (const QString& column : SUISAOptionalColumns())
            list->AddValueOrEmpty(column, QString());
        return list;
    }
    for (const TDefault& d : Defaults(iFormat)) {
        // Translated in the language in force at the call, so the same default can differ between
        // two runs, whereas a stored value keeps its wording.
        const QString value = d.Translated ? _(d.Value) : QString::fromUtf8(d.Value);
        list->AddValueOrEmpty(QString::fromLatin1(d.Name), value);
    }
    return list;
}

Ref<IStrings> LoadSocietyParameters(
    const Ref<IConfiguration>& iConfig, const QString& iSection, TOutputFormat iFormat)
{
    const Ref<IStrings> defaults = SocietyParameterDefaults(iFormat);
    Ref<IStrings> list = CreateStrings();
    for (int i = 0; i < defaults->GetCount(); ++i) {
        const QString name = defaults->GetName(i);
        const QString value = defaults->GetValueFromIndex(i);
        // The default goes along as the fallback of the read. Without a configuration the result
        // is simply the defaults, never null.
        list->AddValueOrEmpty(name,
            iConfig ? iConfig->ReadString(kPreferences, iSection, Key(iFormat, name), value)
                    : value);
    }
    return list;
}

void StoreSocietyParameters(const Ref<IConfiguration>& iConfig, const QString& iSection,
    TOutputFormat iFormat, const Ref<IStrings>& iParameters)
{
    if (!iConfig || !iParameters)
        return;
    const Ref<IStrings> defaults = SocietyParameterDefaults(iFormat);
    for (int i = 0; i < defaults->GetCount(); ++i) {
        const QString name = defaults->GetName(i);
        // Only the format's own names are written; other pairs in iParameters are ignored. A name
        // missing there is stored as empty instead of keeping its former value.
        iConfig->WriteString(kPreferences, iSection, Key(iFormat, name),
            iParameters->IndexOfName(name) >= 0 ? iParameters->GetValue(name) : QString());
    }
}
