/*
 * Builds the page and moves three values between its controls and the item. The fade-in goes
 * through fLinks and the linked base page; the device and the delay are converted here, by index
 * and by number format. DoLoad and DoSave call the base first and leave the other two alone when
 * the item is no live feed.
 */
#include "gui/editors/LiveFeedEditPlaylistItemPageForm.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int kLiveFeedInputs = 16;

} // namespace

const TFormClass& TLiveFeedEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TLiveFeedEditPlaylistItemPageForm>("Live Feed");
    return sClass;
}

TLiveFeedEditPlaylistItemPageForm::TLiveFeedEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TLinkedEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_("Live Feed"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbRecordDevice = new QComboBox(this);
    for (int i = 1; i <= kLiveFeedInputs; ++i)
        cbRecordDevice->addItem(
            _("Live Feed Input %d").replace(QStringLiteral("%d"), QString::number(i)));
    form->addRow(_("Record device:"), cbRecordDevice);
    edDelay = new QLineEdit(this);
    edDelay->setMaximumWidth(90);
    form->addRow(_("Delay (seconds):"), edDelay);
    edFadeIn = new QLineEdit(this);
    edFadeIn->setValidator(new QIntValidator(0, 999999, edFadeIn));
    edFadeIn->setMaximumWidth(90);
    form->addRow(_("Fade in duration (seconds):"), edFadeIn);
    layout->addLayout(form);
    layout->addStretch(1);
    // Has to be filled before DoLoad or DoSave runs, since the base page works from this list.
    fLinks = { { edFadeIn, { QStringLiteral("FadeIn"), {}, {} } } };
}

bool TLiveFeedEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<ILiveFeedPlaylistItem>(iItem) != nullptr;
}

void TLiveFeedEditPlaylistItemPageForm::SetDefaultFocus()
{
    cbRecordDevice->setFocus();
}

void TLiveFeedEditPlaylistItemPageForm::DoLoad()
{
    TLinkedEditPlaylistItemPageForm::DoLoad();
    const Ref<ILiveFeedPlaylistItem> feed = Supports<ILiveFeedPlaylistItem>(fItem);
    if (!feed)
        return;
    // Devices count from 1 and rows from 0: device 3 selects row 2. Device 0 gives -1, no
    // selection, which DoSave turns back into 0.
    cbRecordDevice->setCurrentIndex(feed->GetRecordDeviceIndex() - 1);
    // The pattern takes the separator along with the zeros at the end: 2.500 becomes 2.5 and
    // 10.000 becomes 10, the zero of the whole part staying.
    const double delay = feed->GetDelay();
    // "0.###": up to three decimals, no trailing zeros, the user's decimal separator.
    edDelay->setText(delay <= 0 ? QString()
                                : QLocale()
                                      .toString(delay, 'f', 3)
                                      .remove(QRegularExpression(QStringLiteral("\\D?0+$"))));
}

void TLiveFeedEditPlaylistItemPageForm::DoSave()
{
    TLinkedEditPlaylistItemPageForm::DoSave();
    const Ref<ILiveFeedPlaylistItem> feed = Supports<ILiveFeedPlaylistItem>(fItem);
    if (!feed)
        return;
    feed->SetRecordDeviceIndex(cbRecordDevice->currentIndex() + 1);
    bool ok = false;
    // Reads with the same locale that DoLoad writes with. Empty or unreadable text leaves ok false
    // and saves 0, which DoLoad shows as an empty field.
    const double delay = QLocale().toDouble(edDelay->text().trimmed(), &ok);
    feed->SetDelay(ok ? delay : 0);
}
