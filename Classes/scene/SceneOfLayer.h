#pragma once

#include "engine/scene/Scene.h"

// The game's screens are plain scenes holding one layer. A layer that fails to initialise leaves
// the scene empty rather than missing, so the router always has a scene to change to.
template <class Layer>
eng::Scene* sceneHolding() {
    eng::Scene* scene = eng::Scene::create();
    if (Layer* layer = Layer::create()) scene->addChild(layer);
    return scene;
}
