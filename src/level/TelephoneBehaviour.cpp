/*
 * Plays a short telephone call at a touch: the handset rises, and the item in the hand decides
 * which of two delayed endings follows. `interactuable` is false from the touch until OnFinishCall
 * or OnFinishTryCall sets it again, so each ending has to do that, or the telephone would stay
 * unusable.
 */
#include "level/TelephoneBehaviour.h"

#include "level/LaundryCarController.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

// Moves this object's own transform, by 3 cm between the two heights (0.3 and 0.33).
void TelephoneBehaviour::MoveHandset(float y) { Tweens::DOLocalMoveY(&transform(), y, 0.3f); }

void TelephoneBehaviour::Sound(const char* group, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(group, transform().position(), volume);
}

// With the number the call goes through after 4 s; without it the receiver is put back after 1 s. The item
// stays in the hand.
void TelephoneBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    MyController* body = PlayersManager::Current();
    interactuable = false;
    MoveHandset(kHandsetUp);
    if (body && body->Holds() && body->objectOnHand->id == kNumber) {
        Sound("SafeBoxUseKey", 1.0f);
        Sound("phone_tone", 0.2f);
        // The tone is heard twice, at the touch and 2.2 s later, both before the ending at 4 s.
        Invoke("PhoneTone", 2.2f, [this] { Sound("phone_tone", 0.2f); });
        Invoke("OnFinishCall", 4.0f, [this] { OnFinishCall(); });
        return;
    }
    Invoke("OnFinishTryCall", 1.0f, [this] { OnFinishTryCall(); });
}

void TelephoneBehaviour::OnFinishTryCall() {
    MoveHandset(kHandsetDown);
    Sound("phone_used", 0.2f);
    MessagesManager::ShowMessage("phone_need_number_message");
    interactuable = true;
}

void TelephoneBehaviour::OnFinishCall() {
    MoveHandset(kHandsetDown);
    MessagesManager::ShowMessage("laundry_car_called_message");
    // Without a van in the level only the call itself is skipped; the message still appears and
    // the telephone is usable again.
    if (LaundryCarController* car = LaundryCarController::instance.get()) car->CallCar();
    interactuable = true;
    Sound("phone_used", 0.2f);
}
