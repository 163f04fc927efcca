/*
 * Renders a synthetic windscreen view frame by frame from a simulated drive and encodes it with
 * GStreamer, as H.264 with AAC in MP4 or as byte-stream H.264 with raw PCM in AVI. EncodeDemoClip
 * passes a temporary path from ReplaceFileAtomicallyByName to EncodeInto. EncodeInto builds a
 * parsed pipeline, pushes one DrawScene image per frame through an appsrc, sends end of stream and
 * waits on the bus for EOS or an error. Each frame looks up its drive sample through SampleAt at
 * 100 ms resolution. Distance travelled accumulates across frames to scroll the lane marks, and a
 * quiet noise source supplies audio for the drive's duration.
 */
#include "demo_clip_encoder.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "settings_model/atomic_file_replace.h"

namespace korvi::tool {

namespace {

// Picks the sample covering `ms` by integer division by 100, which assumes samples every 100 ms
// from offset 0 as SimulateDrive makes them. Negative times clamp to the first sample and times
// past the end to the last: 1234 ms gives index 12, and 99999 ms on a 50-sample drive gives 49.
// The drive must not be empty, which EncodeInto checks before calling.
const DriveSample& SampleAt(const std::vector<DriveSample>& drive, int ms)
{
    const size_t i = std::min(drive.size() - 1, static_cast<size_t>(std::max(0, ms) / 100));
    return drive[i];
}

// One frame of a road seen through the windscreen. `travelled` (metres) moves the lane marks and
// the road-side posts; the turn rate bends the road.
void DrawScene(QImage& frame, const DemoClip& clip, const DriveSample& s, double travelled, double bend, int ms)
{
    const int w = frame.width(), h = frame.height();
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    // The day/night choice and the stamp both come from the camera clock at this frame:
    // startCameraTime plus whole elapsed seconds, broken down with gmtime_r so the camera's local
    // time is shown unconverted. Hours 19 through 5 draw night.
    std::tm local{};
    const std::time_t now = clip.startCameraTime + ms / 1000;
    gmtime_r(&now, &local);
    const bool night = local.tm_hour >= 19 || local.tm_hour < 6;

    // The horizon sits at 45% of the height, so 540 rows put it at row 243, with sky above and
    // ground below.
    const int horizon = h * 45 / 100;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, night ? QColor(8, 10, 24) : QColor(96, 150, 210));
    sky.setColorAt(1, night ? QColor(30, 32, 50) : QColor(200, 215, 230));
    p.fillRect(0, 0, w, horizon, sky);
    p.fillRect(0, horizon, w, h - horizon, night ? QColor(20, 24, 20) : QColor(70, 96, 60));

    // City skyline on the horizon, drifting with the course.
    const double drift = std::fmod(s.courseDeg * 8.0, static_cast<double>(w));
    p.setPen(Qt::NoPen);
    // Building widths and heights derive only from the index, so the skyline is identical every
    // frame apart from the drift. Adding 2w keeps fmod's argument positive, wrapping by w + bw
    // lets each building leave one edge and re-enter at the other, and the half-width shift
    // centres it on x.
    for (int i = 0; i < 24; ++i) {
        const int bw = w / 18 + (i * 37) % (w / 24);
        const int bh = h / 14 + (i * 53) % (h / 7);
        int x = static_cast<int>(std::fmod(i * w / 14.0 - drift + 2.0 * w, static_cast<double>(w + bw))) - bw / 2;
        p.setBrush(night ? QColor(38, 40, 58) : QColor(120 + i % 3 * 12, 130 + i % 4 * 8, 145));
        p.drawRect(x, horizon - bh, bw, bh);
        // Lit windows sit on a 12 by 10 pixel grid, and the modulo test keeps a fixed subset of
        // it, so the windows do not flicker between frames.
        if (night) {
            p.setBrush(QColor(230, 200, 120));
            for (int y = horizon - bh + 6; y < horizon - 6; y += 10)
                for (int wx = x + 4; wx < x + bw - 6; wx += 12)
                    if ((wx * 7 + y * 3 + i) % 5 == 0)
                        p.drawRect(wx, y, 3, 4);
        }
    }

    // The road: a trapezoid to the vanishing point, bent by the turn.
    const double vanishX = w / 2.0 + bend * w * 0.25;
    // Two quadratic curves run from beyond the bottom corners to a narrow top at the vanishing
    // point. The caller clamps bend to ±1, so the vanishing point moves at most a quarter of the
    // width off centre.
    QPainterPath road;
    road.moveTo(-w * 0.15, h);
    road.quadTo(w * 0.2, h * 0.7, vanishX - w * 0.02, horizon);
    road.lineTo(vanishX + w * 0.02, horizon);
    road.quadTo(w * 0.8, h * 0.7, w * 1.15, h);
    road.closeSubpath();
    p.setBrush(night ? QColor(36, 36, 40) : QColor(78, 80, 84));
    p.drawPath(road);

