#pragma once
// Registers every scene builder with the scene manager. The game starts at "StartScene".
void RegisterScenes();

// The scene the window shows before the lobby exists, and a scene that puts every kind of picture,
// text, line, particle and screen effect on show.
void BuildStartScene();
void BuildShowcaseScene();
