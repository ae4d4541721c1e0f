/*
 * Turns skin text into the fields that the playlist view draws from. BuildValues starts with the
 * built-in defaults and merges the skin manager's sections into them; Load then reads the
 * resulting values key by key. Most reads pass the field's present value as the fallback, so a
 * missing key keeps what the constructor or an earlier step set. The steps of Load build on each
 * other: custom column mappings decide which columns are offered, these give the order, and the
 * order gives the visible set and the auto-size column.
 */
#include "gui/playout/playlistview/PlaylistViewSkin.h"

#include "gui/framework/SkinManagerIntf.h"

#include "core/ConfigIntf.h"

#include <QRegularExpression>

namespace {

// The built-in skin of the playlist view, one key=value per line, in groups. The order
// decides among conditional entries: UnderrunRowHeight follows RowHeight.
const char kDefaultSkin[] = "ExpandColumnWidth=32\r\n"
                            "PeakmeterColumnWidth=20\r\n"
                            "TimingColumnWidth=24\r\n"
                            "TimeColumnWidth=80\r\n"
                            "IconColumnWidth=48\r\n"
                            "DurationColumnWidth=100\r\n"
                            "RampColumnWidth=64\r\n"
                            "EndTypeColumnWidth=48\r\n"
                            "LinkColumnWidth=48\r\n"
                            "\r\n"
                            "AutoSizeColumn=Title\r\n"
                            "TitleDisplayMode=JoinTitleArtist\r\n"
                            "DurationColumnAlignment=Right\r\n"
                            "RampColumnAlignment=Right\r\n"
                            "\r\n"
                            "RowHeight=32\r\n"
                            "RibbonWidth=8\r\n"
                            "RibbonPadding=4\r\n"
                            "IconSize=32\r\n"
                            "TimingIconSize=24\r\n"
                            "ExpandIconSize=24\r\n"
                            "LinkIconSize=24\r\n"
                            "PlayerNameHeight=32\r\n"
                            "UnderrunRowHeight=64\r\n"
                            "RowPadding=8\r\n"
                            "MarginLeft=2\r\n"
                            "MarginRight=2\r\n"
                            "ProgressBarPadding=4\r\n"
                            "ProgressBarHeight=12\r\n"
                            "ContentPadding=2\r\n"
                            "ContentMarginLeft=-1\r\n"
                            "CommentPadding=8\r\n"
                            "CommentMarginLeft=-1\r\n"
                            "\r\n"
                            "FontName=Arial\r\n"
                            "FontSize=14\r\n"
                            "FontColor=sfWindowTextNormal\r\n"
                            "FontStyle=\r\n"
                            "ContentFontSize=10\r\n"
                            "CommentFontSize=12\r\n"
                            "TimeFontSize=12\r\n"
                            "TimeFontStyle=B\r\n"
                            "TitleFontStyle=B\r\n"
                            "ContentFontStyle=B\r\n"
                            "\r\n"
                            "RowColor=Window\r\n"
                            "ElapsedColor=DarkRed\r\n"
                            "RemainingColor=Red\r\n"
                            "RibbonColor=BtnFace\r\n"
                            "PlayerBorderColor=WindowText\r\n"
                            "PlayedFontColor=GrayText\r\n"
                            "SkippedFontColor=GrayText\r\n"
                            "DebugColor=#ff0000\r\n"
                            "DebugFontColor=#ff0000\r\n"
                            "DebugFontSize=6\r\n";

// An empty or missing text leaves ioValue alone, so whatever the caller put there beforehand acts
// as the default.
template <class T> void ReadEnum(const Ref<IConfigValues>& iValues, const QString& iKey, T& ioValue)
{
    const QString text = iValues->ReadString(iKey, QString());
    if (!text.isEmpty())
        TEnum<T>::TryFromKey(text, ioValue);
}

// A colour text resolved for the current mode; iDefault for an empty text.
TColor ReadSkinColor(const Ref<IConfigValues>& iValues, ISkinManager* iSkinManager,
    const QString& iKey, TColor iDefault)
{
    const QString text = iValues->ReadString(iKey, QString());
    if (text.isEmpty())
        return iDefault;
    // The manager resolves the text already read; without one, the configuration reads the colour
    // itself and needs the key again.
    if (iSkinManager)
        return iSkinManager->GetEffectiveColorFromString(text, iDefault);
    return iValues->ReadColor(iKey, iDefault);
}

} // namespace

// These presets hold for keys that the built-in skin text doesn't contain, such as those of the
// overlay font, and for a skin on which Load was never called.
TPlaylistViewSkin::TPlaylistViewSkin()
{
    OverlayFont.Name = QStringLiteral("Arial");
    OverlayFont.Size = 144;
    OverlayFont.Style = fsBold;
    OverlayFont.Color = 0x0000FF;
    ProgressBarSkin = TProgressBarSkin::CreateDefault();
    PeakmeterSkin = TPeakmeterSkin::CreateDefault();
}

