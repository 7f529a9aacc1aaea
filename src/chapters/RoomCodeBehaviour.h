#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class OpenCloseBehaviour;
class TextLabel;

// A code door's keypad: four digits typed on its keys (RoomCodeButtonBehaviour, on its children) and
// accepted open the door when they match the code; a wrong or short code sounds the alarm. The code is
// "XXXX", which no entry matches, until the nun's prayer (nun room) or the chapter hub (laundry) sets it.
class RoomCodeBehaviour : public Behaviour {
public:
    enum class DoorCodeType { NUN_ROOM = 0, LAUNDRY = 1 };
    static constexpr int kDigits = 4;
    static constexpr float kAlarmLoudness = 80.0f;  // the nuns' noise of a refused code
    // What CompareWithRoomCode answers.
    static constexpr int kWrong = 0, kEqual = 1, kShort = 2;

    // Tuning (scene data).
    std::vector<Ref<TextLabel>> text;  // the display's digit labels, left to right
    Ref<OpenCloseBehaviour> door;
    DoorCodeType codeType = DoorCodeType::NUN_ROOM;

    // Run-time state.
    std::vector<int> pressed;  // the digits typed, newest first
    std::string currentCode = "XXXX";

    // The keys.
    void OnPressButton(int p);
    void OnPressRemoveButton();
    void OnPressAcceptButton();
    // The typed digits on the labels, the newest on the last label; the labels left over on the left empty.
    void UpdateDisplay();
    void ClearDisplay();
    // The typed digits, oldest first.
    std::string GetCodeString() const;
    // kEqual, kShort (fewer than four characters) or kWrong.
    int CompareWithRoomCode(const std::string& typed) const;
    void SetCode(const std::string& code) { currentCode = code; }

private:
    void PlayAtKeypad(const std::string& group) const;
    void Alarm(const std::string& message);
};
