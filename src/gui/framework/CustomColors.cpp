/*
 * Converts the colour dialog's custom colours to and from text lines and moves them between the
 * dialog and the configuration. The dialog's colours are static state of QColorDialog, shared by
 * the whole program, so loading once serves every later dialog. Saving writes all of its slots.
 */
#include "gui/framework/CustomColors.h"

#include "gui/framework/QtColor.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QColorDialog>

void AddCustomColor(QStringList& ioList, TColor iColor)
{
    // The letter follows from the list's size, so the list must hold nothing but colour lines.
    const QChar letter(static_cast<char16_t>(u'A' + ioList.size()));
    // The mask drops the top byte and the padding keeps leading zeros: 0x0FC4F1 as third colour
    // becomes "ColorC=0FC4F1".
    const QString digits = QStringLiteral("%1").arg(
        static_cast<std::uint32_t>(iColor) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    ioList.append(QStringLiteral("Color%1=%2").arg(letter).arg(digits.toUpper()));
}

void FillDefaultCustomColors(QStringList& ioList)
{
    for (TColor color : { 0x3C4CE7, 0x227EE6, 0x0FC4F1, 0x71CC2E, 0x9CBC1A, 0xDB9834, 0xB6599B })
        AddCustomColor(ioList, color);
}

void SetColorDialogCustomColors(const QStringList& iList)
{
    int index = 0;
    for (const QString& line : iList) {
        bool ok = false;
        // A line without "=" yields an empty text here, which fails to convert and is skipped.
        const std::uint32_t value = line.section(QLatin1Char('='), 1).toUInt(&ok, 16);
        // The index advances just for valid lines, so later colours move up; the letter in the
        // line plays no part.
        if (ok && index < QColorDialog::customCount())
            QColorDialog::setCustomColor(index++, ToQColor(static_cast<TColor>(value)));
    }
}

namespace {

const QString kCustomColorsCategory = QStringLiteral("preferences");
const QString kCustomColorsSection = QStringLiteral("CustomColors");

} // namespace

void LoadColorDialogCustomColors(const Ref<IInstanceData>& iInstance)
{
    // If the instance, the configuration or the section is missing, the dialog keeps its current
    // colours.
    if (const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr)
        if (const Ref<IConfigValues> colors
            = config->ReadSectionValues(kCustomColorsCategory, kCustomColorsSection))
            SetColorDialogCustomColors(colors->ToStringArray());
}

void SaveColorDialogCustomColors(const Ref<IInstanceData>& iInstance)
{
    try {
        if (const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr) {
            QStringList lines;
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                AddCustomColor(lines, FromQColor(QColorDialog::customColor(i)));
            Ref<IConfigValues> values = CreateConfigValues();
            for (const QString& line : lines)
                values->Add(line);
            config->WriteSectionValues(kCustomColorsCategory, kCustomColorsSection, values);
        }
    } catch (...) {
        // A configuration that cannot be written keeps the colours it had.
    }
}
