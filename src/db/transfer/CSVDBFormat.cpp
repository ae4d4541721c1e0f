/*
 * Reads the CSV settings from the configuration and falls back to defaults, with every field
 * quoted, when there is no configuration.
 */
#include "db/transfer/CSVDBFormat.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"

TCSVDBFormat TCSVDBFormat::Read(const Ref<IInstanceData>& iInstance)
{
    TCSVDBFormat format;
    format.Text.Quoting = TDelimitedQuoting::Always;
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    if (!config)
        return format;
    const QString category = QStringLiteral("Quorvane");
    const QString section = QStringLiteral("CSVDBExport");
    const QString delimiter
        = config->ReadString(category, section, QStringLiteral("Delimiter"), {});
    // The entry is a backslash followed by "t", two characters, so it must be tested before the
    // first character is taken.
    if (delimiter == QLatin1String("\\t"))
        format.Text.Delimiter = u'\t';
    else if (!delimiter.isEmpty())
        format.Text.Delimiter = delimiter[0];
    // The default is the double quote, so only an entry that is present but empty turns quoting
    // off.
    const QString quote
        = config->ReadString(category, section, QStringLiteral("QuoteChar"), QStringLiteral("\""));
    format.Text.Quote = quote.isEmpty() ? QChar() : quote[0];
    format.FilterNewline
        = config->ReadOnOff(category, section, QStringLiteral("FilterNewline"), false);
    return format;
}
