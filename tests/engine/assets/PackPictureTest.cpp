/*
 * Loads pictures from the pack and checks that they decode and that their pixels suit the place
 * where they are shown. The first test takes its paths from lists kept here by hand; later ones
 * look at sheet sizes, alpha at chosen points, edge columns that must match, and a plain middle
 * area. The seam and background tests share nearlyEqual as their colour comparison. The last test
 * lists icon folders on disk and compares them with what resolves finds.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "tests/engine/assets/PackFixture.h"

namespace eng {
namespace {

using PackPictureTest = PackTest;

// Both ends are included, so 4 to 7 gives four paths, and a from above to gives an empty list.
// Numbers are not padded: 1 becomes 1.png, not 01.png.
std::vector<std::string> numberedPaths(const std::string& before, int from, int to,
                                       const std::string& after) {
    std::vector<std::string> paths;
    for (int i = from; i <= to; ++i) paths.push_back(before + std::to_string(i) + after);
    return paths;
}

// Pictures that the frame, the opening, the home screen and the map load by path.
std::vector<std::string> picturesTheCodeLoads() {
    // The paths are written out here rather than gathered from the loading code, so a newly loaded
    // picture is checked only once it is added to this function.
    std::vector<std::string> paths = {"content/loading/loading_transition.jpg",
                                      "loading/loading.jpg",
                                      "loading/bear.png",
                                      "loading/eye_animation.png",
                                      "loading/left.png",
                                      "loading/right1.png",
                                      "loading/right2.png",
                                      "loading/transparent.png",
                                      "content/bg/home_bg.jpg",
                                      "content/map/back/bg.png",
                                      "content/map/snow.png",
                                      "content/guide/minigame_1.png",
                                      "content/guide/minigame_2.png",
                                      "content/bg/dress_bg.jpg",
                                      "content/public_btn_next_2.png",
                                      "content/dress_item_bg1.png",
                                      "content/dress_item_bg2.png",
                                      "content/makeup/dress/1.png",
                                      "content/makeup/shoes/1.png",
                                      "content/bg/mini2_bg_1.jpg",
                                      "content/bg/mini2_bg_2.jpg",
                                      "content/mix/jar_stand_2/jar.png",
                                      "content/mix/jar_stand_2/jar_stand_temp.png",
                                      "content/mix/ice/ice_transition.png",
                                      "content/mix/tool/magic_sticks.png",
                                      "content/mix/tool/magic_sticks_u.png",
                                      "content/mix/guide.png",
                                      "content/guide/tips_hand.png",
                                      "content/guide/tips_stir.png",
                                      "content/bg/weddingroom_bg.jpg",
                                      "content/weddingroom/icon_box.png",
                                      "content/weddingroom/icon_box_s.png",
                                      "content/bg/show_bg.jpg",
                                      "studio/ui/studio_ui/show/bear.png"};
    // Each entry is an unbroken run of numbers. The ice folder needs two entries, 1 to 3 and 6 to
    // 8, because 4 and 5 are not asked for. The bounds must follow the code that loads the
    // pictures: too high and the decode test fails on an absent file, too low and a picture goes
    // unchecked.
    for (const auto& family : {numberedPaths("content/map/house/map_pk_", 4, 7, ".png"),
                               numberedPaths("content/map/house/map_", 1, 9, ".png"),
                               numberedPaths("content/curtain/curtain_", 1, 3, ".png"),
                               numberedPaths("studio/ui/studio_ui/show/mail_", 1, 4, ".png"),
                               numberedPaths("content/dress/model/dress_model_", 1, 4, ".png"),
                               numberedPaths("content/makeup/contact_lens/", 1, 4, ".png"),
                               numberedPaths("content/makeup/hair_style/", 1, 4, ".png"),
                               numberedPaths("content/mix/jar_stand_2/1_", 1, 4, ".png"),
                               numberedPaths("content/mix/jar_stand_2/3_", 1, 4, ".png"),
                               numberedPaths("content/mix/bottle_pour_2/", 1, 3, ".png"),
                               numberedPaths("content/mix/jar_pour_2/", 1, 3, ".png"),
                               numberedPaths("content/mix/glass_2/", 1, 3, ".png"),
                               numberedPaths("content/mix/bottle_stand_2/", 1, 3, ".png"),
                               numberedPaths("content/mix/magic_water_1/", 1, 3, ".png"),
                               numberedPaths("content/mix/ice/", 1, 3, ".png"),
                               numberedPaths("content/mix/ice/", 6, 8, ".png"),
                               numberedPaths("content/mix/water_flow_1/", 6, 8, ".png"),
                               numberedPaths("content/mix/tool/magic_water_", 1, 3, ".png"),
                               numberedPaths("content/mix/tool/ice_", 1, 3, ".png"),
                               numberedPaths("content/mix/tool/particle_", 1, 3, ".png"),
                               numberedPaths("studio/ui/studio_ui/show/people_", 1, 4, ".png")}) {
        paths.insert(paths.end(), family.begin(), family.end());
    }
    // Nine room parts with three pictures and three icons each add 54 paths. For bed these are
    // content/weddingroom/bed/1.png to 3.png and content/weddingroom/bed/icon/1.png to 3.png.
    for (const char* room :
         {"wall_paper", "floor", "carpet", "bed", "cabinet", "ceiling_lamp", "painting", "bear", "curtain"}) {
        const std::string folder = std::string("content/weddingroom/") + room;
        for (const auto& family :
             {numberedPaths(folder + "/", 1, 3, ".png"), numberedPaths(folder + "/icon/", 1, 3, ".png")})
            paths.insert(paths.end(), family.begin(), family.end());
    }
    return paths;
}

TEST_F(PackPictureTest, PicturesTheCodeLoadsDecode) {
    for (const std::string& path : picturesTheCodeLoads()) {
        Image image;
        // EXPECT lets the loop go on after a failure, so one run names every picture that does not
        // decode.
        EXPECT_TRUE(image.initWithImageFile(path)) << path;
    }
}

// An animation sheet is divided evenly into rows and columns, so its size must be a multiple of
// both. With 6 columns a width of 600 gives cells 100 wide, while 602 leaves 2 pixels over and
// fails. The grid sizes are stated here separately, so they have to change along with a sheet's
// layout.
TEST_F(PackPictureTest, OpeningSheetsCutIntoWholeCells) {
    const struct {
        const char* path;
        int rows, cols;
    } sheets[] = {{"loading/eye_animation.png", 3, 6},
                  {"loading/left.png", 2, 8},
                  {"loading/right1.png", 2, 8},
                  {"loading/right2.png", 3, 6}};
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.path);
        Image image;
        // The size is read next, so a failed load ends the test instead of measuring an image that
        // was not decoded.
        ASSERT_TRUE(image.initWithImageFile(sheet.path));
        EXPECT_EQ(image.getWidth() % sheet.cols, 0);
        EXPECT_EQ(image.getHeight() % sheet.rows, 0);
    }
}

TEST_F(PackPictureTest, InvisiblePartsAreTransparent) {
    Image base;
    ASSERT_TRUE(base.initWithImageFile("loading/transparent.png"));
    // One pixel stands for the whole sprite: only the one at 0, 0 is sampled.
    EXPECT_EQ(base.getPixel(0, 0).a, 0) << "the opening's base sprite must not show";

    // The photo shows through the window of its frame.
    Image frame;
    ASSERT_TRUE(frame.initWithImageFile("studio/ui/studio_ui/show/show_frame.png"));
    // The two checks work as a pair. A frame that lost its alpha channel would be opaque in the
    // centre and fail here; a wholly empty picture would pass here but fail the next check, which
    // wants full opacity 2 pixels in from the corner.
    EXPECT_EQ(frame.getPixel(frame.getWidth() / 2, frame.getHeight() / 2).a, 0);
    EXPECT_EQ(frame.getPixel(2, 2).a, 255);
}

// The tolerance holds for each channel separately, alpha included: 200 against 203 counts as
// equal, 200 against 204 does not, and all four channels may be off by 3 at once.
bool nearlyEqual(Color4B a, Color4B b) {
    const int tolerance = 3;  // JPEG rounding
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST_F(PackPictureTest, RepeatedBackgroundsMeetWithoutASeam) {
    // The map lays these side by side: across the join, a few pixels in from either edge, each
    // row must go on as it was (a rim round the picture would draw a line there).
    constexpr int kInside = 8;
    for (const char* path : {"content/map/back/bg.png", "content/map/road.png", "content/map/clouds.png"}) {
        SCOPED_TRACE(path);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(path));
        // In a picture 640 wide the columns compared are 0, 8, 631 and 639. Column 639 touches
        // column 0 of the next copy, while 8 and 631 show how the row looks past a possible rim.
        // The picture must be more than 8 pixels wide for last - kInside to stay within it.
        const int last = image.getWidth() - 1;
        int seamRows = 0;
        for (int y = 0; y < image.getHeight(); ++y) {
            const Color4B left = image.getPixel(0, y);
            // The combined condition is added as 0 or 1, so a row counts once however many of its
            // comparisons fail. All three are measured against column 0, which keeps small
            // differences from adding up across the row.
            seamRows += !nearlyEqual(left, image.getPixel(last, y)) ||
                        !nearlyEqual(left, image.getPixel(kInside, y)) ||
                        !nearlyEqual(left, image.getPixel(last - kInside, y));
        }
        EXPECT_EQ(seamRows, 0);
    }
}

// Lettering in the central area would differ in colour from the background around it, so the test
// requires that area to be one plain colour within the tolerance of nearlyEqual.
TEST_F(PackPictureTest, BackgroundsKeepTheirNamesOutOfTheMiddle) {
    for (const char* path :
         {"content/bg/home_bg.jpg", "loading/loading.jpg", "content/loading/loading_transition.jpg"}) {
        SCOPED_TRACE(path);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(path));
        const int w = image.getWidth(), h = image.getHeight();
        // The centre pixel is the reference. If lettering covered that very point, the background
        // around it would be counted as marked instead, and the test would still fail.
        const Color4B middle = image.getPixel(w / 2, h / 2);
        int marked = 0;
        // Covers the middle 40 percent in each direction, taking every second pixel: at 640 by
        // 960, x runs from 192 to 446 and y from 288 to 670. Multiplying before dividing matters,
        // because 3 / 10 alone is 0 in integer arithmetic.
        for (int y = h * 3 / 10; y < h * 7 / 10; y += 2)
            for (int x = w * 3 / 10; x < w * 7 / 10; x += 2)
                marked += !nearlyEqual(image.getPixel(x, y), middle);
        EXPECT_EQ(marked, 0);
    }
}

// The item folders are counted and then loaded as 1.png up to the count: each icon folder holds
// exactly 1..N, and every icon but a "none" item 1 has its item picture.
TEST_F(PackPictureTest, EveryDressUpIconFolderHoldsOneToNAndEachIconItsItem) {
    const struct {
        const char* category;
        bool firstIsNone;
        // A lower limit for the icon count. Without it an empty icon folder would pass, since the
        // loop from 1 to count would not run at all.
        int atLeast;
    } folders[] = {{"dress", false, 2},      {"mini_skirt", false, 2}, {"veil", true, 2},
                   {"wraps", true, 2},       {"shoes", false, 2},      {"gloves", true, 2},
                   {"accessories", true, 2}, {"hair_style", false, 4}, {"headwear", true, 2},
                   {"earings", true, 2},     {"necklace", true, 2},    {"contact_lens", false, 4}};
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.category);
        const std::string root = std::string("content/makeup/") + folder.category;
        // Counting needs a directory listing, so this uses the real path on disk, while resolves
        // below is given names relative to the pack. If the folder is absent, directory_iterator
        // throws instead of yielding a count of 0.
        const std::filesystem::path icons = std::filesystem::path(LUMARELLE_PACK_DIR) / root / "icon";
        int count = 0;
        // Counts regular files whatever their names, without entering subfolders. With 1.png,
        // 2.png and 4.png the count is 3, so the lookup of 3.png fails and reveals the gap; a
        // stray file raises the count and shows up in the same way.
        for (const auto& entry : std::filesystem::directory_iterator(icons))
            count += entry.is_regular_file() ? 1 : 0;
        EXPECT_GE(count, folder.atLeast);
        for (int n = 1; n <= count; ++n) {
            EXPECT_TRUE(resolves(root + "/icon/" + std::to_string(n) + ".png")) << n;
            const bool hasItem = resolves(root + "/" + std::to_string(n) + ".png");
            // Checked in both directions: for veil, item 1 must have no picture and item 2 must
            // have one, while for dress item 1 needs its picture too. An unexpected picture
            // therefore fails just as a lacking one does.
            EXPECT_EQ(hasItem, !(folder.firstIsNone && n == 1)) << n;
        }
    }
}

}  // namespace
}  // namespace eng
