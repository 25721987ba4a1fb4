/*
 * Builds the developer's on-screen tools in code and wires each piece into the component that
 * drives it. The entry point at the end puts a canvas under the persistent object, and three
 * builders fill it with the overlay, the override panel and the error display, using small helpers
 * for labels, switches and text fields. Each builder creates a full-canvas object, adds its
 * component and stores the child objects in that component's fields. The components' behaviour
 * lives in their own classes; here only layout and references are set.
 */
#include "scenes/DeveloperTools.h"

#include <string>

#include "machine/Hax.h"
#include "machine/TestTool.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "scenes/DeveloperKeys.h"
#include "services/ErrorDisplay.h"
#include "engine/Canvas.h"
#include "scenes/SceneKit.h"

namespace {
const Color kPanel = Color(0.06f, 0.04f, 0.10f, 0.88f);
const Color kField = Color(0.16f, 0.13f, 0.24f, 1.0f);
const Color kInk = Color::Hex(0xf3e9ff);
const Color kCheck = Color::Hex(0x66e08a);

// The size is set after the label is made, and the alignment places the text inside that box, so
// position is the middle of the box and not the start of the text.
Text* PlainLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                 float fontSize, Color color, Text::Alignment alignment = Text::Alignment::Center) {
    Text* t = SceneKit::Label(parent, name, text, position, fontSize, color, false);
    t->gameObject->size = size;
    t->alignment = alignment;
    return t;
}

// A switch with its caption: a box that shows a check mark while on.
Toggle* Switch(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position) {
    // The box, its button and the toggle share one object, while the mark is a child, so the
    // toggle can hide the mark without hiding the box.
    Button* box = SceneKit::PushButton(parent, name, "", position, {34, 34});
    box->gameObject->GetComponent<Image>()->color = kField;
    Image* mark = SceneKit::Plate(box->gameObject, "Checkmark", kCheck, {0, 0}, {22, 22});
    auto* toggle = box->gameObject->AddComponent<Toggle>();
    toggle->checkmark = mark->gameObject;
    // The caption's box is centred 78 to the right and is 110 wide, so it starts at 78 - 55 = 23,
    // which is 6 past the edge of the 34-wide switch.
    PlainLabel(box->gameObject, "Caption", caption, {78, 0}, {110, 34}, 20, kInk, Text::Alignment::Left);
    return toggle;
}

InputField* Field(GameObject* parent, const std::string& name, Vector2 position) {
    Image* plate = SceneKit::Plate(parent, name, kField, position, {104, 34});
    // The plate must take presses, since the input field sits on the same object and is reached
    // through it.
    plate->raycastTarget = true;
    auto* field = plate->gameObject->AddComponent<InputField>();
    field->textComponent = PlainLabel(plate->gameObject, "Text", "", {0, 0}, {96, 30}, 20, kInk);
    field->characterLimit = 12;
    return field;
}

void BuildOverlay(GameObject* canvas) {
    GameObject* g = GameObject::Create("TestTool", canvas);
    g->size = kCanvasSize;
    auto* tool = g->AddComponent<TestTool>();
    // The error lines in red at the top left, over everything.
    Text* log = PlainLabel(g, "txtLog", "", {-140, -140}, {1000, 1000}, 24, Color::Hex(0xff4040), Text::Alignment::Left);
    log->verticalAlignment = Text::VerticalAlignment::Top;
    log->outline = true;
    tool->txtLog = log;
    tool->txtFps = PlainLabel(g, "txtFps", "", {560, 300}, {150, 30}, 20, kCheck);
    Button* drag = SceneKit::PushButton(g, "TestButton", "", {590, 160}, {90, 44}, "DEV", 20);
    drag->gameObject->GetComponent<Image>()->color = Color(0.5f, 0.1f, 0.1f, 0.85f);
    tool->TestButton = drag->gameObject;
}

// The error display: the whole log, time first, over the left half of the screen.
void BuildErrorDisplay(GameObject* canvas) {
    GameObject* g = GameObject::Create("ErrorDisplay", canvas);
    g->size = kCanvasSize;
    // The newest line stays at the bottom; older ones rise and are cut at the panel's top.
    Image* back = SceneKit::Plate(g, "Back", Color(0, 0, 0, 0.7f), {-320, 0}, {640, 720});
    // The mask belongs on the backing plate, the parent of the text: lines that grow past the
    // plate are cut there.
    back->gameObject->AddComponent<RectMask>();
    Text* text = PlainLabel(back->gameObject, "txtError", "", {0, 0}, {620, 700}, 16, Color::Hex(0xffd0d0), Text::Alignment::Left);
    // Bottom alignment makes extra lines overflow upwards, and wrapping keeps a long line within
    // the width of 620.
    text->verticalAlignment = Text::VerticalAlignment::Bottom;
    text->wrap = true;
    g->AddComponent<ErrorDisplay>()->txtError = text;
}

void BuildOverridePanel(GameObject* canvas) {
    GameObject* g = GameObject::Create("Hax", canvas);
    g->size = kCanvasSize;
    g->tag = "Panel";
    auto* hax = g->AddComponent<Hax>();
    Image* head = SceneKit::Plate(g, "Head", kPanel, {0, 250}, {760, 48});
    hax->tglOpen = Switch(head->gameObject, "Open", "OPEN", {-350, 0});
    hax->tglReplace = Switch(head->gameObject, "Replace", "REPLACE", {-210, 0});
    hax->txtPayBack = PlainLabel(head->gameObject, "txtPayBack", "", {170, 0}, {400, 40}, 18, kInk);

    Image* body = SceneKit::Plate(g, "BG", kPanel, {0, 150}, {640, 150});
    // BG holds the body alone. The head is its sibling, so hiding BG leaves the switches and the
    // payback text in view.
    hax->BG = body->gameObject;
    // The component has five separate column members; this table lets the loop reach them by
    // number.
    Hax::Column* columns[5] = {&hax->Rell0, &hax->Rell1, &hax->Rell2, &hax->Rell3, &hax->Rell4};
    // Column 0 lies at x = (0 - 2) * 120 = -240 and column 4 at 240; row 0 is the top one at y =
    // 44 and row 2 the bottom one at -44. Fields of 104 by 34 thus stand 16 apart sideways and 10
    // apart in height.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            (*columns[c])[size_t(r)] = Field(body->gameObject, "Rell" + std::to_string(c) + "_" + std::to_string(r),
                                             {(c - 2) * 120.0f, 44.0f - r * 44.0f});
}
}  // namespace

// Can be called again without harm: an existing "DeveloperCanvas" child ends the call before
// anything is built twice. It does not look at developer mode itself, so that choice is the
// caller's.
void InstallDeveloperTools(GameObject* manager) {
    if (!manager || manager->FindChild("DeveloperCanvas")) return;
    manager->GetOrAddComponent<DeveloperKeys>();
    GameObject* canvas = GameObject::Create("DeveloperCanvas", manager);
    canvas->size = kCanvasSize;
    // The three are siblings on one canvas, so the order of these calls is also their order in the
    // hierarchy.
    BuildOverlay(canvas);
    BuildOverridePanel(canvas);
    BuildErrorDisplay(canvas);
}
