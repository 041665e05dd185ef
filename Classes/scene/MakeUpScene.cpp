/*
 * Runs the scene where the bride is made up: init builds the paged tool strip, while taps on its
 * tools paint her, open the item grid or end the scene. A tool event passes through toolBegin,
 * toolClick and toolEnd; toolClick leads to openGridOf, which remembers the tool in currentTool
 * and fills the grid with that tool's items. A tap on an item comes back through itemClick, which
 * applies it either to a brush or to the bride's clothes. The flags gridBusy, voiceBusy and
 * confirmed keep grid animations, praise voices and the exit from overlapping. On leaving, the
 * painted layers are retained here and handed to the game record before the next scene is
 * requested.
 */
#include "Classes/scene/MakeUpScene.h"

#include <cstdio>

#include "Classes/GameController.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/MyIAPadapter.h"
#include "Classes/mytool_effect/GameToolClasses.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/device/Analytics.h"
#include "kit/grid/GridView.h"
#include "kit/tools/Logic_10.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"
#include "kit/util/FileUtility.h"

namespace {

constexpr const char* kBackground = "content/bg/make_bg.jpg";
constexpr const char* kLeadIn = "sound/model/make/make_leadinline.mp3";
constexpr const char* kSlideIn = "sound/tools/slide_in.mp3";
constexpr const char* kGridSlide = "sound/tools/slide_in_2.mp3";
constexpr const char* kItemPick = "sound/tools/tweezers_pick.mp3";
constexpr const char* kCurtainSound = "sound/ui/magic_curtain.mp3";
constexpr const char* kChooseBox = "content/dress_item_bg2.png";
constexpr const char* kIconBacking = "content/dress_item_bg1.png";
constexpr const char* kDoneHint = "content/public_btn_shadow.png";
constexpr const char* kNoAdapter = "数据适配器Apdapter未初始化";
constexpr const char* kTowelBone = "Layer1";
constexpr const char* kHairBone = "hair_style_1";
constexpr int kManagerZ = 49;
constexpr int kStripZ = 50;
// The strip is built showing the done page and then scrolls to this page once the scene transition
// has finished.
constexpr long kIntroPage = 1;
// How long voiceBusy blocks further praise, counted from the start of a voice and not from its
// real end.
constexpr float kVoiceHoldSeconds = 5.0f;
constexpr float kGridSlideSeconds = 0.3f;
constexpr float kGridSlideBy = 150;
constexpr float kPageZoomSeconds = 0.3f;
const eng::Vec2 kBrideAt{320, 480};

// The painting tools carry their paint picture as their target, not an item type; eyeliner is
// one of them too, so its pens never open an empty grid.
const char* const kPaintingBones[] = {"lip_gross_1", "rouge_1", "blusher_1", "eyelash_1", "eyeliner_1"};
// These words are searched for inside a type, whereas the bone names above must match exactly. A
// type holding "eyelash_2", for example, counts as painting because it contains "eyelash".
const char* const kPaintingWords[] = {"lip_gross", "rouge", "blusher", "eyelash", "eyeliner"};

// Ties a picture to a slot of the strip by page and index, both counted from 1 as in the tool
// table.
struct ToolBox {
    long page;
    long index;
    const char* picture;
};
// The same six slots also appear in praiseListOf, so a tool that moves within the table must be
// changed in both places.
const ToolBox kToolBoxes[] = {
    {3, 3, "content/makeup/eye_shadow_box_d.png"}, {3, 5, "content/makeup/bling_eye_shadow_box_d.png"},
    {5, 7, "content/makeup/blush_box1.png"},       {5, 11, "content/makeup/blush_box2.png"},
    {6, 7, "content/makeup/blush_box3.png"},       {6, 11, "content/makeup/blush_box4.png"}};

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

CMAudioUtil* audio() {
    return CMAudioUtil::getInstance();
}

long modelId() {
    return record()->getModelId();
}

void playSound(const std::string& path) {
    if (!path.empty()) audio()->playEffect(path);
}

// The text is cut at 255 characters, so longer paths would lose their end. The arguments must
// match the pattern exactly: %ld needs a long, which is why the indexes here are long and not int.
template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The sprite shows the whole picture; a picture that cannot be loaded leaves it as it was.
void showPicture(eng::Sprite* sprite, const std::string& picture) {
    if (!sprite) return;
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(picture);
    if (!texture) {
        eng::log("MakeUpScene: %s not loaded; the tool keeps its picture", picture.c_str());
        return;
    }
    sprite->setTexture(texture);
    // The rectangle is set again from the new texture, since the new picture need not have the
    // size of the old one.
    sprite->setTextureRect({eng::Vec2::ZERO, texture->getContentSize()});
}

}  // namespace

