/*
 * Moves the content's local y between two bounds that are worked out from both heights whenever
 * they are needed, so a change of size needs no notice. Update turns drag and wheel into that
 * movement, and the position methods map the same span to 0 to 1.
 */
#include "engine/ScrollRect.h"

#include "engine/References.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"

void ScrollRect::References(ReferenceVisitor& v) { REFERENCES(v, content); }

// How far the content can move: its height beyond the viewport's.
float ScrollRect::Range() const { return content ? std::max(0.0f, content->size.y - gameObject->size.y) : 0.0f; }

// The content's top stands at the viewport's top when the position is 0 and goes up from there.
float ScrollRect::verticalNormalizedPosition() const {
    const float range = Range();
    if (!content || range <= 0) return 0;
    const float top = (gameObject->size.y - content->size.y) * 0.5f;
    return std::clamp((content->localPosition.y - top) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!content) return;
    // With a viewport 400 high and content 1000 high, top is -300 and the range 600: position 0
    // gives y -300, 0.5 gives 0 and 1 gives 300.
    const float top = (gameObject->size.y - content->size.y) * 0.5f;
    content->localPosition.y = top + std::clamp(position, 0.0f, 1.0f) * Range();
}

void ScrollRect::Clamp() { SetVerticalNormalizedPosition(verticalNormalizedPosition()); }

void ScrollRect::Update() {
    if (!content) return;
    const Vector2 pointer = Input::mousePosition();
    const Vector3 local = gameObject->InverseTransformPoint({pointer.x, pointer.y, 0});
    const bool over = std::abs(local.x) <= gameObject->size.x * 0.5f && std::abs(local.y) <= gameObject->size.y * 0.5f;
    if (Input::GetMouseButtonDown() && over) {
        dragging_ = true;
        lastPointerY_ = local.y;
    }
    // Stands before the range check, so a release also ends the drag while the content is too
    // short to scroll.
    if (!Input::GetMouseButton()) dragging_ = false;
    const float range = Range();
    if (range <= 0) return;
    const float top = (gameObject->size.y - content->size.y) * 0.5f;
    if (dragging_) {
        content->localPosition.y += local.y - lastPointerY_;
        // Follows the pointer even when the clamp below holds the content, so turning back at an
        // edge moves it at once.
        lastPointerY_ = local.y;
    }
    // A notch down (negative) shows what lies further down.
    if (over && Input::wheelDelta() != 0) content->localPosition.y -= Input::wheelDelta() * wheelStep;
    content->localPosition.y = std::clamp(content->localPosition.y, top, top + range);
}