    // Lane marks: dashes every 12 m, seen in perspective.
    p.setBrush(night ? QColor(210, 210, 170) : QColor(240, 240, 235));
    // Only distance modulo 12 matters because the dash pattern repeats every 12 m. For example,
    // 30.5 m travelled gives phase 6.5, so dash 0 at −2.5 m is skipped and dash 1 starts 9.5 m
    // ahead.
    const double phase = std::fmod(travelled, 12.0);
    for (int k = 0; k < 14; ++k) {
        const double z0 = 4.0 + k * 12.0 - phase;  // metres ahead
        const double z1 = z0 + 4.0;
        // At z = 3 the projection lands exactly on the bottom row. Nearer dashes would fall below
        // the frame and grow without bound as z approaches 0, so any dash starting within 2 m is
        // dropped.
        if (z0 <= 2.0)
            continue;
        // Perspective scales by 3/z. A dash 3 m ahead maps to the bottom row, one 6 m ahead to
        // halfway between horizon and bottom, and far dashes converge on vanishX. A dash spans
        // ±0.06 of the lateral scale.
        auto screenY = [&](double z) { return horizon + (h - horizon) * 3.0 / z; };
        auto screenX = [&](double z, double lateral) {
            const double t = 3.0 / z;
            return vanishX + (w / 2.0 - vanishX) * t + lateral * w * 0.18 * t;
        };
        QPolygonF dash;
        dash << QPointF(screenX(z0, -0.06), screenY(z0)) << QPointF(screenX(z0, 0.06), screenY(z0))
             << QPointF(screenX(z1, 0.06), screenY(z1)) << QPointF(screenX(z1, -0.06), screenY(z1));
        p.drawPolygon(dash);
    }

    // Bonnet and the camera's stamp.
    p.setBrush(QColor(14, 14, 16));
    p.drawEllipse(QRectF(-w * 0.1, h * 0.9, w * 1.2, h * 0.4));
    // The finished scene is mirrored left to right before any text goes on, so the stamp still
    // reads normally. The painter must end before the image is replaced and begin again on the new
    // image, with antialiasing set again.
    if (clip.rearCamera) {
        // A rear camera sees the road behind as in a mirror.
        p.end();
        frame = frame.mirrored(true, false);
        p.begin(&frame);
        p.setRenderHint(QPainter::Antialiasing);
    }
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // Text height is a 24th of the frame height but at least 12 pixels, so 540 rows give 22 px.
    font.setPixelSize(std::max(12, h / 24));
    font.setBold(true);
    p.setFont(font);
    char stamp[96];
    // struct tm counts years from 1900 and months from 0, hence the offsets.
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    char right[64];
    // The speed is truncated to whole km/h and zero-padded to three digits, so 54.9 km/h shows as
    // 054.
    std::snprintf(right, sizeof right, "%s  %03d km/h", clip.unitName.c_str(), static_cast<int>(s.speedKmh));
    const int margin = h / 30;
    // Each text is drawn twice: first a translucent black copy shifted 2 pixels right and down as
    // a shadow, then white on top.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QRect(margin + 2, h - margin - font.pixelSize() + 2, w, font.pixelSize() + 4), Qt::AlignLeft, stamp);
    p.drawText(QRect(0, h - margin - font.pixelSize() + 2, w - margin + 2, font.pixelSize() + 4), Qt::AlignRight,
               right);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(margin, h - margin - font.pixelSize(), w, font.pixelSize() + 4), Qt::AlignLeft, stamp);
    p.drawText(QRect(0, h - margin - font.pixelSize(), w - margin, font.pixelSize() + 4), Qt::AlignRight, right);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QRect(margin, margin, w, font.pixelSize() + 4), Qt::AlignLeft, QStringLiteral("KORVI Vigilarento"));
}

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    // Lower-cases through unsigned char because std::tolower has undefined behaviour for negative
    // char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Encodes into the file at `location`; the container follows clip.path.
