/*
 * Lays tools out on pages side by side under one node, and moves that node sideways to change page
 * by a swipe, a jump or a timed slide. The current page and addTool's index count from 0, while
 * setPage, scrollToPage, getTool and the page callbacks count from 1. The current page changes
 * when a slide starts, not when it lands. Slides share one action tag, so a new slide, a jump or
 * an accepted touch stops the running one.
 */
#include "kit/tools/ToolPageControl.h"

#include <algorithm>

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "kit/util/CMVisibleRect.h"

namespace {

constexpr int kSlideActionTag = 0x5e1de;
constexpr float kSlideEaseRate = 2.0f;
constexpr float kDotGap = 8.0f;
constexpr int kIndicatorZ = 10;

}  // namespace

ToolPageControl* ToolPageControl::create(float stripHeight) {
    auto* strip = new ToolPageControl();
    strip->initWithHeight(stripHeight);
    strip->autorelease();
    return strip;
}

bool ToolPageControl::initWithHeight(float stripHeight) {
    setContentSize({CMVisibleRect::getVisibleSize().width, stripHeight});
    // Pages hang on this node and the indicator on the strip itself, so the dots stay put while
    // the pages slide.
    pagesNode_ = eng::Node::create();
    addChild(pagesNode_);
    return true;
}

void ToolPageControl::onEnter() {
    eng::Node::onEnter();
    // A cleanup drops the listener; a strip that comes back gets a new one.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = listener_->onTouchEnded;
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                             this);
}

void ToolPageControl::setMarginBottom(float margin) {
    marginBottom_ = margin;
    for (const Page& page : pages_) layoutPage(page);
}

void ToolPageControl::addTool(Tool* tool, long pageIndex) {
    if (!tool) return;
    // An index past the end opens just one page: with 2 pages, index 7 puts the tool on index 2. A
    // negative index means the first page.
    if (pages_.empty() || pageIndex >= getPageCount()) {
        openPage();
        pageIndex = getPageCount() - 1;
    }
    // Taken after openPage, whose push_back may move the pages in memory and invalidate an earlier
    // reference.
    Page& page = pages_[static_cast<size_t>(std::max(pageIndex, 0L))];
    page.node->addChild(tool);
    page.tools.push_back(tool);
    layoutPage(page);
}

void ToolPageControl::openPage() {
    eng::Node* node = eng::Node::create();
    node->setContentSize(getContentSize());
    node->setPosition(pageWidth() * static_cast<float>(pages_.size()), 0);
    pagesNode_->addChild(node);
    pages_.push_back({node, {}});
    if (currentPage_ < 0) currentPage_ = 0;
    rebuildIndicator();
}

void ToolPageControl::layoutPage(const Page& page) const {
    const float count = static_cast<float>(page.tools.size());
    for (size_t k = 0; k < page.tools.size(); ++k) {
        Tool* tool = page.tools[k];
        tool->setAnchorPoint({0.5f, 0});
        // Each tool stands in the middle of an equal share of the width: with a width of 600 and 3
        // tools, x is 100, 300 and 500. The anchor is the middle of the lower edge, so the margin
        // is measured to the tool's bottom.
        tool->setPosition(pageWidth() * (2 * static_cast<float>(k) + 1) / (2 * count), marginBottom_);
    }
}

Tool* ToolPageControl::getTool(long page, long index) const {
    if (!isValidPage(page)) return nullptr;
    const std::vector<Tool*>& tools = pages_[static_cast<size_t>(page - 1)].tools;
    if (index < 1 || index > static_cast<long>(tools.size())) return nullptr;
    return tools[static_cast<size_t>(index - 1)];
}

void ToolPageControl::setPage(long page) {
    if (!isValidPage(page)) {
        eng::log("ToolPageControl::setPage: no page %ld of %ld", page, getPageCount());
        return;
    }
    // A slide left running would carry the pages away from the position set below.
    pagesNode_->stopActionByTag(kSlideActionTag);
    showPage(page - 1);
    pagesNode_->setPosition(offsetOfPage(page - 1), 0);
}

void ToolPageControl::scrollToPage(long page, float seconds, const PageCallback& callback) {
    if (!isValidPage(page)) {
        eng::log("ToolPageControl::scrollToPage: no page %ld of %ld", page, getPageCount());
        return;
    }
    showPage(page - 1);
    // The callback is copied into the closure, as it runs after this call has returned.
    slideTo(page - 1, seconds, [callback, page] {
        if (callback) callback(page);
    });
}

void ToolPageControl::showPage(long pageIndex) {
    currentPage_ = pageIndex;
    markIndicator();
}

