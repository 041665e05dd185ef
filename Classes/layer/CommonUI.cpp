/*
 * Builds a button bar from a studio layout and animates it. Setup records the margins the layout
 * gives the menu items, folds the items under the switch and slides the visible widgets in; the
 * recorded margins are where the items land when the menu opens. Each animation moves a widget by
 * a relative distance and then writes the matching layout margin, so that position and layout
 * agree again. Two widget lists remember by which edge each widget leaves in uiDisapear.
 */
#include "Classes/layer/CommonUI.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "kit/util/CMAudioUtil.h"

namespace {

const char* const kLayoutFile = "studio/ui/btn_common.json";
const char* const kMenuSwitch = "pubic_btn_close";
const char* const kMusicSwitch = "pubic_btn_music";
const char* const kMapButton = "pubic_btn_map";
const char* const kMoreButton = "pubic_btn_more";
const char* const kClickSound = "sound/ui/button_common2.mp3";

constexpr float kSlideSeconds = 0.5f;
constexpr float kMenuSeconds = 0.3f;
// How far beyond the screen edge the bar ends when it leaves.
constexpr float kOffScreenGap = 20;

// Folded, "more" stays usable just below the switch; the other items hide under it.
constexpr eng::ui::Margin kFoldedMoreMargin{12, 113, 0, 0};
constexpr eng::ui::Margin kFoldedMargin{12, 12, 0, 0};

void playClick() {
    CMAudioUtil::getInstance()->playEffect(kClickSound, false);
}

// The move, eased, then the margin that keeps the widget where the move left it.
void slideTo(eng::ui::Widget* widget, eng::ActionInterval* easedMove, const eng::ui::Margin& end) {
    widget->runAction(eng::Sequence::create(
        easedMove, eng::CallFunc::create([widget, end] { widget->setLayoutMargin(end); })));
}

}  // namespace

// The two arrays share one index, which savedMargins follows too. Offsets count from the folded
// margins, and y points up while the top margin grows downwards: home goes from left 12 to 113,
// music from top 12 to 113, rate from top 12 to 216, and more from top 113 to 317.
const std::array<std::string, 4> CommonUI::menuItemNames = {"pubic_btn_home", "pubic_btn_music",
                                                            "pubic_btn_rate", "pubic_btn_more"};
const std::array<eng::Vec2, 4> CommonUI::menuItemOffsets = {eng::Vec2{101, 0}, eng::Vec2{0, -101},
                                                            eng::Vec2{0, -204}, eng::Vec2{0, -204}};

CommonUI* CommonUI::create() {
    return eng::create<CommonUI>();
}

CommonUI::~CommonUI() = default;

bool CommonUI::init() {
    initWithFile(kLayoutFile);
    initUI();
    return true;
}

eng::ui::Widget* CommonUI::findBarWidget(const std::string& name) const {
    eng::ui::Widget* widget = findViewByName(getRootWidget(), name);
    if (!widget) eng::log("CommonUI: %s has no widget named %s", kLayoutFile, name.c_str());
    return widget;
}

void CommonUI::initUI() {
    bindMusicSwitch();
    if (eng::ui::CheckBox* menuSwitch = bindMenuSwitch()) leftWidgets.emplace_back(menuSwitch);
    foldMenuItems();
    if (eng::ui::Widget* map = findBarWidget(kMapButton)) {
        rightAppear(map);
        rightWidgets.emplace_back(map);
    }
}

// A layout without this widget is passed over silently here; foldMenuItems logs it, because the
// same name is also a menu item.
void CommonUI::bindMusicSwitch() {
    auto* music = findViewByName<eng::ui::CheckBox>(getRootWidget(), kMusicSwitch);
    if (!music) return;
    musicSwitchCallback = [](eng::Ref*, eng::ui::CheckBox::EventType) {
        // Switching off mutes its own click; switching on plays it.
        CMAudioUtil::getInstance()->switchAllAudioByVoice();
        playClick();
    };
    music->addEventListener(musicSwitchCallback);
    music->setSelected(!CMAudioUtil::getInstance()->getAudioState());
}

eng::ui::CheckBox* CommonUI::bindMenuSwitch() {
    auto* menuSwitch = dynamic_cast<eng::ui::CheckBox*>(findBarWidget(kMenuSwitch));
    if (!menuSwitch) return nullptr;
    menuSwitch->addEventListener(
        [this](eng::Ref* sender, eng::ui::CheckBox::EventType type) { menuSwitchCallback(sender, type); });
    // Selected means folded, the state the bar starts in, so the first tap unselects the box and
    // opens the menu.
    menuSwitch->setSelected(true);
    leftAppear(menuSwitch);
    return menuSwitch;
}

// The layout's margin has to be saved before the folded one overwrites it, since openMenu restores
// it by index. For "more", the folded margin must be set before leftAppear, which takes the
// current margin as its destination.
void CommonUI::foldMenuItems() {
    for (const std::string& name : menuItemNames) {
        eng::ui::Widget* item = findBarWidget(name);
        // A missing item keeps its slot so that the margins stay in menu order.
        savedMargins.push_back(item ? item->getLayoutMargin() : eng::ui::Margin{});
        if (!item) continue;
        if (name == kMoreButton) {
            item->setLayoutMargin(kFoldedMoreMargin);
            leftAppear(item);
        } else {
            item->setLayoutMargin(kFoldedMargin);
            item->setVisible(false);
        }
        leftWidgets.emplace_back(item);
    }
}

