#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class Text;

// A one-line text field (the player's own name). A click selects it; while selected, typed
// characters are added and Backspace takes the last one off; Return, or a press elsewhere, ends
// the edit (onEndEdit). The text is plain: control characters and line breaks are not taken,
// malformed UTF-8 becomes U+FFFD, and at most characterLimit characters (code points; 0 for no
// limit) are kept. Its label shows the text as typed, markup included (escaped for rich text); the
// placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cleaned and cut to the limit as typing is; raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    // Ends the edit now, as Return does.
    void DeactivateInputField();

    // Plain, one-line text of at most `limit` code points (0 for any number).
    static std::string Clean(const std::string& text, int limit);

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void OnDisable() override;
    // Typing, every frame after the game's updates.
    void LateUpdate() override;

private:
    void ShowText();
    std::string text_;
    bool focused_ = false;
};
