#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Button;
class GameObject;
class InputField;
class Text;

// The window that asks for a ranking name after an escape in record mode and sends the score. Once a
// name is stored it is final here: later windows show it and cannot change it.
class RankingEnterNameWindow : public Behaviour {
public:
    Ref<InputField> nameInput;
    Ref<GameObject> errorMessage, requireLastVersionMessage;
    Ref<Button> sendButton;
    Ref<Text> scoreTxt;
    bool testNoConnection = false;  // not read

    // The send button: stores the typed name and sends the score; an empty name does nothing.
    void OnAccept();
    void OnCloseWindow();
    // The score could not be sent: the error shows, and send can be pressed again after 1 s.
    void OnGetError();
    // On an outdated game the window cannot send.
    void OnGetServerVersion();

    void OnEnable() override;

private:
    Routine MakeButtonInteractable();
};
