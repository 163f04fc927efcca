// Encodes a demo recording: a drawn road scene that follows the drive (speed, turns, time of
// day), with the camera's date, time and speed stamped in, as H.264 in MP4 with AAC sound or in
// AVI with PCM sound, like the cameras' two generations of files.
#pragma once
#include "demo_drive.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace korvi::tool {

struct DemoClip {
    std::filesystem::path path;  // .MP4 or .AVI decides the container
    int width = 960;
    int height = 540;
    int fps = 30;
    bool rearCamera = false;
    std::string unitName;  // stamped in the picture, e.g. "KX2-F"
    // The camera's clock at the first frame, as seconds of a UTC-like calendar: the camera runs
    // on local time, so this is stamped in the picture as it is.
    std::time_t startCameraTime = 0;
};

// False with a message when GStreamer cannot build or run the pipeline.
bool EncodeDemoClip(const DemoClip& clip, const std::vector<DriveSample>& drive, std::string* error);

}  // namespace korvi::tool
