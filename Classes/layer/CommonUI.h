#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutMargin.h"
#include "engine/ui/Widget.h"
#include "kit/layers/StudioLayer.h"

// The button bar over the map and the activity scenes: a switch in the top-left corner folds a
// small menu (home, sound, rate, more) in and out, the map button stands in the top-right
// corner. The bar only lays out, slides and handles its two check boxes; its buttons report to
// the scene, which binds them to its CommonUICallback.
class CommonUI : public StudioLayer {
public:
    // The menu items in menu order and how far each moves when the menu opens.
    static const std::array<std::string, 4> menuItemNames;
    static const std::array<eng::Vec2, 4> menuItemOffsets;

    static CommonUI* create();
    ~CommonUI() override;
    bool init() override;

    // Slide one widget in from its edge of the screen to its layout margin.
    void leftAppear(eng::ui::Widget* widget);
    void rightAppear(eng::ui::Widget* widget);
    // Slides the whole bar off the screen for good.
    void uiDisapear();

    void menuSwitchCallback(eng::Ref* sender, eng::ui::CheckBox::EventType type);
    std::function<void(eng::Ref*, eng::ui::CheckBox::EventType)> musicSwitchCallback;

protected:
    CommonUI() = default;
    friend struct eng::Creation;

private:
    void initUI();
    void bindMusicSwitch();
    eng::ui::CheckBox* bindMenuSwitch();
    void foldMenuItems();
    void openMenu(eng::ui::CheckBox* menuSwitch);
    void foldMenu(eng::ui::CheckBox* menuSwitch);
    void putFolded(eng::ui::Widget* item);
    eng::ui::Widget* findBarWidget(const std::string& name) const;

    std::vector<eng::ui::Margin> savedMargins;
    std::vector<eng::RefPtr<eng::ui::Widget>> rightWidgets;
    std::vector<eng::RefPtr<eng::ui::Widget>> leftWidgets;
};
