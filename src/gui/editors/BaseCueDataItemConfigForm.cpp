/*
 * Splits a cue entry's position, a number of seconds, into a time field for the whole seconds and
 * a spin box for the milliseconds, and joins them again on saving. Derived forms pass their own
 * form class to the constructor and add pages to pcMain or rows to loGeneral. DoLoad and DoSave
 * run the base step first and skip an object that is no cue entry.
 */
#include "gui/editors/BaseCueDataItemConfigForm.h"

#include "playlist/intf/CueDataIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// 24 * 60 * 60 * 1000.
constexpr qint64 kMSecsPerDay = 86400000;

// Milliseconds always written with three digits, also after typing fewer.
class TMillisecondsBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int iValue) const override
    {
        // Pads with zeros on the left: 7 becomes "007" and 42 becomes "042".
        return QStringLiteral("%1").arg(iValue, 3, 10, QLatin1Char('0'));
    }
};

} // namespace

const TConfigFormClass& TBaseCueDataItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseCueDataItemConfigForm>("TBaseCueDataItemConfigForm",
            TBaseConfigForm::Class(), { ICueDataItem::IID }, "Edit Cue Data");
    return sClass;
}

TBaseCueDataItemConfigForm::TBaseCueDataItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Edit Cue Data"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->addTab(tsGeneral, _("General"));
    loGeneral = new QFormLayout(tsGeneral);
    loGeneral->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    auto* time = new QHBoxLayout;
    dtpPosition = new QTimeEdit(tsGeneral);
    dtpPosition->setObjectName(QStringLiteral("dtpPosition"));
    dtpPosition->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    udMilliseconds = new TMillisecondsBox(tsGeneral);
    udMilliseconds->setObjectName(QStringLiteral("udMilliseconds"));
    udMilliseconds->setRange(0, 999);
    udMilliseconds->setSuffix(_(" ms"));
    time->addWidget(dtpPosition);
    time->addWidget(udMilliseconds);
    time->addStretch(1);
    loGeneral->addRow(_("Time:"), time);
}

void TBaseCueDataItemConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<ICueDataItem> entry = Supports<ICueDataItem>(EditedObject());
    if (!entry)
        return;
    // Rounded to the nearest millisecond and held between 0 and 23:59:59.999, the last time the
    // field can show. A position of 83.4567 gives 83457.
    const qint64 msecs
        = std::clamp<qint64>(std::llround(entry->GetPosition() * 1000.0), 0, kMSecsPerDay - 1);
    // The time field gets whole seconds only, so the fraction is kept in one place: 83457 is shown
    // as 00:01:23 and 457 ms.
    dtpPosition->setTime(QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs / 1000 * 1000)));
    udMilliseconds->setValue(static_cast<int>(msecs % 1000));
}

void TBaseCueDataItemConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    if (const Ref<ICueDataItem> entry = Supports<ICueDataItem>(EditedObject())) {
        // The integer division drops any part below a second, which the spin box supplies: 83 and
        // 457 are written as 83.457.
        const qint64 seconds = dtpPosition->time().msecsSinceStartOfDay() / 1000;
        entry->SetPosition(static_cast<double>(seconds) + udMilliseconds->value() / 1000.0);
    }
}
