#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

// The splash: a picture with a bear over which four frame-sheet animations play; when the
// last one has ended the home screen is asked for.
class OpeningScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static OpeningScene* create();

    ~OpeningScene() override;
    bool init() override;
    void initData();
    void playAnim(int rows, int cols, int frames, eng::Vec2 pos, const std::string& sheet, int next,
                  float delay);
    void loadingResource();

protected:
    OpeningScene() = default;
    friend struct eng::Creation;

private:
    void runNextStep(int next);
};
