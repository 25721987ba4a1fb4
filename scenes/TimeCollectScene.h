#pragma once
// The timed collect on a lobby page: the control in the left column (clock, countdown, collects left, the
// COLLECT button when ready) and the bonus wheel's panel, built hidden.
class GameObject;

void BuildTimeCollect(GameObject* canvas);