QByteArray TPlaylistViewSkin::DefaultResource()
{
    // QByteArray copies the characters up to the terminating zero, so the caller gets bytes of its
    // own.
    return QByteArray(kDefaultSkin);
}

Ref<IConfigValues> TPlaylistViewSkin::BuildValues(ISkinManager* iSkinManager, int iPlaylistIndex)
{
    Ref<IConfigValues> values = CreateConfigValues();
    // The defaults must be in place first, as the sections are merged into them. Without a skin
    // manager they are the whole result.
    values->SetText(QString::fromLatin1(kDefaultSkin));
    if (iSkinManager) {
        // For playlist index 2 this asks for "Playlist" and "Playlist2", so a skin can hold
        // settings for all playlists and for a single one.
        const Ref<IConfigValues> sections = iSkinManager->GetSectionValuesEx(
            { QStringLiteral("Playlist"), QStringLiteral("Playlist%1").arg(iPlaylistIndex) });
        values->MergeValues(Ref<IStrings>(sections.get()));
    }
    return values;
}

void TPlaylistViewSkin::Load(
    const Ref<IConfigValues>& iValues, ISkinManager* iSkinManager, bool iPlayerState)
{
    SkinDebugMode = iValues->ReadOnOff(QStringLiteral("Debug"), false);
    // Runs over a contiguous stretch of the enum, both ends included. It has to come before the
    // column loop, which offers a custom column only if its mapping is not empty.
    for (int c = lcAttribute1; c <= lcDynamic8; ++c) {
        const auto column = static_cast<TLayoutColumn>(c);
        CustomColumnMapping[c]
            = iValues->ReadString(TEnum<TLayoutColumn>::ToKey(column), QString());
    }

    // The columns offered, with their starting widths.
    ColumnOrder.clear();
    for (int c = 0; c < kLayoutColumnCount; ++c) {
        const auto column = static_cast<TLayoutColumn>(c);
        const QString key = TEnum<TLayoutColumn>::ToKey(column);
        TLayoutColumnInfo& info = ColumnInfo[c];
        // Set again on every Load, so widths and paddings from an earlier skin don't linger as
        // fallbacks.
        info.Width = 100;
        info.Padding = 4;
        // A hidden column is left out of the offered order but still has its starting width and
        // padding, because an explicit "Columns" list below can bring it back.
        if (!iValues->ReadOnOff(key + QStringLiteral("ColumnVisible"), true))
            continue;
        if (!IsCustomColumn(column)) {
            info.Alignment = lcaCenter;
            ColumnOrder.push_back(column);
        } else if (!CustomColumnMapping[c].isEmpty()) {
            info.Alignment = lcaLeft;
            info.Width = 150;
            ColumnOrder.push_back(column);
        }
    }
    // Depends on the caller's player state and stands before the next loop, so that a configured
    // width still overrides it.
    ColumnInfo[lcPlayer].Width = iPlayerState ? 120 : 48;
    for (int c = 0; c < kLayoutColumnCount; ++c) {
        const QString key = TEnum<TLayoutColumn>::ToKey(static_cast<TLayoutColumn>(c));
        TLayoutColumnInfo& info = ColumnInfo[c];
        // The key is the column's enum key plus a suffix. For the key "Time" the built-in
        // TimeColumnWidth=80 replaces the starting 100, while the padding stays 4 unless the skin
        // sets it. This covers hidden columns too.
        info.Width = iValues->ReadInteger(key + QStringLiteral("ColumnWidth"), info.Width);
        info.Padding = iValues->ReadInteger(key + QStringLiteral("ColumnPadding"), info.Padding);
        ReadEnum(iValues, key + QStringLiteral("ColumnAlignment"), info.Alignment);
    }
    for (int a = 0; a < kLayoutAreaCount; ++a) {
        const QString key = TEnum<TLayoutArea>::ToKey(static_cast<TLayoutArea>(a));
        TLayoutAreaInfo& info = AreaInfo[a];
        info.MarginLeft = iValues->ReadInteger(key + QStringLiteral("MarginLeft"), info.MarginLeft);
        info.MarginRight
            = iValues->ReadInteger(key + QStringLiteral("MarginRight"), info.MarginRight);
    }

    // An explicit order replaces the offered columns when it names any.
    const QString columns = iValues->ReadString(QStringLiteral("Columns"), QString());
    if (!columns.isEmpty()) {
        // Blanks around a comma belong to the separator. "Title , Foo,Title" splits into three
        // parts, of which the unknown "Foo" and the repeated "Title" are dropped, leaving Title
        // alone.
        static const QRegularExpression kSeparator(QStringLiteral("\\s*,\\s*"));
        std::vector<TLayoutColumn> order;
        TLayoutColumns seen;
        for (const QString& part : columns.split(kSeparator)) {
            // Only a placeholder: the value is used only after TryFromKey has succeeded.
            TLayoutColumn column = lcTitle;
            // Repeats are dropped so that a column stands in the order once at most; the first
            // mention fixes its place.
            if (!TEnum<TLayoutColumn>::TryFromKey(part, column) || seen.Contains(column))
                continue;
            seen.Include(column);
            order.push_back(column);
        }
        // A list without a single known name is ignored, and the offered columns stay.
        if (!order.empty())
            ColumnOrder = order;
    }
    // Rebuilt from the final order, so the set and the order always name the same columns.
    VisibleColumns = TLayoutColumns();
    for (TLayoutColumn column : ColumnOrder)
        VisibleColumns.Include(column);
    ReadEnum(iValues, QStringLiteral("AutoSizeColumn"), AutoSizeColumn);
    // The column that takes up the spare width has to be one that is shown. If the skin says Title
    // but its list leaves Title out, the first listed column takes over; with no columns at all
    // the setting stays as read.
    if (!VisibleColumns.Contains(AutoSizeColumn) && !ColumnOrder.empty())
        AutoSizeColumn = ColumnOrder.front();

    ProgressBarSkin = TProgressBarSkin::LoadSkin(iValues, QStringLiteral("ProgressBar"));
    PeakmeterSkin = TPeakmeterSkin::LoadSkin(iValues, QStringLiteral("Peakmeter"));
    SelectedFontColor = ReadSkinColor(
        iValues, iSkinManager, QStringLiteral("SelectedFontColor"), SelectedFontColor);

    TColorConfig background = TColorConfig::System(5); // Window
    background.FromString(iValues->ReadString(QStringLiteral("BackgroundColor"), QString()));
    // Only the skin manager can resolve a colour that isn't fixed. Without it a fixed colour is
    // taken as it is, and any other kind leaves BackgroundColor unchanged.
    if (iSkinManager)
        BackgroundColor = iSkinManager->GetEffectiveColor(background);
    else if (background.Mode == cmFixed)
        BackgroundColor = background.FixedColor;
    LoadTreeColors(iValues, TreeColors, iSkinManager);

    // This and the next three settings change their field in one direction only; any other value
    // keeps what the field held before. The comparison is case-sensitive, so "Solid" doesn't
    // count.
    if (iValues->ReadString(QStringLiteral("GridLineStyle"), QString()) == QLatin1String("solid"))
        SolidGridLines = true;
    if (!iValues->ReadOnOff(QStringLiteral("GridLines"), true))
        GridLines = false;
    if (iValues->ReadOnOff(QStringLiteral("VertGridLines"), false))
        VertGridLines = true;
    if (iValues->ReadOnOff(QStringLiteral("HideSelection"), false))
        HideSelection = true;

    // The font is passed in with the constructor's presets, which serve as its defaults.
    iValues->ReadFont(QStringLiteral("Overlay"), OverlayFont);
    const QString overlayBackground
        = iValues->ReadString(QStringLiteral("OverlayBackgroundColor"), QString());
    if (!overlayBackground.isEmpty()) {
        OverlayBackgroundColor = ReadSkinColor(iValues, iSkinManager,
            QStringLiteral("OverlayBackgroundColor"), OverlayBackgroundColor);
        // Records that the skin named a background, which the colour value alone doesn't show.
        OverlayBackgroundColorSet = true;
    }
    OverlayOutlineWidth
        = iValues->ReadInteger(QStringLiteral("OverlayOutlineWidth"), OverlayOutlineWidth);
    OverlayOutlineColor = ReadSkinColor(
        iValues, iSkinManager, QStringLiteral("OverlayOutlineColor"), OverlayOutlineColor);
    OverlayPosition = iValues->ReadString(QStringLiteral("OverlayPosition"), OverlayPosition);
    OverlayPaddingX = iValues->ReadInteger(QStringLiteral("OverlayPaddingX"), OverlayPaddingX);
    OverlayPaddingY = iValues->ReadInteger(QStringLiteral("OverlayPaddingY"), OverlayPaddingY);

    // The default is U+00B7, the middle dot, given by its code to keep the source independent of
    // its encoding.
    TitleSeparator = iValues->ReadString(QStringLiteral("TitleSeparator"), QString(QChar(0x00B7)));
    // A value takes up one line of the skin text and can't contain a line break, so the skin
    // writes a backslash and an "n", which become a carriage return here.
    ContentSeparator = iValues->ReadString(QStringLiteral("ContentSeparator"), QStringLiteral(", "))
                           .replace(QStringLiteral("\\n"), QStringLiteral("\r"));
}