eng::Scene* MakeUpScene::scene() {
    return sceneHolding<MakeUpScene>();
}

MakeUpScene* MakeUpScene::create() {
    return eng::create<MakeUpScene>();
}

// The order matters: the children go first and the retained painted layers next, so that textures
// held only by them are already unused when the cache is purged.
MakeUpScene::~MakeUpScene() {
    removeAllChildren();
    dropMakeMap();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

// Returns true even when the layout, the bride or the strip is absent; later methods check their
// pointers instead. The tool classes are registered before initTool loads the table.
bool MakeUpScene::init() {
    registerGameToolClasses();
    // A layout that cannot be read leaves the scene playable without its grid.
    MakeUpLayer::initWithFile(kLayoutFile);
    setBackground(kBackground);
    // The map is emptied first, so the call below gives the record an empty map and a new visit
    // starts without the layers of the last one.
    dropMakeMap();
    record()->setSaveMakeMap(saveMakeMap);
    initUI();
    initTool();
    audio()->playEffect(kLeadIn);
    return true;
}

// ---- the bride ----

void MakeUpScene::initModel() {
    // Without an armature, model stays null and the scene goes on; pageChange, itemClick and
    // putOwnHairOverTowel test for that.
    model = ArmatureLoader::createFromFile(kBrideFile, kBrideArmature);
    if (!model) {
        eng::log("MakeUpScene: no bride to make up (%s)", kBrideFile);
        return;
    }
    model->setPosition(CMVisibleRect::getPositionAdapted(kBrideAt, kBorderNone, kBorderNone));
    addToContentLayer(model, 0, 0);
    model->getAnimation()->playWithIndex(0);
    // Display index -1 shows nothing on a bone, so she starts without hair, jewellery, eye shadow
    // or lens until a tool or replaceModel puts a skin there.
    for (const char* name : {"hair_style_1", "headwear_1", "earings_1", "necklace_1", "eye_shadow_1",
                             "eye_shadow_2", "contact_lens_1"}) {
        if (eng::Bone* bone = model->getBone(name)) bone->changeDisplayWithIndex(-1, true);
    }
}

// Puts the chosen bride's own pictures on the shared armature by her number: bride 3 gets
// make_model_3.png, towel_on_hair3.png and contact_lens/3.png. Her lens file therefore has the
// same number as she does, which preselectOwnHairAndEyes relies on.
void MakeUpScene::replaceModel() {
    const long m = modelId();
    changeBoneSkin("h_model1", formatted("content/model/make_model_%ld.png", m));
    changeBoneSkin(kTowelBone, formatted("content/bath/towel_on_hair%ld.png", m));
    changeBoneSkin("contact_lens_1", formatted("content/makeup/contact_lens/%ld.png", m));
}

void MakeUpScene::initSaveBoneNames(std::vector<std::string>* names) {
    // These are the five bones of kPaintingBones in reverse order; a new painting bone belongs in
    // both lists.
    for (const char* name : {"eyeliner_1", "eyelash_1", "blusher_1", "rouge_1", "lip_gross_1"})
        names->push_back(name);
}

// ---- the strip ----

void MakeUpScene::initTool() {
    ToolManager* manager = ToolManager::getInstance();
    // ToolManager is a single shared instance, so tools and callbacks left from earlier use are
    // cleared before this scene registers its own layer.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), kManagerZ);
    pageControl = loadTools(kToolTable, 200, 20);
    if (!pageControl) return;
    pageControl->setAnchorPoint({0.5f, 0});
    pageControl->setIgnoreAnchorPointForPosition(false);
    pageControl->setPosition(CMVisibleRect::getPositionAdapted({320, 5}, kBorderNone, kBorderBottom));
    addToUILayer(pageControl, kStripZ, 0);
    // With no pages there is no slot to select or decorate, so the remaining steps are skipped.
    if (pageControl->getPageCount() == 0) return;
    // Starting at the far end gives the opening scroll its way to run: from page 11 back to page
    // 1.
    pageControl->setPage(kDonePage);
    pageControl->setIndicate("content/point_2.png", "content/point_1.png");
    addToolBoxes();
    addDoneHint();
}

// Runs and tests find a tool by its table tag.
void MakeUpScene::addToolBoxes() {
    // The inner loop stops at the first index without a tool, so the indexes on a page must run
    // from 1 without gaps for each tool to get its name.
    for (long page = 1; page <= pageControl->getPageCount(); ++page) {
        for (long index = 1; Tool* tool = pageControl->getTool(page, index); ++index)
            tool->setName(tool->getToolTag());
    }
    const eng::Size visible = CMVisibleRect::getVisibleSize();
    for (const ToolBox& box : kToolBoxes) {
        Tool* tool = pageControl->getTool(box.page, box.index);
        if (!tool) continue;
        eng::Sprite* sprite = eng::Sprite::create(box.picture);
        if (!sprite) continue;
        // A tenth of the visible area plus 18 upwards: an area of 640 by 960 puts the box at (64,
        // 114).
        sprite->setPosition(0.1f * visible.width, 0.1f * visible.height + 18);
        tool->addSlefChild(sprite, true);
    }
}

void MakeUpScene::addDoneHint() {
    Tool* done = pageControl->getTool(kDonePage, kDoneIndex);
    if (!done) return;
    eng::Sprite* hint = eng::Sprite::create(kDoneHint);
    if (!hint) return;
    // The hint is centred on the done tool's normal sprite, whose size gives the middle in the
    // tool's own coordinates.
    const eng::Size& size = done->getNormalSprite()->getContentSize();
    hint->setPosition(size.width / 2, size.height / 2);
    done->addSlefChild(hint, false);
}

void MakeUpScene::pageChange(long page) {
    eng::log("==== now  the  pagechang is %d ====", static_cast<int>(page));
    hideGrid();
    if (!model) return;
    // A quick second swipe could arrive within the 0.3 seconds of the last zoom; stopping it first
    // keeps two zooms from pulling the bride to different sizes.
    model->stopAllActions();
    // She shrinks to 0.7 on the done page and returns to full size on the others. The target
    // position is the one from initModel, so a move that was cut short is also completed.
    model->runAction(eng::Spawn::create(
        eng::ScaleTo::create(kPageZoomSeconds, page == kDonePage ? 0.7f : 1.0f),
        eng::MoveTo::create(kPageZoomSeconds,
                            CMVisibleRect::getPositionAdapted(kBrideAt, kBorderNone, kBorderNone))));
}

void MakeUpScene::toolBegin(Tool* tool) {
    if (!tool || !tool->getToolBean()) return;
    MakeUpLayer::toolBegin(tool);
    playSound(tool->getToolBean()->soundClick);
    // A tool without an item type closes the grid as soon as it is picked up. Clearing currentTool
    // makes itemClick ignore taps until another tool opens the grid.
    if (tool->getToolBean()->targetPath.empty()) {
        hideGrid();
        currentTool = nullptr;
    }
}

// Looks the tool up by its slot, not by its name. The tool at page 4, index 18 gives
// makeUpVoices3, page 2, index 5 gives makeUpVoices2, and page 8, index 10 gives makeUpVoices4
// through the loop over even indexes. The colour picker at page 4, index 7 matches nothing and
// gives -1.
int MakeUpScene::praiseListOf(const Tool* tool) const {
    static constexpr long kGroupA[][2] = {{3, 3},  {3, 5}, {4, 16}, {4, 18}, {4, 20}, {4, 22}, {5, 7},
                                          {5, 11}, {6, 7}, {6, 11}, {7, 5},  {7, 7},  {7, 9},  {7, 11}};
    for (const auto& slot : kGroupA)
        if (isToolAt(tool, slot[0], slot[1])) return GameTables::makeUpVoices3;
    if (isToolAt(tool, 2, 3) || isToolAt(tool, 2, 5)) return GameTables::makeUpVoices2;
    for (long index = 6; index <= 20; index += 2)
        if (isToolAt(tool, 8, index) || isToolAt(tool, 9, index)) return GameTables::makeUpVoices4;
    return -1;
}

void MakeUpScene::toolEnd(Tool* tool) {
    // A null tool counts as one outside the groups, so no voice is played for it.
    const int list = tool ? praiseListOf(tool) : -1;
    if (list >= 0 && !voiceBusy) playPraiseVoice(list);
}

// Callers test voiceBusy before calling; this method only sets it and clears it after the hold.
// Tools and clothes share the flag, so praise for a necklace also silences praise for a brush for
// five seconds.
void MakeUpScene::playPraiseVoice(int voiceList) {
    audio()->playRandomEffect(GameTables::voiceList(voiceList));
    voiceBusy = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(kVoiceHoldSeconds),
                                    eng::CallFunc::create([this] { releaseVoiceBusy(); })));
}

