/*
 * Builds the settings page for the cartwall and moves its values between the configuration and the
 * widgets. The constructor creates the widgets and connects their signals, FormCreate then fills
 * the lists and loads the stored values, and SaveSettings writes them back under the same keys.
 * The keys lie in two categories that share one section name, one for playout and one for window
 * and display settings. One thing does not wait for SaveSettings: UpdatePlayerCount hands the
 * cartwall module the new number of players as soon as the grid size changes, and once when the
 * page has loaded.
 */
#include "gui/cartwall/CartwallGeneralConfigPageForm.h"

#include "playout/CartwallModuleIntf.h"

#include "gui/framework/BrowserCommands.h"
#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/GUIPrompts.h"

#include "playout/CartwallTypes.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The same section name is used under kQuorvaneCategory and under kGeneralGui, so a key is only
// found again when it is read and written with the same category.
const QString kGeneralSection = QStringLiteral("Cartwall");
const QString kGeneralGui = QStringLiteral("gui");

// The window options with their keys and whether they are on by default.
struct TWindowOption {
    const char* Key;
    const char* Caption;
    bool Default;
};
// The row number in clbWindowOptions is the index into this table, both on loading and on saving,
// so the rows must stay in this order. A new line here is shown, loaded and saved without further
// code.
const TWindowOption kWindowOptions[] = {
    { "AlwaysOnTop", "Always on top", false },
    { "RememberPosition", "Remember window position and size", true },
    { "AlwaysShowButton", "Show Cartwall button in toolbar", true },
};

QSpinBox* Spin(QWidget* iParent, const char* iName, int iMin, int iMax, int iStep = 1)
{
    auto* spin = new QSpinBox(iParent);
    spin->setObjectName(QString::fromLatin1(iName));
    // The range has to be set before a value is loaded: a new QSpinBox goes from 0 to 99 and would
    // cut a fade of 2000 ms to 99. It also limits stored values, so a width of 50 is shown as 32.
    spin->setRange(iMin, iMax);
    spin->setSingleStep(iStep);
    return spin;
}

QComboBox* TimeFormats(QWidget* iParent, const char* iName)
{
    auto* combo = new QComboBox(iParent);
    combo->setObjectName(QString::fromLatin1(iName));
    // Being editable lets the user type a format that is not in the list, and lets setCurrentText
    // show a stored one that the list lacks.
    combo->setEditable(true);
    combo->addItems(TimeFormatList());
    return combo;
}

// Turns a combo index into the text that is stored, which works only while the combo holds the
// enum's values in order, starting at 0. ValueOf is the way back.
template <class T> QString KeyOf(int iIndex)
{
    return EnumValueToKey(&EnumTypeInfo<T>(), iIndex);
}

// The value of the key; iDefault for an unknown one.
template <class T> int ValueOf(const QString& iKey, int iDefault)
{
    int value = iDefault;
    return EnumKeyToValue(&EnumTypeInfo<T>(), iKey, value) ? value : iDefault;
}

} // namespace

// The description is built once, on the first call, and the same object is returned from then on,
// so its address can be handed to the base class and kept.
const TConfigPageClass& TCartwallGeneralConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TCartwallGeneralConfigPageForm");
        c.Form.Description = QStringLiteral("General");
        c.Form.Priority = 190;
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Cartwall\\General");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            // New takes the runtime flag before the instance, the reverse of the order in which
            // Create receives them.
            return TBaseConfigPageForm::New<TCartwallGeneralConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

