/*
 * Collects digits from the keys, shows them, and on accept compares them with currentCode to open
 * the door or sound the alarm. pressed is the one store: the display and the compared string are
 * both derived from it, so a change to it is followed by UpdateDisplay.
 */
#include "chapters/RoomCodeBehaviour.h"

#include "ai/NunsManager.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/render/TextLabel.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

void RoomCodeBehaviour::OnPressButton(int p) {
    PlayAtKeypad("code_button_press");
    if (static_cast<int>(pressed.size()) >= kDigits) return;  // a fifth digit is ignored
    // Keys 1, 2, 3 leave pressed as 3, 2, 1, and GetCodeString reads it backwards to give "123".
    pressed.insert(pressed.begin(), p);
    UpdateDisplay();
}

void RoomCodeBehaviour::OnPressRemoveButton() {
    PlayAtKeypad("code_button_press");
    pressed.clear();
    UpdateDisplay();
}

void RoomCodeBehaviour::OnPressAcceptButton() {
    PlayAtKeypad("code_button_press");
    switch (CompareWithRoomCode(GetCodeString())) {
        case kEqual:
            MessagesManager::ShowMessage("correct_code");
            if (!door) return;
            // Set before Touched, so that the touch finds the door CLOSED whatever its state was.
            door->state = OpenCloseBehaviour::openState::CLOSED;
            if (codeType == DoorCodeType::NUN_ROOM) {
                door->startingState = OpenCloseBehaviour::openState::CLOSED;
                TipsManager::OnCompleteStep(PuzzleType::Skeleton, 2);
                TipsManager::OnCompletePuzzle(PuzzleType::Skeleton);
            }
            door->Touched(true, false, nullptr);
            break;
        case kShort:
            Alarm("incomplete_code");  // the digits stay
            break;
        default:
            Alarm("incorrect_code");
            pressed.clear();
            UpdateDisplay();
            break;
    }
}

void RoomCodeBehaviour::UpdateDisplay() {
    const int labels = static_cast<int>(text.size());
    // With four labels and 1, 2, 3 typed, i = 0 asks for digit 3, which does not exist, and stays
    // empty; i = 3 asks for digit 0, the newest, and shows 3.
    for (int i = 0; i < labels; ++i) {
        // Label i from the right holds the i-th newest digit.
        const int digit = labels - 1 - i;
        if (TextLabel* label = text[i].get())
            label->text = digit < static_cast<int>(pressed.size()) ? std::to_string(pressed[digit]) : std::string();
    }
}

void RoomCodeBehaviour::ClearDisplay() {
    for (const Ref<TextLabel>& label : text)
        if (label) label->text.clear();
}

std::string RoomCodeBehaviour::GetCodeString() const {
    std::string code;
    for (auto d = pressed.rbegin(); d != pressed.rend(); ++d) code += std::to_string(*d);
    return code;
}

int RoomCodeBehaviour::CompareWithRoomCode(const std::string& typed) const {
    // Equality comes first, so the length only serves to tell the two kinds of refusal apart.
    if (typed == currentCode) return kEqual;
    return typed.size() < kDigits ? kShort : kWrong;
}

void RoomCodeBehaviour::PlayAtKeypad(const std::string& group) const {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint(group, transform().position());
}

void RoomCodeBehaviour::Alarm(const std::string& message) {
    PlayAtKeypad("Alarm_Fail");
    // A short entry makes the same noise for the nuns as a wrong one.
    NunsManager::AddNoise(transform().position(), kAlarmLoudness);
    MessagesManager::ShowMessage(message);
}
