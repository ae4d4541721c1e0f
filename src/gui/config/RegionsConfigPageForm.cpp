#include "gui/config/RegionsConfigPageForm.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigPageClass& TRegionsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TRegionsConfigPageForm");
        c.Form.Description = QStringLiteral("Regionalization");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Regionalization");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TRegionsConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TRegionsConfigPageForm::TRegionsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    setWindowTitle(_("Regionalization"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* count = new QGroupBox(_("Region Count"), pnlMain);
    auto* countForm = new QFormLayout(count);
    edActiveRegionCount = new QSpinBox(count);
    edActiveRegionCount->setObjectName(QStringLiteral("edActiveRegionCount"));
    // The instance reads no more regions than this.
    edActiveRegionCount->setRange(0, MAX_REGION);
    countForm->addRow(_("Number of regions to be used in playout:"), edActiveRegionCount);
    layout->addWidget(count);
    auto* names = new QGroupBox(_("Region Names"), pnlMain);
    auto* namesLayout = new QVBoxLayout(names);
    auto* note = new QLabel(_("Enter the names of your regions, one per line. Note that the "
                              "configuration tool must be restarted if the list of regions is "
                              "changed."),
        names);
    note->setWordWrap(true);
    namesLayout->addWidget(note);
    memRegions = new QPlainTextEdit(names);
    memRegions->setObjectName(QStringLiteral("memRegions"));
    namesLayout->addWidget(memRegions, 1);
    layout->addWidget(names, 1);
}

void TRegionsConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    if (!Instance())
        return;
    edActiveRegionCount->setValue(Instance()->GetActiveRegionCount());
    QStringList lines;
    if (const Ref<IStrings> names = Instance()->GetRegionNames())
        for (std::int32_t i = 0; i < names->GetCount(); ++i)
            lines.append(names->GetItem(i));
    memRegions->setPlainText(lines.join(QLatin1Char('\n')));
}

void TRegionsConfigPageForm::WriteRegions(
    const Ref<IConfiguration>& iConfig, int iActiveCount, const QStringList& iNames)
{
    if (!iConfig)
        return;
    const QString section = QStringLiteral("Regions");
    // The names and the count are rewritten whole; other keys of the section (the region
    // mapping) stay.
    static const QRegularExpression ownKey(
        QStringLiteral("^(ActiveCount|Item\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    if (const Ref<IConfigValues> values = iConfig->ReadSectionValues(kQuorvaneCategory, section))
        for (std::int32_t i = 0; i < values->GetCount(); ++i) {
            const QString key = values->GetItem(i).section(QLatin1Char('='), 0, 0);
            if (ownKey.match(key).hasMatch())
                iConfig->DeleteKey(kQuorvaneCategory, section, key);
        }
    iConfig->WriteInteger(kQuorvaneCategory, section, QStringLiteral("ActiveCount"), iActiveCount);
    for (qsizetype i = 0; i < iNames.size(); ++i)
        iConfig->WriteString(
            kQuorvaneCategory, section, QStringLiteral("Item%1").arg(i + 1), iNames[i]);
}

void TRegionsConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    const QString text = memRegions->toPlainText();
    WriteRegions(Instance() ? Instance()->GetConfig() : Ref<IConfiguration>(),
        edActiveRegionCount->value(),
        text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}
