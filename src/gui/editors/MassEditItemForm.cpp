/*
 * Builds a dialog that applies one set of field values to playlist items through
 * TMassEditPresenter. The buttons made by Button lead to RunOperation, which copies the fields
 * with Values and runs the presenter under a progress window; Normalize has a similar path without
 * the fields. Both finish by setting OK from fPresenter.Applied(). The colour is held in fColor,
 * not in a control, and ShowColor has to follow a change of it. Attribute values are fetched when
 * their list is opened.
 */
#include "gui/editors/MassEditItemForm.h"

#include "gui/framework/TextPlaylistTreeView.h"
#include "gui/widgets/DropDownComboBox.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CustomColors.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/QtColor.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The button face of the system colours: the shape's colour until one is chosen.
constexpr TColor kButtonFace = static_cast<TColor>(0xFF00000FU);

} // namespace

const TFormClass& TMassEditItemForm::Class()
{
    // The constructor gives the base the address of this object, so it has to stay alive as long
    // as a form does; the lambda fills it on the first call.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("MassEditItem");
        c.Description = QStringLiteral("Mass Edit");
        c.PreferencesSection = QStringLiteral("MassEditItem");
        return c;
    }();
    return sClass;
}

TMassEditItemForm::TMassEditItemForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iPlaylist, bool iAllowDatabaseImportExport,
    const Ref<IDBAccess>& iDBAccess)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
    , fPresenter(iInstance, iPlaylist, iAllowDatabaseImportExport, iDBAccess)
    , fColor(kButtonFace)
{
    // Makes the form a window of its own although it has an owner; without the flag it would be
    // placed inside the owner as a child.
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Mass Edit"));
    setMinimumSize(820, 560);
    fModal = new TModalState(this);

    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);
    fTreeView = new TTextPlaylistTreeView(
        splitter, iPlaylist, QStringLiteral("MassEditPlaylist"), iInstance);
    // The tree shows the same playlist that fPresenter works on. It is read-only, so titles and
    // artists are changed by the operations and not by typing into the rows.
    fTreeView->SetReadOnly(true);
    fTreeView->SetPlaylistOptions({});
    fTreeView->UseColumns({ colTitle, colArtist });
    splitter->addWidget(fTreeView);

    auto* fields = new QWidget(splitter);
    auto* grid = new QGridLayout(fields);
    grid->setColumnStretch(1, 1);
    // Shared by the AddApplyRow calls and, by reference, by buttonRow below, so the order of the
    // statements is the order on screen. A new row goes in by placing its statement, with no
    // numbers to adjust.
    int row = 0;
    edTitle = new QLineEdit(fields);
    btnApplyTitle = AddApplyRow(grid, row++, _("Title:"), edTitle, meoTitle);
    edArtist = new QLineEdit(fields);
    btnApplyArtists = AddApplyRow(grid, row++, _("Artist:"), edArtist, meoArtist);
    edEndType = new QLineEdit(fields);
    btnApplyEndType = AddApplyRow(grid, row++, _("Ending:"), edEndType, meoEndType);
    cbItemType = new QComboBox(fields);
    // The index in this box is used directly as the item type, both in the prefill and in Values,
    // so the entries must stand in the order of the type numbers.
    FillItemTypeComboBox(cbItemType);
    btnApplyType = AddApplyRow(grid, row++, _("Type:"), cbItemType, meoItemType);
    memComment = new QPlainTextEdit(fields);
    // Tab moves on to the next control instead of entering a tab character in the comment.
    memComment->setTabChangesFocus(true);
    memComment->setMaximumHeight(70);
    btnApplyComment = AddApplyRow(grid, row++, _("Comment:"), memComment, meoComment);

    auto* attribute = new QWidget(fields);
    auto* attributeLayout = new QHBoxLayout(attribute);
    attributeLayout->setContentsMargins(0, 0, 0, 0);
    cbAttributeName = new QComboBox(attribute);
    cbAttributeName->setEditable(true);
    cbAttributeName->setObjectName(QStringLiteral("cbAttributeName"));
    // This box type reports when its list is about to be used, so the values are looked up for the
    // name entered by then and not at each keystroke in the name.
    auto* valueBox = new TDropDownComboBox(attribute);
    valueBox->OnDropDown = [this] { AttributeValueDropDown(); };
    cbAttributeValue = valueBox;
    cbAttributeValue->setEditable(true);
    cbAttributeValue->setMaxVisibleItems(32);
    cbAttributeValue->setObjectName(QStringLiteral("cbAttributeValue"));
    attributeLayout->addWidget(cbAttributeName, 1);
    attributeLayout->addWidget(cbAttributeValue, 1);
    // Both boxes sit in one container widget, so that the name and the value share a grid row and
    // a single Apply button.
    btnApplyAttribute = AddApplyRow(grid, row++, _("Set Attribute:"), attribute, meoAttribute);

    auto* color = new QWidget(fields);
    auto* colorLayout = new QHBoxLayout(color);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    shColor = new QPushButton(color);
    shColor->setObjectName(QStringLiteral("shColor"));
    shColor->setFixedSize(60, 24);
    shColor->setToolTip(_("Choose a colour"));
    btnResetColor = new QPushButton(_("Reset"), color);
    btnResetColor->setEnabled(false);
    colorLayout->addWidget(shColor);
    colorLayout->addWidget(btnResetColor);
    colorLayout->addStretch(1);
    connect(shColor, &QPushButton::clicked, this, [this] { ColorClick(); });
    connect(btnResetColor, &QPushButton::clicked, this, [this] { ResetColorClick(); });
    btnApplyColor = AddApplyRow(grid, row++, _("Color:"), color, meoColor);

    edAmplification = new QSpinBox(fields);
    edAmplification->setRange(-100, 100);
    edAmplification->setSuffix(QStringLiteral(" dB"));
    btnApplyAmplfication
        = AddApplyRow(grid, row++, _("Amplification (dB):"), edAmplification, meoAmplification);

    const auto buttonRow
        = [&](const QString& iLabel, std::initializer_list<QPushButton*> iButtons) {
              auto* label = new QLabel(iLabel, fields);
              grid->addWidget(label, row, 0);
              auto* box = new QHBoxLayout;
              for (QPushButton* button : iButtons)
                  box->addWidget(button);
              box->addStretch(1);
              // Spans the editor and the Apply column, as these rows have no Apply button of their
              // own.
              grid->addLayout(box, row, 1, 1, 2);
              ++row;
          };
    btnApplyDuration = Button(_("Determine"), meoDuration);
    buttonRow(_("Duration:"), { btnApplyDuration });
    btnAutoCueCueIn = Button(_("Cue In"), meoAutoCueIn);
    btnAutoCueFadeOut = Button(_("Fade Out"), meoAutoFadeOut);
    btnAutoCueCueOut = Button(_("Cue Out"), meoAutoCueOut);
    btnAutoCueAll = Button(_("All"), meoAutoCueAll);
    buttonRow(
        _("Auto Cue:"), { btnAutoCueCueIn, btnAutoCueFadeOut, btnAutoCueCueOut, btnAutoCueAll });
    btnLoudness = Button(_("Loudness"), meoLoudness);
    btnNormalize = new QPushButton(_("Normalize"), fields);
    connect(btnNormalize, &QPushButton::clicked, this, [this] { NormalizeClick(); });
    buttonRow(_("Levels:"), { btnLoudness, btnNormalize });
    btnRereadTag = Button(_("File Tag"), meoRereadTag);
    btnRereadQMD = Button(_("QMD"), meoRereadQMD);
    btnRereadDatabase = Button(_("Database"), meoRereadDatabase);
    buttonRow(_("Re-read:"), { btnRereadTag, btnRereadQMD, btnRereadDatabase });
    btnExportFileTag = Button(_("File Tag"), meoExportTag);
    btnExportQMD = Button(_("QMD"), meoExportQMD);
    btnExportDatabase = Button(_("Database"), meoExportDatabase);
    buttonRow(_("Export:"), { btnExportFileTag, btnExportQMD, btnExportDatabase });
    // By now row is one past the last row used; the stretch there takes up spare height and keeps
    // the fields together at the top.
    grid->setRowStretch(row, 1);
    splitter->addWidget(fields);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOK = buttons.Ok;
    btnCancel = buttons.Cancel;
    // There is nothing to confirm yet; RunOperation and NormalizeClick enable OK once the
    // presenter reports something applied.
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { fModal->SetResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { fModal->SetResult(mrCancel); });

    // The custom colours of QColorDialog are shared by the whole application, so they are loaded
    // here and stored again in the destructor.
    LoadColorDialogCustomColors(iInstance);
    btnRereadDatabase->setEnabled(iAllowDatabaseImportExport);
    btnExportDatabase->setEnabled(iAllowDatabaseImportExport);
    const Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>();
    // The engine is created just to learn whether the factory can supply one, and is released at
    // once. Without an instance or a factory both tests give false and the buttons that depend on
    // them are disabled.
    const bool autoCue
        = factory && Supports<IAutoCueEngine>(factory->TryCreateObject(IAutoCueEngine::IID, 0));
    const bool loudness = factory
        && Supports<ILoudnessAnalyzer>(factory->TryCreateObject(ILoudnessAnalyzer::IID, 0));
    btnNormalize->setEnabled(loudness);
    btnAutoCueCueIn->setEnabled(autoCue);
    btnAutoCueFadeOut->setEnabled(autoCue);
    btnAutoCueCueOut->setEnabled(autoCue);

    const TMassEditPrefill prefill = fPresenter.Prefill();
    edTitle->setText(prefill.Title);
    edArtist->setText(prefill.Artist);
    edEndType->setText(prefill.EndType);
    cbItemType->setCurrentIndex(prefill.ItemType);
    cbAttributeName->addItems(prefill.AttributeNames);
    // Adding items to an empty box selects the first one. Resetting the index and the text leaves
    // the name blank, so no attribute is preselected.
    cbAttributeName->setCurrentIndex(-1);
    cbAttributeName->setEditText(QString());
    // Connected after the names are filled in, so that filling them does not call the handler. The
    // direct call that follows then sets the starting state: no name, Apply disabled.
    connect(cbAttributeName, &QComboBox::editTextChanged, this, [this] { AttributeNameChange(); });
    AttributeNameChange();
    ShowColor();
    resize(900, 600);
}

