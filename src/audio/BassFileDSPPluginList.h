#pragma once

// TBassFileDSPPluginList: a chain that renders whole files (ProcessFile); it holds file
// plugins only. The enabled plugins are copied into stages, a new stage beginning at
// each plugin that must first analyse its input; each stage decodes the previous
// stage's output, so such a plugin analyses the signal exactly as the plugins before it
// left it. The result lives in memory (a 32-bit float WAV); no temporary file is
// written, and the live list is only read while the stages are built.

#include "audio/BaseBassDSPPluginList.h"

class TBassFileDSPPluginList : public TBaseBassDSPPluginList,
                               public virtual IBassFileDSPPluginList {
public:
    static constexpr std::int32_t kReadBlock = 131072;

    static const TClassInfo& ClassInfo();

    using TBaseBassDSPPluginList::TBaseBassDSPPluginList;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassFileDSPPluginList
    Ref<IBassFileDSPPlugin> GetFileItem(std::int32_t iIndex) override;
    Ref<IFileData> ProcessFile(
        const Ref<IFileData>& iFile, const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TBassFileDSPPluginList() override = default;

private:
    // Renders iFile through one stage.
    Ref<IFileData> RenderStage(const Ref<IFileData>& iFile, const Ref<IBassDSPPluginList>& iStage,
        const Ref<IBassFileDSPPlugin>& iPreprocess, const Ref<IProgressIndicatorAccess>& iOuter,
        const Ref<IProgressIndicator>& iProgressIndicator);
};
