// UILayout: the engine phase that lays out every RectTransform of a scene once per
// frame, parents before children, after the game has moved things in Update.
#pragma once

class Scene;

class UILayout {
public:
    static void Run(Scene& scene);
};
