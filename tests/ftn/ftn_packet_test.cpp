#include "ftn/ftn_packet.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

int word(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

TEST(FtnAddress, ReadAsASysopWritesIt) {
    struct Case {
        std::string_view text;
        std::optional<FtnAddress> address;
    };
    const Case cases[] = {
        {"2:250/10", FtnAddress{2, 250, 10, 0}},
        {"1:2/0", FtnAddress{1, 2, 0, 0}},
        {"21:1/100.7", FtnAddress{21, 1, 100, 7}},
        {"32767:32767/32767.32767", FtnAddress{32767, 32767, 32767, 32767}},
        {"1:2/", std::nullopt},
        {"0:0/0", std::nullopt},
        {"0:1/1", std::nullopt},
        {"1:0/1", std::nullopt},
        {"1:2/3.", std::nullopt},
        {"1:2/3.4.5", std::nullopt},
        {"32768:1/1", std::nullopt},
        {" 1:2/3", std::nullopt},
        {"1:2/3 ", std::nullopt},
        {"1:+2/3", std::nullopt},
        {"1:2/3@fidonet", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readFtnAddress(c.text), c.address) << c.text;
        if (c.address) {
            EXPECT_EQ(ftnAddressText(*c.address), c.text) << "as it was written";
        }
    }
}

TEST(FtnPacket, TheHeaderHoldsEachFieldWhereTypeTwoPlusHasIt) {
    // 2027-01-03 01:15:01 UTC, an hour ahead.
    PacketHeader header{{2, 250, 10, 3}, {2, 251, 20, 0}, {1798938901, 3600}, "secret"};
    PackedMessage message{{2, 250, 10, 3}, {2, 251, 20, 0}, {1798938901, 3600}, "All",
                          "TallyMan",      "New files",     "AREA:NEWFILES\r"};
    std::string bytes = packetBytes(header, {message});
    struct Field {
        std::size_t at;
        int value;
    };
    const Field fields[] = {
        {0, 10},      {2, 20},      {4, 2027}, {6, 0},    {8, 3},       {10, 2},
        {12, 15},     {14, 1},      {16, 0},   {18, 2},   {20, 0xffff},  // a point's packet: no net
        {22, 251},    {34, 2},      {36, 2},   {38, 250},  // auxNet: the point's boss's net
        {40, 0x0100}, {44, 0x0001}, {46, 2},   {48, 2},   {50, 3},      {52, 0},
    };
    for (const Field& field : fields) EXPECT_EQ(word(bytes, field.at), field.value) << field.at;
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), unregisteredProduct);
    EXPECT_EQ(bytes.substr(26, 8), std::string("secret\0\0", 8));
    std::size_t at = packetHeaderSize;
    EXPECT_EQ(word(bytes, at), 2) << "a packed message";
    EXPECT_EQ(word(bytes, at + 2), 10);
    EXPECT_EQ(word(bytes, at + 4), 20);
    EXPECT_EQ(word(bytes, at + 6), 250) << "the message names its net";
    EXPECT_EQ(word(bytes, at + 8), 251);
    EXPECT_EQ(bytes.substr(at + 14, 20), std::string("03 Jan 27  02:15:01\0", 20));
    EXPECT_EQ(bytes.substr(at + 34),
              std::string("All\0TallyMan\0New files\0AREA:NEWFILES\r\0\0\0", 40));
}

TEST(FtnPacket, ANodesPacketNamesItsNetAndNoAuxNet) {
    std::string bytes = packetBytes({{1, 2, 3, 0}, {1, 2, 3, 0}, {0, 0}, ""}, {});
    EXPECT_EQ(bytes.size(), packetHeaderSize + 2);
    EXPECT_EQ(word(bytes, 20), 2);
    EXPECT_EQ(word(bytes, 38), 0);
    EXPECT_EQ(bytes.substr(26, 8), std::string(8, '\0'));
    EXPECT_EQ(bytes.substr(packetHeaderSize), std::string(2, '\0'));
}

TEST(FtnPacket, DatesAndOffsetsInTheStandardsForms) {
    EXPECT_EQ(messageDateTime({0, 0}), "01 Jan 70  00:00:00");
    EXPECT_EQ(messageDateTime({1798938901, -5 * 3600}), "02 Jan 27  20:15:01");
    EXPECT_EQ(utcOffsetText(3600), "0100");
    EXPECT_EQ(utcOffsetText(-5 * 3600 - 1800), "-0530");
    EXPECT_EQ(utcOffsetText(13 * 3600 + 45 * 60), "1345");
    EXPECT_EQ(utcOffsetText(0), "0000");
}

}  // namespace
}  // namespace tally
