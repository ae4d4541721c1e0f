/*
 * Reads skin.ini into sections and turns colour settings into actual colours for the light and the
 * dark mode. Reload fills the sections inside an update, builds fresh colour tables from the
 * defaults and the file, and publishes them in one swap; colour lookups then load that snapshot
 * once and work on it without the lock. SetMode stores the mode before it reloads, because section
 * lookups merge the values of the current mode, and changes the application's style only after its
 * update has ended. Text commands arriving in HandleMessage lead to the same two methods.
 */
#include "core/InstanceDataIntf.h"
#include "gui/framework/SkinManager.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/GUILog.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SkinStyle.h"
#include "gui/framework/StyleColors.h"

#include "app/RemoteControllerIntf.h"
#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/MemIniFile.h"
#include "core/MessageQueue.h"
#include "core/StringsAdapter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Every change flag the class may set (the reserved ones left out).
constexpr std::uint32_t kSkinChanges = 0x03FFFFFFu;

// Sections are stored and looked up by this key, so "Colors" and "COLORS" are one section.
QString SectionKey(const QString& iName)
{
    return iName.toLower();
}

// Disabled texts of the palette: dimmed toward their background, as far as they stay
// readable (4.5:1), so that a disabled control looks disabled and can still be read.
void DeriveDisabledTexts(QPalette& ioPalette)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        { QPalette::WindowText, QPalette::Window },
        { QPalette::Text, QPalette::Base },
        { QPalette::ButtonText, QPalette::Button },
    };
    // Reads the Active colours, so it has to run after they are set; setColor without a group
    // writes all groups and would overwrite the Disabled texts again.
    for (const auto& [text, behind] : pairs)
        ioPalette.setColor(QPalette::Disabled, text,
            ColorToward(ioPalette.color(QPalette::Active, text),
                ioPalette.color(QPalette::Active, behind), 4.6));
}

// Every text of a palette reads on its ground (4.5:1), the selected text on the selection
// too.
QPalette MakeDarkPalette()
{
    // A slate-grey scheme.
    QPalette p(QColor(0x37, 0x47, 0x4F), QColor(0x37, 0x47, 0x4F));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Button, QColor(0x37, 0x47, 0x4F));
    p.setColor(QPalette::Base, QColor(0x26, 0x32, 0x38));
    p.setColor(QPalette::AlternateBase, QColor(0x2A, 0x35, 0x3B));
    p.setColor(QPalette::Highlight, QColor(0x24, 0x71, 0xA3));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x2C, 0x3E, 0x50));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x5D, 0xAD, 0xE2));
    p.setColor(QPalette::LinkVisited, QColor(0xC3, 0x9B, 0xD3));
    DeriveDisabledTexts(p);
    return p;
}

QPalette MakeLightPalette()
{
    QPalette p(QColor(0xF0, 0xF0, 0xF0), QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x00, 0x67, 0xC0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    p.setColor(QPalette::LinkVisited, QColor(0x55, 0x1A, 0x8B));
    DeriveDisabledTexts(p);
    return p;
}

} // namespace

const TClassInfo& TSkinManager::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSkinManager, TUpdateObject>("TSkinManager",
        Attributes(MessageQueueTypeAttribute(mqtDefault), IsRefCountedAttribute(false)));
    return sInfo;
}

TSkinManager::TSkinManager(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    fFilename = iInstance->GetConfigFolder() + QStringLiteral("/skin.ini");
    fChangeMessage = QStringLiteral("SKIN_CHANGE");
    // Defaults go in at once because the colour lookups dereference the snapshot without a null
    // check, even before AfterConstruction has run Reload.
    auto tables = std::make_shared<TTables>();
    tables->Colors[smLight] = DefaultSkinColors(smLight);
    tables->Colors[smDark] = DefaultSkinColors(smDark);
    fTables.store(std::move(tables));
}

void TSkinManager::AfterConstruction()
{
    Reload();
    // The program's first skin manager gives the windows their style and its mode's palette
    // from the start, not only from the first switch of the mode.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app
        && QThread::currentThread() == app->thread()
        && !dynamic_cast<TSkinStyle*>(QApplication::style()))
        ApplyStyle(fMode);
    // Observing the remote controller brings its messages to HandleMessage; without a queue or a
    // controller this is skipped.
    if (TMessageQueue* queue = MessageQueue()) {
        if (Ref<IObservable> remotes = Supports<IObservable>(fInstance->GetRemoteController()))
            queue->BeginObserve(remotes);
    }
    TUpdateObject::AfterConstruction();
}