// Starts the widget just outside the left edge and moves it to its own margin. With a left margin
// of 12 and a width of 80 it starts at -80 and travels 92.
void CommonUI::leftAppear(eng::ui::Widget* widget) {
    const eng::ui::Margin m = widget->getLayoutMargin();
    const float width = widget->getContentSize().width;
    widget->setLayoutMargin({-width, m.top, m.right, m.bottom});
    slideTo(widget, eng::EaseBackOut::create(eng::MoveBy::create(kSlideSeconds, {m.left + width, 0})), m);
}

// Mirror of leftAppear: a right margin of 12 and a width of 80 give a start at -80 and a move of
// -92 in x.
void CommonUI::rightAppear(eng::ui::Widget* widget) {
    const eng::ui::Margin m = widget->getLayoutMargin();
    const float width = widget->getContentSize().width;
    widget->setLayoutMargin({m.left, m.top, -width, m.bottom});
    slideTo(widget, eng::EaseBackOut::create(eng::MoveBy::create(kSlideSeconds, {-(m.right + width), 0})), m);
}

// Distances come from the current margins, so an open menu leaves from its open places. With a
// left margin of 12 and a width of 80, the widget travels -112 and ends at a margin of -100, its
// width plus the gap.
void CommonUI::uiDisapear() {
    for (const auto& widget : leftWidgets) {
        const eng::ui::Margin m = widget->getLayoutMargin();
        const float width = widget->getContentSize().width;
        slideTo(widget.get(),
                eng::EaseBackIn::create(
                    eng::MoveBy::create(kSlideSeconds, {-(m.left + width + kOffScreenGap), 0})),
                {-(width + kOffScreenGap), m.top, m.right, m.bottom});
    }
    for (const auto& widget : rightWidgets) {
        const eng::ui::Margin m = widget->getLayoutMargin();
        const float width = widget->getContentSize().width;
        slideTo(
            widget.get(),
            eng::EaseBackIn::create(eng::MoveBy::create(kSlideSeconds, {m.right + width + kOffScreenGap, 0})),
            {m.left, m.top, -(width + kOffScreenGap), m.bottom});
    }
}

void CommonUI::menuSwitchCallback(eng::Ref* sender, eng::ui::CheckBox::EventType type) {
    auto* menuSwitch = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!menuSwitch) return;
    playClick();
    // A tap during the animation would start the opposite relative moves from a half-way position.
    // The switch comes back in the items' end callbacks, which all run after the same
    // kMenuSeconds.
    menuSwitch->setEnabled(false);
    if (type == eng::ui::CheckBox::EventType::UNSELECTED) {
        openMenu(menuSwitch);
    } else {
        foldMenu(menuSwitch);
    }
}

void CommonUI::openMenu(eng::ui::CheckBox* menuSwitch) {
    for (size_t i = 0; i < menuItemNames.size(); ++i) {
        eng::ui::Widget* item = findBarWidget(menuItemNames[i]);
        if (!item) continue;
        item->setVisible(true);
        // Items ignore taps while they travel; the end callback enables them once the saved margin
        // is in place.
        item->setEnabled(false);
        const eng::ui::Margin open = savedMargins[i];
        item->runAction(eng::Sequence::create(
            eng::EaseElasticOut::create(eng::MoveBy::create(kMenuSeconds, menuItemOffsets[i])),
            eng::CallFunc::create([item, menuSwitch, open] {
                item->setLayoutMargin(open);
                menuSwitch->setEnabled(true);
                item->setEnabled(true);
            })));
    }
}

// Plays the opening offsets backwards, so it relies on the items standing at their open margins.
// putFolded then fixes each item's folded state.
void CommonUI::foldMenu(eng::ui::CheckBox* menuSwitch) {
    for (size_t i = 0; i < menuItemNames.size(); ++i) {
        eng::ui::Widget* item = findBarWidget(menuItemNames[i]);
        if (!item) continue;
        item->setEnabled(false);
        item->runAction(eng::Sequence::create(
            eng::EaseBackIn::create(eng::MoveBy::create(kMenuSeconds, -menuItemOffsets[i])),
            eng::CallFunc::create([this, item, menuSwitch] {
                putFolded(item);
                menuSwitch->setEnabled(true);
            })));
    }
}

// Only "more" is enabled again, as it stays usable when folded. The others stay disabled and
// hidden until openMenu shows them and its end callback enables them.
void CommonUI::putFolded(eng::ui::Widget* item) {
    if (item->getName() == kMoreButton) {
        item->setLayoutMargin(kFoldedMoreMargin);
        item->setEnabled(true);
    } else {
        item->setLayoutMargin(kFoldedMargin);
        item->setVisible(false);
    }
}