TMassEditItemForm::~TMassEditItemForm()
{
    // Done here so that the colours are kept whether the dialog ends with OK or Cancel.
    SaveColorDialogCustomColors(Instance());
}

QPushButton* TMassEditItemForm::Button(const QString& iText, TMassEditOperation iOperation)
{
    // The form is only the first parent: when the button is put in the grid, the layout moves it
    // to the panel that the grid belongs to.
    auto* button = new QPushButton(iText, this);
    connect(button, &QPushButton::clicked, this, [this, iOperation] { RunOperation(iOperation); });
    return button;
}

QPushButton* TMassEditItemForm::AddApplyRow(QGridLayout* iGrid, int iRow, const QString& iLabel,
    QWidget* iEditor, TMassEditOperation iOperation)
{
    auto* label = new QLabel(iLabel, iEditor->parentWidget());
    label->setBuddy(iEditor);
    // A many-line editor keeps its label and button at its top line.
    const Qt::Alignment align
        = qobject_cast<QPlainTextEdit*>(iEditor) ? Qt::AlignTop : Qt::AlignVCenter;
    iGrid->addWidget(label, iRow, 0, align);
    iGrid->addWidget(iEditor, iRow, 1);
    // Made by Button, so a click goes through RunOperation like the plain operation buttons; the
    // caller keeps the returned pointer to enable or disable it.
    QPushButton* apply = Button(_("Apply"), iOperation);
    iGrid->addWidget(apply, iRow, 2, align);
    return apply;
}