// The bean is checked here once for openGridOf, which reads it without a test of its own.
void MakeUpScene::toolClick(Tool* tool) {
    if (!tool || !tool->getToolBean()) return;
    if (isToolAt(tool, kDonePage, kDoneIndex)) leaveForDressUp();
    chooseEyelashColour(tool);
    openGridOf(tool);
}

void MakeUpScene::leaveForDressUp() {
    // Asked to leave: a second tap, the bar and the back key must not ask the router again.
    if (confirmed) return;
    // Set before any other step, so a repeated call during the exit returns at the check above.
    confirmed = true;
    audio()->playEffect(kCurtainSound);
    GameData::MakeMap painted;
    // The layers are collected in a local map, then retained by keepMakeMap, and only then given
    // to the record. All this comes before the router is asked for the next scene, while the bride
    // and her layers still exist.
    saveMakeUpInMap(painted, false);
    keepMakeMap(painted);
    record()->setSaveMakeMap(saveMakeMap);
    GameController::getInstance()->enterDressScene();
}

// Gives all eyelash styles on page 4 the picked colour. Pickers sit at indexes 7, 9, 11 and 13 for
// colours 1 to 4, styles at 16, 18, 20 and 22 for styles 1 to 4. Picker 9 gives b = (9 - 5) / 2 =
// 2 and style 18 gives a = (18 - 14) / 2 = 2, so that style shows eyelash_2/tool/2.png. A tool in
// another slot changes nothing.
void MakeUpScene::chooseEyelashColour(Tool* picker) {
    for (long i = 7; i <= 13; i += 2) {
        if (!isToolAt(picker, 4, i)) continue;
        const long b = (i - 5) / 2;
        for (long j = 16; j <= 22; j += 2) {
            Tool* style = pageControl->getTool(4, j);
            if (!style) continue;
            const long a = (j - 14) / 2;
            const std::string toolFile = formatted("content/makeup/eyelash_%ld/tool/%ld.png", a, b);
            showPicture(style->getUseSprite(), toolFile);
            eng::log("==== Tool file     : %s ====", toolFile.c_str());
            eng::log("==== Scrible file  : %s ====",
                     formatted("content/makeup/eyelash_%ld/%ld.png", a, b).c_str());
            // The picture on the tool is only its look; the colour index must also reach the
            // logic. A style with another kind of logic is passed over.
            if (auto* logic = dynamic_cast<Logic_10*>(style->getLogic())) logic->updateIndex(b);
        }
    }
}