void ToolPageControl::slideTo(long pageIndex, float seconds, const std::function<void()>& done) {
    pagesNode_->stopActionByTag(kSlideActionTag);
    auto* move =
        eng::EaseOut::create(eng::MoveTo::create(seconds, {offsetOfPage(pageIndex), 0}), kSlideEaseRate);
    // An empty `done` is replaced by a function that does nothing, so the sequence has something
    // to call at its end. The tag goes on the sequence because that is the action the node runs.
    auto* slide = eng::Sequence::create(move, eng::CallFunc::create(done ? done : [] {}));
    slide->setTag(kSlideActionTag);
    pagesNode_->runAction(slide);
}

bool ToolPageControl::onTouchBegan(eng::Touch* touch) {
    if (touchLocked_ || pages_.empty() || !isVisibleWithAncestors()) return false;
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    const eng::Size& size = getContentSize();
    if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    // Lets the finger catch the pages in mid-slide; the swipe then counts from wherever they
    // stand.
    pagesNode_->stopActionByTag(kSlideActionTag);
    swiping_ = true;
    swipeStartOffset_ = pagesNode_->getPositionX();
    return true;
}

void ToolPageControl::onTouchMoved(eng::Touch* touch) {
    if (!swiping_ || touchLocked_) return;
    // The strip gives a quarter page beyond either end, so the player feels its edge.
    const float slack = pageWidth() / 4;
    const float lowest = offsetOfPage(getPageCount() - 1) - slack;
    const float swipe = touch->getLocation().x - touch->getStartLocation().x;
    // Counted from the touch's start and not from the last move, so swiping past the edge and back
    // leaves no drift. With a width of 600 the slack is 150, and the pages node goes no further
    // right than x = 150.
    pagesNode_->setPositionX(std::clamp(swipeStartOffset_ + swipe, lowest, slack));
}

void ToolPageControl::onTouchEnded(eng::Touch* touch) {
    if (!swiping_) return;
    swiping_ = false;
    const long target =
        touchLocked_ ? currentPage_ : pageAfterSwipe(touch->getLocation().x - touch->getStartLocation().x);
    // A swipe that is too short, or that points beyond the first or last page, slides back without
    // a page callback.
    if (target == currentPage_) {
        slideTo(currentPage_, kSwipeSeconds, nullptr);
        return;
    }
    showPage(target);
    slideTo(target, kSwipeSeconds, nullptr);
    if (pageCallback_) pageCallback_(target + 1);
}

long ToolPageControl::pageAfterSwipe(float swipe) const {
    // A leftward swipe is negative and brings the next page. A swipe of exactly kSwipeDistance
    // counts, and a longer one still turns a single page.
    if (swipe <= -kSwipeDistance) return std::min(currentPage_ + 1, getPageCount() - 1);
    if (swipe >= kSwipeDistance) return std::max(currentPage_ - 1, 0L);
    return currentPage_;
}

void ToolPageControl::setIndicate(const std::string& dot, const std::string& highlight) {
    dotImage_ = dot;
    highlightImage_ = highlight;
    rebuildIndicator();
}

void ToolPageControl::rebuildIndicator() {
    // The dots and the highlight are children of the old indicator, so the pointers to them are
    // dropped along with it.
    if (indicator_) indicator_->removeFromParent();
    indicator_ = nullptr;
    dots_.clear();
    highlight_ = nullptr;
    if (dotImage_.empty() || pages_.empty()) return;
    indicator_ = eng::Node::create();
    addChild(indicator_, kIndicatorZ);
    for (size_t i = 0; i < pages_.size(); ++i) {
        eng::Sprite* dot = eng::Sprite::create(dotImage_);
        if (!dot) break;
        indicator_->addChild(dot);
        dots_.push_back(dot);
    }
    if (dots_.empty()) return;
    const eng::Size dotSize = dots_.front()->getContentSize();
    const float step = dotSize.width + kDotGap;
    // Centres the row: with a width of 600 and 3 dots 12 wide, the step is 20 and the dots stand
    // at 280, 300 and 320.
    const float first = (pageWidth() - step * static_cast<float>(dots_.size() - 1)) / 2;
    for (size_t i = 0; i < dots_.size(); ++i) {
        dots_[i]->setPosition(first + step * static_cast<float>(i), dotSize.height / 2);
    }
    highlight_ = eng::Sprite::create(highlightImage_);
    if (highlight_) indicator_->addChild(highlight_, 1);
    markIndicator();
}

void ToolPageControl::markIndicator() {
    if (!highlight_ || currentPage_ < 0 || currentPage_ >= static_cast<long>(dots_.size())) return;
    highlight_->setPosition(dots_[static_cast<size_t>(currentPage_)]->getPosition());
}

void ToolPageControl::scrollToPageLocked(long page, float seconds) {
    // The slide's last action lifts the lock, and without pages no slide would run, so this
    // returns before locking.
    if (getPageCount() == 0) return;
    setTouchLock(true);
    scrollToPage(page, seconds, [this](long) { setTouchLock(false); });
}
