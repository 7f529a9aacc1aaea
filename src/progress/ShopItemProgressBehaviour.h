#pragma once
#include <vector>

#include "progress/ShopItemBehaviour.h"

// A progress item in the PROGRESS tab (the bunker, the chapters' mask pieces): it shows the picture
// of its own piece, says why a piece cannot be bought, and names the piece's chapter.
class ShopItemProgressBehaviour : public ShopItemBehaviour {
public:
    struct MaskSpriteData {
        int shopID = 0;
        Ref<GameObject> spriteObject;
    };
    std::vector<MaskSpriteData> maskSprites;
    Ref<ShopItemBehaviour> itemNeededToUnlock;

    // The chapter name term of a mask piece (101 to 106); null for other ids.
    static const char* ChapterNameOf(int pieceId);

    void Initialize(ShopItemData& data) override;
    void UpdateUI() override;
    void UpdateLocalization() override;
};
