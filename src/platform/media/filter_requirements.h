// What each filter of class_ids.h needs installed: GStreamer features and the Debian packages that
// bring them, so that a missing filter can be reported as the package to install.
#pragma once
#include "platform/media/media_types.h"

#include <string>

namespace korvi::media {

// A piece a filter needs and cannot find: "avdec_h264" from "gstreamer1.0-libav". Where any of
// several features will do, both fields list them all ("pulsesink or alsasink").
struct MissingPiece {
    std::string feature;
    std::string package;
    bool empty() const { return feature.empty(); }
};

// The first piece the filter of this class id needs that is not installed; empty when all are
// there or when the class id is unknown.
MissingPiece FindMissingPiece(const CLSID& clsid);

// "avdec_h264 is not installed (Debian package gstreamer1.0-libav)".
std::string DescribeMissingPiece(const MissingPiece& piece);

}  // namespace korvi::media
