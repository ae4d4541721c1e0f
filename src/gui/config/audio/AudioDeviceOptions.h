#pragma once

// The driver options of the audio device pages: one check-list line per option, stored as
// one "on"/"off" key per option in the device's section of category "bass". A device's
// options are a bit per option, in table order.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

class IBassAudioModule;
class IConfiguration;
class IInstanceData;

struct TAudioDeviceOption {
    const char* Key;
    const char* Caption;
    bool Default;
};
using TAudioDeviceOptions = std::span<const TAudioDeviceOption>;

inline const QString kBassCategory = QStringLiteral("bass");

// The captions, translated.
QStringList AudioDeviceOptionCaptions(TAudioDeviceOptions iOptions);
// The section's options; an absent key gives the option's default.
std::uint32_t ReadAudioDeviceOptions(
    const Ref<IConfiguration>& iConfig, const QString& iSection, TAudioDeviceOptions iOptions);
void WriteAudioDeviceOptions(const Ref<IConfiguration>& iConfig, const QString& iSection,
    TAudioDeviceOptions iOptions, std::uint32_t iBits);
// A whole number from an edit's text; iPrevious when the text is not one.
std::int32_t IntegerOrPrevious(const QString& iText, std::int32_t iPrevious);
// The instance's audio module; null when it has none.
Ref<IBassAudioModule> FindAudioModule(const Ref<IInstanceData>& iInstance);
