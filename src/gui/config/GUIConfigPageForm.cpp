/*
 * Lays out the general GUI settings and moves them between the controls and a presenter, which
 * does the reading and writing of the configuration. The constructor creates the presenter first,
 * then the controls, then fills the controls from the presenter's fields. SaveSettings goes the
 * other way: it copies each control into its field and calls the presenter's Save last. Until
 * then, edits live in the controls alone. The number of monitors is taken once, when the page is
 * created, so the choices don't follow a screen plugged in later.
 */
#include "gui/config/GUIConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/GUIGeneralConfigPresenter.h"
#include "gui/config/SettingsPageControls.h"

#include "gui/framework/GUIPrompts.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigPageClass& TGUIConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TGUIConfigPageForm>(
        "TGUIConfigPageForm", "General", "GUI\\General", false);
    return sClass;
}

TGUIConfigPageForm::TGUIConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fPresenter(std::make_unique<TGUIGeneralConfigPresenter>(
          iInstance, static_cast<int>(QGuiApplication::screens().size())))
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* settings = new QGroupBox(_("Settings"), pnlMain);
    auto* form = new QFormLayout(settings);
    auto* monitorRow = new QHBoxLayout;
    cbMonitor = new QComboBox(settings);
    cbMonitor->setObjectName(QStringLiteral("cbMonitor"));
    btnIdentifyMonitors = new QPushButton(_("Identify Monitors"), settings);
    btnIdentifyMonitors->setObjectName(QStringLiteral("btnIdentifyMonitors"));
    monitorRow->addWidget(cbMonitor, 1);
    monitorRow->addWidget(btnIdentifyMonitors);
    form->addRow(_("Window position:"), monitorRow);
    cbLocale = new QComboBox(settings);
    cbLocale->setObjectName(QStringLiteral("cbLocale"));
    cbLocale->setEditable(true);
    // Pressing Enter on typed text leaves the list unchanged; the text itself still counts as the
    // choice.
    cbLocale->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(_("Show GUI in language:"), cbLocale);
    edProgressBarUpdateInterval = NewNumberBox(settings, "edProgressBarUpdateInterval", 1, 32000);
    edProgressBarUpdateInterval->setSuffix(QStringLiteral(" ms"));
    form->addRow(_("Global progress bar update interval:"), edProgressBarUpdateInterval);
    edClockFormat = NewLineEdit(settings, "edClockFormat");
    form->addRow(_("Clock time format:"), edClockFormat);
    layout->addWidget(settings);
    QGroupBox* options = NewGroup(pnlMain, layout, _("Options"));
    clbMainFormOptions = NewCheckList(options, QStringLiteral("clbMainFormOptions"));
    options->layout()->addWidget(clbMainFormOptions);
    layout->setStretchFactor(options, 1);

    const TGUIGeneralConfigPresenter& p = *fPresenter;
    cbMonitor->addItems(p.MonitorEntries());
    // The entry's index is the stored number: 0 is the default and 2 is monitor 2. The entries
    // have to be in place first, as an empty combo box ignores the index.
    cbMonitor->setCurrentIndex(p.Monitor);
    // "locale" is appended without a separator, so the root folder has to end with one.
    cbLocale->addItems(TGUIGeneralConfigPresenter::Locales(
        Instance()->GetRootFolder() + QStringLiteral("locale")));
    // Has to follow addItems: the first item added to an empty combo box becomes current and puts
    // its own text, "en", in the edit. This call replaces it with the stored locale, which may be
    // empty or missing from the list.
    cbLocale->setEditText(p.Locale);
    edProgressBarUpdateInterval->setValue(p.ProgressBarUpdateInterval);
    edClockFormat->setText(p.ClockFormat);
    ShowOptionValues(clbMainFormOptions, TGUIGeneralConfigPresenter::MainFormOptions(), p.Options);
    connect(btnIdentifyMonitors, &QPushButton::clicked, this, [] { IdentifyMonitors(); });
}

TGUIConfigPageForm::~TGUIConfigPageForm() = default;

void TGUIConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    TGUIGeneralConfigPresenter& p = *fPresenter;
    // No selection gives -1, which is stored as 0, the default.
    p.Monitor = std::max(0, cbMonitor->currentIndex());
    // Takes the edit's text and not the selected index, so a language that isn't in the list is
    // kept as typed.
    p.Locale = cbLocale->currentText();
    p.ProgressBarUpdateInterval = edProgressBarUpdateInterval->value();
    p.ClockFormat = edClockFormat->text();
    p.Options = CheckedOptionValues(clbMainFormOptions);
    // Comes last, because Save writes the fields as they stand at this moment.
    p.Save();
}
