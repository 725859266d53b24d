#include <gtest/gtest.h>

#include "render/ProceduralTextures.h"

using render::Image;
using render::ProceduralTextures;

TEST(ProceduralTextures, EveryNamedTextureIsPaintedAndUnknownNamesAreRefused) {
  for (const std::string& name : ProceduralTextures::names()) {
    SCOPED_TRACE(name);
    Image img;
    ASSERT_TRUE(ProceduralTextures::Make(name, &img));
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.size) * img.size * 4);
    // Opaque, and (except plain white) not a single flat colour.
    bool varied = false;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      EXPECT_EQ(img.rgba[i + 3], 255);
      varied = varied || img.rgba[i] != img.rgba[0];
      if (img.rgba[i + 3] != 255) break;
    }
    EXPECT_EQ(varied, name != "white");
  }
  Image img;
  EXPECT_FALSE(ProceduralTextures::Make("no-such-texture", &img));
}

TEST(ProceduralTextures, WindowsAreBrighterThanTheWallSoOnlyTheyGlow) {
  Image img;
  ASSERT_TRUE(ProceduralTextures::Make("windows", &img));
  auto luminance = [&](int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.size + x) * 4];
    return (p[0] + p[1] + p[2]) / 3;
  };
  int cell = img.size / 4;
  EXPECT_GT(luminance(cell / 2, cell / 2), 150);  // a window centre
  EXPECT_LT(luminance(2, 2), 70);                 // the wall between windows
}
