/*
 * Checks the translation lookup against a real binary catalogue. A small German .po text is
 * written to a temporary folder and compiled with msgfmt, then the folder is bound and languages
 * are switched in turn while the same texts are looked up. The language is chosen for the process
 * and not per call, so the order of the switches decides what each lookup returns.
 */
#include "platform/i18n/Gettext.h"

#include "core/Translate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace {

// A catalogue compiled by the gettext tools themselves from a small .po file.
void CompileCatalogue(const QString& iFolder, const QString& iLanguage, const QByteArray& iPo)
{
    const QString po = iFolder + "/" + iLanguage + ".po";
    testsupport::WriteFileBytes(po, iPo);
    // gettext looks for <folder>/<language>/LC_MESSAGES/<domain>.mo, so both this path and the
    // file name below must match what the code under test binds.
    const QString target = iFolder + "/" + iLanguage + "/LC_MESSAGES";
    ASSERT_TRUE(QDir().mkpath(target));
    QProcess msgfmt;
    msgfmt.start("msgfmt", { "-o", target + "/quorvane.mo", po });
    ASSERT_TRUE(msgfmt.waitForFinished(30000));
    ASSERT_EQ(msgfmt.exitCode(), 0) << msgfmt.readAllStandardError().toStdString();
}

TEST(Gettext, TextsComeFromTheCatalogueOfTheChosenLanguage)
{
    testsupport::TempDir dir;
    CompileCatalogue(dir.Path(), "de",
        "msgid \"\"\n"
        "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Mode \\\"%1\\\" is not available in this version or edition.\"\n"
        "msgstr \"Modus \\\"%1\\\" ist in dieser Version oder Edition nicht verfügbar.\"\n\n"
        "msgid \"Coffee\"\n"
        "msgstr \"Café Ü\"\n");

    i18n::BindLocaleFolder(dir.Path() + "/");
    i18n::SwitchLanguage("de");
    EXPECT_EQ(_("Mode \"%1\" is not available in this version or edition.").arg("x"),
        QString::fromUtf8("Modus \"x\" ist in dieser Version oder Edition nicht verfügbar."));
    EXPECT_EQ(_(QStringLiteral("Coffee")), QString::fromUtf8("Café Ü"));
    EXPECT_EQ(_("Not in the catalogue"), "Not in the catalogue");
    // In a .mo file the empty msgid holds the catalogue's header, so a plain gettext lookup would
    // return the Content-Type line here.
    EXPECT_EQ(_(""), "");

    // A language without a catalogue, and back to none chosen: the English texts.
    for (const char* language : { "fr", "" }) {
        i18n::SwitchLanguage(language);
        EXPECT_EQ(_("Coffee"), "Coffee") << language;
    }
    // There is no de_AT catalogue, so the lookup has to go on to the second entry, de.
    i18n::SwitchLanguage("de_AT:de"); // gettext's list of languages
    EXPECT_EQ(_("Coffee"), QString::fromUtf8("Café Ü"));
    // The chosen language outlives this test, so it is reset for whatever runs next in the
    // process.
    i18n::SwitchLanguage("");
}

} // namespace
