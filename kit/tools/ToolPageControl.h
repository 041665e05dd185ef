#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "kit/tools/Tool.h"

// The paged tool strip: a transparent band as wide as the visible screen, with pages of that
// width side by side, one of them in view. The player swipes between neighbouring pages; the
// page callback runs as such a slide begins. Pages are counted from 1 in every call.
//
// Tools keep the order in which they were added to their page, each anchored at its bottom
// centre `marginBottom` above the strip's bottom edge; with n tools on a page, tool k (from 0)
// is centred at (2k + 1) / (2n) of the page width.
class ToolPageControl : public eng::Node {
public:
    using PageCallback = std::function<void(long)>;

    // Swipes shorter than this do not change the page.
    static constexpr float kSwipeDistance = 40.0f;
    static constexpr float kSwipeSeconds = 0.3f;

    static ToolPageControl* create(float stripHeight);

    void setMarginBottom(float margin);
    float getMarginBottom() const { return marginBottom_; }

    // `pageIndex` from 0. An index beyond the last page made so far opens one new page after
    // it, whatever its value; a negative one means the first page.
    void addTool(Tool* tool, long pageIndex);
    // The tool at `index` (from 1) of `page` (from 1), or null outside the strip.
    Tool* getTool(long page, long index) const;
    long getPageCount() const { return static_cast<long>(pages_.size()); }
    // The page in view (from 1); 0 while there is no page.
    long getCurPageIndex() const { return currentPage_ + 1; }

    // Jumps to page `page` without the page callback.
    void setPage(long page);
    // Slides to `page` over `seconds`, then calls `callback` with the page; not the page callback.
    void scrollToPage(long page, float seconds, const PageCallback& callback);
    // The same slide with the strip (and its tools) locked until it arrives; nothing on an empty strip.
    void scrollToPageLocked(long page, float seconds);
    void setPageChaneCallback(const PageCallback& callback) { pageCallback_ = callback; }

    // While locked the strip ignores touches: no swipe, and no tool of the strip is picked up.
    void setTouchLock(bool locked) { touchLocked_ = locked; }
    bool isTouchLock() const { return touchLocked_; }

    // One `dot` picture per page in a row along the bottom, the page in view marked with `highlight`.
    void setIndicate(const std::string& dot, const std::string& highlight);

    void onEnter() override;

private:
    struct Page {
        eng::Node* node = nullptr;
        std::vector<Tool*> tools;
    };

    ToolPageControl() = default;
    bool initWithHeight(float stripHeight);
    float pageWidth() const { return getContentSize().width; }
    float offsetOfPage(long pageIndex) const { return -pageWidth() * static_cast<float>(pageIndex); }
    bool isValidPage(long page) const { return page >= 1 && page <= getPageCount(); }
    void openPage();
    void layoutPage(const Page& page) const;
    void showPage(long pageIndex);
    void slideTo(long pageIndex, float seconds, const std::function<void()>& done);

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    long pageAfterSwipe(float swipe) const;

    void rebuildIndicator();
    void markIndicator();

    eng::Node* pagesNode_ = nullptr;
    std::vector<Page> pages_;
    long currentPage_ = -1;
    float marginBottom_ = 0;
    PageCallback pageCallback_;
    bool touchLocked_ = false;
    bool swiping_ = false;
    float swipeStartOffset_ = 0;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;

    std::string dotImage_, highlightImage_;
    eng::Node* indicator_ = nullptr;
    std::vector<eng::Sprite*> dots_;
    eng::Sprite* highlight_ = nullptr;
};
