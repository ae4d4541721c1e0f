/*
 * Builds the dialog for an extended button, moves the button's settings into it and writes them
 * back on saving. DoLoad copies the window's state, skin and action lists into working copies; the
 * handlers wired in the constructor change those copies, and DoSave copies them to the window. The
 * selected state tab decides which caption, colours and font the edits apply to. Edits to colours
 * and fonts end in UpdateTab, which refreshes the fields and then the preview. While fLoading is
 * set, both refreshes do nothing, so signals raised by filling the controls cannot show
 * half-loaded data.
 */
#include "gui/toolwindows/ALButtonToolWindowConfigForm.h"

#include "gui/toolwindows/ALButtonToolWindowForm.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/toolwindows/ActionListText.h"
#include "gui/toolwindows/ConfigFormControls.h"

#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButton.h"

#include "gui/framework/EditColorConfigForm.h"
#include "gui/framework/QtColor.h"

#include "core/Translate.h"
#include "app/actions/ActionsIntf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A row of a label's text, a swatch (or edit) and its "Select..." button.
QPushButton* AddSelectRow(QFormLayout* ioRows, QWidget* iParent, const QString& iLabel,
    QWidget* iShown, const char* iButtonName)
{
    // The row layout starts without a parent; addRow below hands it to the form layout, which then
    // owns it.
    auto* row = new QHBoxLayout();
    row->addWidget(iShown);
    auto* select = new QPushButton(_("Select..."), iParent);
    select->setObjectName(QString::fromLatin1(iButtonName));
    row->addWidget(select);
    // The stretch takes the spare width, so the button stays next to the shown widget.
    row->addStretch(1);
    ioRows->addRow(iLabel, row);
    // The button goes back to the caller because each row connects its own click handler.
    return select;
}

// The order is that of TButtonState: a tab's position is cast to the state and also indexes
// fStateCaptions. Moving an entry would make a tab edit another state's settings.
const char* const kStateTabs[4] = { "Inactive", "Active", "Disabled", "Disabled+Active" };

} // namespace

// The class record is built once, on the first call, and the same object is returned afterwards,
// so its address can serve as the Parent of other records.
const TConfigFormClass& TALButtonToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TALButtonToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        // The factory gets the edited object as an interface and turns it into its window form
        // before building the dialog; the edit context is not used.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TALButtonToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

// Ties this dialog to the window class it edits, TALButtonToolWindowForm, with the base tool
// window dialog's record as parent.
const TToolWindowConfigFormClass& TALButtonToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TALButtonToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TALButtonToolWindowForm::Class() } };
    return sClass;
}

