// The password field encoding: the AES-256 block against the published vector, the fixed key,
// and the 40-digit field for passwords of every length class.
#include <gtest/gtest.h>

#include "aes256_block.h"
#include "password_cipher.h"

namespace korvi::settings {
namespace {

AesBlock Block(std::initializer_list<int> bytes)
{
    AesBlock block{};
    size_t i = 0;
    for (int b : bytes)
        block[i++] = static_cast<uint8_t>(b);
    return block;
}

TEST(Aes256Block, MatchesFips197AppendixC3)
{
    Aes256Key key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(i);
    const AesBlock plain =
        Block({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
    const AesBlock cipher =
        Block({0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf, 0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89});
    AesBlock block = plain;
    ASSERT_TRUE(EncryptAes256Block(key, block));
    EXPECT_EQ(block, cipher);
    ASSERT_TRUE(DecryptAes256Block(key, block));
    EXPECT_EQ(block, plain);
}

TEST(PasswordCipher, KeyIs29PrintableCharactersThenThreeZeros)
{
    const Aes256Key key = BuildCipherKey();
    for (size_t i = 0; i < 29; ++i)
        EXPECT_TRUE(key[i] >= 0x20 && key[i] <= 0x7E) << "byte " << i;
    EXPECT_EQ(key[29], 0);
    EXPECT_EQ(key[30], 0);
    EXPECT_EQ(key[31], 0);
}

// Cards in the field hold fields encoded with today's key: a different key would make them
// unreadable, so the encoding of a known password is pinned.
TEST(PasswordCipher, EncodingOfAKnownPasswordNeverChanges)
{
    EXPECT_EQ(EncodePassword("5820417369"), "F2C023B2E3D385EB7FBF503F90D4F83000000000");
    EXPECT_EQ(DecodePassword("F2C023B2E3D385EB7FBF503F90D4F83000000000"), "5820417369");
}

TEST(PasswordCipher, HexPairToByteGivesZeroForAnythingButHexDigits)
{
    struct Case {
        char high, low;
        int value;
    };
    for (const Case c :
         {Case{'0', '0', 0x00}, Case{'1', '9', 0x19}, Case{'A', 'f', 0xAF}, Case{'a', 'F', 0xAF}, Case{'F', 'F', 0xFF},
          Case{'G', '7', 0x07}, Case{'7', 'g', 0x70}, Case{' ', '-', 0x00}, Case{'\0', '\xE9', 0x00}})
        EXPECT_EQ(HexPairToByte(c.high, c.low), c.value) << "'" << c.high << c.low << "'";
}

TEST(PasswordCipher, FieldFormByPasswordLength)
{
    struct Case {
        std::string plain;
        std::string expectedTail;  // the last eight hex digits: bytes 16 to 19, never encrypted
        std::string decoded;
    };
    const Case cases[] = {
        {"", "00000000", ""},
        {"a", "00000000", "a"},
        {"sixteen-chars-16", "00000000", "sixteen-chars-16"},
        {"seventeen-chars-7", "37000000", "seventeen-chars-7"},
        {"nineteen-chars-1234", "32333400", "nineteen-chars-1234"},
        {"twenty-chars-secret!", "72657421", "twenty-chars-secret!"},
        // The field holds 20 bytes; the 21st character has nowhere to go.
        {"twenty-one-chars-ABCD", "2D414243", "twenty-one-chars-ABC"},
        // Latin-1 holds a-umlaut and o-umlaut but not the euro sign.
        {"p\u00E4ssw\u00F6rd\u20AC", "00000000", "p\u00E4ssw\u00F6rd?"},
        {std::string("ab\0cd", 5), "00000000", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const auto field = EncodePassword(c.plain);
        ASSERT_TRUE(field);
        ASSERT_EQ(field->size(), 40u);
        EXPECT_EQ(field->find_first_not_of("0123456789ABCDEF"), std::string::npos) << *field;
        EXPECT_EQ(field->substr(32), c.expectedTail);
        EXPECT_EQ(DecodePassword(*field), c.decoded);
    }
}

TEST(PasswordCipher, ShortOrOddFieldsDecodeWithoutReadingPastThem)
{
    const std::string full = *EncodePassword("secret");
    // Missing digits count as "0": a field cut after its encrypted half still decodes.
    EXPECT_EQ(DecodePassword(full.substr(0, 32)), "secret");
    EXPECT_EQ(DecodePassword(full + "FFFF"), "secret");
    EXPECT_EQ(DecodePassword(""), DecodePassword(std::string(40, '0')));
    // Lower-case digits decode like upper-case ones.
    std::string lower = full;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(DecodePassword(lower), "secret");
}

}  // namespace
}  // namespace korvi::settings
