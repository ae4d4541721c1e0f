/*
 * Shows the file name of a cartwall page item in an edit box and writes it back. DoLoad fills the
 * box from fItem and DoSave stores the box's text in it. The open dialog changes only the box, so
 * a chosen file reaches the item no earlier than DoSave.
 */
#include "gui/editors/CartwallPageEditPlaylistItemPageForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "core/Translate.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

const TFormClass& TCartwallPageEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TCartwallPageEditPlaylistItemPageForm>("Cartwall Page");
    return sClass;
}

TCartwallPageEditPlaylistItemPageForm::TCartwallPageEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(QStringLiteral("Cartwall Page"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Cartwall Page File"), this);
    box->setObjectName(QStringLiteral("gbFilename"));
    auto* row = new QHBoxLayout(box);
    edFilename = new QLineEdit(box);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    btnSelectFilename = new QToolButton(box);
    btnSelectFilename->setObjectName(QStringLiteral("btnSelectFilename"));
    btnSelectFilename->setText(QStringLiteral("..."));
    btnSelectFilename->setFixedSize(21, 21);
    row->addWidget(edFilename, 1);
    row->addWidget(btnSelectFilename);
    layout->addWidget(box);
    layout->addStretch(1);
    connect(btnSelectFilename, &QToolButton::clicked, this, [this] { SelectFilename(); });
}

bool TCartwallPageEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return static_cast<bool>(Supports<ICartwallPagePlaylistItem>(iItem));
}

void TCartwallPageEditPlaylistItemPageForm::SelectFilename()
{
    TFileDialogRequest request;
    request.Title = _("Open Page");
    request.Filter = QStringLiteral(
        "All supported files|*.qcp;*.qvc|Cartwall Page|*.qcp|Cart Set|*.qvc|All Files|*.*");
    request.FileName = edFilename->text();
    // With an empty box the request's folder stays unset. Otherwise it is the folder of the
    // current text, so "C:/walls/a.qcp" gives "C:/walls"; a bare name resolves against the working
    // directory.
    if (!request.FileName.isEmpty())
        request.Folder = QFileInfo(request.FileName).absolutePath();
    const TFileDialogResult result = RunFileDialog(request);
    // Cancelling leaves the typed text as it was. Only the first file of the result is used,
    // stored with its absolute path.
    if (result.Accepted && !result.Files.isEmpty())
        edFilename->setText(QFileInfo(result.Files.first()).absoluteFilePath());
}

void TCartwallPageEditPlaylistItemPageForm::DoLoad()
{
    if (const Ref<ICartwallPagePlaylistItem> page = Supports<ICartwallPagePlaylistItem>(fItem))
        edFilename->setText(page->GetFilename());
}

void TCartwallPageEditPlaylistItemPageForm::DoSave()
{
    // The text is stored as typed, without a check that the file exists; an item lacking the
    // interface is left alone.
    if (const Ref<ICartwallPagePlaylistItem> page = Supports<ICartwallPagePlaylistItem>(fItem))
        page->SetFilename(edFilename->text());
}
