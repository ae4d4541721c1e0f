/*
 * Shows the cartwall's on/off options as four tabs of check lists and writes them back to the
 * configuration. The constructor only creates the empty lists; FormCreate fills fLists with
 * category, key, caption and default of each option, then adds one checkable row per option.
 * SaveSettings walks the same fLists, so the link between a row and its setting is nothing but the
 * position in the list.
 */
#include "gui/cartwall/CartwallOptionsConfigPageForm.h"

#include "gui/framework/CheckListPopupMenu.h"

#include "playout/CartwallTypes.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by both categories: the general options are stored under kQuorvaneCategory, those of the
// other three tabs under "gui".
const QString kOptionsSection = QStringLiteral("Cartwall");

// One row of a tab. Key lacks the tab's prefix, which FormCreate puts in front; Default is what
// the box shows while the configuration holds no value.
struct TOffered {
    const char* Key;
    const char* Caption;
    bool Default;
};

// The panels' options the page offers, by the keys their owners read.
const TOffered kProgressBar[] = {
    { "Enabled", "Enable progress bar", true },
    { "Ramp", "Show ramp in progress bar", true },
    { "Split", "Split progress bar during ramp", true },
    { "NearestRamp", "Show only nearest ramp", false },
};
// "Visible" occurs here and in the waveform table; the prefixes keep them apart as
// PeakmeterVisible and WaveformVisible.
const TOffered kPeakmeter[] = {
    { "Visible", "Enable peakmeter", false },
    { "OverloadIndicator", "Show clipping indicator", true },
};
const TOffered kWaveform[] = {
    { "Visible", "Enable waveform display", true },
    { "LiveUpdate", "Live update", false },
    { "CurrentPositionLine", "Show current position as line", true },
    { "CurrentPositionColor", "Show segment before current position using a different color",
        true },
    { "CueData", "Show cue markers", true },
    { "CueDataLabel", "Show cue marker labels", false },
    { "CueDataPosition", "Show cue marker position", false },
    { "FadeEnvelope", "Show fade envelope", false },
    { "VolumeEnvelope", "Show volume envelope", false },
    { "Timeline", "Show timeline", false },
    { "Scrollbar", "Show scrollbar", false },
    { "MouseNavigation", "Mouse navigation", true },
    { "Seeking", "Allow seek on mouse click", false },
    { "ReadOnly", "Read only", false },
};

// The tab widget gets a plain page whose layout stretches the list to fill it. The Qt parents own
// page and list, so the returned pointer is only borrowed.
QListWidget* Tab(QTabWidget* iTabs, const char* iName, const char* iCaption)
{
    auto* page = new QWidget(iTabs);
    auto* box = new QListWidget(page);
    box->setObjectName(QString::fromLatin1(iName));
    (new QVBoxLayout(page))->addWidget(box);
    iTabs->addTab(page, QString::fromLatin1(iCaption));
    return box;
}

} // namespace

const TConfigPageClass& TCartwallOptionsConfigPageForm::Class()
{
    // One object for the whole run: its address goes to the base class constructor, so it must not
    // be rebuilt or moved.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TCartwallOptionsConfigPageForm");
        c.Form.Description = QStringLiteral("Options");
        c.Form.Priority = 189;
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Cartwall\\Options");
        // The callback takes the instance before the runtime flag, whereas New and the constructor
        // take the flag first.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TCartwallOptionsConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TCartwallOptionsConfigPageForm::TCartwallOptionsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    pcOptions = new QTabWidget(pnlMain);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    layout->addWidget(pcOptions);
    clbGeneral = Tab(pcOptions, "clbGeneral", "General");
    clbProgressBar = Tab(pcOptions, "clbProgressBar", "Progress Bar");
    clbPeakmeter = Tab(pcOptions, "clbPeakmeter", "Peakmeter");
    clbWaveform = Tab(pcOptions, "clbWaveform", "Waveform");
}

void TCartwallOptionsConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    const QString gui = QStringLiteral("gui");
    TOptionList general { clbGeneral, {} };
    const TEnumTypeInfo& info = EnumTypeInfo<TCartwallOption>();
    // The index serves as enumeration value and bit number at once. Default bits of binary 101,
    // for example, would tick options 0 and 2 and leave option 1 clear.
    for (int i = 0; i < info.Count(); ++i)
        general.Options.push_back({ kQuorvaneCategory, EnumValueToKey(&info, i),
            EnumValueToCaption(&info, i), ((DefaultCartwallOptionBits >> i) & 1) != 0 });
    // push_back stores a copy, so the list must be complete before this point.
    fLists.push_back(general);
    // The table comes in by reference to keep its array type, without which the range loop would
    // not know its length. "ProgressBar" and "Ramp" combine to the key "ProgressBarRamp".
    auto offered = [&](QListWidget* iBox, const char* iPrefix, const auto& iTable) {
        TOptionList list { iBox, {} };
        for (const TOffered& o : iTable)
            list.Options.push_back({ gui, QLatin1String(iPrefix) + QLatin1String(o.Key),
                QString::fromLatin1(o.Caption), o.Default });
        fLists.push_back(list);
    };
    offered(clbProgressBar, "ProgressBar", kProgressBar);
    offered(clbPeakmeter, "Peakmeter", kPeakmeter);
    offered(clbWaveform, "Waveform", kWaveform);

    const Ref<IConfiguration> config = InstanceConfig(Instance());
    for (const TOptionList& list : fLists) {
        for (const TOption& option : list.Options) {
            // Passing the box as parent appends the entry, so row i belongs to Options[i].
            // SaveSettings depends on this: sorting the box or inserting other rows would store
            // ticks under the wrong keys.
            auto* entry = new QListWidgetItem(_(option.Caption), list.Box);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(
                config->ReadOnOff(option.Category, kOptionsSection, option.Key, option.Default)
                    ? Qt::Checked
                    : Qt::Unchecked);
        }
        TCheckListPopupMenu::Attach(list.Box);
    }
}

void TCartwallOptionsConfigPageForm::SaveSettings()
{
    // Writes every option, changed or not, so defaults become stored values at the first save.
    // Before FormCreate has run fLists is empty and nothing is written.
    const Ref<IConfiguration> config = InstanceConfig(Instance());
    for (const TOptionList& list : fLists)
        for (std::size_t i = 0; i < list.Options.size(); ++i)
            config->WriteOnOff(list.Options[i].Category, kOptionsSection, list.Options[i].Key,
                list.Box->item(static_cast<int>(i))->checkState() == Qt::Checked);
}
