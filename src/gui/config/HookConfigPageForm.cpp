/*
 * Puts the hook position texts and the repository's files on screen and carries them to and from a
 * THookConfigPresenter. The constructor builds only the empty controls; FormCreate makes the
 * presenter, which reads the configuration, and fills the edits and one table row per repository
 * item. SaveSettings copies the texts back and lets the presenter write them. FormCreate must
 * therefore have run before SaveSettings or Presenter is used.
 */
#include "gui/config/HookConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/HookConfigPresenter.h"

#include "core/Translate.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const TConfigPageClass& THookConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<THookConfigPageForm>(
        "THookConfigPageForm", "Hooks", "Miscellaneous\\Hooks", false);
    return sClass;
}

THookConfigPageForm::THookConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    QPointer<QWidget> owner(this);
    // The QPointer turns null when the page is destroyed, so a copy of this function that outlives
    // the page opens the dialog without a parent instead of using a dangling pointer.
    ChooseAudioFile = [owner](const QString& iStart) {
        return QFileDialog::getOpenFileName(owner, _("Select File"), iStart);
    };
    auto* layout = new QVBoxLayout(pnlMain);
    QGroupBox* repository = NewGroup(pnlMain, layout, _("File Repository"));
    vleRepository = new QTableWidget(0, 3, repository);
    vleRepository->setObjectName(QStringLiteral("vleRepository"));
    vleRepository->verticalHeader()->hide();
    vleRepository->horizontalHeader()->hide();
    vleRepository->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    vleRepository->horizontalHeader()->resizeSection(0, 120);
    vleRepository->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    vleRepository->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    repository->layout()->addWidget(vleRepository);

    auto* position = new QGroupBox(_("Default Hook Position"), pnlMain);
    auto* form = new QFormLayout(position);
    const auto edit = [&](const char* iName, const QString& iCaption, const QString& iUnit) {
        QLineEdit* e = NewLineEdit(position, iName);
        // The validator limits typing to 0 to 32767 but lets an empty edit stand and does not
        // check setText, so the presenter still has to cope with text that is no number.
        e->setValidator(new QIntValidator(0, 32767, e));
        e->setMaximumWidth(100);
        form->addRow(iCaption + QStringLiteral(" (") + iUnit + QLatin1Char(')'), e);
        return e;
    };
    edHookStart = edit("edHookStart", _("Start:"), _("sec"));
    edHookDuration = edit("edHookDuration", _("Duration:"), _("sec"));
    edHookFadeIn = edit("edHookFadeIn", _("Fade in duration:"), _("ms"));
    edHookFadeOut = edit("edHookFadeOut", _("Fade out duration:"), _("ms"));
    layout->addWidget(position);
    layout->addStretch(1);
}

THookConfigPageForm::~THookConfigPageForm() = default;

void THookConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    fPresenter = std::make_unique<THookConfigPresenter>(Instance());
    // The order must match THookConfigPresenter::TEdit, here and in SaveSettings: index 2 is the
    // fade-in in both arrays.
    QLineEdit* edits[] = { edHookStart, edHookDuration, edHookFadeIn, edHookFadeOut };
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(fPresenter->Edits[static_cast<std::size_t>(i)]);
    const QStringList captions = THookConfigPresenter::RepositoryCaptions();
    vleRepository->setRowCount(static_cast<int>(captions.size()));
    for (int row = 0; row < captions.size(); ++row) {
        auto* key = new QTableWidgetItem(captions.at(row));
        // Enabled alone leaves the caption neither selectable nor editable; the file cell beside
        // it keeps the default flags, so a path can also be typed.
        key->setFlags(Qt::ItemIsEnabled);
        vleRepository->setItem(row, 0, key);
        vleRepository->setItem(
            row, 1, new QTableWidgetItem(fPresenter->RepositoryFiles.value(row)));
        auto* button = new QPushButton(QStringLiteral("..."), vleRepository);
        button->setObjectName(QStringLiteral("btnRepository%1").arg(row));
        vleRepository->setCellWidget(row, 2, button);
        connect(button, &QPushButton::clicked, this, [this, row] { SelectRepositoryFile(row); });
    }
}

void THookConfigPageForm::SelectRepositoryFile(int iRow)
{
    QTableWidgetItem* cell = vleRepository->item(iRow, 1);
    if (!cell || !ChooseAudioFile)
        return;
    // Cancel gives an empty string, which keeps the old path; a file is thus removed by clearing
    // the cell, not through the dialog.
    const QString chosen = ChooseAudioFile(cell->text());
    if (!chosen.isEmpty())
        cell->setText(chosen);
}

void THookConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    QLineEdit* edits[] = { edHookStart, edHookDuration, edHookFadeIn, edHookFadeOut };
    for (int i = 0; i < 4; ++i)
        fPresenter->Edits[static_cast<std::size_t>(i)] = edits[i]->text();
    // Cleared first because the rows are appended. FormCreate gave each row its item in column 1,
    // which the loop relies on.
    fPresenter->RepositoryFiles.clear();
    for (int row = 0; row < vleRepository->rowCount(); ++row)
        fPresenter->RepositoryFiles << vleRepository->item(row, 1)->text();
    fPresenter->Save();
}
