/*
 * Passes a press to the rankings manager, which handles the selection. The two look methods only
 * swap the sprite of the image on this object, and do nothing when the image or the manager is
 * absent.
 */
#include "meta/RankingOptionButton.h"

#include "meta/RankingManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void RankingOptionButton::OnClickButton() {
    if (RankingManager* ranking = RankingManager::instance) ranking->OnSelectOption(this);
}

void RankingOptionButton::UnselectButton() {
    Image* image = gameObject()->GetComponent<Image>();
    if (image && RankingManager::instance) image->sprite = RankingManager::instance->checkDisabledSprite;
}

void RankingOptionButton::SelectButton() {
    Image* image = gameObject()->GetComponent<Image>();
    if (image && RankingManager::instance) image->sprite = RankingManager::instance->checkEnabledSprite;
}