void MakeUpScene::openGridOf(Tool* tool) {
    const std::string& type = tool->getToolBean()->targetPath;
    if (type.empty()) {
        currentTool = nullptr;
        hideGrid();
        return;
    }
    // A second tap on the tool whose grid is already open leaves the grid as it is, with no new
    // slide or refill.
    if (tool == currentTool && itemBg && itemBg->isVisible()) return;
    if (isPaintingBone(tool->getToolBean()->boneName)) {
        currentTool = nullptr;
        hideGrid();
        return;
    }
    // During a slide the tap is dropped and currentTool stays unchanged, because changeGridData
    // would refuse the new type and the two would no longer agree.
    if (gridBusy) return;
    currentTool = tool;
    changeGridData(type);
    showGrid();
}

bool MakeUpScene::isPaintingBone(const std::string& bone) {
    for (const char* name : kPaintingBones)
        if (bone == name) return true;
    return false;
}

bool MakeUpScene::isPaintingType(const std::string& type) {
    for (const char* word : kPaintingWords)
        if (type.find(word) != std::string::npos) return true;
    return false;
}

// ---- the item grid ----

void MakeUpScene::initGridAndAdapter() {
    // The panel comes from the scene's layout. Without it, gridView and adapter are not created
    // here, and the grid methods test for null.
    itemBg = findViewByName<eng::ui::ImageView>(rootWidget_, "item_bg");
    if (!itemBg) {
        eng::log("MakeUpScene: %s has no item_bg; no item grid", kLayoutFile);
        return;
    }
    itemBg->setVisible(false);
    // The test allows a repeated call without adding a second grid to the panel. As the grid is a
    // child of itemBg, hiding the panel hides both.
    if (!gridView) {
        gridView = GridView::create({110, 470});
        const eng::Size& size = itemBg->getContentSize();
        gridView->setPosition(size.width / 2 + 10, size.height / 2);
        itemBg->addChild(gridView);
        gridView->setDirection(eng::ui::ScrollView::Direction::VERTICAL, 1);
        gridView->setVSpace(24);
        gridView->setOnItemClick([this](GridView* grid, long n) { itemClick(grid, n); });
    }
    if (!adapter) adapter = MyIAPadapter::create(gridView, kChooseBox);
}