// Leaves the enum and position combos and the option list empty; FormCreate fills them before it
// selects anything.
TCartwallGeneralConfigPageForm::TCartwallGeneralConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    cbEnabled = new QCheckBox(QStringLiteral("Enable Cartwall"), pnlMain);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    layout->addWidget(cbEnabled);

    auto* settings = new QGroupBox(QStringLiteral("Settings"), pnlMain);
    auto* form = new QFormLayout(settings);
    auto* size = new QHBoxLayout;
    seWidth = Spin(settings, "seWidth", 1, 32);
    seHeight = Spin(settings, "seHeight", 1, 32);
    lblPlayerCount = new QLabel(settings);
    lblPlayerCount->setObjectName(QStringLiteral("lblPlayerCount"));
    size->addWidget(new QLabel(QStringLiteral("Width:"), settings));
    size->addWidget(seWidth);
    size->addWidget(new QLabel(QStringLiteral("Height:"), settings));
    size->addWidget(seHeight);
    size->addWidget(lblPlayerCount);
    size->addStretch(1);
    form->addRow(QStringLiteral("Size:"), size);
    cbNumbering = new QComboBox(settings);
    cbNumbering->setObjectName(QStringLiteral("cbNumbering"));
    form->addRow(QStringLiteral("Numbering:"), cbNumbering);
    cbDefaultOnAirMode = new QComboBox(settings);
    cbDefaultOnAirMode->setObjectName(QStringLiteral("cbDefaultOnAirMode"));
    form->addRow(QStringLiteral("Start in mode:"), cbDefaultOnAirMode);
    seEOFWarning = Spin(settings, "seEOFWarning", 0, 1000);
    seEOFWarning->setSuffix(QStringLiteral(" s"));
    form->addRow(QStringLiteral("EOF warning:"), seEOFWarning);
    seFadeDuration = Spin(settings, "seFadeDuration", 0, 20000, 100);
    seFadeDuration->setSuffix(QStringLiteral(" ms"));
    form->addRow(QStringLiteral("Fade duration:"), seFadeDuration);
    cbTimeFormatRemain = TimeFormats(settings, "cbTimeFormatRemain");
    form->addRow(QStringLiteral("Time format:"), cbTimeFormatRemain);
    cbTimeFormatRamp = TimeFormats(settings, "cbTimeFormatRamp");
    form->addRow(QStringLiteral("Ramp format:"), cbTimeFormatRamp);
    layout->addWidget(settings);

    auto* window = new QGroupBox(QStringLiteral("Window"), pnlMain);
    auto* windowLayout = new QVBoxLayout(window);
    auto* position = new QHBoxLayout;
    cbPosition = new QComboBox(window);
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    btnIdentifyMonitors = new QPushButton(QStringLiteral("Identify Monitors"), window);
    btnIdentifyMonitors->setObjectName(QStringLiteral("btnIdentifyMonitors"));
    position->addWidget(cbPosition, 1);
    position->addWidget(btnIdentifyMonitors);
    windowLayout->addLayout(position);
    clbWindowOptions = new QListWidget(window);
    clbWindowOptions->setObjectName(QStringLiteral("clbWindowOptions"));
    clbWindowOptions->setMaximumHeight(80);
    windowLayout->addWidget(clbWindowOptions);
    layout->addWidget(window);
    layout->addStretch(1);

    // These connections already exist when FormCreate loads the size, which is why it blocks the
    // signals of both spin boxes.
    connect(seWidth, &QSpinBox::valueChanged, this, [this] { UpdatePlayerCount(); });
    connect(seHeight, &QSpinBox::valueChanged, this, [this] { UpdatePlayerCount(); });
    // The clicked signal comes from the user only; setChecked in FormCreate does not raise it.
    connect(cbEnabled, &QCheckBox::clicked, this, [this] { UpdatePlayerCount(); });
    connect(btnIdentifyMonitors, &QPushButton::clicked, this, [] { IdentifyMonitors(); });
}