// Creates the working skin and lists first, then the two pages, and connects the signals last. No
// window data is read here; the controls get their values in DoLoad.
TALButtonToolWindowConfigForm::TALButtonToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
    , fSkin(std::make_unique<TALButtonSkin>(SkinManager()))
{
    // Both dialogs sit behind replaceable functions. The font dialog takes no colour, so with this
    // default the colour passed to PickFont comes back unchanged.
    EditColor
        = [this](TColorConfig& ioColor) { return EditColorConfig(ioColor, SkinManager(), this); };
    PickFont = [this](QFont& ioFont, QColor&) { return AskFont(this, ioFont); };
    // A null source gives an empty list. The lists must exist before the editors below are given
    // them; DoLoad fills them later.
    fActivateActions = CopyActionList(iInstance, nullptr);
    fDeactivateActions = CopyActionList(iInstance, nullptr);

    auto* appearance = new QWidget(fPages);
    appearance->setObjectName(QStringLiteral("tsAppearance"));
    auto* page = new QVBoxLayout(appearance);
    btnPreview = new TALGraphicButton(appearance);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    page->addWidget(btnPreview);

    auto* states = new QWidget(appearance);
    auto* statesLayout = new QVBoxLayout(states);
    statesLayout->setContentsMargins(0, 0, 0, 0);
    statesLayout->setSpacing(0);
    tcStates = new QTabBar(states);
    tcStates->setObjectName(QStringLiteral("tcStates"));
    // Adding the first tab makes it current and raises currentChanged. The connection to UpdateTab
    // comes further down, when the fields it fills exist.
    for (const char* tab : kStateTabs)
        tcStates->addTab(_(tab));
    statesLayout->addWidget(tcStates);
    auto* stateBox = new QGroupBox(states);
    auto* stateRows = new QFormLayout(stateBox);
    edStateCaption = new QLineEdit(stateBox);
    edStateCaption->setObjectName(QStringLiteral("edStateCaption"));
    stateRows->addRow(_("Caption:"), edStateCaption);
    shBackgroundColor = NewSwatch(stateBox, "shBackgroundColor");
    auto* selectBackground = AddSelectRow(
        stateRows, stateBox, _("Background color:"), shBackgroundColor, "btnSelectBackgroundColor");
    edFont = new QLineEdit(stateBox);
    edFont->setObjectName(QStringLiteral("edFont"));
    // The field shows a summary of the font; changes go through the font dialog.
    edFont->setReadOnly(true);
    auto* selectFont = AddSelectRow(stateRows, stateBox, _("Font:"), edFont, "btnSelectFont");
    shFontColor = NewSwatch(stateBox, "shFontColor");
    auto* selectFontColor
        = AddSelectRow(stateRows, stateBox, _("Font color:"), shFontColor, "btnSelectFontColor");
    statesLayout->addWidget(stateBox);
    page->addWidget(states);

    auto* general = new QGroupBox(_("General"), appearance);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto* generalRows = new QFormLayout(general);
    edDefaultCaption = new QLineEdit(general);
    edDefaultCaption->setObjectName(QStringLiteral("edDefaultCaption"));
    generalRows->addRow(_("Default caption:"), edDefaultCaption);
    auto* style = new QVBoxLayout();
    rbButton = new QRadioButton(_("Simple click button"), general);
    rbButton->setObjectName(QStringLiteral("rbButton"));
    rbToggle = new QRadioButton(_("Toggle button"), general);
    rbToggle->setObjectName(QStringLiteral("rbToggle"));
    // The group makes the two buttons exclusive, so checking one unchecks the other and DoSave can
    // tell the style from rbToggle alone.
    auto* styleGroup = new QButtonGroup(general);
    styleGroup->addButton(rbButton);
    styleGroup->addButton(rbToggle);
    style->addWidget(rbButton);
    style->addWidget(rbToggle);
    generalRows->addRow(_("Button style:"), style);
    cbDefaultActive = new QCheckBox(_("Active at startup"), general);
    cbDefaultActive->setObjectName(QStringLiteral("cbDefaultActive"));
    cbExecuteActions = new QCheckBox(_("Execute actions when toggled remotely"), general);
    cbExecuteActions->setObjectName(QStringLiteral("cbExecuteActions"));
    cbScriptControlled = new QCheckBox(_("Status controlled by script"), general);
    cbScriptControlled->setObjectName(QStringLiteral("cbScriptControlled"));
    // The empty label puts the boxes in the field column, in line with the controls above.
    for (QCheckBox* box : { cbDefaultActive, cbExecuteActions, cbScriptControlled })
        generalRows->addRow(QString(), box);
    shButtonBorderColor = NewSwatch(general, "shButtonBorderColor");
    auto* selectBorder = AddSelectRow(generalRows, general, _("Border color:"), shButtonBorderColor,
        "btnSelectButtonBorderColor");
    shHoverBorderColor = NewSwatch(general, "shHoverBorderColor");
    auto* selectHoverBorder = AddSelectRow(generalRows, general, _("Hover border color:"),
        shHoverBorderColor, "btnSelectHoverBorderColor");
    page->addWidget(general);
    page->addStretch(1);
    // Inserting at 0 and, below, at 1 places these pages ahead of those already in fPages.
    fPages->insertTab(0, appearance, _("Appearance"));

    auto* actions = new QWidget(fPages);
    actions->setObjectName(QStringLiteral("tsActions"));
    auto* actionsLayout = new QVBoxLayout(actions);
    auto* activate = new QGroupBox(_("Actions when activated/clicked"), actions);
    auto* activateLayout = new QVBoxLayout(activate);
    // The editor works directly on the working list, so its changes reach the window when DoSave
    // copies that list.
    fActivateEditor = TBaseConfigPageForm::New<TEditActionListForm>(activate, iInstance);
    fActivateEditor->setObjectName(QStringLiteral("vstActivateActions"));
    fActivateEditor->SetActionList(fActivateActions);
    activateLayout->addWidget(fActivateEditor);
    auto* deactivate = new QGroupBox(_("Actions when deactivated"), actions);
    auto* deactivateLayout = new QVBoxLayout(deactivate);
    fDeactivateEditor = TBaseConfigPageForm::New<TEditActionListForm>(deactivate, iInstance);
    fDeactivateEditor->setObjectName(QStringLiteral("vstDeactivateActions"));
    fDeactivateEditor->SetActionList(fDeactivateActions);
    deactivateLayout->addWidget(fDeactivateEditor);
    actionsLayout->addWidget(activate);
    actionsLayout->addWidget(deactivate);
    fPages->insertTab(1, actions, _("Actions"));
    fPages->setCurrentIndex(0);

    // A switch of style toggles both radio buttons and runs UpdateEnabling twice, which is
    // harmless because it just derives the enabled flags from rbToggle.
    connect(rbButton, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(rbToggle, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(tcStates, &QTabBar::currentChanged, this, [this] { UpdateTab(); });
    // textEdited is raised by typing and not by setText, so filling the field on a tab change does
    // not come back here as an edit.
    connect(edStateCaption, &QLineEdit::textEdited, this, [this](const QString& iText) {
        fStateCaptions[CurrentState()] = iText;
        UpdatePreview();
    });
    // textChanged also covers setText, so the preview follows a default caption set by code;
    // during DoLoad, fLoading holds it back.
    connect(edDefaultCaption, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    // The state is looked up at the click, not when connecting, so the colour changed is that of
    // the tab then selected.
    connect(selectBackground, &QPushButton::clicked, this,
        [this] { SelectColor(fSkin->StateConfig(TButtonState(CurrentState())).Color); });
    connect(selectFontColor, &QPushButton::clicked, this,
        [this] { SelectColor(fSkin->StateConfig(TButtonState(CurrentState())).FontColor); });
    connect(selectBorder, &QPushButton::clicked, this, [this] { SelectColor(fSkin->BorderColor); });
    connect(selectHoverBorder, &QPushButton::clicked, this,
        [this] { SelectColor(fSkin->HoverBorderColor); });
    connect(selectFont, &QPushButton::clicked, this, [this] { btnSelectFontClick(); });
    resize(500, 640);
}

// The action editors go first: they observe the working lists through the instance's
// queues, which the owner of the instance may free once this form reports its destruction.
TALButtonToolWindowConfigForm::~TALButtonToolWindowConfigForm()
{
    // A deleted widget leaves its parent's child list, so the later destruction of the page does
    // not delete it again.
    delete fActivateEditor;
    delete fDeactivateEditor;
}

// Index of the selected state, usable for fStateCaptions and as a TButtonState. A tab bar without
// a selection reports -1, which becomes 0; index 2 stays 2.
int TALButtonToolWindowConfigForm::CurrentState() const
{
    const int index = tcStates->currentIndex();
    return index >= 0 && index < kButtonStateCount ? index : 0;
}

// Fills the controls and working copies from the window. If fForm is not an extended button, the
// base part is loaded and the rest is left as it was.
void TALButtonToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    auto* window = qobject_cast<TALButtonToolWindowForm*>(fForm);
    if (!window)
        return;
    // Checking the radio button and setting the default caption raise signals that lead to a
    // refresh. The flag holds those back until captions and skin are both loaded.
    fLoading = true;
    TToggleButtonState& state = window->State();
    (state.Style() == bsToggle ? rbToggle : rbButton)->setChecked(true);
    cbDefaultActive->setChecked(state.DefaultActive);
    cbExecuteActions->setChecked(state.ExecuteActions);
    cbScriptControlled->setChecked(state.ScriptControlled);
    edDefaultCaption->setText(state.DefaultCaption);
    for (int i = 0; i < kButtonStateCount; ++i)
        fStateCaptions[i] = state.StateCaptions[i];
    // The skin and the lists are copied, not shared, so edits leave the window untouched until
    // DoSave.
    fSkin->Assign(window->Skin());
    AssignActionList(fActivateActions, window->ActivateActions());
    AssignActionList(fDeactivateActions, window->DeactivateActions());
    // The editors are given the lists again after the refill, so that they show the loaded
    // actions.
    fActivateEditor->SetActionList(fActivateActions);
    fDeactivateEditor->SetActionList(fDeactivateActions);
    fLoading = false;
    // Called explicitly because setChecked raises no signal when the radio button already had that
    // value.
    UpdateEnabling();
    // The flag has to be cleared before this call, or UpdateTab would return at once. It refreshes
    // the preview too.
    UpdateTab();
}

// The reverse of DoLoad: the base part first, then style, options, captions, skin and lists.
void TALButtonToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    auto* window = qobject_cast<TALButtonToolWindowForm*>(fForm);
    if (!window)
        return;
    window->SetStyle(rbToggle->isChecked() ? bsToggle : bsButton);
    TToggleButtonState& state = window->State();
    // The three options are stored even when their boxes are disabled, so a push button keeps them
    // for a later change to toggle style.
    state.DefaultActive = cbDefaultActive->isChecked();
    state.ExecuteActions = cbExecuteActions->isChecked();
    state.ScriptControlled = cbScriptControlled->isChecked();
    state.DefaultCaption = edDefaultCaption->text();
    for (int i = 0; i < kButtonStateCount; ++i)
        state.StateCaptions[i] = fStateCaptions[i];
    window->Skin().Assign(*fSkin);
    AssignActionList(window->ActivateActions(), fActivateActions);
    AssignActionList(window->DeactivateActions(), fDeactivateActions);
    // The repaint makes the window's paint handler fetch the caption and apply the skin again.
    window->Button()->update();
}

// Colours are resolved through the skin manager, so swatches and preview are painted again after
// the skin is loaded. The check covers a call made before the tab bar exists.
void TALButtonToolWindowConfigForm::DoLoadSkin()
{
    TBaseToolWindowConfigForm::DoLoadSkin();
    if (tcStates)
        UpdateTab();
}

void TALButtonToolWindowConfigForm::UpdateEnabling()
{
    const bool toggle = rbToggle->isChecked();
    for (QCheckBox* box : { cbDefaultActive, cbExecuteActions, cbScriptControlled })
        box->setEnabled(toggle);
}

// Shows the selected state's caption, colours and font. The two border colours belong to the whole
// button, but are repainted here as well so that SelectColor needs one refresh for every colour.
void TALButtonToolWindowConfigForm::UpdateTab()
{
    if (fLoading)
        return;
    const auto state = TButtonState(CurrentState());
    const TALButtonSkinStateConfig& config = fSkin->StateConfig(state);
    edStateCaption->setText(fStateCaptions[state]);
    ISkinManager* skin = SkinManager().get();
    // The configured colour is resolved by the skin manager first; the swatch shows the result,
    // while the configuration keeps its own value.
    PaintSwatch(shBackgroundColor, ToQColor(skin->GetEffectiveColor(config.Color)));
    PaintSwatch(shFontColor, ToQColor(skin->GetEffectiveColor(config.FontColor)));
    const QFont font = config.Font();
    // Family Arial at size 10 reads "Arial, 10 pt".
    edFont->setText(QStringLiteral("%1, %2 pt").arg(font.family()).arg(font.pointSize()));
    PaintSwatch(shButtonBorderColor, ToQColor(skin->GetEffectiveColor(fSkin->BorderColor)));
    PaintSwatch(shHoverBorderColor, ToQColor(skin->GetEffectiveColor(fSkin->HoverBorderColor)));
    UpdatePreview();
}

// Draws the preview as the button would look in the selected state, using the working skin and
// captions rather than the window's.
void TALButtonToolWindowConfigForm::UpdatePreview()
{
    if (fLoading)
        return;
    const auto state = TButtonState(CurrentState());
    const QString& caption = fStateCaptions[state];
    // A state without a caption of its own shows the default one: with default "Go" and an empty
    // Active caption, the Active tab previews "Go".
    btnPreview->setText(caption.isEmpty() ? edDefaultCaption->text() : caption);
    const TALButtonSkinStateConfig& config = fSkin->StateConfig(state);
    ISkinManager* skin = SkinManager().get();
    btnPreview->SetColor(ToQColor(skin->GetEffectiveColor(config.Color)));
    btnPreview->SetGradientColor(ToQColor(skin->GetEffectiveColor(config.GradientColor)));
    btnPreview->SetUseGradient(config.UseGradient);
    btnPreview->SetBorderColor(ToQColor(skin->GetEffectiveColor(fSkin->BorderColor)));
    QFont font;
    QColor fontColor;
    config.AssignFont(font, fontColor, skin);
    btnPreview->setFont(font);
    btnPreview->SetFontColor(fontColor);
    // Same rule as the window's GetPreferredHeight, without the border: a font height of 20 gives
    // 34.
    btnPreview->setFixedHeight(fSkin->GetMaxFontHeight() + 14);
    btnPreview->update();
}

// ioColor refers into the working skin. The dialog edits a copy, so Cancel leaves the skin as it
// was.
void TALButtonToolWindowConfigForm::SelectColor(TColorConfig& ioColor)
{
    TColorConfig edited = ioColor;
    if (EditColor && EditColor(edited)) {
        ioColor = edited;
        UpdateTab();
    }
}

// Starts the dialog from the state's current font and colour, then splits the chosen font into the
// name, size and style fields the skin keeps.
void TALButtonToolWindowConfigForm::btnSelectFontClick()
{
    TALButtonSkinStateConfig& config = fSkin->StateConfig(TButtonState(CurrentState()));
    QFont font;
    QColor color;
    config.AssignFont(font, color, SkinManager().get());
    if (!PickFont || !PickFont(font, color))
        return;
    config.FontName = font.family();
    // pointSize is -1 for a font sized in pixels; the former size is kept then.
    config.FontSize = font.pointSize() > 0 ? font.pointSize() : config.FontSize;
    // The style is a set of bits: a bold, underlined font gives fsBold | fsUnderline.
    config.FontStyle = TFontStyles((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0)
        | (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
    // The colour that PickFont leaves, changed or not, is stored as a fixed RGB value.
    config.FontColor = TColorConfig::Fixed(RGBColor(color.red(), color.green(), color.blue()));
    UpdateTab();
}