// Despite its name this does not open anything: changeGridData makes the panel visible. Here the
// panel is only closed again if the current tool turns out to be a painting tool.
void MakeUpScene::showGrid() {
    if (currentTool && currentTool->getToolBean() && isPaintingBone(currentTool->getToolBean()->boneName))
        hideGrid();
}

// gridBusy is left alone, since the sequence that set it also clears it at its end.
void MakeUpScene::hideGrid() {
    gridWanted = false;
    if (itemBg) itemBg->setVisible(false);
}

// A closed panel is filled at once, shown and locked for 0.5 seconds. An open one slides aside for
// 0.3 seconds, is refilled there, and slides back for another 0.3. While gridBusy is set neither
// branch runs and the request is dropped.
void MakeUpScene::changeGridData(const std::string& type) {
    if (isPaintingType(type) || !itemBg || !gridView) return;
    if (!itemBg->isVisible() && !gridBusy) {
        gridBusy = true;
        gridWanted = true;
        fillGrid(type);
        if (adapter) adapter->refresh();
        audio()->playEffect(kGridSlide);
        gridView->scrollToLeftAndTop(0.5f, true);
        gridView->stopAllActions();
        gridView->setContentOffset(0);
        itemBg->setVisible(true);
        itemBg->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                                eng::CallFunc::create([this] { gridShown(); })));
    } else if (!gridBusy && itemBg->isVisible()) {
        gridBusy = true;
        gridWanted = true;
        audio()->playEffect(kGridSlide);
        // The two moves of +150 and -150 cancel out, so the grid ends where it began. Cutting the
        // sequence midway would leave it displaced; gridBusy prevents this by keeping out the
        // first branch, which stops the grid's actions. The type is captured by copy because the
        // refill happens after this call has returned.
        gridView->runAction(eng::Sequence::create(eng::MoveBy::create(kGridSlideSeconds, {kGridSlideBy, 0}),
                                                  eng::CallFunc::create([this, type] { fillGrid(type); }),
                                                  eng::MoveBy::create(kGridSlideSeconds, {-kGridSlideBy, 0}),
                                                  eng::CallFunc::create([this] { gridSlideDone(); })));
    }
}

