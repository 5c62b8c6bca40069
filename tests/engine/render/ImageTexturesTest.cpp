#include <gtest/gtest.h>

#include "engine/render/ImageTextures.h"

using engine::ImageTextures;
using engine::PixelImage;

TEST(ImageTextures, ATextureFollowsItsImagesPixels) {
    ImageTextures textures;
    auto image = std::make_shared<PixelImage>(2, 2, glm::u8vec4{10, 20, 30, 255});
    std::shared_ptr<engine::Texture> first = textures.TextureOf(image);
    EXPECT_EQ(textures.TextureOf(image), first);  // same pixels: same upload
    EXPECT_EQ(first->pixels()[0], 10);
    const uint64_t uploaded = first->revision();

    image->SetPixel(0, 0, {200, 20, 30, 255});  // the image counts its own change
    std::shared_ptr<engine::Texture> second = textures.TextureOf(image);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->pixels()[0], 200);
    EXPECT_GT(second->revision(), uploaded);  // the device uploads it again
    EXPECT_FALSE(second->mipmaps);
    EXPECT_EQ(second->wrap, engine::TextureWrap::Clamp);
    EXPECT_EQ(second->pixels().data(), image->rgba.data()) << "the pixels are held once";
}

TEST(ImageTextures, ATextureFollowsItsImagesSizeAndGoesWithTheImage) {
    ImageTextures textures;
    auto image = std::make_shared<PixelImage>(2, 2, glm::u8vec4{1, 2, 3, 4});
    std::weak_ptr<const engine::Texture> texture = textures.TextureOf(image);
    const uint64_t uploaded = texture.lock()->revision();
    *image = PixelImage(4, 1, glm::u8vec4{5, 6, 7, 8});  // the image is remade
    std::shared_ptr<engine::Texture> remade = textures.TextureOf(image);
    EXPECT_GT(remade->revision(), uploaded) << "the device uploads the new pixels";
    EXPECT_EQ(remade->width(), 4);
    EXPECT_EQ(remade->height(), 1);
    EXPECT_EQ(remade->pixels().size(), 16u);

    image->rgba.resize(3);  // pixels that do not fit the size are never handed to the device
    EXPECT_TRUE(remade->pixels().empty());

    auto kept = std::make_shared<PixelImage>(1, 1);
    textures.TextureOf(kept);
    textures.ForgetUnused();
    EXPECT_EQ(textures.size(), 2u) << "both images are still held";
    image.reset();
    remade.reset();
    textures.ForgetUnused();  // lets go of images nobody else holds
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(textures.size(), 1u);
}
