#pragma once
// A one-line text field. A press on its object gives it the keyboard; typed text goes in at the end,
// Backspace takes the last character out, and Return, Escape or a press anywhere else gives the keyboard
// back. While a field holds the keyboard, keyboard shortcuts of the game stand aside (AnyFocused).
#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class Text;

class InputField : public Component {
public:
    COMPONENT(InputField)

    std::string text;
    // Shows the text (and a caret while the field has the keyboard).
    Text* textComponent = nullptr;
    // Longest text in characters (0: no limit).
    size_t characterLimit = 0;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    void SetText(const std::string& value);

    // The field holding the keyboard, if any.
    static InputField* Focused();
    static bool AnyFocused() { return Focused() != nullptr; }

    InputField() = default;
    // A copy gets no listeners.
    InputField(const InputField& o)
        : Component(o), text(o.text), textComponent(o.textComponent), characterLimit(o.characterLimit) {}

    void Update() override;
    void OnDisable() override;
    void References(ReferenceVisitor& v) override;

private:
    void Show();
};
