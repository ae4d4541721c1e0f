/*
 * Lets the user tick favourite cue marker types, editor options and waveform options on three
 * tabs. The constructor builds the three check lists and fills them at once from the
 * configuration, so no separate load step follows. SaveSettings goes the opposite way and reads
 * the ticks back into the same category, section and keys. Two option tables drive both
 * directions, so an option is added by extending its table alone.
 */
#include "gui/config/CueEditorConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/SettingsCategories.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/ConfigurationIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kCueEditorSection = QStringLiteral("CueEditor");
const QString kWaveformPrefix = QStringLiteral("Waveform");

const TOptionKey kCueEditorOptions[] = {
    { "Stutter", "Use \"stutter\" mode while cueing", false },
};

// The waveform keys share the section with the editor options and are kept apart by the prefix:
// "Timeline" is stored as "WaveformTimeline", while "Stutter" is stored as it stands.
const TOptionKey kWaveformOptions[] = {
    { "LiveUpdate", "Live update", false },
    { "CurrentPositionLine", "Show current position as line", true },
    { "CurrentPositionColor", "Show segment before current position using a different color",
        false },
    { "CueData", "Show cue markers", true },
    { "CueDataLabel", "Show cue marker labels", true },
    { "CueDataPosition", "Show cue marker position", true },
    { "CueDataTest", "Immediately test cue markers after modification", false },
    { "FadeEnvelope", "Show fade envelope", true },
    { "VolumeEnvelope", "Show volume envelope", true },
    { "Timeline", "Show timeline", true },
    { "Scrollbar", "Show scrollbar", true },
    { "MouseNavigation", "Mouse navigation", true },
};

} // namespace

const TConfigPageClass& TCueEditorConfigPageForm::Class()
{
    // Built once, on the first call, and shared by every page object. The final false keeps the
    // page out of the running program's control panel.
    static const TConfigPageClass sClass = ConfigPageClassOf<TCueEditorConfigPageForm>(
        "TCueEditorConfigPageForm", "Cue Editor", "GUI\\Cue Editor", false);
    return sClass;
}

TOptionTable TCueEditorConfigPageForm::CueEditorOptions()
{
    return kCueEditorOptions;
}

TOptionTable TCueEditorConfigPageForm::WaveformOptions()
{
    return kWaveformOptions;
}

TCueEditorConfigPageForm::TCueEditorConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);
    // Adds one tab with a check list and returns the list, so that the caller can keep it in its
    // field. An empty iText leaves out the explaining label above the list.
    const auto tab = [&](const QString& iTitle, const char* iList, const QString& iText) {
        auto* page = new QWidget(tabs);
        tabs->addTab(page, iTitle);
        auto* pageLayout = new QVBoxLayout(page);
        if (!iText.isEmpty()) {
            auto* label = new QLabel(iText, page);
            label->setWordWrap(true);
            pageLayout->addWidget(label);
        }
        QListWidget* list = NewCheckList(page, QString::fromLatin1(iList));
        pageLayout->addWidget(list);
        return list;
    };
    clbFavoriteMarkers = tab(_("Favorites"), "clbFavoriteMarkers",
        _("Favorite cue marker types are displayed on a separate page in the Cue Editor for "
          "easier access. Deselect all to disable this feature."));
    clbOptions = tab(_("Options"), "clbOptions", {});
    clbWaveformOptions = tab(_("Waveform"), "clbWaveformOptions", {});

    // The lists must exist by now, since the values are put straight into them.
    IConfiguration& c = *Instance()->GetConfig();
    const QString favorites = c.ReadString(
        kGuiConfigCategory, kCueEditorSection, QStringLiteral("FavoriteMarkers"), {});
    // The stored text is turned into bits, the bits into a typed set, and the set into ticks.
    // SaveSettings runs the same chain backwards, so both must use the same enum type.
    TGUIEnumSet<TCuePositionType>::ToCheckListBox(clbFavoriteMarkers,
        TCuePositionTypes::FromBits(
            EnumSetFromString(&EnumTypeInfo<TCuePositionType>(), favorites)));
    ShowOptionValues(clbOptions, kCueEditorOptions,
        ReadOnOffOptions(c, kGuiConfigCategory, kCueEditorSection, kCueEditorOptions));
    // Reading, showing and writing must be given the same table and the same prefix; otherwise
    // ticks would be stored under keys that the next load does not read.
    ShowOptionValues(clbWaveformOptions, kWaveformOptions,
        ReadOnOffOptions(
            c, kGuiConfigCategory, kCueEditorSection, kWaveformOptions, kWaveformPrefix));
}

TCueEditorConfigPageForm::~TCueEditorConfigPageForm() = default;

void TCueEditorConfigPageForm::SaveSettings()
{
    // The base class saves first. The values below go into the configuration object; the
    // configuration window writes the files after the pages have saved.
    TBaseConfigPageForm::SaveSettings();
    IConfiguration& c = *Instance()->GetConfig();
    c.WriteString(kGuiConfigCategory, kCueEditorSection, QStringLiteral("FavoriteMarkers"),
        EnumSetToString(&EnumTypeInfo<TCuePositionType>(),
            TGUIEnumSet<TCuePositionType>::FromCheckListBox(clbFavoriteMarkers).Bits()));
    WriteOnOffOptions(c, kGuiConfigCategory, kCueEditorSection, kCueEditorOptions,
        CheckedOptionValues(clbOptions));
    WriteOnOffOptions(c, kGuiConfigCategory, kCueEditorSection, kWaveformOptions,
        CheckedOptionValues(clbWaveformOptions), kWaveformPrefix);
}
