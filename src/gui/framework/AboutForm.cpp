/*
 * Builds the about box and shows it modally. The constructor fills everything once, from the
 * program's version routines, the library table and the active translation, and nothing is updated
 * later. Run is the usual way in; it creates the box, waits for it to close and destroys it.
 */
#include "gui/framework/AboutForm.h"

#include "gui/framework/Translations.h"

#include "core/SystemRoutines.h"
#include "core/Translate.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Used for the window title and the heading. It is not passed through translation; only the
// title's text around it is.
const QString kProductName = QStringLiteral("K&V STROVEL");

// The libraries the program links (every one its build requires), with their home pages.
const char* const kLibraries[][2] = {
    { "Qt", "https://www.qt.io" },
    { "FFmpeg", "https://ffmpeg.org" },
    { "PulseAudio", "https://www.freedesktop.org/wiki/Software/PulseAudio" },
    { "JACK", "https://jackaudio.org" },
    { "PortAudio", "https://www.portaudio.com" },
    { "ALSA", "https://www.alsa-project.org" },
    { "SQLite", "https://www.sqlite.org" },
    { "libpq", "https://www.postgresql.org" },
    { "OpenSSL", "https://www.openssl.org" },
    { "libcurl", "https://curl.se" },
    { "TagLib", "https://taglib.org" },
    { "SoundTouch", "https://www.surina.net/soundtouch" },
    { "Lilv", "https://drobilla.net/software/lilv" },
    { "RtMidi", "https://github.com/thestk/rtmidi" },
    { "PCRE2", "https://www.pcre.org" },
    { "libzip", "https://libzip.org" },
    { "XCB", "https://xcb.freedesktop.org" },
    { "pugixml", "https://pugixml.org" },
    { "JSON for Modern C++", "https://github.com/nlohmann/json" },
};

} // namespace

// Widgets get a parent when they are made or put in a layout, so Qt deletes them with the dialog.
// The member pointers only serve the accessors.
TAboutForm::TAboutForm(QWidget* iOwner)
    : QDialog(iOwner)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(_("About %1...").arg(kProductName));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    // Without an application icon the pixmap is null and the label stays empty.
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(kProductName, this);
    name->setObjectName(QStringLiteral("lblProductName"));
    // A copy of the label's font, so the heading follows the user's font size: 10 points become
    // 16. It takes effect only with setFont.
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    texts->addWidget(name);
    fVersion = new QLabel(_("Version ") + GetProgramVersionString(true, true), this);
    fVersion->setObjectName(QStringLiteral("lblVersion"));
    texts->addWidget(fVersion);
    fBuildDate = new QLabel(BuildDateText(), this);
    fBuildDate->setObjectName(QStringLiteral("lblBuildDate"));
    texts->addWidget(fBuildDate);
    top->addLayout(texts, 1);
    layout->addLayout(top);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcMain"));
    fCredits = new QListWidget(pages);
    fCredits->setObjectName(QStringLiteral("lbCredits"));
    fCredits->addItem(_("Written by the Quorvane developers."));
    // Empty items serve as blank lines between the paragraphs of the list.
    fCredits->addItem(QString());
    fCredits->addItem(_("Icons drawn for the program."));
    fCredits->addItem(QString());
    fCredits->addItem(_("Using code portions from the following projects:"));
    fCredits->addItem(QString());
    // One row per table entry, in table order; the first begins "* Qt - ". The two-argument form
    // of arg fills both places in one pass, so a percent sign in a name or address is not taken
    // for a place marker.
    for (const auto& library : kLibraries)
        fCredits->addItem(
            QStringLiteral("* %1 - %2")
                .arg(QString::fromLatin1(library[0]), QString::fromLatin1(library[1])));
    pages->addTab(fCredits, _("Credits"));
    fLocalization = new QListWidget(pages);
    fLocalization->setObjectName(QStringLiteral("lbLocalization"));
    // The translation of the empty text is the catalogue's header, which names its
    // translators.
    const QString header = CatalogueHeader();
    // Each line of the header becomes a row, and blank ones are dropped: "A\n\nB\n" gives two
    // rows. With an empty header the page is still added, without rows.
    if (!header.isEmpty())
        fLocalization->addItems(header.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    pages->addTab(fLocalization, _("Localization"));
    layout->addWidget(pages, 1);

    auto* notice = new QLabel(_("Free software for radio stations."), this);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);
    auto* buttons = new QDialogButtonBox(this);
    // The reject role makes the button box emit rejected, which closes the dialog just as Escape
    // does.
    QPushButton* close = buttons->addButton(_("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    // Enter closes the box as well.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(500, 380);
}

// Static, so the date can be had without creating the dialog.
QString TAboutForm::BuildDateText()
{
    return GetProgramBuildDate();
}

void TAboutForm::Run(QWidget* iOwner)
{
    TAboutForm form(iOwner);
    // Blocks in its own event loop until the box is closed; the result is ignored, as there is
    // nothing to confirm.
    form.exec();
}
