/*
 * Builds the page for stream items: the URL, the reconnect timeout and the fade-in time. The
 * constructor creates the three controls and lists them in fLinks, each with a name. SupportsItem
 * restricts the page to items that offer IStreamPlaylistItem.
 */
#include "gui/editors/StreamEditPlaylistItemPageForm.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

const TFormClass& TStreamEditPlaylistItemPageForm::Class()
{
    // Built on the first call and shared by all pages of this class; the constructor passes it to
    // the base.
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TStreamEditPlaylistItemPageForm>("Stream");
    return sClass;
}

TStreamEditPlaylistItemPageForm::TStreamEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TLinkedEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_("Stream"));
    auto* layout = new QVBoxLayout(this);
    auto* urlGroup = new QGroupBox(_("Stream URL"), this);
    auto* urlLayout = new QVBoxLayout(urlGroup);
    edURL = new QLineEdit(urlGroup);
    urlLayout->addWidget(edURL);
    layout->addWidget(urlGroup);

    auto* form = new QFormLayout;
    auto* timeoutRow = new QHBoxLayout;
    // The spin box holds what is typed inside its range, as an up-down on an edit does.
    udTimeout = new QSpinBox(this);
    // 0 belongs to the range as a real choice: the label beside the box gives it the meaning of
    // endless retries.
    udTimeout->setRange(0, 100);
    udTimeout->setMinimumWidth(90);
    timeoutRow->addWidget(udTimeout);
    timeoutRow->addWidget(new QLabel(_("(0 = retry forever)"), this));
    timeoutRow->addStretch(1);
    form->addRow(_("Reconnect timeout after lost connection:"), timeoutRow);
    edFadeIn = new QLineEdit(this);
    // Limits typing to whole numbers; the validator is owned by the edit and goes with it.
    edFadeIn->setValidator(new QIntValidator(0, 999999, edFadeIn));
    edFadeIn->setMaximumWidth(90);
    form->addRow(_("Fade in duration (seconds):"), edFadeIn);
    layout->addLayout(form);
    layout->addStretch(1);

    // Filled last, because it stores pointers to the controls, which must exist by then.
    fLinks = { { edURL, { QStringLiteral("URL"), {}, {} } },
        { udTimeout, { QStringLiteral("Timeout"), {}, {} } },
        { edFadeIn, { QStringLiteral("FadeIn"), {}, {} } } };
}

bool TStreamEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<IStreamPlaylistItem>(iItem) != nullptr;
}

void TStreamEditPlaylistItemPageForm::SetDefaultFocus()
{
    edURL->setFocus();
}
