// Creating filters and the filter graph by class id.
#include "platform/media/audio_renderer.h"
#include "platform/media/brightness_filter.h"
#include "platform/media/class_ids.h"
#include "platform/media/file_source_filter.h"
#include "platform/media/filter_graph.h"
#include "platform/media/filter_requirements.h"
#include "platform/media/splitter_filter.h"
#include "platform/media/video_decoder_filter.h"
#include "platform/media/video_renderer.h"

#include <vector>

namespace {

using namespace korvi::media;

// One feature a filter needs, or a choice of two, with the Debian packages that bring them.
struct Need {
    const char* feature;
    const char* package;
    const char* otherFeature = nullptr;
    const char* otherPackage = nullptr;
};

struct ClassNeeds {
    CLSID clsid;
    std::vector<Need> needs;
};

constexpr const char* kCore = "libgstreamer1.0-0";
constexpr const char* kBase = "gstreamer1.0-plugins-base";
constexpr const char* kGood = "gstreamer1.0-plugins-good";
constexpr const char* kBad = "gstreamer1.0-plugins-bad";
constexpr const char* kLibav = "gstreamer1.0-libav";

// Each filter is present only when everything it is built from is. Debian ships videoflip,
// videobalance and gamma in one plugin, and avdec_aac with avdec_h264, so the presence test can
// only tell the decoder (-2) from the companion (-3) by what the companion needs beyond the
// decoder's packages: a sound output plugin, which Debian packages apart. The brightness filter
// (-4) shares its plugin with the decoder: with Debian's packages the decoder's test finds a
// missing gstreamer1.0-plugins-good first.
const std::vector<ClassNeeds>& ClassTable()
{
    static const std::vector<ClassNeeds> table = {
        {CLSID_FileSource, {{"filesrc", kCore}}},
        {CLSID_Mp4Splitter, {{"qtdemux", kGood}, {"multiqueue", kCore}}},
        {CLSID_AviSplitter, {{"avidemux", kGood}, {"multiqueue", kCore}}},
        {CLSID_DSoundRender,
         {{"audioconvert", kBase},
          {"scaletempo", kGood},
          {"audiopanorama", kGood},
          {"volume", kBase},
          {"audioresample", kBase}}},
        {CLSID_FfdshowDecoder,
         {{"h264parse", kBad}, {"avdec_h264", kLibav}, {"videoflip", kGood}, {"videobalance", kGood}}},
        {CLSID_DecoderCompanion,
         {{"avdec_aac", kLibav}, {"pulsesink", "gstreamer1.0-pulseaudio", "alsasink", "gstreamer1.0-alsa"}}},
        {CLSID_LumetraBrightness, {{"gamma", kGood}}},
        {CLSID_ColorSpaceConverter, {{"videoconvert", kBase}}},
        {CLSID_VideoMixingRenderer9, {{"appsink", kBase}}},
    };
    return table;
}

bool Installed(const char* feature)
{
    GstPluginFeature* found = gst_registry_lookup_feature(gst_registry_get(), feature);
    if (!found)
        return false;
    gst_object_unref(found);
    return true;
}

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

namespace korvi::media {

MissingPiece FindMissingPiece(const CLSID& clsid)
{
    if (!InitializeGStreamer())
        return {"GStreamer", kCore};
    for (const auto& entry : ClassTable()) {
        if (entry.clsid != clsid)
            continue;
        for (const Need& need : entry.needs) {
            if (Installed(need.feature) || (need.otherFeature && Installed(need.otherFeature)))
                continue;
            if (!need.otherFeature)
                return {need.feature, need.package};
            return {std::string(need.feature) + " or " + need.otherFeature,
                    std::string(need.package) + " or " + need.otherPackage};
        }
    }
    return {};
}

std::string DescribeMissingPiece(const MissingPiece& piece)
{
    return piece.feature + " is not installed (Debian package " + piece.package + ")";
}

}  // namespace korvi::media

HRESULT CoCreateInstance(const CLSID& clsid, std::shared_ptr<IBaseFilter>* filter)
{
    if (!filter)
        return E_POINTER;
    filter->reset();
    if (!InitializeGStreamer())
        return E_FAIL;
    auto created = FindMissingPiece(clsid).empty() ? CreateFilter(clsid) : nullptr;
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