TModalResult TMassEditItemForm::ShowModal()
{
    return fModal->Run();
}

TMassEditValues TMassEditItemForm::Values() const
{
    TMassEditValues values;
    values.Title = edTitle->text();
    values.Artist = edArtist->text();
    values.EndType = edEndType->text();
    // With nothing selected the index is -1, which becomes type 0.
    values.ItemType = std::max(0, cbItemType->currentIndex());
    values.Comment = memComment->toPlainText();
    values.AttributeName = cbAttributeName->currentText();
    values.AttributeValue = cbAttributeValue->currentText();
    // The shape's colour: the button face at first, the chosen one, none after Reset.
    values.Color = fColor;
    values.Amplification = edAmplification->value();
    return values;
}

bool TMassEditItemForm::RunOperation(TMassEditOperation iOperation)
{
    // Only exports ask first. A refusal returns before anything has run, so the state of OK is
    // left as it was.
    if (TMassEditPresenter::IsExport(iOperation)
        && !AskConfirmation(this, _("Export metadata for all selected items?"), false))
        return false;
    // Copied before the run starts: the work is done off the GUI thread, where the widgets must
    // not be read.
    const TMassEditValues values = Values();
    bool done = false;
    try {
        // Operations for which KeepsProgressOpen holds pass acNever, so their progress window
        // stays until the user closes it; the others pass acNoErrors.
        TProgressFormIndicator progress(Instance(), TMassEditPresenter::OperationTitle(iOperation),
            true, TMassEditPresenter::KeepsProgressOpen(iOperation) ? acNever : acNoErrors, this);
        done = progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            fPresenter.Run(iOperation, values, iProgress);
        });
    } catch (const std::exception& e) {
        // After an exception done is still false, because the assignment from Run did not take
        // place.
        ShowError(QString::fromUtf8(e.what()));
    }
    // Also reached after an error, since the presenter may have applied something before it
    // failed; Applied() decides, not done.
    btnOK->setEnabled(fPresenter.Applied());
    return done;
}

