// Creating filters and the filter graph by class id.
#include "platform/media/audio_renderer.h"
#include "platform/media/brightness_filter.h"
#include "platform/media/class_ids.h"
#include "platform/media/file_source_filter.h"
#include "platform/media/filter_graph.h"
#include "platform/media/splitter_filter.h"
#include "platform/media/video_decoder_filter.h"
#include "platform/media/video_renderer.h"

namespace {

using namespace korvi::media;

std::shared_ptr<ElementFilter> CreateFilter(const CLSID& clsid)
{
    if (clsid == CLSID_FileSource)
        return FileSourceFilter::Create();
    if (clsid == CLSID_Mp4Splitter)
        return SplitterFilter::Create("qtdemux");
    if (clsid == CLSID_AviSplitter)
        return SplitterFilter::Create("avidemux");
    if (clsid == CLSID_DSoundRender)
        return AudioRenderer::Create();
    if (clsid == CLSID_FfdshowDecoder)
        return VideoDecoderFilter::Create();
    if (clsid == CLSID_DecoderCompanion)
        return ChainFilter::Create("Decoder Companion", {MakeElement("avdec_aac")});
    if (clsid == CLSID_LumetraBrightness)
        return BrightnessFilter::Create();
    if (clsid == CLSID_ColorSpaceConverter)
        return ChainFilter::Create("Color Space Convertor 1", {MakeElement("videoconvert")});
    if (clsid == CLSID_VideoMixingRenderer9)
        return VideoRenderer::Create();
    return nullptr;
}

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid, std::shared_ptr<IBaseFilter>* filter)
{
    if (!filter)
        return E_POINTER;
    filter->reset();
    if (!InitializeGStreamer())
        return E_FAIL;
    auto created = CreateFilter(clsid);
    if (!created)
        return clsid == CLSID_DSoundRender ? VFW_E_NO_AUDIO_HARDWARE : REGDB_E_CLASSNOTREG;
    *filter = std::move(created);
    return S_OK;
}

HRESULT CoCreateInstance(const CLSID& clsid, std::shared_ptr<IGraphBuilder>* graph)
{
    if (!graph)
        return E_POINTER;
    graph->reset();
    if (clsid != CLSID_FilterGraph)
        return REGDB_E_CLASSNOTREG;
    if (!InitializeGStreamer())
        return E_FAIL;
    *graph = std::make_shared<FilterGraph>();
    return S_OK;
}
