#pragma once
#include <memory>

#include "meta/RankingItemData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class Text;

// One row widget of the rankings window: place, name, days, time and the country's flag. The same
// widgets show every filter's rows.
class RankingItemBehaviour : public Behaviour {
public:
    Ref<Text> positionTxt, playerNameTxt, daysTxt, timeTxt;  // the name is plain text
    Ref<Image> flag;
    RankingItemData data;

    // The place label: index + 1 and a dot.
    void Initialize(int index);
    // Shows a row; the player's own rows (same server id) take the highlight colour.
    void Configure(const RankingItemData& row);
    // The flag of the row's country when it is downloaded; otherwise the image stays as it was.
    void UpdateFlag();
    void UpdateFlag(const std::string& sprite);
};
