#pragma once

// TStereoToolLibrary: the outside sound-processor library, loaded by dlopen once per
// process on the first need and kept. Every export the program calls is resolved when it
// loads; a library that lacks one counts as absent (nothing of it is called). The path:
// setting "Library" of section "StereoTool" (category "Quorvane"), else
// "plugins/libgeneric_stereo_tool.so" in the program's folder.
//
// Threads: Load is serialised; the functions are the library's (the processing ones run
// in the audio threads).

#include <QString>

#include <cstdint>

class TStereoToolLibrary {
public:
    using TCreate = void* (*)(const char* iKey);
    using TDelete = void (*)(void* iInstance);
    using TProcess = void (*)(void* iInstance, float* ioSamples, std::int32_t iFrames,
        std::int32_t iChannels, std::int32_t iRate);
    using TProcessFM = void (*)(void* iInstance, float* ioSamples, float* oFM, std::int32_t iFrames,
        std::int32_t iChannels, std::int32_t iRate, std::int32_t* oStatus, std::int32_t* ioCount);
    using TLoadPreset = bool (*)(void* iInstance, const char* iFilename, std::int32_t iSettings);
    using TSetBuiltInPreset = bool (*)(void* iInstance, std::int32_t iIndex);
    using TGetBuiltInPresetName
        = bool (*)(void* iInstance, std::int32_t iIndex, std::int32_t* oIndent, char* oName);
    using TGUICreate = void* (*)(void* iInstance);
    using TGUIShow = void (*)(void* iGUI, void* iParent);
    using TGUISetSize = void (*)(void* iGUI, std::int32_t iWidth, std::int32_t iHeight);
    using TGUIDelete = void (*)(void* iGUI);

    // The loaded library; null when it is not there or lacks an export. iPath is used by
    // the first call only (empty: the default path).
    static const TStereoToolLibrary* Load(const QString& iPath);
    // Where the library was looked for, and why it is absent (empty when loaded).
    static QString Path();
    static QString Error();

    TCreate Create = nullptr;
    TDelete Delete = nullptr;
    TProcess Process = nullptr;
    TProcessFM ProcessFM = nullptr;
    TLoadPreset LoadPreset = nullptr;
    TSetBuiltInPreset SetBuiltInPreset = nullptr;
    TGetBuiltInPresetName GetBuiltInPresetName = nullptr;
    TGUICreate GUICreate = nullptr;
    TGUIShow GUIShow = nullptr;
    TGUISetSize GUISetSize = nullptr;
    TGUIDelete GUIDelete = nullptr;
};
