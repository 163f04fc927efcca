// The texts of a row and the rows' order: sizes, dates, names that are not UTF-8, and paths that
// keep their bytes through the window's UTF-16 strings.
#include "catalogue/recording_texts.h"
#include "recording_fixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace korvi::catalogue;
using korvi::test::SeoulTime;

TEST(RecordingTexts, SizeInKibWithAThousandsComma)
{
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1023, "0"},
        {1024, "1"},
        {999 * 1024, "999"},
        {1000 * 1024 - 1, "999"},
        {1000 * 1024, "1,000"},
        {1001 * 1024 + 1023, "1,001"},
        {2048000, "2,000"},
        {1234567ull * 1024, "1234,567"},
        {1000000ull * 1024, "1000,000"},
        {UINT64_MAX, "18014398509481,983"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(RecordingTexts, DatesInLocalTime)
{
    const SeoulTime seoul;
    EXPECT_EQ(DateText(korvi::test::kMay2nd2013), "13.05.02");
    EXPECT_EQ(DateText(1367438400), "13.05.02");  // 20:00 on 1 May in UTC is 2 May in Seoul
    EXPECT_EQ(DateText(946652400), "00.01.01");   // the year modulo 100
    EXPECT_EQ(FullDateText(korvi::test::kMay2nd2013), "1367457010");
    EXPECT_EQ(FullDateText(-1), "-1");
}

TEST(RecordingTexts, DisplayNameReplacesEachByteThatIsNotUtf8)
{
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"20130502_101010_EVT_F.AVI", "20130502_101010_EVT_F.AVI"},
        {"\xED\x95\x9C\xEA\xB8\x80.MP4", "\xED\x95\x9C\xEA\xB8\x80.MP4"},  // Hangul
        {"\xF0\x9F\x98\x80.MP4", "\xF0\x9F\x98\x80.MP4"},                  // outside the BMP
        {"A\xFF.MP4", "A\xEF\xBF\xBD.MP4"},
        {"A\xC3(.MP4", "A\xEF\xBF\xBD(.MP4"},                                      // a cut sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"\xF0\x9F\x98", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // cut at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayName(c.name), c.shown) << c.name;
}

TEST(RecordingTexts, EscapedPathGivesEveryByteBack)
{
    EXPECT_EQ(EscapedPath("/media/u/CARD/Recordings/A.MP4"), u"/media/u/CARD/Recordings/A.MP4");
    EXPECT_EQ(EscapedPath("/\xED\x95\x9C/\xF0\x9F\x98\x80"), u"/\uD55C/\U0001F600");  // UTF-8 is decoded
    EXPECT_EQ(EscapedPath("/A\xFF"), u"/A\xDCFF");

    const std::string tricky[] = {
        "/media/u/CARD/Recordings/20130502_101010_EVT_F_\xC3\x28.MP4",
        "\xED\xB2\x80",              // U+DC80 written as UTF-8: not UTF-8, so three escaped bytes
        "\xED\xA0\xBD\xED\xB8\x80",  // a surrogate pair written as UTF-8
        "\xF0\x9F\x98\x80\xFF",
        "\xC2",
        "\x80\x80\x80",
        std::string("A\0B", 3),
    };
    for (const std::string& path : tricky)
        EXPECT_EQ(UnescapedPath(EscapedPath(path)), path) << path;

    // Random byte strings, drawn mostly from bytes that start, continue or break sequences.
    std::mt19937 random(2013);
    const unsigned char alphabet[] = {'a',  '/',  0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0,
                                      0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 50000; ++round) {
        std::string path(random() % 9, '\0');
        for (char& byte : path)
            byte = static_cast<char>(alphabet[random() % sizeof alphabet]);
        ASSERT_EQ(UnescapedPath(EscapedPath(path)), path);
    }
}

TEST(RecordingTexts, SortKeyOrdersByUtf16CodeUnits)
{
    // In UTF-8 bytes U+FF21 comes before U+1F600; in UTF-16 units (0xFF21 against 0xD83D) after.
    EXPECT_LT(SortKey("A\xF0\x9F\x98\x80"), SortKey("A\xEF\xBC\xA1"));
    EXPECT_LT(SortKey("A\xEF\xBC\xA1"), SortKey("A\xFF"));  // U+FFFD after both
    EXPECT_LT(SortKey("A.MP4"), SortKey("A_.MP4"));
    EXPECT_LT(SortKey("ABC"), SortKey("abc"));
    // Only the first 511 units count.
    EXPECT_EQ(SortKey(std::string(600, 'x')).size(), 511u);
    EXPECT_EQ(SortKey(std::string(511, 'x') + "A"), SortKey(std::string(511, 'x') + "B"));
}
