#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "kit/layers/StudioLayer.h"

namespace eng {
class RenderTexture;
}
namespace eng::ui {
class Button;
}

// What a shared picture shows; it chooses the e-mail's subject and body.
enum PhotoType : int {
    BRIDE = 100,
    WEDDING_ROOM = 101,
};

// Shows a captured picture in a frame over a black screen. The pulsing mail button shares the
// framed picture by e-mail; a tap anywhere else closes the pop-up.
class PhotoLayer : public StudioLayer {
public:
    // `scale` and the design offset (`dx`, `dy`) from the screen centre place the picture in the frame.
    static PhotoLayer* create(eng::RenderTexture* texture, PhotoType type, float scale, float dx, float dy);

    ~PhotoLayer() override;
    bool init() override;
    // The pop-up keeps the back key while it is up: it neither closes nor reaches the scene.
    bool onBackKeyDown() override { return true; }

    virtual PhotoType getPhotoType() const { return photoType; }
    virtual void setPhotoType(PhotoType type) { photoType = type; }

    void initPhotoSprite(eng::RenderTexture* texture, PhotoType type, float scale, float dx, float dy);
    void initUI();
    void btnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void dismiss() { removeFromParent(); }

protected:
    PhotoLayer() = default;

private:
    void pulseMailButton(eng::ui::Button* mailButton);
    void closeOnAnyOtherTouch();
    // Draws the content and UI layers into a picture of the frame's area, the frame's lower-left
    // corner at its origin; what lies outside picture and frame stays transparent.
    bool writeFramedPicture(const std::string& filePath);
    void offerByMail(const std::string& filePath);

    eng::RenderTexture* photo = nullptr;
    PhotoType photoType = BRIDE;
};
