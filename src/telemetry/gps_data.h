// CGPSData: one GPS fix read from a recommended-minimum (RMC) NMEA sentence of a .gps sidecar.
#pragma once
#include <cstdint>
#include <string_view>

namespace korvi::telemetry {

class CGPSData {
public:
    // Whether the sentence is a recommended-minimum sentence of a talker we take: GPS, any GNSS
    // combination, GLONASS, Galileo or BeiDou ($GPRMC $GNRMC $GLRMC $GARMC $GBRMC $BDRMC).
    // Multi-constellation receivers never write $GPRMC, and their track must not vanish.
    static bool IsRmcSentence(std::string_view sentence);

    // Fills the record from the sentence. The record starts all zero; a sentence that ends early
    // keeps the fields read before it ended and returns false (the stamp is then left 0).
    bool ParseRMC(int offsetMs, std::string_view sentence);

    int year = 0;   // two digits, as the sentence writes it
    int month = 0;  // 1-12
    int day = 0;
    int hour = 0;  // the sentence's UTC hour + 9, not wrapped: the camera's display zone
    int minute = 0;
    int second = 0;          // whole seconds; the sentence's fraction is dropped
    bool valid = false;      // status field begins with "A"
    double latitude = 0.0;   // degrees * 100 + minutes, negative south
    double longitude = 0.0;  // degrees * 100 + minutes, negative west
    double speed = 0.0;      // km/h, single precision
    double course = 0.0;     // degrees, single precision
    std::int64_t stamp = 0;  // seconds since 1970 from the fields above taken as local time
    int offset = 0;          // ms from the start of the recording
};

}  // namespace korvi::telemetry
