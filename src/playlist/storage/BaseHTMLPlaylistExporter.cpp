/*
 * Writes a playlist as an HTML page with one table row per item. SavePlaylist puts the escaped
 * title into the header, builds the cells of each row from the item and the playlist, adds the
 * footer and hands all the lines to SaveAnsiLines at the end. The extended form adds a start time
 * cell and one cell per standard attribute. Free text passes through TextToHTML on its way into a
 * cell, since Cell itself does not escape.
 */
#include "playlist/storage/BaseHTMLPlaylistExporter.h"

#include "playlist/storage/HTMLText.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

namespace {

// The title marker stands twice, in the page title and in the heading; SavePlaylist replaces both.
// The class names in the style rules must match those SavePlaylist gives its rows and cells.
constexpr const char* kHeader[] = { "<html>", "<head>", "<title>%PLAYLISTTITLE%", "</title>",
    "<style type=\"text/css\">", "body {", "  font-family: Arial;", "}", "", "span.itemtitle {",
    "  font-weight: bold;", "}", "", "tr.item {", "  border: 1px solid #808080;", "}", "",
    "td.itemduration {", "  text-align: right;", "}", "", "td.itemramp {", "  text-align: right;",
    "}", "", "td.itemending {", "  text-align: center;", "}", "", "table.playlist {",
    "  table-layout: fixed;", "  border-collapse: collapse;", "  border: 1px solid #808080;", "}",
    "</style>", "</head>", "<body>", "<h1>%PLAYLISTTITLE%", "</h1>",
    "<table class=\"playlist\" width=\"100%\">" };

constexpr const char* kFooter[] = { "</table>", "</body>", "</html>" };

// Each line, the last one too, ends in CR LF, so a whole template travels as one string. N is
// deduced from the array, so lines can be added without keeping a count.
template <std::size_t N> QString JoinLines(const char* const (&iLines)[N])
{
    QString text;
    for (const char* line : iLines)
        text += QLatin1String(line) + QLatin1String("\r\n");
    return text;
}

// Falls back from the playlist's own title to its base time, and then to a translated "Untitled".
// The result is plain text, to be escaped by the caller.
QString PlaylistTitle(const Ref<IPlaylist>& iPlaylist)
{
    const QString title = iPlaylist->GetTitle();
    if (!title.isEmpty())
        return title;
    if (iPlaylist->GetBaseTime() > 0)
        return FormatDateTime(QStringLiteral("ddddd t"), iPlaylist->GetBaseTime());
    return _("Untitled");
}

// The ramps ahead of the item's start, as time from its cue-in, "nn:ss" joined by "/".
QString RampTimes(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem->IsCueable())
        return {};
    const double cueIn = iItem->GetEffectiveCuePosition(ptCueIn);
    const double end = iItem->GetEffectiveDisplayEnd();
    QStringList ramps;
    for (TCuePositionType type : { ptRamp1, ptRamp2, ptRamp3 }) {
        const double ramp = iItem->GetCuePosition(type);
        // Ramps that are unset or not after the cue-in are left out, and one beyond the display
        // end is cut to it. With cue-in 2, end 200 and ramps 10, 2 and 210, the values formatted
        // are 8 and 198. The outer max keeps the result from going below zero when the end lies
        // before the cue-in.
        if (ramp > 0 && ramp > cueIn)
            ramps.append(FormatTimeValue(
                QStringLiteral("nn:ss"), false, std::max(cueIn, std::min(ramp, end)) - cueIn));
    }
    return ramps.join(QLatin1Char('/'));
}

// The order of the checks decides what is shown: an excluded item stays blank even when it also
// overflows, and an overflowing one shows "-" even when it has padding.
QString StartTimeText(const Ref<IPlaylist>& iPlaylist, std::int32_t iIndex,
    const Ref<IPlaylistItem>& iItem, const QString& iClockFormat)
{
    if (iItem->GetTiming() == timExcluded)
        return {};
    if (iPlaylist->GetMetadata(iIndex)->GetStatusFlags().Contains(pisfOverflow))
        return QStringLiteral("-");
    if (iItem->GetPadding() > 0)
        return {};
    const TDateTime start = iPlaylist->GetStartTime(iIndex, sttCalculated);
    // A negative start means no time could be calculated and shows as "?". Zero is a valid time.
    return start < 0 ? QStringLiteral("?") : FormatDateTime(iClockFormat, start);
}

