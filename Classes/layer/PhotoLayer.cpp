/*
 * Shows a captured picture together with the layout's frame and can turn the two into a file for
 * an e-mail. Creation loads the layout and wires the touches first, then puts the picture into the
 * content layer. When the mail button is released, the content and UI layers are drawn once more
 * into an off-screen canvas, the result is saved, and the photo type chooses the mail's texts.
 * Touches not taken by a widget reach the layer's own listener, whose release removes the pop-up.
 */
#include "Classes/layer/PhotoLayer.h"

#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "kit/device/QVXInternalLibManager.h"
#include "kit/util/CMVisibleRect.h"
#include "kit/util/FileUtility.h"

namespace {

const char* const kLayoutFile = "studio/ui/show_photo.json";
const char* const kMailButton = "mail_2";
const char* const kFrameImage = "show_frame";
// Begins with a slash because it is appended directly to the storage path. Each share uses this
// same path.
const char* const kSharedPicture = "/Lumarelle.png";

constexpr float kSecondsPerDelayUnit = 0.1f;

struct MailFrame {
    int imageNumber;
    // In tenths of a second: 2.5 units keep a picture up for 0.25 s.
    float delayUnits;
};

// One pulse of the mail button: up through the four pictures and back down, 1.1 s.
const MailFrame mailFrameUnits[] = {{1, 2.5f}, {2, 1.5f}, {3, 1.5f}, {4, 2.5f}, {3, 1.5f}, {2, 1.5f}};

std::string mailPicture(int imageNumber) {
    return "studio/ui/studio_ui/show/mail_" + std::to_string(imageNumber) + ".png";
}

const char* const kBrideSubject = "Look at the bride I styled in Lumarelle!";
const char* const kBrideBody =
    "Hi! I got this bride ready for her big day in Lumarelle: hair, make-up and a dress of my choice. "
    "Have a look at the picture and tell me how you like her!";
const char* const kWeddingRoomSubject = "Look at the wedding room I decorated in Lumarelle!";
const char* const kWeddingRoomBody =
    "Hi! I decorated this wedding room for the big celebration in Lumarelle. "
    "Have a look at the picture and tell me whether you would like to party there!";

}  // namespace

PhotoLayer* PhotoLayer::create(eng::RenderTexture* texture, PhotoType type, float scale, float dx, float dy) {
    auto* layer = new PhotoLayer();
    layer->init();
    layer->initPhotoSprite(texture, type, scale, dx, dy);
    layer->autorelease();
    return layer;
}

PhotoLayer::~PhotoLayer() = default;

bool PhotoLayer::init() {
    initWithFile(kLayoutFile);
    addToBgLayer(eng::LayerColor::create(eng::Color4B(0, 0, 0, 255)), 0, 0);
    initUI();
    return true;
}

void PhotoLayer::initUI() {
    auto* mail = findViewByName<eng::ui::Button>(
        getRootWidget(), kMailButton,
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { btnClickBack(sender, type); });
    if (mail) {
        pulseMailButton(mail);
    } else {
        eng::log("PhotoLayer: %s has no button named %s; the picture cannot be shared", kLayoutFile,
                 kMailButton);
    }
    // Runs with or without the mail button, so a layout lacking it still leaves a way to close the
    // pop-up.
    closeOnAnyOtherTouch();
}

