#include "platform/mixer/AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <string>

namespace alsamixer {

namespace {

    // The card number of the card at place iDevice; -1 when there is none.
    int CardAt(std::int32_t iDevice)
    {
        int card = -1;
        for (std::int32_t place = 0; snd_card_next(&card) == 0 && card >= 0; ++place)
            if (place == iDevice)
                return card;
        return -1;
    }

    // The loaded simple-control mixer of the card at place iDevice; null when it cannot be
    // opened. The caller closes it.
    snd_mixer_t* OpenMixer(std::int32_t iDevice)
    {
        const int card = CardAt(iDevice);
        if (card < 0)
            return nullptr;
        snd_mixer_t* mixer = nullptr;
        if (snd_mixer_open(&mixer, 0) < 0)
            return nullptr;
        const std::string name = "hw:" + std::to_string(card);
        if (snd_mixer_attach(mixer, name.c_str()) == 0
            && snd_mixer_selem_register(mixer, nullptr, nullptr) == 0 && snd_mixer_load(mixer) == 0)
            return mixer;
        snd_mixer_close(mixer);
        return nullptr;
    }

    snd_mixer_elem_t* ElementAt(snd_mixer_t* iMixer, std::int32_t iPlace)
    {
        std::int32_t place = 0;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(iMixer); e; e = snd_mixer_elem_next(e))
            if (place++ == iPlace)
                return e;
        return nullptr;
    }

} // namespace

bool SetMute(std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute)
{
    snd_mixer_t* mixer = OpenMixer(iDevice);
    if (!mixer)
        return false;
    bool done = false;
    if (iSource < 0) {
        snd_mixer_elem_t* e = ElementAt(mixer, iDestination);
        if (e && snd_mixer_selem_has_playback_switch(e))
            done = snd_mixer_selem_set_playback_switch_all(e, iMute ? 0 : 1) == 0;
    } else {
        snd_mixer_elem_t* e = ElementAt(mixer, iSource);
        if (e && snd_mixer_selem_has_capture_switch(e))
            done = snd_mixer_selem_set_capture_switch_all(e, iMute ? 0 : 1) == 0;
    }
    snd_mixer_close(mixer);
    return done;
}

std::vector<std::string> DeviceNames()
{
    std::vector<std::string> names;
    for (int card = -1; snd_card_next(&card) == 0 && card >= 0;) {
        char* name = nullptr;
        if (snd_card_get_name(card, &name) == 0 && name) {
            names.emplace_back(name);
            free(name);
        } else {
            names.push_back("Card " + std::to_string(card));
        }
    }
    return names;
}

std::vector<std::string> ControlNames(std::int32_t iDevice)
{
    std::vector<std::string> names;
    snd_mixer_t* mixer = OpenMixer(iDevice);
    if (!mixer)
        return names;
    for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e))
        names.emplace_back(snd_mixer_selem_get_name(e));
    snd_mixer_close(mixer);
    return names;
}

} // namespace alsamixer