// The content goes in as it stands, so markup characters in it would become part of the page.
// Callers escape text first.
QString Cell(const char* iClass, const QString& iContent)
{
    return QStringLiteral("<td class=\"%1\">").arg(QLatin1String(iClass)) + iContent
        + QLatin1String("</td>");
}

} // namespace

const TClassInfo& TBaseHTMLPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseHTMLPlaylistExporter, TBasePlaylistExporter>(
            "TBaseHTMLPlaylistExporter");
    return sInfo;
}

QString TBaseHTMLPlaylistExporter::HeaderTemplate()
{
    return JoinLines(kHeader);
}

QString TBaseHTMLPlaylistExporter::FooterTemplate()
{
    return JoinLines(kFooter);
}

void TBaseHTMLPlaylistExporter::SavePlaylist(
    const Ref<IPlaylist>& iPlaylist, const QString& iFilename, const Ref<IProgressIndicator>&)
{
    const bool extended = IsExtended();
    QString clockFormat = QStringLiteral("tt");
    // "tt" is used both when there is no configuration and as the default for the setting.
    if (Ref<IConfiguration> config = fInstance->GetConfig())
        clockFormat = config->ReadString(QStringLiteral("gui"), QStringLiteral("General"),
            QStringLiteral("ClockFormat"), clockFormat);
    QStringList attributes;
    // In the plain form the list stays empty, so the loop over the attributes adds no cells.
    if (extended)
        if (Ref<IStandardAttributeList> list = fInstance->GetStandardAttributes())
            attributes = list->GetNames()->ToStringArray();

    // Escaped once here, before it goes into the template; escaping the filled template would
    // destroy its tags.
    const QString title = TextToHTML(PlaylistTitle(iPlaylist));
    const QString placeholder = QStringLiteral("%PLAYLISTTITLE%");
    QStringList lines;
    // The replacement works on the string HeaderTemplate returns, so the template keeps its marker
    // for the next export.
    lines.append(HeaderTemplate().replace(placeholder, title));
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
        lines.append(QStringLiteral("<tr class=\"item\">"));
        // Positions count from 1 on the page, while the playlist's index counts from 0.
        lines.append(Cell("itemposition", QString::number(i + 1)));
        if (extended)
            lines.append(
                Cell("itemstarttime", TextToHTML(StartTimeText(iPlaylist, i, item, clockFormat))));
        lines.append(QStringLiteral("<td>"));
        lines.append(QStringLiteral("<span class=\"itemtitle\">") + TextToHTML(item->GetTitle())
            + QLatin1String("</span><br />"));
        lines.append(QStringLiteral("<span class=\"itemartist\">") + TextToHTML(item->GetArtist())
            + QLatin1String("</span><br />"));
        lines.append(QStringLiteral("</td>"));
        lines.append(Cell("itemduration",
            TextToHTML(FormatTimeValue(
                QStringLiteral("hh:n!n:ss"), true, item->GetEffectivePlaybackDuration()))));
        lines.append(Cell("itemramp", RampTimes(item)));
        lines.append(Cell("itemending", TextToHTML(item->GetEndType())));
        const Ref<IStrings> values = item->GetAttributes();
        // Every attribute gets a cell, an empty one if the item has no attribute list, so the
        // columns line up from row to row. The name is escaped too, because it becomes part of the
        // class attribute.
        for (const QString& name : attributes)
            lines.append(QStringLiteral("<td class=\"itemattribute itemattribute-")
                + TextToHTML(name) + QLatin1String("\">")
                + TextToHTML(values ? values->GetValue(name) : QString()) + QLatin1String("</td>"));
        lines.append(QStringLiteral("</tr>"));
    }
    lines.append(FooterTemplate().replace(placeholder, title));
    // The file is written after every row has been built, so an exception while reading the
    // playlist comes before this call.
    SaveAnsiLines(iFilename, lines);
}