bool EncodeInto(const std::filesystem::path& location, const DemoClip& clip, const std::vector<DriveSample>& drive,
                std::string* error)
{
    // An empty drive has no duration and SampleAt could not index it, so it is refused before
    // GStreamer is touched.
    if (drive.empty()) {
        *error = "no drive to encode";
        return false;
    }
    // Calls to gst_init after the first do nothing, so every clip can make this call.
    gst_init(nullptr, nullptr);
    // The last sample's offset is the clip length, and the frame count truncates: 59 900 ms at 30
    // fps gives 1797 frames.
    const int durationMs = drive.back().offsetMs;
    const int frames = durationMs * clip.fps / 1000;
    // The buffer count is rounded up to whole 1024-sample buffers at 48 kHz. For example, 10 000
    // ms is 480 000 samples, or 468.75 buffers, so 469. The long long keeps durationMs × 48000
    // from overflowing int on clips over about 44.7 s.
    const int audioBuffers = static_cast<int>((static_cast<long long>(durationMs) * 48000 / 1000 + 1023) / 1024);
    // The container follows the final name's extension, because the temporary location written to
    // may have another.
    const bool avi = LowerExtension(clip.path) == ".avi";

    char description[1024];
    // Video enters at the appsrc named frames as BGRx, which matches the byte order of
    // QImage::Format_RGB32 on little-endian machines. It is converted to I420 and encoded with a
    // keyframe every fps frames and no B-frames. AVI forces byte-stream H.264 and keeps audio as
    // S16LE, while MP4 encodes the audio as AAC. Both branches meet at the element named mux.
    std::snprintf(description, sizeof description,
                  "appsrc name=frames format=time caps=video/x-raw,format=BGRx,width=%d,height=%d,framerate=%d/1 "
                  "! videoconvert ! video/x-raw,format=I420 ! x264enc speed-preset=veryfast key-int-max=%d bframes=0 "
                  "! h264parse %s ! queue ! %s name=mux ! filesink name=sink "
                  "audiotestsrc wave=red-noise volume=0.04 samplesperbuffer=1024 num-buffers=%d "
                  "! audio/x-raw,format=S16LE,rate=48000,channels=2 ! audioconvert %s ! queue ! mux.",
                  clip.width, clip.height, clip.fps, clip.fps, avi ? "! video/x-h264,stream-format=byte-stream" : "",
                  avi ? "avimux" : "mp4mux", audioBuffers,
                  avi ? "! audio/x-raw,format=S16LE" : "! avenc_aac ! aacparse");

    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(description, &parseError);
    // gst_parse_launch can return a pipeline together with a recoverable error. Either outcome
    // counts as failure here, and whatever was returned is released.
    if (!pipeline || parseError) {
        *error = parseError ? parseError->message : "cannot build the encoding pipeline";
        if (parseError)
            g_error_free(parseError);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    // The location is set as a property, so no character in the path needs escaping inside the
    // description text. Each gst_bin_get_by_name reference is released after use, the source's
    // only after end of stream.
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    g_object_set(sink, "location", location.c_str(), nullptr);
    gst_object_unref(sink);
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "frames");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    // One image is reused for every frame. RGB32 rows are width × 4 bytes with no padding, so
    // sizeInBytes equals the frame size the caps describe.
    QImage frame(clip.width, clip.height, QImage::Format_RGB32);
    double travelled = 0.0;
    // This computes GST_SECOND / fps without overflow: 30 fps gives 33 333 333 ns, and frame i is
    // stamped i times that.
    const GstClockTime frameDuration = gst_util_uint64_scale_int(GST_SECOND, 1, clip.fps);
    bool ok = true;
    // The loop stops at the first push that is not accepted, leaving ok false.
    for (int i = 0; i < frames && ok; ++i) {
        const int ms = i * 1000 / clip.fps;
        const DriveSample& s = SampleAt(drive, ms);
        // Speed in m/s divided by fps gives the distance per frame: 54 km/h is 15 m/s, or 0.5 m
        // per frame at 30 fps.
        travelled += s.speedKmh / 3.6 / clip.fps;
        // Lateral g is scaled by 1.5 and clamped to ±1, so 0.4 g bends the road by 0.6.
        const double bend = std::clamp(s.lateralG * 1.5, -1.0, 1.0);
        DrawScene(frame, clip, s, travelled, bend, ms);
        // The pixels are copied into a new buffer because the same QImage is redrawn for the next
        // frame, and push_buffer takes the buffer over.
        GstBuffer* buffer = gst_buffer_new_memdup(frame.constBits(), static_cast<gsize>(frame.sizeInBytes()));
        GST_BUFFER_PTS(buffer) = i * frameDuration;
        GST_BUFFER_DURATION(buffer) = frameDuration;
        ok = gst_app_src_push_buffer(GST_APP_SRC(source), buffer) == GST_FLOW_OK;
    }
    // End of stream lets the muxer finish the file. EOS reaches the bus only after both branches
    // end, the audio one after num-buffers.
    gst_app_src_end_of_stream(GST_APP_SRC(source));
    gst_object_unref(source);

    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits up to 120 s for EOS or an error. A timeout returns null and is reported as unfinished.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, 120 * GST_SECOND,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (!message || GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        ok = false;
        if (message) {
            GError* e = nullptr;
            gst_message_parse_error(message, &e, nullptr);
            *error = e ? e->message : "encoding failed";
            if (e)
                g_error_free(e);
        } else {
            *error = "encoding did not finish";
        }
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // Setting the NULL state before the last unref stops the streaming threads. ok also stays
    // false after a rejected push even when EOS arrived, and in that case no message was set.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

}  // namespace

bool EncodeDemoClip(const DemoClip& clip, const std::vector<DriveSample>& drive, std::string* error)
{
    // The clip is encoded into the temporary path the replace helper supplies, and EncodeInto's
    // result is the callback's answer.
    if (!settings::ReplaceFileAtomicallyByName(clip.path, [&](const std::filesystem::path& temporary) {
            return EncodeInto(temporary, clip, drive, error);
        })) {
        // A failure with no message, such as a rejected push or a failure inside the helper, gets
        // a generic one. This relies on the caller passing an empty string.
        if (error->empty())
            *error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace korvi::tool
