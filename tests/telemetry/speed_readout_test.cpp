// The speed read-out: which value a playback position shows, and the three digits' picture.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "telemetry/speed_readout.h"

using korvi::telemetry::ComposeSpeedDigits;
using korvi::telemetry::CTextData;
using korvi::telemetry::SpeedToDraw;

namespace {

// A track with one fix a second, at offsets 0, 1000, 2000, ... and the given speeds in knots.
CTextData Track(const std::vector<std::string>& knots)
{
    CTextData data;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const std::string time = "0000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        data.AddGpsLine(static_cast<int>(i) * 1000,
                        "$GPRMC," + time + ",A,3731.1234,N,12701.5,E," + knots[i] + ",0,150712");
    }
    return data;
}

// What each fix's own position shows.
std::vector<std::optional<int>> Shown(const CTextData& data)
{
    std::vector<std::optional<int>> shown;
    for (std::size_t i = 0; i < data.GpsSampleCount(); ++i)
        shown.push_back(SpeedToDraw(data, static_cast<int>(i) * 1000));
    return shown;
}

// Digit d: green (the transparent key) except rows 0 to d, which are a colour of its own.
QRgb DigitColour(int d) { return qRgb(10 + 20 * d, 200 - 15 * d, 3 * d); }

std::array<QImage, 10> Digits()
{
    std::array<QImage, 10> digits;
    for (int d = 0; d < 10; ++d) {
        digits[d] = QImage(10, 15, QImage::Format_RGB32);
        digits[d].fill(qRgb(0, 255, 0));
        for (int y = 0; y <= d; ++y)
            for (int x = 0; x < 10; ++x)
                digits[d].setPixel(x, y, DigitColour(d));
    }
    return digits;
}

// The read-out expected for three digit characters.
QImage Expected(const std::string& text)
{
    QImage image(30, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int place = 0; place < 3; ++place) {
        const int d = text[place] - '0';
        for (int y = 0; y <= d; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixel(place * 10 + x, y, DigitColour(d));
    }
    return image;
}

}  // namespace

TEST(SpeedReadout, SpeedsShowAsThreeTruncatedDigits)
{
    // knots x 1.852: 0, 7.0006, 123.9, 1234.2 and 50.0003 km/h.
    const CTextData data = Track({"0", "3.78", "66.9006", "666.4", "26.998"});
    EXPECT_EQ(Shown(data), (std::vector<std::optional<int>>{0, 7, 123, 1234, 50}));
    const struct {
        int value;
        const char* digits;
    } cases[] = {{0, "000"}, {7, "007"}, {123, "123"}, {1234, "234"}, {50, "050"}, {999, "999"}};
    for (const auto& c : cases)
        EXPECT_EQ(ComposeSpeedDigits(c.value, Digits()), Expected(c.digits)) << c.value;
}

TEST(SpeedReadout, NegativeOrUnrepresentableGivesAnEmptyReadout)
{
    QImage empty(30, 15, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_EQ(ComposeSpeedDigits(-1, Digits()), empty);
    // 1e30 knots is a float, but no int: it must not become an arbitrary number.
    const auto huge = SpeedToDraw(Track({"1e30"}), 0);
    ASSERT_TRUE(huge);
    EXPECT_LT(*huge, 0);
    EXPECT_EQ(ComposeSpeedDigits(*huge, Digits()), empty);
}

TEST(SpeedReadout, SameSpeedAsTheFixBeforeIsNotRedrawnUnlessZero)
{
    const std::optional<int> none;
    const struct {
        std::vector<std::string> knots;
        std::vector<std::optional<int>> shown;
    } cases[] = {
        // The first two fixes compare with 0.0, not with each other.
        {{"26.998", "26.998", "26.998", "26.998"}, {50, 50, none, none}},
        {{"0", "0", "0"}, {0, 0, 0}},
        {{"3.78", "26.998", "26.998", "3.78", "0", "0"}, {7, 50, none, 7, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(Track(c.knots)), c.shown) << c.knots.size();
}

TEST(SpeedReadout, NoTrackShowsZeroAndPastTheLastFixNothing)
{
    EXPECT_EQ(SpeedToDraw(CTextData(), 5000), 0);
    const CTextData data = Track({"26.998", "3.78"});
    EXPECT_EQ(SpeedToDraw(data, 500), 7);  // the first fix at or after the position
    EXPECT_EQ(SpeedToDraw(data, 1001), std::nullopt);
}
