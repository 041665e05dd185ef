#pragma once

#include "kit/layers/LoadingLayerBase.h"

// The one loading layer of the run: the loading picture with snow falling from the top edge.
// It moves from one loading scene to the next and lives as long as the process.
class AdsLayer : public LoadingLayerBase {
public:
    static AdsLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    AdsLayer() = default;
    friend struct eng::Creation;
};
