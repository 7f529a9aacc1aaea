/*
 * Fills one row widget: Initialize sets the place label, and Configure keeps the row in data,
 * writes the texts and colours, and then picks the flag by data.code, which is why data is
 * assigned first.
 */
#include "meta/RankingItemBehaviour.h"

#include "meta/RankingManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"

void RankingItemBehaviour::Initialize(int index) {
    if (positionTxt) positionTxt->text = std::to_string(index + 1) + ".";
}

void RankingItemBehaviour::Configure(const RankingItemData& row) {
    data = row;
    if (playerNameTxt) playerNameTxt->text = row.playerName;
    const bool own = ServerManager::instance && row.id == ServerManager::instance->playerID;
    const Color colour = own && RankingManager::instance ? RankingManager::instance->localRankingHighlightColor : Color::white();
    for (const Ref<Text>& label : {positionTxt, playerNameTxt, daysTxt, timeTxt})
        if (label) label->color = colour;
    if (daysTxt) daysTxt->text = std::to_string(row.days);
    if (timeTxt) timeTxt->text = row.time;
    UpdateFlag();
}

void RankingItemBehaviour::UpdateFlag() {
    ServerManager* server = ServerManager::instance;
    if (!server) return;
    for (const CountryFlag& f : server->flags)
        if (f.code == data.code && f.flag_tex) {
            // Needs a flag entry with a picture; a country still without one gets its flag later,
            // when RankingManager::OnNewFlagAdded calls the other overload.
            UpdateFlag(RankingManager::FlagSprite(f.code));
            return;
        }
}

void RankingItemBehaviour::UpdateFlag(const std::string& sprite) {
    if (!flag) return;
    flag->sprite = sprite;
    flag->color = Color::white();
}
