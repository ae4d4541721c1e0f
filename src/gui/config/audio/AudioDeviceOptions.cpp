/*
 * Converts between the on/off keys of a device section and one bit mask, using the position in the
 * option table as the bit number. Reading and writing must use the same table, or the bits change
 * their meaning. Two small helpers parse a number from an edit and find the audio module.
 */
#include "gui/config/audio/AudioDeviceOptions.h"

#include "audio/BassAudioModuleIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"

QStringList AudioDeviceOptionCaptions(TAudioDeviceOptions iOptions)
{
    QStringList captions;
    for (const TAudioDeviceOption& option : iOptions)
        captions.append(_(option.Caption));
    return captions;
}

// Bit i belongs to table entry i: three options read as on, off, on give 1 + 4 = 5. A table can
// have at most 32 entries, the width of the mask.
std::uint32_t ReadAudioDeviceOptions(
    const Ref<IConfiguration>& iConfig, const QString& iSection, TAudioDeviceOptions iOptions)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < iOptions.size(); ++i)
        if (iConfig->ReadOnOff(
                kBassCategory, iSection, QLatin1String(iOptions[i].Key), iOptions[i].Default))
            bits |= 1u << i;
    return bits;
}

// Writes every option, also those equal to their default, so later changes of a default do not
// affect a saved section.
void WriteAudioDeviceOptions(const Ref<IConfiguration>& iConfig, const QString& iSection,
    TAudioDeviceOptions iOptions, std::uint32_t iBits)
{
    for (std::size_t i = 0; i < iOptions.size(); ++i)
        iConfig->WriteOnOff(
            kBassCategory, iSection, QLatin1String(iOptions[i].Key), (iBits & (1u << i)) != 0);
}

// Blanks around the number are accepted: " 42 " gives 42. Empty text, "4.5" or a number beyond 32
// bits gives iPrevious.
std::int32_t IntegerOrPrevious(const QString& iText, std::int32_t iPrevious)
{
    bool ok = false;
    const std::int32_t value = iText.trimmed().toInt(&ok);
    return ok ? value : iPrevious;
}

Ref<IBassAudioModule> FindAudioModule(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance->GetModules();
    return modules ? Supports<IBassAudioModule>(modules->Find(IBassAudioModule::IID, false))
                   : nullptr;
}
