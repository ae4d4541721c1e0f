#include "gui/widgets/PeakmeterState.h"

#include "audio/intf/LevelInfoIntf.h"
#include "core/TextRoutines.h"

#include <algorithm>
#include <chrono>

std::int64_t PeakmeterTicks()
{
    using namespace std::chrono;
    // Never 0, which the state reads as "never".
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

void TPeakmeterState::Update(ILevelInfo* iSource, std::int64_t iNow)
{
    std::vector<float> levels;
    if (iSource) {
        try {
            levels = iSource->GetLevels();
        } catch (...) {
            // A source that cannot report this tick has no channels for it.
            levels.clear();
        }
    }
    UpdateLevels(levels, iNow);
}

void TPeakmeterState::UpdateLevels(const std::vector<float>& iLevels, std::int64_t iNow)
{
    if (iLevels.size() != ChannelInfo.size())
        ChannelInfo.resize(iLevels.size());
    if (LastUpdate == 0) {
        LastUpdate = iNow;
        return;
    }
    const float fall = static_cast<float>(iNow - LastUpdate) / 1000.0f * kFallDBPerSecond;
    for (std::size_t i = 0; i < iLevels.size(); ++i) {
        TChannelInfo& channel = ChannelInfo[i];
        // A factor that is not a positive number (NaN from a broken source) counts as
        // silence, so that it cannot stick in the drawn level.
        const float factor = iLevels[i];
        const float level = factor > 0 ? std::min(FactorToDB(factor), kMaxLevelDB) : -999.0f;
        channel.DrawLevel = std::max(level, channel.DrawLevel - fall);
        if (channel.DrawLevel < -999)
            channel.DrawLevel = -999;
        if (level > 0)
            channel.LastOverload = iNow;
    }
    LastUpdate = iNow;
}
