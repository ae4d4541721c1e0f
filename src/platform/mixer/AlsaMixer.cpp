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

    class TAlsaMixerDevice : public TMixerDevice {
    public:
        TAlsaMixerDevice(snd_mixer_t* iMixer, int iCard)
            : fMixer(iMixer)
            , fCard(iCard)
        {
        }
        ~TAlsaMixerDevice() override { snd_mixer_close(fMixer); }
        TAlsaMixerDevice(const TAlsaMixerDevice&) = delete;
        TAlsaMixerDevice& operator=(const TAlsaMixerDevice&) = delete;

        std::string ProductName() override
        {
            char* name = nullptr;
            if (snd_card_get_name(fCard, &name) < 0 || !name)
                return "hw:" + std::to_string(fCard);
            std::string result(name);
            free(name);
            return result;
        }

        std::int32_t DestinationCount() override
        {
            return static_cast<std::int32_t>(snd_mixer_get_count(fMixer));
        }

        std::string LineName(std::int32_t iDestination) override
        {
            std::int32_t place = 0;
            for (snd_mixer_elem_t* e = snd_mixer_first_elem(fMixer); e; e = snd_mixer_elem_next(e))
                if (place++ == iDestination)
                    return snd_mixer_selem_get_name(e);
            return {};
        }

        bool SetMute(std::int32_t iDestination, std::int32_t iConnection, bool iMute) override
        {
            snd_mixer_elem_t* e = Line(iDestination, iConnection);
            if (!e)
                return false;
            if (iConnection < 0)
                return snd_mixer_selem_has_playback_switch(e)
                    && snd_mixer_selem_set_playback_switch_all(e, iMute ? 0 : 1) == 0;
            return snd_mixer_selem_has_capture_switch(e)
                && snd_mixer_selem_set_capture_switch_all(e, iMute ? 0 : 1) == 0;
        }

        bool GetMute(std::int32_t iDestination, std::int32_t iConnection, bool& oMuted) override
        {
            snd_mixer_elem_t* e = Line(iDestination, iConnection);
            int on = 1;
            if (!e)
                return false;
            if (iConnection < 0) {
                if (!snd_mixer_selem_has_playback_switch(e)
                    || snd_mixer_selem_get_playback_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0)
                    return false;
            } else if (!snd_mixer_selem_has_capture_switch(e)
                || snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0) {
                return false;
            }
            oMuted = on == 0;
            return true;
        }

        bool GetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t& oLeft,
            std::int32_t& oRight) override
        {
            snd_mixer_elem_t* e = Line(iDestination, iConnection);
            if (!e)
                return false;
            const bool playback = iConnection < 0;
            if (!(playback ? snd_mixer_selem_has_playback_volume(e)
                           : snd_mixer_selem_has_capture_volume(e)))
                return false;
            auto get = [&](snd_mixer_selem_channel_id_t iChannel, long& oValue) {
                return playback ? snd_mixer_selem_get_playback_volume(e, iChannel, &oValue)
                                : snd_mixer_selem_get_capture_volume(e, iChannel, &oValue);
            };
            long left = 0, right = 0;
            if (get(SND_MIXER_SCHN_FRONT_LEFT, left) < 0)
                return false;
            if (Mono(e, playback) || get(SND_MIXER_SCHN_FRONT_RIGHT, right) < 0)
                right = left;
            oLeft = static_cast<std::int32_t>(left);
            oRight = static_cast<std::int32_t>(right);
            return true;
        }

        bool SetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t iLeft,
            std::int32_t iRight) override
        {
            snd_mixer_elem_t* e = Line(iDestination, iConnection);
            if (!e)
                return false;
            const bool playback = iConnection < 0;
            if (!(playback ? snd_mixer_selem_has_playback_volume(e)
                           : snd_mixer_selem_has_capture_volume(e)))
                return false;
            auto set = [&](snd_mixer_selem_channel_id_t iChannel, long iValue) {
                return playback ? snd_mixer_selem_set_playback_volume(e, iChannel, iValue)
                                : snd_mixer_selem_set_capture_volume(e, iChannel, iValue);
            };
            if (Mono(e, playback))
                return set(SND_MIXER_SCHN_MONO, iLeft) == 0;
            return set(SND_MIXER_SCHN_FRONT_LEFT, iLeft) == 0
                && set(SND_MIXER_SCHN_FRONT_RIGHT, iRight) == 0;
        }

    private:
        // The simple control that carries the line: the destination's own for its
        // playback side, the source's for a capture source.
        snd_mixer_elem_t* Line(std::int32_t iDestination, std::int32_t iConnection)
        {
            std::int32_t place = 0;
            const std::int32_t wanted = iConnection < 0 ? iDestination : iConnection;
            if (iDestination < 0 || iDestination >= DestinationCount())
                return nullptr;
            for (snd_mixer_elem_t* e = snd_mixer_first_elem(fMixer); e; e = snd_mixer_elem_next(e))
                if (place++ == wanted)
                    return e;
            return nullptr;
        }
        static bool Mono(snd_mixer_elem_t* iElement, bool iPlayback)
        {
            return iPlayback ? snd_mixer_selem_is_playback_mono(iElement)
                             : snd_mixer_selem_is_capture_mono(iElement);
        }

        snd_mixer_t* fMixer;
        int fCard;
    };

} // namespace

std::int32_t DeviceCount()
{
    std::int32_t count = 0;
    for (int card = -1; snd_card_next(&card) == 0 && card >= 0;)
        ++count;
    return count;
}

std::unique_ptr<TMixerDevice> OpenDevice(std::int32_t iDevice)
{
    const int card = CardAt(iDevice);
    if (card < 0)
        return nullptr;
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0)
        return nullptr;
    const std::string name = "hw:" + std::to_string(card);
    if (snd_mixer_attach(mixer, name.c_str()) != 0
        || snd_mixer_selem_register(mixer, nullptr, nullptr) != 0 || snd_mixer_load(mixer) != 0) {
        snd_mixer_close(mixer);
        return nullptr;
    }
    return std::make_unique<TAlsaMixerDevice>(mixer, card);
}

bool SetMute(std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute)
{
    std::unique_ptr<TMixerDevice> device = OpenDevice(iDevice);
    return device && device->SetMute(iDestination, iSource, iMute);
}

} // namespace alsamixer
