#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class GreekLetterCodeBehaviour;
class OpenCloseBehaviour;

// The drawer with three letter wheels: shut for good until the wheels show the puzzle nun's code.
class CodeDrawerBehaviour : public Behaviour {
public:
    Ref<OpenCloseBehaviour> drawer;
    Ref<GameObject> special_stone;
    std::vector<Ref<GreekLetterCodeBehaviour>> greekLetters;

    void Start() override;
    // The wheels' letters as digits, in wheel order.
    std::string currentCode() const;
    void CheckCurrentCode();
    void OnChangeGreekLetter() { CheckCurrentCode(); }
    void DisablePadlock();
};