void MakeUpScene::fillGrid(const std::string& type) {
    if (!adapter) {
        eng::log("MakeUpScene::fillGrid: %s", kNoAdapter);
        return;
    }
    // The adapter is given the type along with the icons; itemClick later compares it with the
    // current tool's type.
    adapter->setData(getIconData(type), type);
    adapter->defaultChoose();
    preselectOwnHairAndEyes(type);
    gridView->setContentOffset(0);
}

// Until the player picks a hair (or a lens) in this visit, the grid marks the bride's own.
void MakeUpScene::preselectOwnHairAndEyes(const std::string& type) {
    // The bride's number serves as the item number: for bride 2, item 2 is marked. This must
    // follow defaultChoose, whose choice it replaces.
    if ((type == "hair_style" && !hairChosen) || (type == "contact_lens" && !lensChosen))
        adapter->setChoose(modelId());
}

void MakeUpScene::gridShown() {
    gridBusy = false;
}

void MakeUpScene::gridSlideDone() {
    if (adapter) adapter->refresh();
    gridView->stopAllActions();
    // Closed during the slide (a page swipe, a painting tool): it stays closed.
    if (gridWanted) itemBg->setVisible(true);
    gridBusy = false;
}

// Expects the pictures to be named 1.png, 2.png and so on up to the file count, and stores the
// finished icons under their type.
void MakeUpScene::loadIconData(const std::string& type) {
    const std::string folder = getIconPath(type);
    const int count = FileUtility::getImgFileCount(folder);
    eng::log("icon count = %d", count);
    Icons icons;
    for (int n = 1; n <= count; ++n) {
        eng::Sprite* icon = eng::Sprite::create(folder + "/" + std::to_string(n) + ".png");
        if (!icon) continue;
        if (eng::Sprite* backing = eng::Sprite::create(kIconBacking)) {
            const eng::Size& size = icon->getContentSize();
            backing->setPosition(size.width / 2, size.height / 2);
            // The negative z order places the backing behind the icon.
            icon->addChild(backing, -1);
        }
        icons.emplace_back(icon);
    }
    iconCache.emplace(type, std::move(icons));
}

void MakeUpScene::itemClick(GridView*, long n) {
    if (!currentTool || !currentTool->getToolBean()) return;
    const std::string type = currentTool->getToolBean()->targetPath;
    // The grid may still show another type while it slides: a tap applies only what it shows.
    if (!adapter || adapter->getType() != type) {
        eng::log("MakeUpScene::itemClick: the grid shows %s, not %s; tap %ld ignored",
                 adapter ? adapter->getType().c_str() : "nothing", type.c_str(), n);
        return;
    }
    audio()->playEffect(kItemPick);
    // The kind of logic decides the path: a brush takes the item as its new colour, while other
    // tools put the item straight on the bride.
    if (dynamic_cast<Logic_MakeUp*>(currentTool->getLogic())) {
        brushItemClick(type, n);
    } else {
        if (type == "hair_style") {
            // New hair replaces the towel, so the towel is hidden before changeClothes puts the
            // hair on.
            if (eng::Bone* towel = model ? model->getBone(kTowelBone) : nullptr)
                towel->changeDisplayWithIndex(-1, true);
        } else if (type == "headwear") {
            putOwnHairOverTowel();
        }
        changeClothes(type, n);
    }
    adapter->setChoose(n);
    if (type == "hair_style") hairChosen = true;
    if (type == "contact_lens") lensChosen = true;
}

void MakeUpScene::brushItemClick(const std::string& type, long n) {
    // Only these two types have a tool picture for each colour. Item 3 of eyeshadow loads
    // content/makeup/eyeshadow/tool/3.png for both the sprite in use and the selected one.
    if (type == "eyeshadow" || type == "bling_eyeshadow") {
        const std::string picture = formatted("content/makeup/%s/tool/%ld.png", type.c_str(), n);
        showPicture(currentTool->getUseSprite(), picture);
        showPicture(currentTool->getSelectSprite(), picture);
    }
    // The unchecked cast relies on itemClick having already tested the logic with dynamic_cast; a
    // new caller must make the same test.
    static_cast<Logic_MakeUp*>(currentTool->getLogic())->updateIndex(n);
    if (!currentTool->isActionLock()) {
        ToolManager* manager = ToolManager::getInstance();
        manager->executeEffect(currentTool, currentTool->getClickState(), manager->getClickNames(), true);
    }
}

