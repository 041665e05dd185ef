#pragma once

#include "Classes/layer/DialogCallback.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

class CFLayer;
class CommonUI;

// The scene side of the common button bar. A scene that shows the bar derives from its kit
// layer and from this class, binds btnClickBack to the bar's buttons, and answers the home and
// map questions through the scene router. Once the scene has decided to leave (`confirmed`),
// the bar's buttons and the scene's back key are ignored.
class CommonUICallback : public DialogCallback {
public:
    // A yes leaves for the home screen (MAIN_MENU) or the map (MAP).
    void onPositiveClick(Dialog* dialog) override;
    virtual ~CommonUICallback() = default;

    // The touch callback of the bar's buttons; acts on a finished tap while not confirmed.
    virtual void btnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Ask the home or the map question, growing from lastBtnPos. The asking scene is the node
    // that derives from this class.
    virtual void homeBtnClicked();
    virtual void mapBtnClicked();

protected:
    // The common bar in `scene`'s UI layer, its buttons answered by btnClickBack; null when the
    // bar cannot be built.
    CommonUI* addCommonBar(CFLayer* scene);

    bool confirmed = false;
    // Scenes set it when they build their bar, so that it is built once.
    bool uiShown = false;
    // The last pressed home or map button, in its parent's space.
    eng::Vec2 lastBtnPos;
};
