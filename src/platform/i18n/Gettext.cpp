#include "platform/i18n/Gettext.h"

#include "platform/i18n/Translate.h"

#include <QFile>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <libintl.h>

// The C library's count of catalogue changes: raising it makes gettext look up the
// language again, as it must after LANGUAGE changed.
extern "C" int _nl_msg_cat_cntr;

namespace i18n {

namespace {

    void BindCodeset()
    {
        bind_textdomain_codeset(TextDomain, "UTF-8");
    }

} // namespace

void BindLocaleFolder(const QString& iFolder)
{
    QString folder = iFolder;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    bindtextdomain(TextDomain, QFile::encodeName(folder).constData());
    BindCodeset();
    NoteTranslationChange();
}

void SwitchLanguage(const QString& iLanguage)
{
    // gettext takes LANGUAGE only under a locale other than "C" for messages; the C
    // locale with UTF-8 serves where the system's is plain "C".
    std::setlocale(LC_MESSAGES, "");
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (!current || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    if (iLanguage.isEmpty())
        unsetenv("LANGUAGE");
    else
        setenv("LANGUAGE", iLanguage.toUtf8().constData(), 1);
    BindCodeset();
    ++_nl_msg_cat_cntr;
    NoteTranslationChange();
}

QString TranslateText(const char* iText)
{
    if (!iText || !*iText)
        return QString::fromUtf8(iText);
    return QString::fromUtf8(dgettext(TextDomain, iText));
}

QString CatalogueHeader()
{
    return QString::fromUtf8(dgettext(TextDomain, ""));
}

} // namespace i18n
