/*
 * Checks that the revision of a PixelImage goes up with each kind of change tried here, and that
 * access outside the image has no effect. Code that remembers a revision can compare it with the
 * current one to notice new content, which works only if assignment does not lower the number
 * either.
 */
#include <gtest/gtest.h>

#include "engine/draw2d/PixelImage.h"

TEST(PixelImage, EveryChangeThroughItRaisesItsRevision) {
    engine::PixelImage image(3, 2, {1, 2, 3, 4});
    EXPECT_EQ(image.Pixel(2, 1), glm::u8vec4(1, 2, 3, 4));
    const uint64_t fresh = image.revision();

    image.SetPixel(2, 1, {9, 8, 7, 6});
    EXPECT_EQ(image.Pixel(2, 1), glm::u8vec4(9, 8, 7, 6));
    EXPECT_EQ(image.Pixel(1, 1), glm::u8vec4(1, 2, 3, 4));
    const uint64_t afterSet = image.revision();
    EXPECT_GT(afterSet, fresh);

    // The revision goes up although the byte is written through the returned access and not by a
    // method of the image.
    image.MutablePixels()[0] = 200;
    EXPECT_EQ(image.Pixel(0, 0).r, 200);
    const uint64_t afterWrite = image.revision();
    EXPECT_GT(afterWrite, afterSet);

    image = engine::PixelImage(1, 1);  // replaced by a fresh image, whose revision is lower
    EXPECT_GT(image.revision(), afterWrite);
    const uint64_t afterMove = image.revision();
    const engine::PixelImage other(2, 2);
    image = other;
    EXPECT_GT(image.revision(), afterMove);
    EXPECT_EQ(image.width, 2);
}

TEST(PixelImage, OutsideTheImageReadsClearAndWritesNothing) {
    engine::PixelImage image(2, 2, {5, 5, 5, 255});
    const uint64_t before = image.revision();
    // One position just past each of the four sides.
    for (const glm::ivec2 at :
         {glm::ivec2(-1, 0), glm::ivec2(0, -1), glm::ivec2(2, 0), glm::ivec2(0, 2)}) {
        EXPECT_EQ(image.Pixel(at.x, at.y), glm::u8vec4(0)) << at.x << "," << at.y;
        image.SetPixel(at.x, at.y, {1, 1, 1, 1});
    }
    EXPECT_EQ(image.revision(), before);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(image.Pixel(x, y), glm::u8vec4(5, 5, 5, 255));
}
