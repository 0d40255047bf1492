// Bank files as hosts exchange them: the layout of the bytes and a round trip.
#include <gtest/gtest.h>

#include "banks/fxb_bank.h"

namespace {

using banks::Bank;
using banks::BankProgram;

std::uint32_t wordAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) << 24 |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

TEST(FxbBank, LayoutOfTheBytes) {
    Bank bank;
    bank.uniqueId = 0x514d4352;
    bank.programs = {{"First", {0.5f, 1.0f}}, {std::string(28, 'x'), {}}};
    const std::vector<unsigned char> bytes = banks::encodeBank(bank);
    ASSERT_EQ(bytes.size(), 156u + (56 + 8) + 56);
    EXPECT_EQ(wordAt(bytes, 0), 0x43636E4Bu);  // CcnK
    EXPECT_EQ(wordAt(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(wordAt(bytes, 8), 0x4678426Bu);  // FxBk
    EXPECT_EQ(wordAt(bytes, 12), 1u);
    EXPECT_EQ(wordAt(bytes, 16), 0x514d4352u);
    EXPECT_EQ(wordAt(bytes, 24), 2u);
    EXPECT_EQ(wordAt(bytes, 156), 0x43636E4Bu);
    EXPECT_EQ(wordAt(bytes, 156 + 4), 56u - 8 + 8);
    EXPECT_EQ(wordAt(bytes, 156 + 8), 0x4678436Bu);  // FxCk
    EXPECT_EQ(wordAt(bytes, 156 + 24), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[156 + 28])), "First");
    EXPECT_EQ(wordAt(bytes, 156 + 56), 0x3f000000u);  // 0.5f, big-endian
    EXPECT_EQ(wordAt(bytes, 156 + 60), 0x3f800000u);
}

TEST(FxbBank, RoundTrip) {
    Bank bank;
    bank.uniqueId = -7;
    bank.effectVersion = 2100;
    bank.programs = {{"A", {0.1f, -2.0f, 1.0e-30f}}, {std::string(28, 'n'), {0.25f}}, {"", {}}};
    Bank back;
    std::string error;
    ASSERT_TRUE(banks::decodeBank(banks::encodeBank(bank), back, error)) << error;
    EXPECT_EQ(back.uniqueId, -7);
    EXPECT_EQ(back.effectVersion, 2100);
    ASSERT_EQ(back.programs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.programs[i].name, bank.programs[i].name);
        EXPECT_EQ(back.programs[i].values, bank.programs[i].values);
    }
}

TEST(FxbBank, DamagedFilesAreRefusedAtAnyLength) {
    Bank bank;
    bank.programs = {{"One", std::vector<float>(12, 0.5f)}, {"Two", std::vector<float>(12, 1.0f)}};
    const std::vector<unsigned char> whole = banks::encodeBank(bank);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<unsigned char> cut(whole.begin(),
                                             whole.begin() + static_cast<long>(length));
        Bank decoded;
        std::string error;
        EXPECT_FALSE(banks::decodeBank(cut, decoded, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    std::vector<unsigned char> chunk = whole;
    chunk[8] = 'F', chunk[9] = 'B', chunk[10] = 'C', chunk[11] = 'h';
    Bank decoded;
    std::string error;
    EXPECT_FALSE(banks::decodeBank(chunk, decoded, error));
    EXPECT_NE(error.find("FBCh"), std::string::npos) << error;
}

}  // namespace