void TMassEditItemForm::NormalizeClick()
{
    // Takes no field values and asks for no confirmation. An exception ends in the same error box
    // as in RunOperation, and OK is brought up to date in either case.
    try {
        TProgressFormIndicator progress(Instance(), _("Normalize"), true, acNever, this);
        progress.Run(
            [&](const Ref<IProgressIndicator>& iProgress) { fPresenter.Normalize(iProgress); });
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    btnOK->setEnabled(fPresenter.Applied());
}

void TMassEditItemForm::ColorClick()
{
    // The start value is a system colour code and not a mixture of red, green and blue, so the
    // dialog opens with the button colour of the current palette instead.
    TColor color = fColor == kButtonFace ? FromQColor(palette().button().color()) : fColor;
    bool chosen = false;
    // When set, this callback replaces the colour dialog. It gets the current colour, may change
    // it in place, and returns whether one was chosen.
    if (OnChooseColor) {
        chosen = OnChooseColor(color);
    } else {
        const QColor picked = QColorDialog::getColor(
            ToQColor(color), this, QString(), QColorDialog::DontUseNativeDialog);
        // QColorDialog returns an invalid colour when it is cancelled; color then keeps its start
        // value and the method leaves fColor untouched.
        chosen = picked.isValid();
        if (chosen)
            color = FromQColor(picked);
    }
    if (!chosen)
        return;
    fColor = color;
    btnResetColor->setEnabled(true);
    ShowColor();
}

void TMassEditItemForm::changeEvent(QEvent* iEvent)
{
    TBaseInstanceForm::changeEvent(iEvent);
    // The button face of a new skin mode.
    if (iEvent->type() == QEvent::PaletteChange && shColor)
        ShowColor();
}

void TMassEditItemForm::ResetColorClick()
{
    btnResetColor->setEnabled(false);
    // No colour is written from now on; the shape shows the button face.
    fColor = clNone;
    ShowColor();
}

void TMassEditItemForm::ShowColor()
{
    QPixmap swatch(48, 16);
    // The start value and clNone look the same on the button, but Values passes them on as
    // different colours, so the swatch alone does not show which one is held.
    swatch.fill(
        fColor == kButtonFace || fColor == clNone ? palette().button().color() : ToQColor(fColor));
    shColor->setIcon(QIcon(swatch));
    shColor->setIconSize(swatch.size());
}

void TMassEditItemForm::AttributeNameChange()
{
    btnApplyAttribute->setEnabled(!cbAttributeName->currentText().isEmpty());
    // The listed values belong to the previous name, so they are dropped along with the text
    // whenever the name changes, even by one letter.
    cbAttributeValue->clear();
    cbAttributeValue->setEditText(QString());
}

void TMassEditItemForm::AttributeValueDropDown()
{
    const QString name = cbAttributeName->currentText();
    // Kept because refilling the box overwrites the edit text; it is put back as the last step,
    // after a failed lookup too.
    const QString typed = cbAttributeValue->currentText();
    QStringList values;
    try {
        // The database query is handed over as a callback, so the presenter decides whether it is
        // needed. Without database access it yields an empty list and no progress window appears.
        values = fPresenter.AttributeValues(name, [this, &name] {
            QStringList known;
            if (!fPresenter.DBAccess())
                return known;
            // The database is asked off the GUI thread.
            TProgressFormIndicator progress(Instance(), QString(), false, acNoErrors, this);
            // The lambda writes to known by reference, so Run has to finish before the list is
            // returned.
            progress.Run([&](const Ref<IProgressIndicator>&) {
                known = TMassEditPresenter::DatabaseAttributeValues(fPresenter.DBAccess(), name);
            });
            return known;
        });
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    cbAttributeValue->clear();
    cbAttributeValue->addItems(values);
    cbAttributeValue->setEditText(typed);
}

void TMassEditItemForm::ShowError(const QString& iText)
{
    // Stored before the box opens, so the text can already be read while the box is showing.
    fLastError = iText;
    ShowErrorBox(this, iText);
}
