#pragma once

#include <string>

#include "Classes/layer/DialogCallback.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

// Which question a dialog asks; the callback reads it back to know what was answered.
enum DialogFuncType : int {
    GO_BACK = 101,
    MAIN_MENU = 102,
    MAP = 103,
    EXIT_GAME = 104,
    CUSTOM_TEXT = 105,
};

// The game's one modal question. It grows out of the pressed button over a dimmed screen,
// swallows every touch its own buttons do not take, and shrinks back before it reports the
// answer. At most one is up at a time: asking again while one is up returns that one.
class Dialog : public eng::Layer {
public:
    static constexpr int kLocalZOrder = 200;

    // `origin` is a point in the parent's space, normally the pressed button's position;
    // (0, 0) grows the question from the screen centre.
    static Dialog* showDialog(eng::Node* parent, DialogCallback* callback, DialogFuncType type,
                              const eng::Vec2& origin);

    ~Dialog() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual DialogFuncType getFuncType() const { return funcType; }
    virtual void setFuncType(DialogFuncType type) { funcType = type; }

    // `text` is shown only for CUSTOM_TEXT; the other known types show their fixed question.
    void setDialogType(DialogFuncType type, const std::string& text);
    void setContentText(const std::string& text);
    void setOriginPos(const eng::Vec2& origin);
    void setCallback(DialogCallback* dialogCallback) { callback = dialogCallback; }

    void onClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void hideDialog(const std::string& buttonName);
    void dialogCallback(const std::string& buttonName);

    struct AnswerButton {
        const char* name;
        const char* title;
        eng::Vec2 offset;  // from the middle of the screen
    };

protected:
    Dialog() = default;

private:
    void loadQuestionLayout();
    eng::ui::Button* answerButton(eng::ui::Widget* root, const AnswerButton& answer);
    void swallowEveryTouch();
    void playGrowIn();
    void releaseShowingReference();

    eng::LayerColor* bgLayer = nullptr;
    eng::Layer* contentLayer = nullptr;
    bool entered = false;
    eng::Vec2 originPos;
    eng::ui::Text* contentText = nullptr;
    DialogCallback* callback = nullptr;
    DialogFuncType funcType = GO_BACK;
};