HRESULT TSkinManager::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISkinManager>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Updates nest: SetMode calls this inside its own. Each BeginUpdate is matched by one EndUpdate,
// also when an exception passes through.
void TSkinManager::Reload()
{
    BeginUpdate();
    try {
        fSections.clear();
        // A read that throws is logged and the reload goes on: the old sections are already gone,
        // and what the file did not deliver keeps its default.
        try {
            TMemIniFile ini(fFilename);
            for (const QString& section : ini.ReadSections())
                fSections.insert(SectionKey(section), ini.ReadSectionValues(section));
        } catch (const std::exception& e) {
            LogGUIWarning(fInstance,
                QStringLiteral("Error reading skin %1: %2")
                    .arg(fFilename, QString::fromUtf8(e.what())));
        }

        auto tables = std::make_shared<TTables>();
        tables->Colors[smLight] = DefaultSkinColors(smLight);
        tables->Colors[smDark] = DefaultSkinColors(smDark);
        // The section lookup already lays the mode's own section over "Colors", so its result fits
        // the current mode alone; the other mode's table keeps the defaults until a switch
        // reloads.
        Ref<IConfigValues> colors = GetSectionValues(QStringLiteral("Colors"));
        TSkinColorTable& current = tables->Colors[fMode];
        for (int i = 0; i < kSkinColorCount; ++i)
            current[i] = colors->ReadColor(SkinColorKey(static_cast<TSkinColor>(i)), current[i]);

        Ref<IConfigValues> custom = GetSectionValues(QStringLiteral("CustomColors"));
        for (int i = 0; i < custom->GetCount(); ++i) {
            const QString name = custom->GetName(i);
            TColorConfig value;
            // Entries that name another colour (cmUnknown) are dropped along with unnamed and
            // unparsable ones. Resolve relies on this: following a custom name takes one further
            // step and cannot run in a circle.
            if (name.isEmpty() || !value.FromString(custom->GetValueFromIndex(i))
                || value.Mode == cmUnknown)
                continue;
            tables->CustomColors.append({ name, value });
        }
        std::sort(tables->CustomColors.begin(), tables->CustomColors.end(),
            [](const TCustomColor& a, const TCustomColor& b) {
                return CompareTextNatural(a.Name, b.Name) < 0;
            });
        // Last step on the tables: once stored they are shared with readers that hold no lock, so
        // nothing may change them afterwards.
        fTables.store(std::shared_ptr<const TTables>(std::move(tables)));
        fChanged |= kSkinChanges;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TSkinMode TSkinManager::GetMode()
{
    return ReadField(fMode);
}

void TSkinManager::SetMode(TSkinMode iMode)
{
    bool switched = false;
    BeginUpdate();
    try {
        if (fMode != iMode) {
            fMode = iMode;
            fChanged |= kSkinChanges;
            Reload();
            switched = true;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (!switched)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication*>(app))
        return;
    // The posted call carries only the mode and no pointer to the manager, so it may run after the
    // manager is freed. Calls posted by quick switches run in order, and the last mode wins.
    if (QThread::currentThread() == app->thread())
        ApplyStyle(iMode);
    else
        QMetaObject::invokeMethod(
            app, [iMode]() { ApplyStyle(iMode); }, Qt::QueuedConnection);
}

// With a plain QGuiApplication the widget style and the repolishing are skipped, while the palette
// and the SVG cache still follow the mode.
void TSkinManager::ApplyStyle(TSkinMode iMode)
{
    // The style first: setting it gives every widget the style's palette, which the mode's
    // palette then replaces.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        app && !dynamic_cast<TSkinStyle*>(QApplication::style()))
        QApplication::setStyle(new TSkinStyle);
    QGuiApplication::setPalette(StylePalette(iMode));
    // A widget with a style sheet keeps the palette it was polished with: polished again,
    // the parts its sheet leaves to the palette take the new mode's colours too.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* widget : QApplication::allWidgets())
            if (!widget->styleSheet().isEmpty()) {
                widget->style()->unpolish(widget);
                widget->style()->polish(widget);
            }
    TSVGCache::Program().SetMode(iMode);
}

// Both palettes are built on the first call and live until the program ends, so the returned
// reference may be kept.
const QPalette& TSkinManager::StylePalette(TSkinMode iMode)
{
    static const QPalette sLight = MakeLightPalette();
    static const QPalette sDark = MakeDarkPalette();
    return iMode == smDark ? sDark : sLight;
}

QColor TSkinManager::WarningTextColor(TSkinMode iMode)
{
    return iMode == smDark ? QColor(0xFF, 0x9E, 0x9E) : QColor(0xC6, 0x28, 0x28);
}

// Lays the section's values over those already present, so the order of calls decides which value
// wins. An unknown section leaves ioValues as it is.
void TSkinManager::MergeSection(const Ref<IConfigValues>& ioValues, const QString& iSection)
{
    auto it = fSections.constFind(SectionKey(iSection));
    if (it == fSections.constEnd())
        return;
    for (const auto& [name, value] : *it)
        ioValues->SetValue(name, value);
}

Ref<IConfigValues> TSkinManager::GetSectionValuesEx(const QStringList& iSections)
{
    Ref<IConfigValues> r = CreateConfigValues();
    BeginRead();
    // For sections A and B the merge order is A, A with mode, B, B with mode: a plain value in B
    // beats even the mode value of A. One read lock spans the loop, so all parts come from the
    // same load and mode.
    const QString mode = QLatin1Char('.') + SkinModeKey(fMode);
    for (const QString& section : iSections) {
        MergeSection(r, section);
        MergeSection(r, section + mode);
    }
    EndRead();
    return r;
}

Ref<IConfigValues> TSkinManager::GetSectionValues(const QString& iSection)
{
    return GetSectionValuesEx({ iSection });
}

// The caller passes the snapshot, so GetEffectiveColors takes both colours from the same load.
// iMode also indexes the tables.
TColor TSkinManager::Resolve(
    const TTables& iTables, const TColorConfig& iColor, TSkinMode iMode) const
{
    switch (iColor.Mode) {
    case cmFixed:
        return iColor.FixedColor;
    case cmFixedPair:
        return iColor.FixedColorPair[iMode];
    case cmPredefinedColor:
        return PredefinedColorValue(iColor.PredefinedColor);
    case cmSkinColor: {
        const TColor c = iTables.Colors[iMode][iColor.SkinColor];
        // A table entry may itself stand for a system colour; its low byte is then the index, so a
        // word ending in 0x0F asks the mode's palette for system colour 15.
        return IsSystemColorWord(c) ? SystemColorOf(StylePalette(iMode), c & 0xFF) : c;
    }
    case cmSystemColor:
        return SystemColorOf(StylePalette(iMode), iColor.SystemColor);
    case cmUnknown:
        // The text is taken as the name of a custom colour, compared without case; the first match
        // in the sorted list counts, and an unknown name gives 0.
        for (const TCustomColor& custom : iTables.CustomColors)
            if (custom.Name.compare(iColor.UnknownValue, Qt::CaseInsensitive) == 0)
                return custom.Value.Mode == cmUnknown ? 0 : Resolve(iTables, custom.Value, iMode);
        return 0;
    case cmStyleColor:
        return StyleColorOf(StylePalette(iMode), iColor.StyleColor);
    case cmStyleFont:
        return StyleFontOf(StylePalette(iMode), iColor.StyleFont);
    }
    return 0;
}

TColor TSkinManager::GetEffectiveColorForMode(const TColorConfig& iColor, TSkinMode iMode)
{
    const std::shared_ptr<const TTables> tables = fTables.load();
    return Resolve(*tables, iColor, iMode);
}

TColorPair TSkinManager::GetEffectiveColors(const TColorConfig& iColor)
{
    const std::shared_ptr<const TTables> tables = fTables.load();
    return { Resolve(*tables, iColor, smLight), Resolve(*tables, iColor, smDark) };
}

TColor TSkinManager::GetEffectiveColor(const TColorConfig& iColor)
{
    return GetEffectiveColorForMode(iColor, GetMode());
}

TColor TSkinManager::GetEffectiveColorFromString(const QString& iColor, TColor iDefault)
{
    return GetEffectiveColor(TColorConfig::NewFromString(iColor, TColorConfig::Fixed(iDefault)));
}

QList<TCustomColor> TSkinManager::GetCustomColors()
{
    // The list is copied before the temporary snapshot pointer is released, so it stays valid
    // after a later Reload.
    return fTables.load()->CustomColors;
}

void TSkinManager::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    const QString command = iMessage->GetData(0).toString();
    if (command == QLatin1String("SKIN RELOAD"))
        Reload();
    else if (command == QLatin1String("DARKMODE ON"))
        SetMode(smDark);
    else if (command == QLatin1String("DARKMODE OFF"))
        SetMode(smLight);
    else if (command == QLatin1String("DARKMODE ON/OFF"))
        SetMode(GetMode() == smDark ? smLight : smDark);
}

// Copies single attributes instead of assigning the font, so whatever else the caller set on
// ioFont, such as letter spacing, survives.
void TSkinManager::AssignFont(QFont& ioFont, QColor& oColor, const TFontConfig& iFont)
{
    const QFont font = iFont.ToFont();
    ioFont.setFamily(font.family());
    ioFont.setPointSize(font.pointSize());
    ioFont.setBold(font.bold());
    ioFont.setItalic(font.italic());
    ioFont.setUnderline(font.underline());
    ioFont.setStrikeOut(font.strikeOut());
    oColor = ToQColor(GetEffectiveColor(iFont.Color));
}

int TSkinManager::GetFontHeight(const TFontConfig& iFont)
{
    // The configured height can be negative; -12 gives 12.
    return std::abs(iFont.GetHeight());
}
