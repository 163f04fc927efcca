// The class ids the playback engine creates its graph from, and what each stands for here (what each
// needs installed is in filter_factory.cpp).
#pragma once
#include "platform/media/media_types.h"

// The filter graph itself (not a filter): a GStreamer pipeline.
constexpr CLSID CLSID_FilterGraph = MakeGuid("{E436EBB3-524F-11CE-9F53-0020AF0BA770}");
// File source: filesrc.
constexpr CLSID CLSID_FileSource = MakeGuid("{E436EBB5-524F-11CE-9F53-0020AF0BA770}");
// Splitters: qtdemux and avidemux, each output behind its own queue.
constexpr CLSID CLSID_Mp4Splitter = MakeGuid("{61F47056-E400-43D3-AF1E-AB7DFFD4C4AD}");
constexpr CLSID CLSID_AviSplitter = MakeGuid("{1B544C20-FD0B-11CE-8C63-00AA0044B51E}");
// Audio renderer: the system's sound output, with pitch-keeping tempo, balance and volume in front.
constexpr CLSID CLSID_DSoundRender = MakeGuid("{79376820-07D0-11CF-A24D-0020AFD79767}");
// The H.264 video decoder with its picture parameters: h264parse, avdec_h264, videoflip, videobalance.
constexpr CLSID CLSID_FfdshowDecoder = MakeGuid("{04FE9017-F873-410E-871E-AB91661A4EF7}");
// The decoder package's companion filter, only ever tested for: what the recordings' sound needs,
// the AAC decoder (avdec_aac) and a sound output plugin (pulsesink or alsasink). Without it they
// play silently, which is why the main window takes its absence (-3) as ready.
constexpr CLSID CLSID_DecoderCompanion = MakeGuid("{6AC7C19E-8CA0-4E3D-9A9F-2881DE29E0AC}");
// The optional brightness filter: gamma.
constexpr CLSID CLSID_LumetraBrightness = MakeGuid("{16CC5240-AC7B-433F-B5D9-D3473C4F8505}");
// Colour space converter: videoconvert (a pass-through when the renderer takes the decoder's format).
constexpr CLSID CLSID_ColorSpaceConverter = MakeGuid("{1643E180-90F5-11CE-97D5-00AA0055595A}");
// The windowless video renderer: an appsink whose frames are painted into the video window.
constexpr CLSID CLSID_VideoMixingRenderer9 = MakeGuid("{B87BEB7B-8D29-423F-AE4D-6582C10175AC}");
