/*
 * Edits the caller's list of artists in place: the constructor joins it into lines, and only the
 * OK handler writes it back, before closing with true. The list is held by reference and has to
 * outlive the dialog.
 */
#include "gui/database/dialogs/DBAdminArtistGroupEditForm.h"

#include "gui/framework/DialogButtons.h"

#include "core/Translate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDBAdminArtistGroupEditForm::TDBAdminArtistGroupEditForm(QWidget* iOwner,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance, QStringList& ioArtists)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, nullptr)
    , fArtists(ioArtists)
{
    setObjectName(QStringLiteral("DBAdminArtistGroupEditForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Edit Artist Group"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(_("Artists within the same group will be treated as the same artist "
                              "by the artist separation rules. Enter one artist name per line."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    mmArtists = new QPlainTextEdit(this);
    mmArtists->setObjectName(QStringLiteral("mmArtists"));
    mmArtists->setPlainText(fArtists.join(u'\n'));
    layout->addWidget(mmArtists, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // Emptying the list first makes deleted names disappear. Blank lines and a trailing line
        // break split into empty strings, which are dropped: "A", a blank line and "B" give two
        // names. A line of spaces is kept.
        fArtists.clear();
        for (const QString& line : mmArtists->toPlainText().split(u'\n'))
            if (!line.isEmpty())
                fArtists << line;
        EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    resize(400, 360);
}

TDBAdminArtistGroupEditForm::~TDBAdminArtistGroupEditForm() = default;