// Works in a fixed order: fill the lists, load the values, then update the player count. Selecting
// an index before its entry exists would leave the combo without a selection.
void TCartwallGeneralConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    for (int i = 0; i < EnumTypeInfo<TCartwallNumbering>().Count(); ++i)
        cbNumbering->addItem(_(EnumValueToCaption(&EnumTypeInfo<TCartwallNumbering>(), i)));
    // Only the modes from oamOnAir to oamPFL are offered. The combo index is later taken as the
    // enum value, so nothing may be inserted or sorted here.
    for (int i = oamOnAir; i <= oamPFL; ++i)
        cbDefaultOnAirMode->addItem(_(EnumValueToCaption(&EnumTypeInfo<TCartwallOnAirMode>(), i)));
    cbPosition->addItem(_("Embedded in main window"));
    cbPosition->addItem(_("Separate window - restore last position or use layout"));
    // The screens are counted once, while the page is being set up. With two monitors the combo
    // gets four entries: 0 embedded, 1 restore position, 2 monitor 1 and 3 monitor 2.
    const int monitors = static_cast<int>(QGuiApplication::screens().size());
    for (int n = 1; n <= monitors; ++n)
        cbPosition->addItem(
            _("Separate window - maximize on monitor %d").replace("%d", QString::number(n)));
    for (const TWindowOption& option : kWindowOptions) {
        auto* entry = new QListWidgetItem(_(option.Caption), clbWindowOptions);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    }
    TCheckListPopupMenu::Attach(clbWindowOptions);

    const Ref<IConfiguration> config = Instance()->GetConfig();
    // Without the blockers, loading the width would call UpdatePlayerCount while the height still
    // has its old value, and the module would be given a wrong count. They last until the method
    // ends; the direct call at the end is not affected.
    const QSignalBlocker blockWidth(seWidth);
    const QSignalBlocker blockHeight(seHeight);
    cbEnabled->setChecked(
        config->ReadOnOff(kQuorvaneCategory, kGeneralSection, QStringLiteral("Enabled"), true));
    seWidth->setValue(
        config->ReadInteger(kQuorvaneCategory, kGeneralSection, QStringLiteral("PlayerCountX"), 3));
    seHeight->setValue(
        config->ReadInteger(kQuorvaneCategory, kGeneralSection, QStringLiteral("PlayerCountY"), 1));
    cbNumbering->setCurrentIndex(ValueOf<TCartwallNumbering>(
        config->ReadString(kQuorvaneCategory, kGeneralSection, QStringLiteral("Numbering"), {}),
        cnLeftToRight));
    const int mode
        = ValueOf<TCartwallOnAirMode>(config->ReadString(kQuorvaneCategory, kGeneralSection,
                                          QStringLiteral("DefaultOnAirMode"), {}),
            oamOnAir);
    // A stored mode beyond oamPFL is a valid enum value but has no entry in the combo, so oamOnAir
    // is selected instead.
    cbDefaultOnAirMode->setCurrentIndex(mode <= oamPFL ? mode : oamOnAir);
    seEOFWarning->setValue(
        config->ReadInteger(kQuorvaneCategory, kGeneralSection, QStringLiteral("EOFWarning"), 10));
    seFadeDuration->setValue(
        config->ReadInteger(kQuorvaneCategory, kGeneralSection, QStringLiteral("FadeDuration"), 0));
    cbTimeFormatRemain->setCurrentText(config->ReadString(kGeneralGui, kGeneralSection,
        QStringLiteral("TimeFormatRemain"), QStringLiteral("hh:n!n:ss")));
    cbTimeFormatRamp->setCurrentText(config->ReadString(
        kGeneralGui, kGeneralSection, QStringLiteral("TimeFormatRamp"), QStringLiteral("ss")));
    if (config->ReadOnOff(kGeneralGui, kGeneralSection, QStringLiteral("OwnWindow"), false)) {
        const int monitor
            = config->ReadInteger(kGeneralGui, kGeneralSection, QStringLiteral("Monitor"), 0);
        // Entry 0 means embedded, so the entry is the stored monitor plus one: 0 selects "restore
        // last position" and 2 selects monitor 2. The clamp covers a monitor that is gone: a
        // stored 3 with two screens gives 4, limited to entry 3. The upper limit is at least 1, as
        // two entries are added whatever the number of screens.
        cbPosition->setCurrentIndex(std::clamp(monitor + 1, 1, cbPosition->count() - 1));
    } else {
        cbPosition->setCurrentIndex(0);
    }
    for (int i = 0; i < clbWindowOptions->count(); ++i) {
        const TWindowOption& option = kWindowOptions[i];
        clbWindowOptions->item(i)->setCheckState(config->ReadOnOff(kGeneralGui, kGeneralSection,
                                                     QLatin1String(option.Key), option.Default)
                ? Qt::Checked
                : Qt::Unchecked);
    }
    UpdatePlayerCount();
}

