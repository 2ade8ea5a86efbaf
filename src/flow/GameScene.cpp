// The game's scene.
#include "flow/GameScene.h"

#include "engine/Camera.h"
#include "engine/Scene.h"

void BuildGame(Scene& scene, const GameOptions&) {
    auto* cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->transform().localPosition = {0, 0, -10};
    cam->backgroundColor = Color::FromHex(0x1d2030);
}
