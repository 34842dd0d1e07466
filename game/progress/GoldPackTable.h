#pragma once

#include <array>
#include <string_view>

// The gold packs the coin shop offers, in list order. The host's purchase confirmation
// finds its pack here by product id. Prices are labels only: the host's billing decides
// what is charged.
struct GoldPack {
    const char* productId;
    int gold;
    float price;
    int unlimitedLifeHours;
    // How many of each of the four boosters come with the pack.
    int giftCount;
    const char* itemLayout;
};

class GoldPackTable {
public:
    static constexpr const char* kGiftItemLayout = "dialog/ShopItemNodeGift.csb";
    static constexpr const char* kPlainItemLayout = "dialog/ShopItemNode.csb";
    // Rows 0..kLastGiftRow show the boosters they grant on their item.
    static constexpr int kLastGiftRow = 5;

    static constexpr std::array<GoldPack, 11> kPacks = {{
        {"pay_gems25gift", 25, 1.99f, 0, 1, kGiftItemLayout},
        {"pay_gems135gift", 135, 6.99f, 0, 3, kGiftItemLayout},
        {"pay_gems275gift", 275, 13.99f, 2, 6, kGiftItemLayout},
        {"pay_gems575gift", 575, 25.99f, 2, 10, kGiftItemLayout},
        {"pay_gems1475gift", 1475, 59.99f, 2, 20, kGiftItemLayout},
        {"pay_gems3125gift", 3125, 119.99f, 2, 30, kGiftItemLayout},
        {"pay_gems25", 25, 0.99f, 0, 0, kPlainItemLayout},
        {"pay_gems135", 135, 4.99f, 0, 0, kPlainItemLayout},
        {"pay_gems275", 275, 9.99f, 2, 0, kPlainItemLayout},
        {"pay_gems1475", 1475, 49.99f, 2, 0, kPlainItemLayout},
        {"pay_gems3125", 3125, 99.99f, 2, 0, kPlainItemLayout},
    }};

    static constexpr int rowCount() { return static_cast<int>(kPacks.size()); }
    // The row whose product id equals `productId` exactly, or -1.
    static int findRow(std::string_view productId);
    // Null outside 0..rowCount() - 1.
    static const GoldPack* pack(int row);
    // A pack with extras is followed by the reward dialog when bought with the shop open:
    // the gift rows and every pack with unlimited-life hours.
    static bool hasExtras(int row);
    static bool showsGifts(int row) { return row >= 0 && row <= kLastGiftRow; }
};
