/*
 * Keeps a cleaned string and mirrors it into a label and a placeholder. Clicking sets the focus,
 * LateUpdate feeds typed input through SetText while it lasts, and each way of ending the edit
 * goes through DeactivateInputField, so onEndEdit is raised once per edit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/json/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string InputField::Clean(const std::string& text, int limit) {
    // Made valid first, so that the loop can step over whole characters by their continuation
    // bytes.
    std::string valid = Utf8::Sanitize(text);
    std::string out;
    int count = 0;
    for (size_t i = 0; i < valid.size();) {
        size_t len = 1;
        while (i + len < valid.size() && IsContinuation(static_cast<unsigned char>(valid[i + len]))) ++len;
        auto lead = static_cast<unsigned char>(valid[i]);
        // C0 controls, DEL, and the C1 controls (U+0080..U+009F, lead byte 0xC2 then 0x80..0x9F).
        bool control = lead < 0x20 || lead == 0x7F ||
                       (lead == 0xC2 && len == 2 && static_cast<unsigned char>(valid[i + 1]) < 0xA0);
        if (!control) {
            // Dropped controls do not count: "a", tab, "b" with a limit of 2 gives "ab".
            if (limit > 0 && count >= limit) break;
            out.append(valid, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::SetText(const std::string& text) {
    std::string clean = Clean(text, characterLimit);
    // Compares the cleaned text, so typing past the limit raises no event.
    if (clean == text_) {
        ShowText();
        return;
    }
    text_ = std::move(clean);
    // The label is updated before the event, so listeners see it agree with the text.
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before deselecting, because the deselection can come back here through OnDeselect;
    // the check above then stops a second onEndEdit.
    focused_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    const InputSystem* input = focused_ ? InputSystem::Current() : nullptr;
    if (input) {
        std::string next = text_;
        if (!input->inputString().empty()) next += input->inputString();
        // Applied after this frame's typed characters, so it takes off the newest one. Stepping
        // back over continuation bytes removes a whole character, such as both bytes of an
        // accented letter.
        if (input->GetKeyDown(KeyCode::Backspace) && !next.empty()) {
            size_t cut = next.size() - 1;
            while (cut > 0 && IsContinuation(static_cast<unsigned char>(next[cut]))) --cut;
            next.erase(cut);
        }
        if (next != text_) SetText(next);
        // Comes after SetText, so onEndEdit receives what was typed in the same frame.
        if (input->GetKeyDown(KeyCode::Return)) DeactivateInputField();
    }
    ShowText();
}

void InputField::ShowText() {
    if (Text* label = textComponent.get()) label->text = label->supportRichText ? Text::EscapeMarkup(text_) : text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}
