/*
 * Shows a device list, a test switch and room for a descendant's controls, and passes the user's
 * actions on to the presenter. The presenter supplies the list entries, the starting row and the
 * ID that belongs to a row. The form owns the test object and lends it to the presenter, so the
 * two must be taken apart in order. The presenter hears Shown at the first show and Closed when
 * the dialog ends.
 */
#include "gui/config/audio/BaseSelectAudioDeviceForm.h"

#include "gui/config/audio/SelectAudioDevicePresenter.h"

#include "gui/framework/DialogButtons.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TBaseSelectAudioDeviceForm::TBaseSelectAudioDeviceForm(QWidget* iOwner,
    const QStringList& iBlockClasses, const QString& iSelectedDeviceID,
    const Ref<IAudioDeviceList>& iDeviceList)
    : QDialog(iOwner)
    , fPresenter(std::make_unique<TSelectAudioDevicePresenter>(
          iBlockClasses, iSelectedDeviceID, iDeviceList))
{
    setWindowTitle(_("Select Audio Device"));
    auto* layout = new QVBoxLayout(this);
    lbDevice = new QListWidget(this);
    lbDevice->setObjectName(QStringLiteral("lbDevice"));
    lbDevice->addItems(fPresenter->Entries());
    lbDevice->setCurrentRow(fPresenter->InitialIndex());
    layout->addWidget(lbDevice, 1);
    cbTest = new QCheckBox(_("Test"), this);
    cbTest->setObjectName(QStringLiteral("cbTest"));
    cbTest->setChecked(fPresenter->TestChecked());
    layout->addWidget(cbTest);
    fExtra = new QVBoxLayout;
    layout->addLayout(fExtra);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnOk->setText(_("Select"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = buttons.Cancel;
    btnCancel->setText(_("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // These connections come after the list and the check box got their starting values, so that
    // filling them does not reach the presenter as if the user had acted.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbDevice, &QListWidget::currentRowChanged, this,
        [this](int iRow) { fPresenter->Highlighted(iRow); });
    connect(lbDevice, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(cbTest, &QCheckBox::toggled, this,
        [this](bool iChecked) { fPresenter->TestToggled(iChecked, lbDevice->currentRow()); });
    resize(420, 360);
}

TBaseSelectAudioDeviceForm::~TBaseSelectAudioDeviceForm()
{
    // Covers a dialog destroyed without passing through done(), for example one that was never
    // executed.
    if (!fClosed)
        fPresenter->Closed();
    // The presenter holds a plain pointer to the test, so it has to let go before the test is
    // deleted.
    fPresenter->SetTest(nullptr);
    fTest.reset();
}

QString TBaseSelectAudioDeviceForm::GetSelectedID() const
{
    return fPresenter->SelectedID(lbDevice->currentRow());
}

void TBaseSelectAudioDeviceForm::SetTest(std::unique_ptr<IAudioDeviceTest> iTest)
{
    fTest = std::move(iTest);
    fPresenter->SetTest(fTest.get());
}

void TBaseSelectAudioDeviceForm::showEvent(QShowEvent* iEvent)
{
    QDialog::showEvent(iEvent);
    // A dialog can get several show events, for example after being hidden; only the first one
    // counts as opening.
    if (fShown)
        return;
    fShown = true;
    fPresenter->Shown(lbDevice->currentRow());
}

void TBaseSelectAudioDeviceForm::done(int iResult)
{
    // accept(), reject() and the Escape key all end up here. The presenter is told before the base
    // class hides the dialog, and fClosed keeps the destructor from telling it again.
    fPresenter->Closed();
    fClosed = true;
    QDialog::done(iResult);
}