// A tiara cannot sit on the towel: the towel comes off and her own hair shows, without changing
// the hair kept in the record.
void MakeUpScene::putOwnHairOverTowel() {
    eng::Bone* towel = model ? model->getBone(kTowelBone) : nullptr;
    // Once the towel is off, its bone shows no skin and the method ends here. A hair the player
    // has already chosen is therefore not replaced by the bride's own when a tiara is picked.
    if (!towel || !dynamic_cast<eng::Skin*>(towel->getDisplayRenderNode())) return;
    towel->changeDisplayWithIndex(-1, true);
    eng::Bone* hair = model->getBone(kHairBone);
    if (!hair) return;
    eng::Skin* skin = eng::Skin::create(formatted("content/makeup/hair_style/%ld.png", modelId()));
    if (!skin) return;
    if (eng::Texture* texture = skin->getTexture()) texture->setAntiAliasTexParameters();
    hair->addDisplay(skin, 0);
    hair->changeDisplayWithIndex(0, true);
}

// The base class applies the item first; then the table finds the setter that stores its number
// and the voices that praise it. A type missing from the table gets only the base class's
// handling. Headwear 4, for example, calls setHeadwearID(4) and draws from makeUpDressVoices.
void MakeUpScene::changeClothes(const std::string& type, long n) {
    MakeUpLayer::changeClothes(type, n);
    struct Clothes {
        const char* type;
        void (GameData::*setter)(long);
        int voices;
    };
    static const Clothes kClothes[] = {
        {"contact_lens", &GameData::setContact_lensID, GameTables::makeUpVoices1},
        {"hair_style", &GameData::setHair_styleID, GameTables::makeUpDressVoices},
        {"headwear", &GameData::setHeadwearID, GameTables::makeUpDressVoices},
        {"earings", &GameData::setEaringsID, GameTables::makeUpDressVoices},
        {"necklace", &GameData::setNecklaceID, GameTables::makeUpDressVoices}};
    for (const Clothes& clothes : kClothes) {
        if (type != clothes.type) continue;
        (record()->*clothes.setter)(n);
        if (!voiceBusy) playPraiseVoice(clothes.voices);
        return;
    }
}

// ---- the painted layers ----

void MakeUpScene::keepMakeMap(const GameData::MakeMap& map) {
    // The new layers are retained before the old ones are released: a layer in both maps could
    // otherwise lose its last reference and be destroyed in between.
    for (const auto& entry : map)
        if (entry.second) entry.second->retain();
    dropMakeMap();
    saveMakeMap = map;
}

// Gives back the one reference that keepMakeMap took for each layer. Clearing the map afterwards
// makes a second call harmless, as when init and the destructor both call it.
void MakeUpScene::dropMakeMap() {
    for (const auto& entry : saveMakeMap)
        if (entry.second) entry.second->release();
    saveMakeMap.clear();
}

// ---- entering and leaving ----

bool MakeUpScene::onBackKeyDown() {
    // Once the exit has begun, the key no longer opens the way to the map, which would compete
    // with the change to the dress-up scene.
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

void MakeUpScene::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenMakeUp));
    MakeUpLayer::onEnter();
}

void MakeUpScene::onEnterTransitionDidFinish() {
    MakeUpLayer::onEnterTransitionDidFinish();
    // The slide and the bar belong to the first entry only; buildCommonBar sets the flag, so a
    // later return to this scene stops here.
    if (uiShown) return;
    audio()->playEffect(kSlideIn);
    startIntroSlide();
    buildCommonBar();
}

void MakeUpScene::startIntroSlide() {
    // The scroll takes one second, and the strip may be null when its table could not be loaded.
    if (pageControl) pageControl->scrollToPageLocked(kIntroPage, 1.0f);
}

void MakeUpScene::buildCommonBar() {
    uiShown = true;
    commonUI = addCommonBar(this);
}
