/*
 * Edits a line of text from the frame's typed input and mirrors it into a text component. One
 * handle shared by all fields holds the focus, so at most one field takes typing. Update handles
 * the press that moves the focus first, then typed characters, Backspace, and last the keys that
 * end editing.
 */
#include "engine/InputField.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace {
Handle<InputField>& FocusedField() {
    static Handle<InputField> field;
    return field;
}

// Characters of UTF-8 text (continuation bytes are not counted).
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Pops continuation bytes until a lead byte has gone too: "é" (0xC3 0xA9) loses both bytes.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// The topmost graphic may be a child of the field, such as its label, and still counts.
bool PressedOn(const GameObject* field) {
    Graphic* hit = Input::HitTest(Input::mousePosition());
    return hit && hit->gameObject && (hit->gameObject == field || hit->gameObject->IsChildOf(field));
}
}  // namespace

InputField* InputField::Focused() {
    InputField* f = FocusedField().Get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

bool InputField::isFocused() const { return Focused() == this; }

void InputField::ActivateInputField() {
    // The other field ends first, so its onEndEdit is raised before the focus moves here.
    if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
    FocusedField().Reset(this);
    Show();
}

void InputField::DeactivateInputField() {
    if (FocusedField().Get() != this) return;
    // Focus is cleared before Show and the event, so the caret is gone and handlers see the field
    // unfocused.
    FocusedField().Reset();
    Show();
    onEndEdit.Raise(text);
}

void InputField::SetText(const std::string& value) {
    text = value;
    Show();
    onValueChanged.Raise(text);
}

void InputField::Update() {
    if (Input::GetMouseButtonDown()) {
        if (PressedOn(gameObject))
            ActivateInputField();
        else if (isFocused())
            DeactivateInputField();
    }
    if (!isFocused()) return;
    bool changed = false;
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size();) {
        // One character: a lead byte and its continuation bytes.
        size_t end = i + 1;
        while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
        const bool control = static_cast<unsigned char>(typed[i]) < 0x20;
        // A limit of 0 means no limit. With a limit of 3 and "ab" present, typing "cd" adds only
        // "c".
        if (!control && (!characterLimit || CharacterCount(text) < characterLimit)) {
            text.append(typed, i, end - i);
            changed = true;
        }
        i = end;
    }
    // Comes after the typed text, so it removes a character typed in the same frame.
    if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        PopCharacter(text);
        changed = true;
    }
    if (changed) onValueChanged.Raise(text);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    Show();
}

void InputField::OnDisable() {
    // Drops the focus without raising onEndEdit.
    if (FocusedField().Get() == this) FocusedField().Reset();
}

void InputField::References(ReferenceVisitor& v) { REFERENCES(v, textComponent); }

void InputField::Show() {
    if (!textComponent) return;
    // The caret blinks twice a second on the real clock, so it blinks when the game is paused too.
    const bool caret = isFocused() && static_cast<long long>(Time::unscaledTimeAsDouble * 2) % 2 == 0;
    // The caret goes only into the displayed copy. At 0.3 s the count is 0 and it shows; at 0.7 s
    // it is 1 and it hides.
    textComponent->text = caret ? text + "|" : text;
}
