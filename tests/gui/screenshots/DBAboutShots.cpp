// The about box as the database program's Help menu opens it: a release's version and
// build stamp, its Credits page, and its Localization page naming the translators of a
// catalogue made for the shot (German; only its header, so the box's texts stay English).

#include "gui/framework/AboutForm.h"
#include "gui/framework/Translations.h"

#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"
#include "support/TestSupport.h"

#include <QTabWidget>

namespace {

// The box with a fixed version and stamp, so that two pictures made apart are the same; the
// process's own are put back.
TAboutForm* MakeStampedAbout()
{
    int major = 0, minor = 0, release = 0, build = 0;
    QString beta;
    GetProgramVersion(major, minor, release, build, beta);
    const QString date = GetProgramBuildDate();
    SetProgramVersion(0, 1, 0, 208);
    SetProgramBuildDate(QStringLiteral("2026-12-30 17:42:05"));
    auto* form = new TAboutForm(nullptr);
    SetProgramVersion(major, minor, release, build);
    SetProgramBuildDate(date);
    return form;
}

} // namespace

QWidget* MakeDBAboutShot(const Ref<IInstanceData>&)
{
    return MakeStampedAbout();
}

QWidget* MakeDBAboutLocalizationShot(const Ref<IInstanceData>&)
{
    static testsupport::TempDir sDir;
    const QString mo = sDir.File(QStringLiteral("de.mo"));
    testsupport::CompileCatalogue("msgid \"\"\nmsgstr \"\"\n"
                                  "\"Project-Id-Version: Quorvane 0.1\\n\"\n"
                                  "\"Last-Translator: Ana Weber <ana.weber@example.org>\\n\"\n"
                                  "\"Language-Team: German <de@example.org>\\n\"\n"
                                  "\"Language: de\\n\"\n"
                                  "\"Content-Type: text/plain; charset=UTF-8\\n\"\n",
        mo);
    const bool loaded = LoadTranslationCatalogue(mo);
    TAboutForm* form = MakeStampedAbout();
    if (loaded)
        ClearTranslationCatalogue();
    if (auto* pages = form->findChild<QTabWidget*>(QStringLiteral("pcMain")))
        pages->setCurrentIndex(1);
    return form;
}
