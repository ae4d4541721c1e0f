// A stand-in of the outside sound-processor library for the plugin's tests: it halves the
// audio, writes a configurable amount of FM output (a ramp 1, 2, 3 ... of 32-bit values),
// names three built-in presets and notes the preset calls; fake_* exports let the test
// read and steer it. Built without the editor's last export (FAKE_INCOMPLETE) it stands
// for a library that lacks an export.

#include <cstdint>
#include <cstring>

namespace {

struct TFake {
    int Created = 0;
    int Deleted = 0;
    int BuiltInPreset = -1;
    int PresetCalls = 0;
    int Settings = -1;
    char PresetFile[1024] = {};
    // FM output per call, in 32-bit values; negative: "the frame count given".
    std::int32_t FMValues = -1;
    std::int32_t FMStatus = 1;
    float Next = 1.0f;
};

TFake gFake;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* stereoTool_Create(const char*)
{
    ++gFake.Created;
    return &gFake;
}

__attribute__((visibility("default"))) void stereoTool_Delete(void*)
{
    ++gFake.Deleted;
}

__attribute__((visibility("default"))) void stereoTool_Process(
    void*, float* ioSamples, std::int32_t iFrames, std::int32_t iChannels, std::int32_t)
{
    for (std::int32_t i = 0; i < iFrames * iChannels; ++i)
        ioSamples[i] *= 0.5f;
}

__attribute__((visibility("default"))) void stereoTool_ProcessFM(void*, float*, float* oFM,
    std::int32_t iFrames, std::int32_t, std::int32_t, std::int32_t* oStatus, std::int32_t* ioCount)
{
    *oStatus = gFake.FMStatus;
    const std::int32_t count = gFake.FMValues < 0 ? iFrames : gFake.FMValues;
    // A library may claim more than it can have written; the plugin must not trust it.
    const std::int32_t written = count > 262144 ? 262144 : count;
    for (std::int32_t i = 0; i < written; ++i)
        oFM[i] = gFake.Next++;
    *ioCount = count;
}

__attribute__((visibility("default"))) bool stereoTool_LoadPreset(
    void*, const char* iFilename, std::int32_t iSettings)
{
    ++gFake.PresetCalls;
    std::strncpy(gFake.PresetFile, iFilename, sizeof gFake.PresetFile - 1);
    gFake.Settings = iSettings;
    return std::strstr(iFilename, "bad") == nullptr;
}

__attribute__((visibility("default"))) bool stereoTool_SetBuiltInPreset(void*, std::int32_t iIndex)
{
    ++gFake.PresetCalls;
    gFake.BuiltInPreset = iIndex;
    return true;
}

__attribute__((visibility("default"))) bool stereoTool_GetBuiltInPresetName(
    void*, std::int32_t iIndex, std::int32_t* oIndent, char* oName)
{
    static const char* const kNames[] = { "Default", "Pop", "Talk" };
    if (iIndex < 0 || iIndex >= 3)
        return false;
    *oIndent = iIndex == 0 ? 0 : 1;
    std::strcpy(oName, kNames[iIndex]);
    return true;
}

__attribute__((visibility("default"))) void* stereoTool_GUI_Create(void*)
{
    return nullptr;
}
__attribute__((visibility("default"))) void stereoTool_GUI_Show(void*, void*) { }
__attribute__((visibility("default"))) void stereoTool_GUI_SetSize(
    void*, std::int32_t, std::int32_t)
{
}
#ifndef FAKE_INCOMPLETE
__attribute__((visibility("default"))) void stereoTool_GUI_Delete(void*) { }
#endif

// What the test reads and sets.
__attribute__((visibility("default"))) int fake_State(const char* iWhat)
{
    if (!std::strcmp(iWhat, "created"))
        return gFake.Created;
    if (!std::strcmp(iWhat, "deleted"))
        return gFake.Deleted;
    if (!std::strcmp(iWhat, "builtin"))
        return gFake.BuiltInPreset;
    if (!std::strcmp(iWhat, "presetcalls"))
        return gFake.PresetCalls;
    if (!std::strcmp(iWhat, "settings"))
        return gFake.Settings;
    return -1;
}
__attribute__((visibility("default"))) void fake_SetFM(std::int32_t iValues, std::int32_t iStatus)
{
    gFake.FMValues = iValues;
    gFake.FMStatus = iStatus;
    gFake.Next = 1.0f;
}
}