void PhotoLayer::pulseMailButton(eng::ui::Button* mailButton) {
    std::vector<eng::AnimationFrame*> frames;
    for (const MailFrame& entry : mailFrameUnits) {
        eng::Texture* texture = eng::TextureCache::getInstance().addImage(mailPicture(entry.imageNumber));
        // A missing picture shortens the pulse instead of stopping it: without picture 2, which
        // appears twice, 1.1 s becomes 0.8 s.
        if (!texture) continue;  // the cache has said which picture is missing
        eng::SpriteFrame* frame =
            eng::SpriteFrame::createWithTexture(texture, {eng::Vec2::ZERO, texture->getContentSize()});
        frames.push_back(eng::AnimationFrame::create(frame, entry.delayUnits));
    }
    if (frames.empty()) return;
    eng::Animation* animation = eng::Animation::create(frames, kSecondsPerDelayUnit);
    animation->setRestoreOriginalFrame(true);
    // Only the renderer of the button's normal state is animated.
    mailButton->getRendererNormal()->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void PhotoLayer::closeOnAnyOtherTouch() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch has to be claimed here for its release to arrive below; swallowing keeps it from
    // the scene behind.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { dismiss(); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void PhotoLayer::initPhotoSprite(eng::RenderTexture* texture, PhotoType type, float scale, float dx,
                                 float dy) {
    // Set before the null check, so the layer has its type even when there is no picture to show.
    setPhotoType(type);
    if (!texture) {
        eng::log("PhotoLayer: no picture to show");
        return;
    }
    photo = texture;
    photo->setScale(scale);
    CMVisibleRect::setPositionAdapted(photo, CMVisibleRect::getDesignCenter() + eng::Vec2(dx, dy));
    addToContentLayer(photo, 0, 0);
}

void PhotoLayer::btnClickBack(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    // Pressing, moving and cancelling are ignored; only a completed tap shares the picture.
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    const std::string filePath = FileUtility::getStoragePath() + kSharedPicture;
    if (writeFramedPicture(filePath)) offerByMail(filePath);
}

bool PhotoLayer::writeFramedPicture(const std::string& filePath) {
    auto* frame = findViewByName<eng::ui::ImageView>(getRootWidget(), kFrameImage);
    if (!frame) {
        eng::log("PhotoLayer: %s has no image named %s; nothing to share", kLayoutFile, kFrameImage);
        return false;
    }
    const eng::Size& frameSize = frame->getContentSize();
    // Fractions are cut off: a frame 480.5 wide gives a canvas 480 wide.
    eng::RenderTexture* canvas =
        eng::RenderTexture::create(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    if (!canvas) return false;  // logged by the render texture

    // With the frame's corner at (70, 200), each layer is drawn from (-70, -200), so what stood at
    // the corner lands on the canvas origin.
    const eng::Vec2 frameCorner = frame->convertToWorldSpace(eng::Vec2::ZERO);
    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    canvas->beginWithClear(renderer, 0, 0, 0, 0);
    // Content goes first, so the UI layer with the frame is drawn over the photo. The background
    // layer is left out, which keeps its black out of the shared picture.
    for (eng::Layer* layer : {getContentLayer(), getUILayer()}) {
        const eng::Vec2 kept = layer->getPosition();
        layer->setPosition(-frameCorner);
        layer->visit(renderer, eng::AffineTransform::identity());
        // Put back straight after the visit, so the layer on screen does not move.
        layer->setPosition(kept);
    }
    canvas->end(renderer);
    // The drawing has only been queued so far; it must be carried out before the canvas is read
    // into an image.
    renderer.render();

    // newImage hands over a reference; adopt takes it without adding one, so the image is freed
    // when this method ends.
    auto picture = eng::RefPtr<eng::Image>::adopt(canvas->newImage());
    // The write reports nothing: a failed file still goes to the mail with its path.
    picture->saveToFile(filePath, false);
    return true;
}

void PhotoLayer::offerByMail(const std::string& filePath) {
    switch (getPhotoType()) {
        case BRIDE:
            QVXInternalLibManager::sendEmailAndFilePic(kBrideSubject, kBrideBody, filePath);
            break;
        case WEDDING_ROOM:
            QVXInternalLibManager::sendEmailAndFilePic(kWeddingRoomSubject, kWeddingRoomBody, filePath);
            break;
        // A type outside the two known ones sends nothing, though the file has been written by
        // then.
        default:
            break;
    }
}