// Runs on each change of width or height, on a click on cbEnabled and at the end of FormCreate. A
// grid of 8 by 4 shows "= 32 players"; the spin box ranges keep the product between 1 and 1024.
// Without a module list or a cartwall module only the label changes.
void TCartwallGeneralConfigPageForm::UpdatePlayerCount()
{
    const int players = seWidth->value() * seHeight->value();
    lblPlayerCount->setText(_("= %d players").replace("%d", QString::number(players)));
    const Ref<IModuleList> modules = Instance()->GetModules();
    if (const Ref<ICartwallModule> module
        = modules ? Supports<ICartwallModule>(modules->Find(ICartwallModule::IID, false)) : nullptr)
        module->RecreateDeviceConfig(players);
}

// Categories and keys must match those read in FormCreate, otherwise a setting falls back to its
// default the next time the page is opened.
void TCartwallGeneralConfigPageForm::SaveSettings()
{
    const Ref<IConfiguration> config = Instance()->GetConfig();
    config->WriteOnOff(
        kQuorvaneCategory, kGeneralSection, QStringLiteral("Enabled"), cbEnabled->isChecked());
    config->WriteInteger(
        kQuorvaneCategory, kGeneralSection, QStringLiteral("PlayerCountX"), seWidth->value());
    config->WriteInteger(
        kQuorvaneCategory, kGeneralSection, QStringLiteral("PlayerCountY"), seHeight->value());
    config->WriteString(kQuorvaneCategory, kGeneralSection, QStringLiteral("Numbering"),
        KeyOf<TCartwallNumbering>(cbNumbering->currentIndex()));
    config->WriteString(kQuorvaneCategory, kGeneralSection, QStringLiteral("DefaultOnAirMode"),
        KeyOf<TCartwallOnAirMode>(cbDefaultOnAirMode->currentIndex()));
    config->WriteInteger(
        kQuorvaneCategory, kGeneralSection, QStringLiteral("EOFWarning"), seEOFWarning->value());
    config->WriteInteger(kQuorvaneCategory, kGeneralSection, QStringLiteral("FadeDuration"),
        seFadeDuration->value());
    config->WriteString(kGeneralGui, kGeneralSection, QStringLiteral("TimeFormatRemain"),
        cbTimeFormatRemain->currentText());
    config->WriteString(kGeneralGui, kGeneralSection, QStringLiteral("TimeFormatRamp"),
        cbTimeFormatRamp->currentText());
    const int position = cbPosition->currentIndex();
    // No selection, index -1, is saved as embedded too.
    if (position <= 0) {
        config->WriteOnOff(kGeneralGui, kGeneralSection, QStringLiteral("OwnWindow"), false);
        // Removes the monitor chosen earlier, so that it does not come back when a separate window
        // is turned on elsewhere; a missing key is read as 0, restore position.
        config->DeleteKey(kGeneralGui, kGeneralSection, QStringLiteral("Monitor"));
    } else {
        config->WriteOnOff(kGeneralGui, kGeneralSection, QStringLiteral("OwnWindow"), true);
        // Reverses the shift made on loading: entry 1 is stored as 0 and entry 3 as monitor 2.
        config->WriteInteger(kGeneralGui, kGeneralSection, QStringLiteral("Monitor"), position - 1);
    }
    for (int i = 0; i < clbWindowOptions->count(); ++i)
        config->WriteOnOff(kGeneralGui, kGeneralSection, QLatin1String(kWindowOptions[i].Key),
            clbWindowOptions->item(i)->checkState() == Qt::Checked);
}
